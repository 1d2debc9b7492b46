#include <gtest/gtest.h>

#include "framework/prefs/DateUtil.h"
#include "framework/prefs/Preference.h"
#include "game/core/StorageOrv.h"
#include "game/home/VideoCoinDlg.h"
#include "game/shell/CollectDlg.h"
#include "game/home/SignInDlg.h"
#include "game/home/WheelDlg.h"
#include "game/localization/MonoLocalize.h"
#include "tests/game/MainWorld.h"

using namespace orv;

namespace {
const std::string kHome = "Canvas/OrvAct/Home/";

bool Showing(UIDialog* d) { return d && d->IsShowing(); }

struct HomeWorld : MainWorld {
  enum class Launch { First, Later, ClaimedToday };
  explicit HomeWorld(Launch launch) {
    if (launch != Launch::First) Preference::PutBool(keys::kFirstOpen, false);
    if (launch == Launch::ClaimedToday) StorageOrv::SetSignInDay(DateUtil::GetCurrDayInt());
    SignInDlg::isAutoJump = WheelDlg::isAutoJump = false;
    TutorialSeen();  // no tutorial left standing when the test leaves the board
    Boot();
  }
  void PlayAndLeave() {
    TapNode(kHome + "BtnPlay");
    Seconds(2);
    act().ExitHByGame();
    Seconds(0.3);
    ASSERT_TRUE(homeNode().ActiveSelf());
  }
  // Claims the prompted sign-in and lets it close by itself.
  void ClaimPrompted() {
    ASSERT_TRUE(Showing(SignInDlg::Current()));
    Seconds(0.3);
    SignInDlg::Current()->OnBtnReward();
    Seconds(1.0 + 0.25);
  }
};
}  // namespace

TEST(OrvHome, TheFirstLaunchPromptsTheSignInOnlyAfterTheFirstGameAndTheChainFollows) {
  HomeWorld w(HomeWorld::Launch::First);
  EXPECT_TRUE(w.signInTip().ActiveSelf());
  EXPECT_FALSE(Preference::GetBool(keys::kFirstOpen, true));
  EXPECT_TRUE(w.home().isFirstOpen);
  w.Seconds(1);
  EXPECT_FALSE(Showing(SignInDlg::Current()));
  w.PlayAndLeave();  // home again 0.05 s ago
  EXPECT_FALSE(w.home().isFirstOpen);
  w.Seconds(0.4);
  EXPECT_FALSE(Showing(SignInDlg::Current()));
  w.Seconds(0.1);  // half a second after the return
  ASSERT_TRUE(Showing(SignInDlg::Current()));
  EXPECT_TRUE(SignInDlg::isAutoJump);
  w.ClaimPrompted();
  EXPECT_FALSE(SignInDlg::Current()->GetNode().ActiveSelf());
  ASSERT_TRUE(Showing(WheelDlg::Current()));
  EXPECT_TRUE(WheelDlg::isAutoJump);
  EXPECT_FALSE(SignInDlg::isAutoJump);  // handed on to the wheel
  w.Seconds(2);  // the sign-in's coins have been shown
  w.TapNode("Canvas/OrvAct/DlgMgr/WheelDlg/Content/BtnClose");
  w.Seconds(0.3);
  EXPECT_FALSE(WheelDlg::Current()->GetNode().ActiveSelf());
  // The video-coin step ends the chain.
  EXPECT_TRUE(Showing(DialogInstance<VideoCoinDlg>::Current()));
  EXPECT_FALSE(WheelDlg::isAutoJump);
  EXPECT_FALSE(SignInDlg::isAutoJump);
  // A second game's return prompts nothing.
  w.PlayAndLeave();
  w.Seconds(1);
  EXPECT_FALSE(Showing(SignInDlg::Current()));
}

TEST(OrvHome, ALaterLaunchPromptsHalfASecondAfterStartUpAndNotAfterAGame) {
  HomeWorld w(HomeWorld::Launch::Later);
  EXPECT_FALSE(w.home().isFirstOpen);
  EXPECT_TRUE(w.signInTip().ActiveSelf());
  w.Seconds(0.45);
  EXPECT_FALSE(Showing(SignInDlg::Current()));
  w.Seconds(0.1);
  ASSERT_TRUE(Showing(SignInDlg::Current()));
  EXPECT_TRUE(SignInDlg::isAutoJump);
  w.ClaimPrompted();
  EXPECT_FALSE(w.signInTip().ActiveSelf());
  ASSERT_TRUE(Showing(WheelDlg::Current()));
  w.Seconds(2);
  w.TapNode("Canvas/OrvAct/DlgMgr/WheelDlg/Content/BtnClose");
  w.Seconds(0.3);
  w.PlayAndLeave();
  w.Seconds(1);
  EXPECT_FALSE(Showing(SignInDlg::Current()));
}

// Play tapped before the greeting opens: no sign-in or wheel over the board;
// the greeting waits for the return home, and the chain's flags do not outlive it.
TEST(OrvHome, TheGreetingChainOpensOverTheHomeScreenOnly) {
  HomeWorld w(HomeWorld::Launch::Later);
  w.TutorialSeen();
  w.Seconds(0.2);
  ASSERT_TRUE(w.TapNode(kHome + "BtnPlay"));
  w.Seconds(2);
  EXPECT_TRUE(w.BoardShown());
  EXPECT_FALSE(Showing(SignInDlg::Current()));
  EXPECT_FALSE(Showing(WheelDlg::Current()));
  EXPECT_FALSE(SignInDlg::isAutoJump || WheelDlg::isAutoJump);
  w.act().ExitHByGame();
  w.Seconds(0.25 + 0.55);
  ASSERT_TRUE(Showing(SignInDlg::Current()));
  w.ClaimPrompted();
  ASSERT_TRUE(Showing(WheelDlg::Current()));
  w.Seconds(2);
  w.TapNode("Canvas/OrvAct/DlgMgr/WheelDlg/Content/BtnClose");
  w.Seconds(0.3);
  ASSERT_TRUE(Showing(DialogInstance<VideoCoinDlg>::Current()));
  DialogInstance<VideoCoinDlg>::Current()->Dismiss();
  w.Seconds(0.5);
  // The player's own wheel afterwards is no step of a chain.
  ASSERT_TRUE(w.TapNode(kHome + "Rewards/BtnWheel"));
  w.Seconds(0.4);
  w.TapNode("Canvas/OrvAct/DlgMgr/WheelDlg/Content/BtnClose");
  w.Seconds(0.5);
  EXPECT_FALSE(Showing(DialogInstance<VideoCoinDlg>::Current()));
}

// The wheel opens while the sign-in's coins are still to land in the home
// counter under it: its own counter shows them arrive, then goes.
TEST(OrvHome, TheChainsWheelShowsTheSignInCoinsLandInItsCounter) {
  HomeWorld w(HomeWorld::Launch::Later);
  w.Seconds(0.55);
  w.ClaimPrompted();
  ASSERT_TRUE(Showing(WheelDlg::Current()));
  UIAtlas& counter = *WheelDlg::Current()->btnCoin.Get();
  ASSERT_TRUE(counter.GetNode().ActiveSelf());
  const engine::Vec3 at = counter.GetNode().Position(), home = w.home().CoinLanding()->GetNode().Parent()->Position();
  EXPECT_NEAR(at.x, home.x, 1e-3);
  EXPECT_NEAR(at.y, home.y, 1e-3);
  EXPECT_EQ(counter.label->text, "0");
  w.Seconds(2.5);  // the collect dialog has closed and its coins have counted up
  EXPECT_EQ(counter.label->text, "50");
  w.Seconds(1.5);
  EXPECT_FALSE(counter.GetNode().ActiveSelf());
}

TEST(OrvHome, ALaunchOnAClaimedDayShowsNoMarkerAndNoPrompt) {
  HomeWorld w(HomeWorld::Launch::ClaimedToday);
  EXPECT_FALSE(w.signInTip().ActiveSelf());
  w.Seconds(1);
  EXPECT_FALSE(Showing(SignInDlg::Current()));
  EXPECT_FALSE(Preference::GetBool(keys::kFirstOpen, true));
  // A first launch on such a day leaves the key alone.
  MainWorld first;
  StorageOrv::SetSignInDay(DateUtil::GetCurrDayInt());
  first.Boot();
  EXPECT_FALSE(first.prefs->HasKey(keys::kFirstOpen));
}

TEST(OrvHome, TheChainStopsWhenTheWheelButtonIsHidden) {
  HomeWorld w(HomeWorld::Launch::Later);
  w.home().HideWheelButton();  // the day's spins are used up
  w.Seconds(0.55);
  w.ClaimPrompted();
  w.Seconds(1);
  EXPECT_FALSE(Showing(WheelDlg::Current()));
}

TEST(OrvHome, TheSignInButtonOpensAVisitThatStartsNoChain) {
  HomeWorld w(HomeWorld::Launch::First);
  SignInDlg::isAutoJump = true;
  ASSERT_TRUE(w.TapNode(kHome + "Rewards/BtnSignIn"));
  EXPECT_FALSE(SignInDlg::isAutoJump);
  EXPECT_FALSE(w.signInTip().ActiveSelf());
  EXPECT_EQ(w.Events("BtnHomeSignIn"), 1);
  w.ClaimPrompted();
  w.Seconds(1);
  EXPECT_FALSE(Showing(WheelDlg::Current()));
}

// The play button names the level it opens; once all are won it opens the
// last again and says so, as the board's caption does.
TEST(OrvHome, ThePlayButtonNamesTheLevelItOpens) {
  struct Case {
    std::int32_t stored;
    std::string shown;
  };
  for (const Case& c : {Case{0, "1"}, Case{1998, "1999"}, Case{1999, "2000"}, Case{2000, "2000"}}) {
    MainWorld w(std::nullopt, AdAnswer::Grant, {{keys::kCurrLevel, c.stored}});
    w.TutorialSeen();
    w.Boot();
    const std::string text = w.homeNode().Find("BtnPlay/Level")->GetComponent<Label>()->text;
    EXPECT_TRUE(text.ends_with(" " + c.shown)) << c.stored << ": " << text;
    ASSERT_TRUE(w.TapNode(kHome + "BtnPlay"));
    w.Seconds(1);
    EXPECT_TRUE(w.game().lblSection->text.ends_with(": " + c.shown)) << c.stored << ": " << w.game().lblSection->text;
  }
}

TEST(OrvHome, ButtonsOpenTheirDialogsAndSayWhich) {
  HomeWorld w(HomeWorld::Launch::ClaimedToday);
  ASSERT_TRUE(w.TapNode(kHome + "Rewards/BtnWheel"));
  EXPECT_TRUE(Showing(WheelDlg::Current()));
  EXPECT_EQ(w.Events("BtnHomeLuckyWheel"), 1);
  const std::size_t calls = w.calls.size();
  w.home().OnBtnGift();
  ASSERT_EQ(w.calls.size(), calls + 1);
  EXPECT_EQ(w.Events("BtnHomeGift"), 1);
}

// The daily button's calendar shows today's day and month, in the player's
// language, and the next day's once the player comes back.
TEST(OrvHome, TheCalendarShowsTodayInThePlayersLanguage) {
  HomeWorld w(HomeWorld::Launch::ClaimedToday);
  w.SetClock(1815825600000000);  // 17 July 2027, midday
  w.homeNode().SetActive(false);
  w.homeNode().SetActive(true);
  auto text = [&](const char* label) {
    return w.scene().Find(kHome + "Rewards/BtnSignIn/Icon/" + label)->GetComponent<engine::Label>()->text;
  };
  EXPECT_EQ(text("Day"), "17");
  EXPECT_EQ(text("Month"), "Jul");
  MonoLocalize::SetLanguage("German");
  w.Frames(1);
  EXPECT_EQ(text("Month"), "Juli");
  w.SetClock(1827662400000000);  // 1 December
  w.PlayAndLeave();
  EXPECT_EQ(text("Day"), "1");
  EXPECT_EQ(text("Month"), "Dez");
}
