/*
 * Checks how the main scene starts up, switches between home screen and board, and reports to the
 * native layer. Each test boots a fresh MainWorld and drives it by clicks, key presses or direct
 * calls, with steps of simulated time placed just before and just after a delay should end. Native
 * calls and analytics events are read back through Args and Events, which also hold what the boot
 * itself caused. A switch between the screens takes time, and requests that arrive while one is
 * pending are dropped.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Content.h"
#include "app/MainScene.h"
#include "app/NativeLayer.h"
#include "engine/anim/Animator.h"
#include "engine/core/WallClock.h"
#include "framework/prefs/DateUtil.h"
#include "framework/prefs/Preference.h"
#include "framework/ui/Toast.h"
#include "framework/sound/SoundMgr.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Selectable.h"
#include "game/core/ResTile.h"
#include "game/shell/GameReadyDlg.h"
#include "game/core/OrvInfo.h"
#include "game/core/StorageOrv.h"
#include "game/shell/OrvAct.h"
#include "game/home/OrvHome.h"
#include "tests/game/MainWorld.h"

using namespace orv;
using Json = nlohmann::json;


TEST(OrvAct, StartUpOpensTheHomeScreenThenMusicAndTheNoVideoToastOneSecondIn) {
  MainWorld w;
  OrvInfo::Ins().coin = StorageOrv::AddCoin(12345);
  w.Boot();
  // Emptied so that a callback found later must have been put there by the delayed part of the
  // start-up.
  CorvexBridge::AdRewardNoFillCB = nullptr;  // the bridge's own, from its start
  EXPECT_TRUE(w.homeNode().ActiveSelf());
  EXPECT_FALSE(w.BoardShown());
  EXPECT_EQ(w.home().CoinLanding()->text, "12345");
  EXPECT_EQ(w.Args("AdBannerHide").size(), 1u);
  // This wait and the next stop at 0.9 s and 1.1 s, on either side of the one-second delay.
  w.Seconds(0.9);
  EXPECT_FALSE(CorvexBridge::AdRewardNoFillCB);
  EXPECT_FALSE(SoundMgr::isMusicPlaying());
  w.Seconds(0.2);
  ASSERT_TRUE(CorvexBridge::AdRewardNoFillCB);
  EXPECT_TRUE(SoundMgr::isMusicPlaying());
  // Dividing by the global volume leaves the music's own share, so the check does not depend on
  // the global setting.
  EXPECT_FLOAT_EQ(SoundMgr::MusicVol() / SoundMgr::GlobalVol(), 0.3f);
  CorvexBridge::AdRewardNoFillCB();
  ASSERT_EQ(w.Args("AppToast").size(), 1u);
  EXPECT_EQ(w.Args("AppToast")[0][0], engine::Localization::GetTerm("ToastAdNoFill"));
}

TEST(OrvAct, TheWheelAllowanceRenewsOnANewDayOnly) {
  // Has to match the day on which the test world's clock stands; the ASSERT in the loop ends the
  // test if the two differ.
  const int today = 20261223;
  struct Case {
    // The allowance is set to 3, not raised by 3: one spin left from the day before becomes 3 and
    // not 4. On the same day the stored number stays, even when it is 0.
    int storedDay, storedNum, wantNum;
  } cases[] = {{0, 0, 3}, {20261222, 1, 3}, {today, 1, 1}, {today, 0, 0}};
  for (const Case& c : cases) {
    MainWorld w;
    ASSERT_EQ(DateUtil::GetCurrDayInt(), today);
    // A stored day of 0 stands for a first launch, so the key is left out. The values must be in
    // place before Boot, which does the renewal.
    if (c.storedDay) Preference::PutInt(keys::kWheelDay, c.storedDay);
    Preference::PutInt(keys::kWheelNum, c.storedNum);
    w.Boot();
    EXPECT_EQ(Preference::GetInt(keys::kWheelDay, 0), today) << c.storedDay;
    EXPECT_EQ(Preference::GetInt(keys::kWheelNum, -1), c.wantNum) << c.storedDay;
  }
}

TEST(OrvAct, PrivacyCountsAsAcceptedOnlyInBuildsThatSaySo) {
  // The flag is static and outlives each world, so its value is kept here and put back at the end
  // for the tests that follow.
  const bool build = OrvAct::buildIsChina;
  for (const bool china : {true, false}) {
    OrvAct::buildIsChina = china;
    MainWorld w;
    EXPECT_EQ(OrvAct::IsChina(), china);
    // Looks for the key itself and not its value: in the other builds nothing is stored, rather
    // than a false.
    EXPECT_EQ(w.prefs->HasKey(keys::kPrivacy), china);
    w.Boot();
    EXPECT_EQ(Preference::GetBool(keys::kPrivacy, false), china);
  }
  OrvAct::buildIsChina = build;
}

TEST(OrvAct, PlayLeavesTheHomeScreenThenStartsTheCurrentLevelAfterItsExit) {
  MainWorld w;
  w.Boot();
  OrvInfo::Ins().currLevel = 4;
  w.act().home->Show();
  w.homeNode().Find("BtnPlay")->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(w.homeNode().GetComponent<engine::Animator>()->CurrentState(), "Exit");
  // The click only starts the home screen's exit; the board is not touched until that has ended.
  EXPECT_EQ(w.game().status, Status::Waiting);
  // The exit ends between 0.18 s and 0.22 s after the click, and home screen and board change
  // places in that gap.
  w.Seconds(0.18);
  EXPECT_TRUE(w.homeNode().ActiveSelf());
  EXPECT_FALSE(w.BoardShown());
  w.Seconds(0.04);
  EXPECT_FALSE(w.homeNode().ActiveSelf());
  EXPECT_TRUE(w.BoardShown());
  EXPECT_EQ(w.game().status, Status::Translation);
  EXPECT_EQ(w.game().uiGame->GetComponent<engine::Animator>()->CurrentState(), "Enter");
  EXPECT_EQ(OrvInfo::Ins().gLvl, 4);
  EXPECT_EQ(OrvInfo::Ins().gMaxBox, 8);
  EXPECT_EQ(w.Events("BtnHomePlay"), 1);
  ASSERT_EQ(w.Events("GameStart"), 1);
}

TEST(OrvAct, PlayWaitsForTilesStillOnTheirWayWithTheSwitchUnderWay) {
  MainWorld w;
  w.Boot();
  bool late = true;
  int asked = 0;
  // The comma expression counts the question and then answers with the captured flag, so the test
  // can let the tiles arrive later by changing `late`.
  w.game().services.tilesLate = [&] { return ++asked, late; };
  w.homeNode().Find("BtnPlay")->GetComponent<engine::Button>()->Click();
  w.Seconds(1.5);
  EXPECT_GT(asked, 5);  // looked again and again
  EXPECT_FALSE(w.BoardShown());
  EXPECT_EQ(w.Events("GameStart"), 0);
  w.act().EnterGByFrom(ReadyBy::Home);  // another tap meanwhile lays no second board
  late = false;
  w.Seconds(0.1);
  EXPECT_TRUE(w.BoardShown());
  EXPECT_FALSE(w.homeNode().ActiveSelf());
  // Two requests were made, the click and the direct call, but only one game may start.
  EXPECT_EQ(w.Events("GameStart"), 1);
  EXPECT_EQ(w.game().tiles.size(), w.TilesOfLevel(0));
  EXPECT_FALSE(w.act().InTransition());
}

TEST(OrvAct, TilesThatDoNotComeSendThePlayerBackHomeWithAToast) {
  MainWorld w;
  w.Boot();
  w.game().services.tilesLate = [] { return true; };
  w.homeNode().Find("BtnPlay")->GetComponent<engine::Button>()->Click();
  // Giving up is timed from the end of the home screen's exit. This stops 0.3 s before it, and the
  // next 0.5 s end 0.2 s after it.
  w.Seconds(OrvAct::kHomeExit + OrvAct::kTilesGiveUp - 0.3);
  EXPECT_TRUE(w.act().InTransition());
  EXPECT_TRUE(w.Args("AppToast").empty());
  w.Seconds(0.5);
  EXPECT_FALSE(w.act().InTransition());
  EXPECT_FALSE(w.BoardShown());
  EXPECT_EQ(w.Events("GameStart"), 0);
  // The home screen had already left when the wait began, so it has to make its entry again.
  EXPECT_EQ(w.homeNode().GetComponent<engine::Animator>()->CurrentState(), "Enter");
  ASSERT_EQ(w.Args("AppToast").size(), 1u);
  EXPECT_EQ(w.Args("AppToast")[0][0], engine::Localization::GetTerm("ToastLoadFailed"));
  w.Seconds(1);
  EXPECT_EQ(w.Args("AppToast").size(), 1u);  // said once
}

TEST(OrvAct, ReplayAndNextLevelStartOnTheBoardAtOnce) {
  for (const ReadyBy from : {ReadyBy::Replay, ReadyBy::NextLvl}) {
    // Given a level, the world boots straight onto the board. That start is the first GameStart,
    // so the one under test brings the count to 2.
    MainWorld w(0);
    w.Boot();
    w.Seconds(0.5);
    ASSERT_TRUE(w.BoardShown());
    w.game().ExitClear();
    w.act().EnterGByFrom(from);
    EXPECT_EQ(w.game().status, Status::Translation);
    EXPECT_EQ(w.Events("GameStart"), 2);
    EXPECT_EQ(w.homeNode().GetComponent<engine::Animator>()->CurrentState(), "Exit");  // from the first start only
    EXPECT_FALSE(w.homeNode().ActiveSelf());
  }
}

TEST(OrvAct, ASecondSwitchWhileOneIsPendingIsIgnored) {
  MainWorld w;
  w.Boot();
  w.act().EnterGByFrom(ReadyBy::Home);
  // Still within the home screen's exit, so the switch is pending when the next three calls
  // arrive.
  w.Seconds(0.1);
  w.act().EnterGByFrom(ReadyBy::Home);    // a double tap on play
  w.act().EnterGByFrom(ReadyBy::Replay);  // or anything else that starts a game
  w.act().ExitHByGame();
  w.Seconds(0.5);
  EXPECT_EQ(w.Events("GameStart"), 1);
  // A second board laid over the first would show here as surplus tiles.
  EXPECT_EQ(w.game().tiles.size(), w.TilesOfLevel(0));
  EXPECT_TRUE(w.BoardShown());

  // The same rule in the other direction: the second exit and the play request both arrive while
  // the board is leaving, so GameStart stays at 1.
  w.act().ExitHByGame();
  w.act().ExitHByGame();
  w.act().EnterGByFrom(ReadyBy::Home);
  w.Seconds(0.3);
  EXPECT_TRUE(w.homeNode().ActiveSelf());
  EXPECT_FALSE(w.BoardShown());
  EXPECT_TRUE(w.game().tiles.empty());
  EXPECT_EQ(w.Events("GameStart"), 1);

  // Once home again, play works as ever.
  w.act().EnterGByFrom(ReadyBy::Home);
  w.Seconds(0.3);
  w.AwaitDeal();
  EXPECT_EQ(w.Events("GameStart"), 2);
  EXPECT_EQ(w.game().tiles.size(), w.TilesOfLevel(0));
}

TEST(OrvAct, LeavingTheBoardReturnsHomeAfterItsExit) {
  MainWorld w(0);
  w.Boot();
  w.Seconds(0.5);
  ASSERT_TRUE(w.BoardShown());
  // Set by hand so that the return home can be seen to clear it.
  w.home().isFirstOpen = true;
  w.act().ExitHByGame();
  // The tiles go at once, while the home screen waits for the end of the board's exit, between
  // 0.24 s and 0.26 s later.
  EXPECT_TRUE(w.game().tiles.empty());
  EXPECT_EQ(w.game().uiGame->GetComponent<engine::Animator>()->CurrentState(), "Exit");
  w.Seconds(0.24);
  EXPECT_FALSE(w.homeNode().ActiveSelf());
  w.Seconds(0.02);
  EXPECT_TRUE(w.homeNode().ActiveSelf());
  EXPECT_FALSE(w.BoardShown());
  EXPECT_EQ(w.homeNode().GetComponent<engine::Animator>()->CurrentState(), "Enter");
  EXPECT_FALSE(w.home().isFirstOpen);
}

TEST(OrvAct, TheBoardsVideoAndInterstitialGoThroughTheNativeLayer) {
  MainWorld w;
  w.Boot();
  GameReadyDlg::ShowDlg(ReadyBy::Replay);
  w.Seconds(3);
  const int coins = OrvInfo::Ins().coin;
  w.game().OnBtnVideo();
  EXPECT_EQ(w.Args("AdRewardShow"), (std::vector<Json>{Json::array({"", ""})}));
  w.Seconds(5);  // the desktop's stand-in video plays to the end and pays
  EXPECT_EQ(OrvInfo::Ins().coin, coins + 100);
  w.game().services.interstitial("Eliminate");
  EXPECT_EQ(w.Args("AdInterstitialShow"), (std::vector<Json>{Json::array({"Eliminate"})}));
}

TEST(OrvAct, AnalyticsTexts) {
  MainWorld w;
  w.Boot();
  OrvAct::AnalogGameOver(4, true);
  OrvAct::AnalogGameOver(0, false);
  OrvAct::AnalogGameStart(1999);
  OrvAct::AnalogBtn("BtnHomeGift");
  // The whole list is compared, so order counts and Boot may not log anything itself. A win is
  // written as 1 or 0, and a button, which has no details, sends null in their place.
  const std::vector<Json> want = {Json::array({"GameOver", "{\"lvl\":4,\"win\":1}"}),
                                  Json::array({"GameOver", "{\"lvl\":0,\"win\":0}"}),
                                  Json::array({"GameStart", "{\"lvl\":1999}"}), Json::array({"BtnHomeGift", nullptr})};
  EXPECT_EQ(w.Args("AnalysisLog"), want);
}

TEST(OrvAct, TheBackKeyWithNoDialogClicksCancelsTheToastAndAsksToExit) {
  MainWorld w;
  w.Boot();
  ToastMgr::Show("hello");
  ASSERT_TRUE(ToastMgr::Current());
  // One key press does both: cancelling the toast does not use it up, and the request to exit
  // still goes out.
  w.engine.Input().BackKeyUp();
  w.Frames(1);
  EXPECT_FALSE(ToastMgr::Current());
  EXPECT_EQ(w.Args("AppGameExit").size(), 1u);
}
