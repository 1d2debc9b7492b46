/*
 * Checks who is asked for consent, what counts as an answer, and how the dialog holds its place
 * until it gets one. Each ConsentWorld is one launch: earlier answers are written to the store
 * before Boot, and the dialog then shows or stays away according to them and to the build. The
 * player's agreement and the build's have separate keys, and only the first keeps the dialog away
 * where the build asks. The rest covers the dialog's links, which open a browser page, refuse the
 * address, or show a page shipped with the game.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/prefs/Preference.h"
#include "engine/ui/Label.h"
#include "game/home/PrivacyDlg.h"
#include "game/home/SettingDlg.h"
#include "tests/game/SceneWorld.h"

using namespace orv;

namespace {
constexpr const char* kPolicy = "https://pages.test/docs/privacy.md";
constexpr const char* kTerms = "https://pages.test/docs/terms.md";

// A launch of a build that asks for consent (unless told otherwise), with
// what the store holds of earlier answers: the player's own, or the one a
// build that agrees for the player stored (every save of such a build).
struct ConsentWorld : SceneWorld {
  explicit ConsentWorld(bool agreedBefore = false, bool isChina = false, bool agreedByBuild = false)
      : SceneWorld(isChina) {
    // Cleared first, so the key is there only when this launch is meant to have it.
    prefs->DeleteKey(PrivacyMgr::KeyAgreed);
    if (agreedBefore) Preference::PutBool(PrivacyMgr::KeyAgreed, true);
    if (agreedByBuild) Preference::PutBool(PrivacyMgr::KeyPrivacy, true);
    // Fetched before Boot because the manager is gone afterwards when there is nothing to ask, and
    // the pointer is used unchecked.
    PrivacyMgr* mgr = PrivacyMgr::Ins();
    mgr->urlPrivacy = kPolicy;
    mgr->urlServe = kTerms;
    Boot();
    Seconds(0.4);
  }
  // Null both when no dialog exists and when one exists but is not showing. TapButton does not
  // check for that, so it needs the dialog on screen.
  PrivacyDlg* Dlg() {
    PrivacyDlg* d = DialogInstance<PrivacyDlg>::Current();
    return d && d->IsShowing() ? d : nullptr;
  }
  void TapButton(const char* name) { TapNode(*Dlg()->GetNode().Find(std::string("Content/") + name)); }
};
}  // namespace

TEST(PrivacyDlg, ShowsOnEveryLaunchUntilAgreedAndNeverWhereTheBuildAgreesForThePlayer) {
  struct Case {
    bool isChina, agreedBefore, agreedByBuild, shown;
  } cases[] = {{false, false, false, true},
               {false, true, false, false},
               {false, false, true, true},  // the build's agreement is not the player's
               {true, false, false, false},
               {true, false, true, false}};
  for (const Case& c : cases) {
    ConsentWorld w(c.agreedBefore, c.isChina, c.agreedByBuild);
    EXPECT_EQ(w.Dlg() != nullptr, c.shown) << c.isChina << c.agreedBefore << c.agreedByBuild;
    EXPECT_EQ(PrivacyMgr::Ins() != nullptr, c.shown) << "the manager goes as soon as there is nothing to ask";
    if (c.shown) {
      EXPECT_EQ(w.TopDialog(), &w.Dlg()->GetNode());
    }
  }
}

TEST(PrivacyDlg, QuittingWithoutAgreeingAsksAgainNextLaunch) {
  // Starts as true so that the check below can pass only if the first launch's store was really
  // read.
  bool stored = true;
  {
    // The inner scope ends the first launch before the next begins; only the stored flag is
    // carried over.
    ConsentWorld first;
    ASSERT_TRUE(first.Dlg());
    first.Back();
    // Well past the 0.3 s an exit takes, so a dialog that had begun to close would be gone by now.
    first.Seconds(1);
    EXPECT_TRUE(first.Dlg()) << "the back key never closes it";
    EXPECT_EQ(first.Calls("AppGameExit"), 0) << "nor reaches the activity";
    stored = first.prefs->HasKey(PrivacyMgr::KeyAgreed);
  }
  EXPECT_FALSE(stored);
  ConsentWorld next(stored);
  EXPECT_TRUE(next.Dlg());
}

TEST(PrivacyDlg, AgreeingIsStoredAndTheDialogAndItsManagerAreGone) {
  ConsentWorld w;
  w.TapButton("BtnYes");
  // Checked before any time passes: the answer is stored at the tap, not at the end of the exit.
  EXPECT_TRUE(Preference::GetBool(PrivacyMgr::KeyAgreed, false));
  w.Seconds(0.3);  // the exit
  EXPECT_EQ(DialogInstance<PrivacyDlg>::Current(), nullptr);
  EXPECT_EQ(PrivacyMgr::Ins(), nullptr);
  ConsentWorld next(true);
  EXPECT_FALSE(next.Dlg());
}

TEST(PrivacyDlg, ADialogOpenedLaterIsDrawnBeneathItAndTheBackKeyStaysWithIt) {
  ConsentWorld w;
  SettingDlg* settings = SettingDlg::ShowDlg();
  ASSERT_TRUE(settings);
  EXPECT_EQ(w.TopDialog(), &settings->GetNode()) << "until the next frame";
  // The consent dialog takes the top place again within one frame, not at the moment the other one
  // opens.
  w.Frames(1);
  EXPECT_EQ(w.TopDialog(), &w.Dlg()->GetNode());
  w.Back();
  // Settings that had received the back key would have finished closing in this time.
  w.Seconds(0.3);
  EXPECT_TRUE(w.Dlg());
  EXPECT_TRUE(settings->IsShowing()) << "the consent takes the back key first and keeps it";
}

TEST(PrivacyDlg, ItsLinksOpenTheirPagesAndLeaveItOpen) {
  ConsentWorld w;
  w.TapButton("BtnPrivacy");
  w.TapButton("BtnService");
  // Compares the order too: each button opens its own page, once.
  EXPECT_EQ(w.browser.opened, (std::vector<std::string>{kPolicy, kTerms}));
  w.Seconds(1);
  EXPECT_TRUE(w.Dlg());
  EXPECT_FALSE(Preference::GetBool(PrivacyMgr::KeyAgreed, false));
}

TEST(PrivacyDlg, AnAddressThatIsNoWebPageIsRefusedAndTheDialogStays) {
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)"}) {
    ConsentWorld w;
    PrivacyMgr::Ins()->urlPrivacy = address;
    // Created after the launch and before the tap, so the single error counted comes from the
    // refused link.
    engine::LogCapture log;
    w.TapButton("BtnPrivacy");
    EXPECT_TRUE(w.browser.opened.empty()) << address;
    EXPECT_EQ(log.ErrorCount(), 1) << address;
    EXPECT_TRUE(w.Dlg()) << address;
  }
}

TEST(PrivacyDlg, WithNoPageHostALinkShowsThePageShippedWithTheGameAndTheBackKeyClosesIt) {
  struct Case {
    const char* button;
    const char* title;
    const char* opening;  // the page's first line, its heading
  } cases[] = {{"BtnPrivacy", "Privacy Policy", "Orv Tiles — Privacy Policy\n\n"},
               {"BtnService", "Terms of Service", "Orv Tiles — Terms of Service\n\n"}};
  for (const Case& c : cases) {
    ConsentWorld w;
    // Cleared after Boot, which works because the address is looked up when the link is tapped. An
    // empty address leads to the shipped page, unlike the malformed ones above, which are refused.
    PrivacyMgr::Ins()->urlPrivacy.clear();
    PrivacyMgr::Ins()->urlServe.clear();
    w.TapButton(c.button);
    PrivacyDlg* dlg = w.Dlg();
    ASSERT_TRUE(dlg && dlg->PageShown()) << c.button;
    EXPECT_TRUE(w.browser.opened.empty());
    engine::Node& page = *dlg->GetNode().Find("Page");
    EXPECT_EQ(page.Find("Ribbon/Title")->GetComponent<engine::Label>()->text, c.title);
    // rfind from position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(page.Find("Scroll/Text")->GetComponent<engine::Label>()->text.rfind(c.opening, 0), 0u) << c.button;
    EXPECT_FALSE(dlg->GetNode().Find("Content")->ActiveSelf()) << "the page stands in for the dialog's panel";
    w.Back();
    w.Seconds(0.3);
    ASSERT_EQ(w.Dlg(), dlg) << "the back key closes the page, not the dialog";
    EXPECT_FALSE(dlg->PageShown());
    EXPECT_TRUE(dlg->GetNode().Find("Content")->ActiveSelf());
    // Opened a second time to try the other way out, the page's own close button.
    w.TapButton(c.button);
    ASSERT_TRUE(dlg->PageShown());
    w.TapNode(*page.Find("BtnPageClose"));
    EXPECT_FALSE(dlg->PageShown());
    EXPECT_FALSE(Preference::GetBool(PrivacyMgr::KeyAgreed, false));
  }
}

TEST(PrivacyDlg, APageReadsAsHeadingsAndParagraphsWithoutMarks) {
  // A single line break inside a paragraph becomes a space, so "One `file`" and "wrapped line."
  // join. A heading is set off by a blank line even where the source has none, as between "Part"
  // and "Next.", and the carriage return and the final line break are dropped.
  EXPECT_EQ(PrivacyDlg::PlainText("# Title\n\nOne `file`\nwrapped line.\r\n\n## Part\nNext.\n"),
            "Title\n\nOne file wrapped line.\n\nPart\n\nNext.");
  EXPECT_EQ(PrivacyDlg::PlainText(""), "");
}
