#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/prefs/Preference.h"
#include "game/home/PrivacyDlg.h"
#include "game/home/SettingDlg.h"
#include "tests/game/SceneWorld.h"

using namespace orv;

namespace {
constexpr const char* kPolicy = "https://pages.test/docs/privacy.md";
constexpr const char* kTerms = "https://pages.test/docs/terms.md";

// A launch of a build that asks for consent (unless told otherwise), the
// player's earlier answer put in the store first.
struct ConsentWorld : SceneWorld {
  explicit ConsentWorld(bool agreedBefore = false, bool isChina = false) : SceneWorld(isChina) {
    if (agreedBefore) Preference::PutBool(PrivacyMgr::KeyPrivacy, true);
    PrivacyMgr* mgr = PrivacyMgr::Ins();
    mgr->urlPrivacy = kPolicy;
    mgr->urlServe = kTerms;
    Boot();
    Seconds(0.4);
  }
  PrivacyDlg* Dlg() {
    PrivacyDlg* d = DialogInstance<PrivacyDlg>::Current();
    return d && d->IsShowing() ? d : nullptr;
  }
  void TapButton(const char* name) { TapNode(*Dlg()->GetNode().Find(std::string("Content/") + name)); }
};
}  // namespace

TEST(PrivacyDlg, ShowsOnEveryLaunchUntilAgreedAndNeverWhereTheBuildAgreesForThePlayer) {
  struct Case {
    bool isChina, agreedBefore, shown;
  } cases[] = {{false, false, true}, {false, true, false}, {true, false, false}};
  for (const Case& c : cases) {
    ConsentWorld w(c.agreedBefore, c.isChina);
    EXPECT_EQ(w.Dlg() != nullptr, c.shown) << c.isChina << c.agreedBefore;
    EXPECT_EQ(PrivacyMgr::Ins() != nullptr, c.shown) << "the manager goes as soon as there is nothing to ask";
    if (c.shown) {
      EXPECT_EQ(w.TopDialog(), &w.Dlg()->GetNode());
    }
  }
}

TEST(PrivacyDlg, QuittingWithoutAgreeingAsksAgainNextLaunch) {
  bool stored = true;
  {
    ConsentWorld first;
    ASSERT_TRUE(first.Dlg());
    first.Back();
    first.Seconds(1);
    EXPECT_TRUE(first.Dlg()) << "the back key never closes it";
    EXPECT_EQ(first.Calls("AppGameExit"), 0) << "nor reaches the activity";
    stored = first.prefs->HasKey(PrivacyMgr::KeyPrivacy);
  }
  EXPECT_FALSE(stored);
  ConsentWorld next(stored);
  EXPECT_TRUE(next.Dlg());
}

TEST(PrivacyDlg, AgreeingIsStoredAndTheDialogAndItsManagerAreGone) {
  ConsentWorld w;
  w.TapButton("BtnYes");
  EXPECT_TRUE(Preference::GetBool(PrivacyMgr::KeyPrivacy, false));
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
  w.Frames(1);
  EXPECT_EQ(w.TopDialog(), &w.Dlg()->GetNode());
  w.Back();
  w.Seconds(0.3);
  EXPECT_TRUE(w.Dlg());
  EXPECT_TRUE(settings->IsShowing()) << "the consent takes the back key first and keeps it";
}

TEST(PrivacyDlg, ItsLinksOpenTheirPagesAndLeaveItOpen) {
  ConsentWorld w;
  w.TapButton("BtnPrivacy");
  w.TapButton("BtnService");
  EXPECT_EQ(w.browser.opened, (std::vector<std::string>{kPolicy, kTerms}));
  w.Seconds(1);
  EXPECT_TRUE(w.Dlg());
  EXPECT_FALSE(Preference::GetBool(PrivacyMgr::KeyPrivacy, false));
}

TEST(PrivacyDlg, AnAddressThatIsNoWebPageIsRefusedAndTheDialogStays) {
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", ""}) {
    ConsentWorld w;
    PrivacyMgr::Ins()->urlPrivacy = address;
    engine::LogCapture log;
    w.TapButton("BtnPrivacy");
    EXPECT_TRUE(w.browser.opened.empty()) << address;
    EXPECT_EQ(log.ErrorCount(), 1) << address;
    EXPECT_TRUE(w.Dlg()) << address;
  }
}
