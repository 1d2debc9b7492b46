#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "game/core/OrvInfo.h"
#include "game/core/StorageOrv.h"
#include "game/endgame/GiftDlg.h"
#include "game/home/MarketDlg.h"
#include "game/home/SignInDlg.h"
#include "game/endgame/TreasureDlg.h"
#include "game/home/VideoCoinDlg.h"
#include "game/home/WheelDlg.h"
#include "tests/game/MainWorld.h"

using namespace orv;

namespace {
const std::string kDlgs = "Canvas/OrvAct/DlgMgr/";

// Everything a video can pay, in one line.
std::string Stock(MainWorld& w) {
  std::ostringstream s;
  s << "coins " << StorageOrv::GetCoin() << " undo " << StorageOrv::GetProp(keys::kPropUndo, keys::kPropDefault)
    << " hint " << StorageOrv::GetProp(keys::kPropHint, keys::kPropDefault) << " refresh "
    << StorageOrv::GetProp(keys::kPropRefresh, keys::kPropDefault) << " spins " << StorageOrv::GetWheelTap()
    << " signin " << StorageOrv::GetSignInDay() << " board " << w.game().tiles.size() << " status "
    << int(w.game().status);
  return s.str();
}

void TapOrFail(MainWorld& w, const std::string& path) { EXPECT_TRUE(w.TapNode(path)) << path; }

// Opens a dialog over home, then taps its video button once it is in.
std::function<void(MainWorld&)> OpenAndTap(std::function<void()> open, std::string button) {
  return [open = std::move(open), button = std::move(button)](MainWorld& w) {
    open();
    w.Seconds(0.4);
    TapOrFail(w, kDlgs + button);
  };
}
}  // namespace

// The host's answers name no request: a second or late answer must find
// nothing waiting, whichever button asked for the video.
TEST(RewardVideos, EveryCallerIsPaidOnceForOneVideo) {
  struct Case {
    const char* name;
    std::optional<int> level;  // on the board, or at home
    std::function<void(MainWorld&)> ask;  // up to the tap on the video button
  };
  const Case cases[] = {
      {"board video", 0, [](MainWorld& w) { TapOrFail(w, "Canvas/GameScreen/TopBar/BtnVideo"); }},
      {"prop out of stock", 0,
       [](MainWorld& w) {
         Preference::PutInt(keys::kPropUndo, 0);
         w.game().PropNumUpdate();
         TapOrFail(w, "Canvas/GameScreen/Props/Undo");
       }},
      {"revive", 0,
       [](MainWorld& w) {
         for (int i = 0; i < 3; ++i) w.TapFreeTile();
         w.Seconds(0.5);
         w.game().GameCheckOver();
         w.Seconds(0.85);
         TapOrFail(w, kDlgs + "GameOverDlg/Content/Buttons/BtnRevive");
       }},
      {"game over coins", 0,
       [](MainWorld& w) {
         w.game().GameCheckOver();
         w.Seconds(0.85);
         TapOrFail(w, kDlgs + "GameOverDlg/Content/Buttons/BtnCoin");
       }},
      {"victory video", 0,
       [](MainWorld& w) {
         w.game().services.victoryDialog();
         w.Seconds(2);
         TapOrFail(w, kDlgs + "GameVictoryDlg/Content/Buttons/BtnVideo");
       }},
      {"treasure", 0,
       OpenAndTap([] { TreasureDlg::ShowDlg(nullptr); }, "TreasureDlg/Content/BtnVideo")},
      {"sign-in doubled", std::nullopt,
       OpenAndTap([] { SignInDlg::ShowDlg(); }, "SignInDlg/Content/Buttons/BtnRewardMul2")},
      {"wheel", std::nullopt,
       OpenAndTap([] { Preference::PutInt(keys::kWheelNum, 0); WheelDlg::ShowDlg(); }, "WheelDlg/Content/BtnVideo")},
      {"video coins", std::nullopt,
       OpenAndTap([] { VideoCoinDlg::ShowDlg(); }, "VideoCoinDlg/Content/BtnVideo")},
      {"market", std::nullopt,
       OpenAndTap([] { MarketDlg::ShowDlg(0); }, "MarketDlg/Content/Store/FreeVideo/BtnBuy")},
      {"gifts", std::nullopt,
       [](MainWorld& w) {
         GiftDlg::ShowDlg(nullptr);
         w.Seconds(0.4);
         GiftDlg& gift = *DialogInstance<GiftDlg>::Current();
         w.TapNode(gift.chests.at(0)->GetNode());
         w.Seconds(3.5);
         w.TapNode(gift.btnReward->GetNode());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainWorld w(c.level);
    w.TutorialSeen();
    // The first level as described shows three icons free at once, which the revive's taps need.
    StorageOrv::SetWinnable(false);
    w.Boot();
    w.Seconds(4);
    c.ask(w);
    const std::string before = Stock(w);
    w.Seconds(3.2 + 4);  // the stand-in video pays, and what it started plays out
    const std::string paid = Stock(w);
    EXPECT_NE(paid, before);
    for (int late = 0; late < 2; ++late) {
      w.engine.Messages().Post(CorvexBridge::kObjectName, "OnAdRewardRst", R"({"result":1})");
      w.Frames(1);
    }
    w.Seconds(4);
    EXPECT_EQ(Stock(w), paid);
  }
}

// While a video shows the back key is its Skip (a cancel): nothing beneath
// it closes, and the game does not exit.
TEST(RewardVideos, TheBackKeyBelongsToAShowingVideo) {
  struct Case {
    const char* name;
    std::optional<int> level;
    std::function<void(MainWorld&)> ask;
    const char* beneath;  // the dialog that must stay open, if any
  };
  const Case cases[] = {
      {"board video", 0, [](MainWorld& w) { TapOrFail(w, "Canvas/GameScreen/TopBar/BtnVideo"); }, nullptr},
      {"revive", 0,
       [](MainWorld& w) {
         w.game().GameCheckOver();
         w.Seconds(0.85);
         TapOrFail(w, kDlgs + "GameOverDlg/Content/Buttons/BtnRevive");
       },
       "GameOverDlg"},
      {"video coins", std::nullopt,
       OpenAndTap([] { VideoCoinDlg::ShowDlg(); }, "VideoCoinDlg/Content/BtnVideo"),
       "VideoCoinDlg"},
      {"wheel", std::nullopt,
       OpenAndTap([] { Preference::PutInt(keys::kWheelNum, 0); WheelDlg::ShowDlg(); }, "WheelDlg/Content/BtnVideo"),
       "WheelDlg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainWorld w(c.level);
    w.TutorialSeen();
    w.Boot();
    w.Seconds(4);
    c.ask(w);
    const std::string before = Stock(w);
    w.Seconds(1);
    ASSERT_NE(w.scene().Find("NativeVideo"), nullptr);
    w.Back();
    EXPECT_EQ(w.scene().Find("NativeVideo"), nullptr);  // skipped
    w.Seconds(4);
    EXPECT_EQ(Stock(w), before);
    EXPECT_TRUE(w.Args("AppGameExit").empty());
    if (c.beneath) {
      engine::Node* dlg = w.scene().Find(kDlgs + c.beneath);
      EXPECT_TRUE(dlg && dlg->ActiveSelf()) << c.beneath;
    }
    const auto frame = w.engine.Time().frame;
    w.Frames(2);
    EXPECT_NE(w.engine.Time().frame, frame);  // still running
  }
}
