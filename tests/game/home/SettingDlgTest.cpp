/*
 * Opens the settings from the home screen and works each row as a player would, checking what is
 * stored, what the switch shows and what is heard or opened. A world is built first, then the test
 * writes any saved preferences, and only Open boots the game, so the dialog starts from those
 * values. The build flag and the store page decide which rows exist. The remaining tests follow
 * the rows that lead to other dialogs and the two ways of closing.
 */
#include <gtest/gtest.h>

#include "framework/prefs/Preference.h"
#include "framework/sound/SoundMgr.h"
#include "game/core/StorageOrv.h"
#include "game/home/ThemeDlg.h"
#include "game/home/LangSelectDlg.h"
#include "game/tutorial/GameGuideDlg.h"
#include "game/home/SettingDlg.h"
#include "tests/game/SceneWorld.h"

using namespace orv;

namespace {
// The settings, opened from the home screen's button as a player opens them.
struct SettingsWorld : SceneWorld {
  explicit SettingsWorld(bool isChina = true, const std::string& storePage = kTestStorePage)
      : SceneWorld(isChina, std::nullopt, storePage) {
    // Without this the consent dialog would come up over the settings in builds that ask for it.
    Preference::PutBool(keys::kPrivacyAgreed, true);  // agreed on an earlier launch
  }
  SettingDlg& Open() {
    // Booting here and not in the constructor leaves room for a test to store preferences in
    // between.
    Boot();
    TapNode(*act().home->GetNode().Find("TopBar/BtnSet"));
    Seconds(0.4);  // the entry
    return *DialogInstance<SettingDlg>::Current();
  }
  engine::Node& Row(const char* name) { return *DialogInstance<SettingDlg>::Current()->GetNode().Find(std::string("Content/Buttons/") + name); }
  // A switch may draw through a separate image or through the one on its own node; it counts as on
  // when that image carries the open sprite.
  bool SwitchOn(const Handle<ToggleImage>& t) { return t->img.Get() ? t->img->sprite == t->open : t->GetComponent<engine::Image>()->sprite == t->open; }
};
}  // namespace

TEST(SettingDlg, TheSwitchesStoreTheirVolumesAndAreHeardAtOnce) {
  // Back on, music comes in at 0.3 whatever it was before; sound at 1.
  struct Case {
    const char* row;
    const char* key;
    const char* event;
    // The key is left unwritten for a negative value. Stored music of 0.8 goes to 0 at the first
    // tap and to 0.3 at the second, so the earlier level is not brought back.
    float stored;  // < 0: never set
    float afterOne, afterTwo;
  } cases[] = {
      {"BtnMusic", Preference::kMusicVol, "BtnSetMusic", -1, 0, 0.3f},
      {"BtnMusic", Preference::kMusicVol, "BtnSetMusic", 0.8f, 0, 0.3f},
      {"BtnMusic", Preference::kMusicVol, "BtnSetMusic", 0, 0.3f, 0},
      {"BtnSound", Preference::kSoundVol, "BtnSetSound", -1, 0, 1},
      {"BtnSound", Preference::kSoundVol, "BtnSetSound", 0, 1, 0},
  };
  for (const Case& c : cases) {
    SettingsWorld w;
    if (c.stored >= 0) Preference::PutFloat(c.key, c.stored);
    SettingDlg& dlg = w.Open();
    const bool music = std::string(c.row) == "BtnMusic";
    const Handle<ToggleImage>& sw = music ? dlg.tgMusic : dlg.tgSound;
    // An unset volume of -1 differs from 0 and so is expected to show as on.
    EXPECT_EQ(w.SwitchOn(sw), c.stored != 0) << c.row << " " << c.stored;
    for (const float want : {c.afterOne, c.afterTwo}) {
      w.TapNode(w.Row(c.row));
      // The fallback of -1 matches no expected volume, so a switch that stored nothing fails here.
      EXPECT_FLOAT_EQ(Preference::GetFloat(c.key, -1), want) << c.row << " " << c.stored;
      EXPECT_EQ(w.SwitchOn(sw), want != 0) << c.row << " " << c.stored;
      // The reported volumes include the global factor; dividing it out makes them comparable with
      // the stored ones.
      const float heard = (music ? SoundMgr::MusicVol() : SoundMgr::SoundVol()) / SoundMgr::GlobalVol();
      EXPECT_FLOAT_EQ(heard, want) << c.row << " " << c.stored;
    }
    EXPECT_EQ(w.Events(c.event), 2);
  }
}

// "Winnable boards" starts on, and its switch stores what it shows; a saved
// choice shows when the settings open.
TEST(SettingDlg, TheWinnableSwitchIsOnUntilTurnedOff) {
  // -1 leaves the key unset, 0 saves off and 1 saves on. From a saved 0 the two taps give on, then
  // off.
  for (const int stored : {-1, 0, 1}) {
    SCOPED_TRACE(stored);
    SettingsWorld w;
    if (stored >= 0) Preference::PutBool(keys::kWinnable, stored == 1);
    SettingDlg& dlg = w.Open();
    bool on = stored != 0;
    EXPECT_EQ(w.SwitchOn(dlg.tgWinnable), on);
    for (int tap = 0; tap < 2; ++tap) {
      w.TapNode(w.Row("BtnWinnable"));
      on = !on;
      EXPECT_EQ(StorageOrv::GetWinnable(), on);
      // An unset key also reads as on, so the value alone would not prove that the tap stored it.
      EXPECT_TRUE(w.prefs->HasKey(keys::kWinnable));
      EXPECT_EQ(w.SwitchOn(dlg.tgWinnable), on);
    }
    EXPECT_EQ(w.Events("BtnSetWinnable"), 2);
  }
}

TEST(SettingDlg, TheSoundSwitchLeavesUnsetMusicAtTheLevelItStartedAt) {
  SettingsWorld w;
  w.Open();
  w.Seconds(1);  // the music starts, at its quiet default
  ASSERT_FLOAT_EQ(SoundMgr::MusicVol() / SoundMgr::GlobalVol(), 0.3f);
  w.TapNode(w.Row("BtnSound"));
  EXPECT_FLOAT_EQ(SoundMgr::MusicVol() / SoundMgr::GlobalVol(), 0.3f);
  // Had the sound switch written the music level as well, an untouched default would have turned
  // into a player's choice.
  EXPECT_FALSE(w.prefs->HasKey(Preference::kMusicVol));
}

// The row needs both conditions: a valid page does not bring it back in the other build, and an
// empty or non-web address hides it.
TEST(SettingDlg, RatingIsOfferedOnlyWhereTheBuildAsksForConsentAndHasAStorePage) {
  struct Case {
    bool china;
    const char* store;
    bool shown;
  } cases[] = {{true, kTestStorePage, false}, {false, kTestStorePage, true}, {false, "", false},
               {false, "file:///etc/passwd", false}};
  for (const Case& c : cases) {
    SettingsWorld w(c.china, c.store);
    w.Open();
    engine::Node& rate = w.Row("BtnRate");
    ASSERT_EQ(rate.ActiveSelf(), c.shown) << c.china << c.store;
    // A hidden row has nothing to tap.
    if (!c.shown) continue;
    w.TapNode(rate);
    EXPECT_EQ(w.Calls("AppStar"), 1);
    EXPECT_EQ(w.Events("BtnSetRate"), 1);
    EXPECT_EQ(w.browser.opened, std::vector<std::string>{kTestStorePage});
  }
}

TEST(SettingDlg, RowsTheBuildHidesLeaveNoGap) {
  for (const bool china : {true, false}) {
    SettingsWorld w(china);
    w.Open();
    // Marks that no visible row has been met yet, so the first one is not measured.
    float last = 1e9f;
    for (const char* row : {"BtnMusic", "BtnSound", "BtnWinnable", "BtnLanguage", "BtnTheme", "BtnHelp", "BtnRate"}) {
      engine::Node& n = w.Row(row);
      // Skipping leaves `last` at the previous visible row, so the distance is measured across the
      // hidden one and must still be a single step.
      if (!n.ActiveSelf()) continue;
      const float y = n.Position().y;
      if (last < 1e9f) {
        // Dividing by 100 brings the row step to the units of Position(). Rows run downwards, so
        // the earlier row has the larger y.
        EXPECT_NEAR(last - y, SettingDlg::kRowStep / 100, 1e-3f) << row << " " << china;
      }
      last = y;
    }
  }
}

TEST(SettingDlg, ALanguagePickedFromItsRowShowsInTheRowAtOnce) {
  SettingsWorld w;
  SettingDlg& dlg = w.Open();
  EXPECT_EQ(dlg.language->text, "English");
  w.TapNode(w.Row("BtnLanguage"));
  w.Seconds(0.4);
  LangSelectDlg* langs = LangSelectDlg::Current();
  ASSERT_TRUE(langs && langs->IsShowing());
  EXPECT_TRUE(dlg.IsShowing());
  LangSelectItem* german = nullptr;
  // Looks the language up by name, so the test does not depend on the order of the list; entries
  // without data are passed over.
  for (const auto& item : langs->items)
    if (item && item->data && item->data->lang == "German") german = item.Get();
  ASSERT_TRUE(german);
  w.TapNode(german->GetNode());
  EXPECT_EQ(dlg.language->text, "Deutsch");
  // The chosen language is shared between worlds, and this test itself expects English at its
  // start.
  MonoLocalize::SetLanguage("English");
}

TEST(SettingDlg, ThemesCloseTheSettingsAndOpenTheThemeGrid) {
  SettingsWorld w;
  SettingDlg& dlg = w.Open();
  w.TapNode(w.Row("BtnTheme"));
  // Time for the settings to leave and the theme grid to come in.
  w.Seconds(0.4);
  EXPECT_FALSE(dlg.GetNode().ActiveSelf());
  ThemeDlg* themes = DialogInstance<ThemeDlg>::Current();
  ASSERT_TRUE(themes && themes->IsShowing());
  EXPECT_EQ(w.TopDialog(), &themes->GetNode());
  EXPECT_EQ(w.Events("BtnSetTheme"), 1);
}

TEST(SettingDlg, HelpShowsTheTutorialWhateverItsKeyAndLeavesTheKeyAlone) {
  for (const bool seen : {false, true}) {
    SettingsWorld w;
    if (seen) Preference::PutBool(StorageOrv::GuideKey(1), true);
    w.Open();
    w.TapNode(w.Row("BtnHelp"));
    GameGuideDlg* guide = DialogInstance<GameGuideDlg>::Current();
    ASSERT_TRUE(guide && guide->IsShowing()) << seen;
    EXPECT_EQ(w.TopDialog(), &guide->GetNode());
    // The tutorial shown from here neither sets a missing key nor removes one that is there.
    EXPECT_EQ(w.prefs->HasKey(StorageOrv::GuideKey(1)), seen);
    EXPECT_EQ(w.Events("Guide1Show"), 1);
  }
}

TEST(SettingDlg, CloseAndTheBackKeyBothCloseItAndTheBackKeyGoesNoFurther) {
  for (const bool back : {false, true}) {
    SettingsWorld w;
    SettingDlg& dlg = w.Open();
    if (back) w.Back();
    else w.TapNode(*dlg.GetNode().Find("Content/BtnClose"));
    w.Seconds(0.3);
    EXPECT_FALSE(dlg.GetNode().ActiveSelf()) << back;
    // The back key is used up by closing the settings; passed on, it would have asked the activity
    // to exit.
    EXPECT_EQ(w.Calls("AppGameExit"), 0) << back;
    EXPECT_EQ(w.Events("BtnHomeSet"), 1);
  }
}
