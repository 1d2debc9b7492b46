#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "app/Options.h"
#include "engine/core/Random.h"
#include "game/core/OrvInfo.h"
#include "game/core/StorageOrv.h"
#include "game/shell/CollectDlg.h"
#include "game/home/SignInDlg.h"
#include "game/home/WheelDlg.h"
#include "tests/game/MainWorld.h"

using namespace orv;

namespace {
const std::string kWheelDlg = "Canvas/OrvAct/DlgMgr/WheelDlg/";
constexpr double kSpin = 0.5 + 0.8 + 0.5;  // run-up, stop, rest

struct WheelWorld : MainWorld {
  explicit WheelWorld(AdAnswer ads = AdAnswer::Grant) : MainWorld(std::nullopt, ads) {
    OrvInfo::Ins().coin = StorageOrv::AddCoin(1000);
    Boot();
    WheelDlg::ShowDlg();
    Seconds(0.35);
  }
  WheelDlg& dlg() { return *WheelDlg::Current(); }
  bool FreeShown() { return dlg().btnFree->GetNode().ActiveSelf(); }
  bool VideoShown() { return dlg().btnVideo->GetNode().ActiveSelf(); }
  // The next draw lands on `slot`.
  void NextDraw(int slot) {
    for (std::uint64_t seed = 1;; ++seed) {
      engine::Random::Shared().Seed(seed);
      if (WheelDlg::GetIndex() != slot) continue;
      engine::Random::Shared().Seed(seed);
      return;
    }
  }
  // One spin through whichever button shows, to its prize.
  void Spin() {
    const bool free = FreeShown();
    ASSERT_TRUE(TapNode(kWheelDlg + (free ? "Content/BtnFree" : "Content/BtnVideo")));
    Seconds((free ? 0 : 3.2) + kSpin + 0.05);
  }
  // A spin, then the prize's collect dialog closes by itself.
  void SpinAndCollect() {
    Spin();
    Seconds(1.6 + 0.3);
  }
};
}  // namespace

TEST(WheelDlg, StopsWithTheDrawnSlotUnderThePointer) {
  for (int slot = 0; slot < 6; ++slot) {
    WheelWorld w;
    w.Seconds(0.4 + 0.1 * slot);  // the idle turn leaves the wheel anywhere
    w.NextDraw(slot);
    ASSERT_TRUE(w.TapNode(kWheelDlg + "Content/BtnFree"));
    EXPECT_TRUE(w.dlg().InPlay);
    w.Seconds(1.5);  // resting on the prize
    const float a = std::fmod(w.dlg().rewards[std::size_t(slot)]->GetNode().Rotation() + 360.f * 8, 360.f);
    EXPECT_NEAR(std::min(a, 360 - a), 0, 0.5) << slot;
  }
}

TEST(WheelDlg, FreeSpinsComeFirstThenVideosUpToTenADay) {
  WheelWorld w;
  ASSERT_EQ(Preference::GetInt(keys::kWheelNum, -1), 3);
  for (int spin = 1; spin <= 10; ++spin) {
    const bool free = spin <= 3;
    EXPECT_EQ(w.FreeShown(), free) << spin;
    EXPECT_EQ(w.VideoShown(), !free) << spin;
    w.SpinAndCollect();
    EXPECT_EQ(StorageOrv::GetWheelTap(), spin);
    EXPECT_EQ(Preference::GetInt(keys::kWheelNum, -1), spin < 3 ? 3 - spin : 0);
  }
  EXPECT_EQ(w.Events("ZWheelBtnFree"), 3);
  EXPECT_EQ(w.Events("ZWheelBtnVideo"), 7);
  EXPECT_EQ(w.Args("AdRewardShow").front(), (MainWorld::Json::array({"Wheel", "Wheel"})));
  // The tenth spin's prize leaves no spin today, and no wheel button at home.
  EXPECT_FALSE(w.FreeShown());
  EXPECT_FALSE(w.VideoShown());
  EXPECT_FALSE(w.home().WheelButtonShown());
  w.dlg().OnBtnClose();
  w.Seconds(0.5);
  WheelDlg::ShowDlg();
  w.Frames(1);
  EXPECT_FALSE(w.FreeShown());
  EXPECT_FALSE(w.VideoShown());
}

TEST(WheelDlg, ClosingDuringASpinOnlySaysSo) {
  WheelWorld w;
  w.TapNode(kWheelDlg + "Content/BtnFree");
  w.Seconds(0.6);
  w.TapNode(kWheelDlg + "Content/BtnClose");
  w.engine.Input().BackKeyUp();
  w.Frames(1);
  EXPECT_TRUE(w.dlg().IsShowing());
  EXPECT_EQ(w.Events("ZWheelBtnClose"), 2);
  EXPECT_TRUE(w.Args("AppGameExit").empty());
  w.Seconds(kSpin + 1.6 + 0.3);  // the prize, and its collect dialog (which swallows the key) gone
  w.engine.Input().BackKeyUp();
  w.Frames(1);
  EXPECT_FALSE(w.dlg().IsShowing());
}

TEST(WheelDlg, APropsPrizeAddsToEveryPropAndFliesNoCoins) {
  for (const int slot : {4, 5}) {
    WheelWorld w;
    w.NextDraw(slot);
    w.Spin();
    const int n = WheelDlg::RewardNum[std::size_t(slot)];
    for (const char* key : {keys::kPropUndo, keys::kPropHint, keys::kPropRefresh})
      EXPECT_EQ(StorageOrv::GetProp(key, -1), keys::kPropDefault + n) << key;
    CollectDlg* collect = CollectDlg::Current();
    ASSERT_TRUE(collect && collect->IsShowing());
    ASSERT_EQ(collect->rewards.size(), 3u);
    EXPECT_EQ(collect->rewards[0].type, RewardType::Refresh);
    EXPECT_EQ(collect->rewards[1].type, RewardType::Tip);
    EXPECT_EQ(collect->rewards[2].type, RewardType::Undo);
    EXPECT_FALSE(collect->animLbl.Get());
    EXPECT_EQ(StorageOrv::GetCoin(), 1000);
  }
}

TEST(WheelDlg, ACoinPrizeIsStoredAtOnceAndTheCounterCountsUpWithTheHomeLabel) {
  WheelWorld w;
  w.NextDraw(3);
  w.TapNode(kWheelDlg + "Content/BtnFree");
  EXPECT_EQ(StorageOrv::GetCoin(), 1300);
  w.Seconds(kSpin + 0.02);
  EXPECT_EQ(w.home().CoinLanding()->text, "1000");  // the prize is not seen before the wheel stops
  EXPECT_EQ(StorageOrv::GetCoin(), 1300);
  EXPECT_EQ(OrvInfo::Ins().coin, 1300);
  ASSERT_TRUE(CollectDlg::Current()->IsShowing());
  EXPECT_EQ(CollectDlg::Current()->coinAdd, 300);
  UIAtlas& counter = *w.dlg().btnCoin.Get();
  EXPECT_FALSE(counter.GetNode().ActiveSelf());
  w.Seconds(1);
  ASSERT_TRUE(counter.GetNode().ActiveSelf());
  EXPECT_EQ(counter.label->text, "1000");
  w.Seconds(1.6);  // the collect dialog has closed, its coins land and count
  const int mid = std::stoi(counter.label->text);
  EXPECT_GT(mid, 1000);
  EXPECT_LT(mid, 1300);
  w.Seconds(0.85);
  EXPECT_EQ(counter.label->text, "1300");
  EXPECT_EQ(w.home().CoinLanding()->text, "1300");
  w.Seconds(0.6);
  EXPECT_FALSE(counter.GetNode().ActiveSelf());
  EXPECT_EQ(StorageOrv::GetCoin(), 1300);
}

// The wheel's counter is its own: it shows the stock, holds the prize back
// until it lands, and never reads what the home label says.
TEST(WheelDlg, ItsCounterFollowsTheStockWhateverTheHomeLabelSays) {
  WheelWorld w;
  w.NextDraw(3);
  Label& homeLabel = *w.home().CoinLanding();
  w.TapNode(kWheelDlg + "Content/BtnFree");
  w.Seconds(kSpin + 1.02);
  Label& counter = *w.dlg().btnCoin->label.Get();
  homeLabel.text = "7";
  w.Frames(2);
  EXPECT_EQ(counter.text, "1000");
  w.Seconds(1.6 + 0.85);  // landed and counted up
  homeLabel.text = "7";
  w.Frames(2);
  EXPECT_EQ(counter.text, "1300");
  w.scene().Services().Get<OrvInfo>().AddCoin(5);
  EXPECT_EQ(counter.text, "1305");
}

// A quit or a kill while the wheel turns must not lose the prize: it is
// stored, durably, by the tap that spends the spin.
TEST(WheelDlg, ThePrizeIsStoredAtTheTap) {
  for (const int slot : {3, 5}) {
    WheelWorld w;
    w.NextDraw(slot);
    ASSERT_TRUE(w.TapNode(kWheelDlg + "Content/BtnFree"));
    ASSERT_TRUE(w.dlg().InPlay);
    EXPECT_EQ(w.prefs->GetInt(keys::kCoin), slot == 3 ? 1300 : 1000) << slot;
    EXPECT_EQ(w.prefs->GetInt(keys::kPropUndo), slot == 3 ? 0 : keys::kPropDefault + 5) << slot;
    EXPECT_EQ(StorageOrv::GetWheelTap(), 1);
    w.Seconds(kSpin + 3);  // the spin only shows it
    EXPECT_EQ(StorageOrv::GetCoin(), slot == 3 ? 1300 : 1000) << slot;
    EXPECT_EQ(StorageOrv::GetProp(keys::kPropUndo, keys::kPropDefault), keys::kPropDefault + (slot == 3 ? 0 : 5)) << slot;
  }
}

// The day's free spins come once per day the game goes by, however the
// device's date is set at each launch.
TEST(WheelDlg, FreeSpinsComeOncePerDayWhateverTheClock) {
  struct Launch {
    const char* when;
    int free;  // free spins there, all spent
  };
  const Launch launches[] = {{"2026-12-23T12:00", 3}, {"2026-12-22T12:00", 0}, {"2026-12-23T18:00", 0},
                             {"2026-12-24T12:00", 3}, {"2026-12-23T12:00", 0}, {"2026-11-01T12:00", 3},
                             {"2026-12-24T13:00", 0}};
  MainWorld::Saved saved;
  for (const Launch& l : launches) {
    MainWorld w(std::nullopt, AdAnswer::Grant, saved);
    w.SetClock(*ParseLocalTime(l.when));
    w.Boot();
    EXPECT_EQ(Preference::GetInt(keys::kWheelNum, -1), l.free) << l.when;
    Preference::PutInt(keys::kWheelNum, 0);
    for (int i = 0; i < l.free; ++i) StorageOrv::SetWheelTap();
    saved = w.prefs->Values();
  }
}

// Left running past midnight: the new day's spins, marker and greeting come
// on the way back home and on the way back from the background.
TEST(WheelDlg, ANewDayArrivesWhileTheGameRuns) {
  for (const bool fromBackground : {false, true}) {
    MainWorld w(std::nullopt, AdAnswer::Grant, {{keys::kFirstOpen, 0}, {keys::kSignInDay, 20261223}});
    w.TutorialSeen();
    w.SetClock(*ParseLocalTime("2026-12-23T23:59"));
    w.Boot();
    Preference::PutInt(keys::kWheelNum, 0);
    for (int i = 0; i < 10; ++i) StorageOrv::SetWheelTap();
    OrvHome::Ins()->HideWheelButton();
    w.Seconds(1);
    ASSERT_FALSE(SignInDlg::Current() && SignInDlg::Current()->IsShowing());
    ASSERT_TRUE(w.TapNode("Canvas/OrvAct/Home/BtnPlay"));
    w.Seconds(2);
    w.SetClock(*ParseLocalTime("2026-12-24T00:01"));
    if (fromBackground) {
      w.scene().BroadcastPause(true);
      w.scene().BroadcastPause(false);
      w.Seconds(1);
      EXPECT_EQ(Preference::GetInt(keys::kWheelNum, -1), 3);
      EXPECT_FALSE(SignInDlg::Current() && SignInDlg::Current()->IsShowing());  // never over the board
    }
    w.act().ExitHByGame();
    w.Seconds(0.25 + 0.55);
    EXPECT_EQ(Preference::GetInt(keys::kWheelNum, -1), 3) << fromBackground;
    EXPECT_TRUE(OrvHome::Ins()->WheelButtonShown()) << fromBackground;
    EXPECT_TRUE(w.signInTip().ActiveSelf()) << fromBackground;
    EXPECT_TRUE(SignInDlg::Current() && SignInDlg::Current()->IsShowing()) << fromBackground;
  }
}

TEST(WheelDlg, SlotFrequenciesFollowTheWeights) {
  engine::Random::Shared().Seed(20261223);
  constexpr int kDraws = 100000;
  std::array<int, 6> counts{};
  for (int i = 0; i < kDraws; ++i) ++counts[std::size_t(WheelDlg::GetIndex())];
  const std::array<double, 6> want{0.50, 0.10, 0.15, 0.05, 0.10, 0.10};
  for (std::size_t s = 0; s < 6; ++s) EXPECT_NEAR(double(counts[s]) / kDraws, want[s], 0.006) << "slot " << s;
}

TEST(WheelDlg, AFailedVideoChangesNothing) {
  WheelWorld w(AdAnswer::Cancel);
  Preference::PutInt(keys::kWheelNum, 0);
  WheelDlg::ShowDlg();
  w.Frames(1);
  ASSERT_TRUE(w.VideoShown());
  w.TapNode(kWheelDlg + "Content/BtnVideo");
  w.Seconds(4);
  EXPECT_TRUE(w.VideoShown());
  EXPECT_FALSE(w.dlg().InPlay);
  EXPECT_EQ(StorageOrv::GetWheelTap(), 0);
  EXPECT_EQ(Preference::GetInt(keys::kWheelNum, -1), 0);
}
