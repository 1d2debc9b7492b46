/*
 * Plays rewarded videos, toasts and the browser's Back on a page that only writes down what it is
 * asked to draw. A call on the bridge reaches the overlays, which draw through the page's methods
 * and ask it whether Skip or Back was pressed; the outcome returns as an action or a game exit.
 * Page events and actions land in one trace, so the tests compare their order as well as their
 * content. The world has to be booted before a video or toast is asked for.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/web/PageOverlays.h"
#include "framework/prefs/Preference.h"
#include "game/core/StorageOrv.h"
#include "game/home/SettingDlg.h"
#include "tests/game/MainWorld.h"

using namespace orv;
using Trace = std::vector<std::string>;

namespace {
// A page that notes what it is asked to draw, and lets the test press its
// Skip button and the browser's Back.
struct FakePage final : BridgePage {
  void ShowVideo(const std::string& caption, const std::string& skip) override { Note("video: " + caption + " / " + skip); }
  // Stored rather than traced: it reports progress, and a line for each report would bury the
  // events that the tests compare.
  void SetVideo(const std::string& countdown, double played) override {
    lastCountdown = countdown;
    lastPlayed = played;
  }
  void HideVideo() override { Note("video gone"); }
  // Reading a press also clears it, so one press is answered once.
  bool TakeSkip() override { return std::exchange(skip, false); }
  void ShowToast(const std::string& msg) override { Note("toast: " + msg); }
  void FadeToast() override { Note("toast fades"); }
  bool TakeHistoryBack() override { return std::exchange(historyBack, false); }
  void LeavePage() override { Note("page left"); }

  void Note(const std::string& what) { trace.push_back(what); }

  Trace trace;
  std::string lastCountdown;
  double lastPlayed = -1;
  bool skip = false, historyBack = false;
};

// Bases are built in the order they are listed, so the page made here exists before MainWorld's
// constructor runs and may ask for the screen that draws on it.
struct PageHolder {
  std::shared_ptr<FakePage> page = std::make_shared<FakePage>();
};

// The first scene as the web build starts it: the stand-in native layer on a page.
struct PageWorld : PageHolder, MainWorld {
  explicit PageWorld(AdAnswer ads = AdAnswer::Grant)
      : MainWorld(std::nullopt, ads, {}, [this](engine::Scene& s) { return MakePageScreen(s, page); }) {
    Preference::PutBool(keys::kPrivacyAgreed, true);
    Boot();
    Seconds(1);  // the main activity has put in the game's own no-video words
  }
  // A rewarded video whose actions note which frame they ran in.
  void Reward() {
    CorvexBridge::AdRewardShow("", "", [this] { Ran("paid"); }, [this] { Ran("unpaid"); });
  }
  void Ran(const std::string& what) {
    page->Note(what);
    ranAt = engine.Time().frame;
  }
  SettingDlg& OpenSettings() {
    TapNode(*act().home->GetNode().Find("TopBar/BtnSet"));
    Seconds(0.4);
    return *DialogInstance<SettingDlg>::Current();
  }
  Trace& seen() { return page->trace; }

  // 0 until an action has run; the frame loop below stops on that.
  std::uint64_t ranAt = 0;
};
}  // namespace

TEST(PageOverlays, RewardedVideosCountDownAndAnswerOnALaterFrame) {
  struct Case {
    const char* name;
    AdAnswer ads;
    std::function<void(PageWorld&)> play;
    Trace seen;
  };
  const std::string shown = "video: Video advert / Skip";
  const Case cases[] = {
      {"watched to the end: paid", AdAnswer::Grant, [](PageWorld& w) { w.Seconds(NativeVideo::kSeconds + 0.1); },
       {shown, "video gone", "paid"}},
      {"still playing: nothing yet", AdAnswer::Grant, [](PageWorld& w) { w.Seconds(NativeVideo::kSeconds - 0.1); },
       {shown}},
      {"skipped on the page: unpaid", AdAnswer::Grant,
       [](PageWorld& w) { w.Seconds(1); w.page->skip = true; w.Seconds(NativeVideo::kSeconds); },
       {shown, "video gone", "unpaid"}},
      {"the browser's Back skips it and goes no further", AdAnswer::Grant,
       [](PageWorld& w) {
         w.Seconds(1);
         w.page->historyBack = true;
         w.Seconds(NativeVideo::kSeconds);
         EXPECT_EQ(w.Args("AppGameExit").size(), 0u);
       },
       {shown, "video gone", "unpaid"}},
      {"cancel: played to the end, unpaid", AdAnswer::Cancel, [](PageWorld& w) { w.Seconds(NativeVideo::kSeconds + 0.1); },
       {shown, "video gone", "unpaid"}},
      {"no video: the game's no-video toast, no answer", AdAnswer::NoFill, [](PageWorld& w) { w.Seconds(1); },
       {"toast: No video right now. Please try again later or check your network."}},
      {"asked again while playing: starts over, the first never answered", AdAnswer::Grant,
       [](PageWorld& w) {
         w.Seconds(2);
         // The first video would have ended before the bar is noted, while the second ends in the
         // 0.2 s after it. A single "paid" behind the bar shows that the first request was
         // dropped.
         w.Reward();
         w.Seconds(NativeVideo::kSeconds - 0.1);
         w.page->Note("|");
         w.Seconds(0.2);
       },
       {shown, shown, "|", "video gone", "paid"}},
  };
  for (const Case& c : cases) {
    PageWorld w(c.ads);
    w.Reward();
    c.play(w);
    EXPECT_EQ(w.seen(), c.seen) << c.name;
  }
}

TEST(PageOverlays, TheAnswerRunsAfterTheFrameThatEndedTheVideo) {
  PageWorld w;
  w.Reward();
  std::uint64_t hiddenAt = 0;
  for (int i = 0; i < 400 && !w.ranAt; ++i) {
    w.Frames(1);
    // Set in the frame where "video gone" is the newest line. Were the answer to run in that same
    // frame, "paid" would already follow it, hiddenAt would stay 0 and the assertion below would
    // fail. The limit of 400 frames ends the loop if no answer comes.
    if (!hiddenAt && !w.seen().empty() && w.seen().back() == "video gone") hiddenAt = w.engine.Time().frame;
  }
  ASSERT_NE(hiddenAt, 0u);
  EXPECT_EQ(w.ranAt, hiddenAt + 1);
}

TEST(PageOverlays, TheCountdownFollowsPlayTime) {
  PageWorld w;
  w.Reward();
  // The text is there before any further frame has run. After 1.5 s of 3 the remaining 1.5 is
  // rounded up to 2, and half has been played.
  EXPECT_EQ(w.page->lastCountdown, "Reward in 3");
  w.Seconds(1.5);
  EXPECT_EQ(w.page->lastCountdown, "Reward in 2");
  EXPECT_NEAR(w.page->lastPlayed, 0.5, 0.02);
}

TEST(PageOverlays, ToastsFadeBeforeTheirTimeIsUpAndANewOneTakesThePlace) {
  PageWorld w;
  CorvexBridge::AppToast("one", 0);
  w.Seconds(1);
  CorvexBridge::AppToast("two", 1);
  // The second toast is a long one. Its fade begins kFadeSeconds before its end, so this stops
  // 0.05 s short of the fade and the next 0.1 s crosses it. The first toast is replaced without a
  // fade of its own.
  w.Seconds(CorvexPlatDesktop::kLongToastSeconds - PageOverlays::kFadeSeconds - 0.05);
  EXPECT_EQ(w.seen(), (Trace{"toast: one", "toast: two"}));
  w.Seconds(0.1);
  EXPECT_EQ(w.seen(), (Trace{"toast: one", "toast: two", "toast fades"}));
  EXPECT_EQ(w.Args("AppToast").size(), 2u);
}

TEST(PageOverlays, TheBrowsersBackClosesADialogAndLeavesThePageWhereTheGameWouldExit) {
  struct Case {
    const char* name;
    bool dialogOpen;
    bool historyBack;  // else Escape, the engine's back key
    Trace seen;
  };
  const Case cases[] = {
      {"Back with the settings open closes them", true, true, {}},
      {"Escape with the settings open closes them", true, false, {}},
      {"Back on the home screen leaves the page", false, true, {"page left"}},
      {"Escape on the home screen keeps the page and the game", false, false, {}},
  };
  for (const Case& c : cases) {
    PageWorld w;
    SettingDlg* dlg = c.dialogOpen ? &w.OpenSettings() : nullptr;
    if (c.historyBack) w.page->historyBack = true;
    else w.engine.Input().BackKeyUp();
    w.Seconds(0.5);
    EXPECT_EQ(w.seen(), c.seen) << c.name;
    if (dlg) {
      EXPECT_FALSE(dlg->GetNode().ActiveSelf()) << c.name;
    }
    // Without a dialog both keys reach the game's exit once, but only Back makes the page leave;
    // with a dialog neither gets that far.
    EXPECT_EQ(w.Args("AppGameExit").size(), dlg ? 0u : 1u) << c.name;
    EXPECT_FALSE(w.engine.QuitRequested()) << c.name;
    // The page is still the game's: the next Back reaches it too.
    if (dlg) {
      w.page->historyBack = true;
      w.Seconds(0.1);
      EXPECT_EQ(w.seen(), Trace{"page left"}) << c.name;
    }
  }
}
