#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "game/core/OrvInfo.h"
#include "game/endgame/GameOverDlg.h"
#include "tests/game/MainWorld.h"

using namespace orv;

namespace {
constexpr const char* kOver = "Canvas/OrvAct/DlgMgr/GameOverDlg";

// The first level under way; `taps` free tiles go to the tray, then the tray
// counts as full and the game-over dialog is on its way.
struct Lost : MainWorld {
  explicit Lost(int taps = 0) : MainWorld(0) {
    TutorialSeen();
    Boot();
    Seconds(4);
    for (int i = 0; i < taps; ++i) {
      TapFreeTile();
      Seconds(0.5);
    }
    game().GameCheckOver();
    Seconds(0.5 + 0.35);  // its delay and the entry
  }
  GameOverDlg& dlg() { return *DialogInstance<GameOverDlg>::Current(); }
  engine::Node& replay() { return *scene().Find(std::string(kOver) + "/Content/Buttons/BtnReplay"); }
  std::string Path(const std::string& below) { return std::string(kOver) + "/" + below; }
};
}  // namespace

TEST(GameOverDlg, ShowsTheLevelAndRevealsReplayAfterTwoSecondsStartingOverWhenShownAgain) {
  Lost w;
  ASSERT_TRUE(DialogInstance<GameOverDlg>::Current());
  EXPECT_TRUE(w.dlg().IsShowing());
  EXPECT_EQ(w.Events("GameOver"), 1);
  EXPECT_NE(w.scene().Find(w.Path("Content/Level"))->GetComponent<engine::Label>()->text.find(" 1"), std::string::npos);
  // 0.35 s into this showing; shown again at 1.5 s, the first reveal must not come at 2 s.
  w.Seconds(1.15);
  EXPECT_FALSE(w.replay().ActiveSelf());
  GameOverDlg::ShowDlg();
  w.Seconds(1.0);
  EXPECT_FALSE(w.replay().ActiveSelf());
  w.Seconds(0.95);
  EXPECT_FALSE(w.replay().ActiveSelf());
  w.Seconds(0.1);
  ASSERT_TRUE(w.replay().ActiveSelf());
  EXPECT_LT(w.replay().LocalScale().x, 1);
  w.Seconds(0.3);
  EXPECT_FLOAT_EQ(w.replay().LocalScale().x, 1);
  // Now it is there to press: a new game of the same level and an interstitial.
  ASSERT_TRUE(w.TapNode(w.Path("Content/Buttons/BtnReplay")));
  EXPECT_EQ(w.Args("AdInterstitialShow").size(), 1u);
  EXPECT_EQ(w.Events("BtnGOverReplay"), 1);
  EXPECT_EQ(w.Events("GameStart"), 2);
  EXPECT_EQ(w.game().status, Status::Translation);
}

TEST(GameOverDlg, CloseAndTheBackKeyGoHomeWithAnInterstitialAFifthOfASecondLater) {
  for (const bool backKey : {false, true}) {
    Lost w;
    if (backKey) w.Back();
    else ASSERT_TRUE(w.TapNode(w.Path("Content/BtnClose")));
    EXPECT_FALSE(w.dlg().GetNode().ActiveSelf()) << backKey;
    EXPECT_EQ(w.Events("BtnGOverClose"), 1) << backKey;
    w.Seconds(0.15);
    EXPECT_EQ(w.Args("AdInterstitialShow").size(), 0u) << backKey;
    EXPECT_NE(w.game().uiGame->GetComponent<engine::Animator>()->CurrentState(), "Exit") << backKey;
    w.Seconds(0.07);
    EXPECT_EQ(w.Args("AdInterstitialShow").size(), 1u) << backKey;
    EXPECT_EQ(w.game().uiGame->GetComponent<engine::Animator>()->CurrentState(), "Exit") << backKey;
    w.Seconds(0.3);
    EXPECT_TRUE(w.homeNode().ActiveSelf()) << backKey;
    EXPECT_FALSE(w.BoardShown()) << backKey;
    EXPECT_EQ(w.Args("AppGameExit").size(), 0u) << backKey;
  }
  // The way home belongs to the showing that was closed: shown again meanwhile, the board stays.
  Lost w;
  ASSERT_TRUE(w.TapNode(w.Path("Content/BtnClose")));
  w.Seconds(0.1);
  GameOverDlg::ShowDlg();
  w.Seconds(0.5);
  EXPECT_TRUE(w.dlg().IsShowing());
  EXPECT_TRUE(w.BoardShown());
  EXPECT_FALSE(w.homeNode().ActiveSelf());
  EXPECT_EQ(w.Args("AdInterstitialShow").size(), 0u);
}

TEST(GameOverDlg, TheVideosPayCoinsOnTheSpotAndReviveWithTheMovesThereAre) {
  Lost w(2);
  ASSERT_EQ(w.game().history.size(), 2u);
  ASSERT_EQ(w.game().tray->Tiles().size(), 2u);
  const int coins = OrvInfo::Ins().coin;
  ASSERT_TRUE(w.TapNode(w.Path("Content/Buttons/BtnCoin")));
  w.Seconds(5);  // the desktop's stand-in video plays to the end and pays
  EXPECT_EQ(OrvInfo::Ins().coin, coins + 100);
  EXPECT_EQ(w.game().lblCoin->text, std::to_string(coins + 100));
  EXPECT_TRUE(w.dlg().IsShowing());
  EXPECT_EQ(w.game().status, Status::Revive);

  ASSERT_TRUE(w.TapNode(w.Path("Content/Buttons/BtnRevive")));
  EXPECT_EQ(w.Events("BtnGOverRevive"), 1);
  w.Seconds(5);
  EXPECT_FALSE(w.dlg().GetNode().ActiveSelf());
  EXPECT_EQ(w.game().status, Status::Start);
  EXPECT_TRUE(w.game().tray->Tiles().empty());
  EXPECT_TRUE(w.game().history.empty());
  EXPECT_EQ(w.game().tiles.size(), w.TilesOfLevel(0));
  EXPECT_TRUE(w.game().CanPlay());
}
