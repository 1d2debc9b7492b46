/*
 * Checks how the game picks its starting language, how the language list changes it, and what is
 * remembered for the next run. LangWorld prepares the stored pick and the desktop locale before
 * Boot, since the starting language is settled there; Open then shows the list, and rows are
 * tapped at their screen position. A choice shows up in Localization, MonoLocalize, Preference and
 * the labels, while onSelect counts what the owner hears. The last test covers the locale helpers
 * alone, without a scene.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/localization/Localization.h"
#include "framework/prefs/Preference.h"
#include "framework/sound/SoundMgr.h"
#include "game/core/StorageOrv.h"
#include "game/home/LangSelectDlg.h"
#include "game/localization/SystemLanguage.h"
#include "tests/game/MainWorld.h"

using namespace orv;
using engine::Localization;

namespace {
// The main scene, started with a stored pick and a desktop locale, the
// language list open on the home screen.
struct LangWorld : MainWorld {
  // Does not boot, unlike the worlds that start on a level, so a test can still replace langJson
  // before calling Boot. An empty saved string stores nothing at all, which leaves the key missing
  // as on a first run.
  explicit LangWorld(const std::string& saved = "", const std::string& locale = "") {
    MonoLocalize::systemLocale = locale;
    if (!saved.empty()) Preference::PutString(keys::kLanguage, saved);
    localize().onSelect = [this] { ++selected; };
  }
  // systemLocale is static and outlives the world; left set, it would decide the starting language
  // of later tests.
  ~LangWorld() { MonoLocalize::systemLocale.clear(); }
  MonoLocalize& localize() { return *MonoLocalize::Ins(); }
  LangSelectDlg& Open() {
    LangSelectDlg::ShowDlg(act());
    Seconds(0.4);  // the entry animation
    return *LangSelectDlg::Current();
  }
  engine::Vec2 ScreenOf(engine::Node& n) {
    const engine::Vec3 p = n.Position();
    return game().Camera->WorldToScreen({p.x, p.y});
  }
  LangSelectItem& Row(int i) { return *LangSelectDlg::Current()->items.at(std::size_t(i)).Get(); }
  bool Ticked(int i) { return Row(i).GetNode().Find("Check")->ActiveSelf(); }
  std::string PlayLabel() { return homeNode().Find("BtnPlay/Play")->GetComponent<engine::Label>()->text; }
  int Clicks() {
    int n = 0;
    // Counts sources that are playing the menu sound right now, not clicks over time, so it has to
    // be read soon after the tap. A null handle adds 0.
    for (const auto& h : SoundMgr::EffectSources()) n += h && h->IsPlaying() && h->Playing() == SoundMgr::GetAudioClip("sound/menu");
    return n;
  }
  int selected = 0;
};

int ShownRows(LangSelectDlg& dlg) {
  int n = 0;
  for (const auto& item : dlg.items) n += item->GetNode().ActiveSelf();
  return n;
}
}  // namespace

TEST(LangSelectDlg, ShowsARowPerOfferedLanguageAndHidesTheRest) {
  // Nested deeper than any stack would survive walking: refused, not printed.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  struct Case {
    const char* list;
    int rows;
  } cases[] = {{R"([["English", "English"], ["German", "Deutsch"]])", 2}, {nullptr, 10}, {"[]", 0},
               {deep.c_str(), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list ? std::string(c.list).substr(0, 60) : "the shipped list");
    LangWorld w;
    if (c.list) w.localize().langJson = c.list;
    w.Boot();
    LangSelectDlg& dlg = w.Open();
    ASSERT_EQ(dlg.items.size(), 12u);  // the layout holds more rows than languages
    EXPECT_EQ(ShownRows(dlg), c.rows);
    // With no rows shown there is no language to compare, so the refused lists stop at the count.
    if (c.rows > 0) {
      EXPECT_EQ(w.Row(0).label->text, "English");
      EXPECT_TRUE(w.Ticked(0));
      EXPECT_FALSE(w.Ticked(1));
    }
  }
}

TEST(LangSelectDlg, ATapSwitchesTheGameAtOnceKeepsThePickAndLeavesTheListOpen) {
  LangWorld w;
  w.Boot();
  EXPECT_EQ(MonoLocalize::currentLang, "English");
  EXPECT_EQ(w.PlayLabel(), "Play");
  LangSelectDlg& dlg = w.Open();
  // The tap below goes by position, so the order of the list is pinned first: if row 7 held
  // another language, the later checks would fail for a misleading reason.
  ASSERT_EQ(w.Row(7).data->lang, "German");
  w.Tap(w.ScreenOf(w.Row(7).GetNode()));
  EXPECT_EQ(w.Clicks(), 1);  // one click, not the button's and the row's
  EXPECT_EQ(Localization::CurrentLanguage(), "German");
  EXPECT_EQ(MonoLocalize::currentLang, "Deutsch");
  EXPECT_EQ(Preference::GetString(keys::kLanguage, ""), "German");
  EXPECT_EQ(w.selected, 1);
  EXPECT_TRUE(w.Ticked(7));
  EXPECT_FALSE(w.Ticked(0));
  EXPECT_TRUE(dlg.IsShowing());
  // The language, the stored pick and the ticks are checked straight after the tap; the labels are
  // given one more frame to take up the new texts.
  w.Frames(1);
  EXPECT_EQ(w.PlayLabel(), "Spielen");
  EXPECT_EQ(dlg.GetNode().Find("Content/Ribbon/Title")->GetComponent<engine::Label>()->text, "Sprache");
  // The language already current: it stays ticked and the owner hears it again.
  w.Tap(w.ScreenOf(w.Row(7).GetNode()));
  EXPECT_TRUE(w.Ticked(7));
  EXPECT_EQ(w.selected, 2);
  EXPECT_EQ(Localization::CurrentLanguage(), "German");
}

TEST(LangSelectDlg, ClosingWithoutATapTellsTheOwnerOnce) {
  // However the list is closed, onSelect must fire exactly once even though nothing was chosen, so
  // an owner waiting for an answer gets one.
  enum class Way { Button, Back, Outside };
  for (Way way : {Way::Button, Way::Back, Way::Outside}) {
    SCOPED_TRACE(int(way));
    LangWorld w;
    w.Boot();
    LangSelectDlg& dlg = w.Open();
    if (way == Way::Button) w.Tap(w.ScreenOf(*dlg.GetNode().Find("Content/BtnClose")));
    if (way == Way::Back) {
      w.engine.Input().BackKeyUp();
      w.Frames(1);
    }
    if (way == Way::Outside) w.Tap({360, 40});
    w.Seconds(0.5);
    EXPECT_FALSE(dlg.GetNode().ActiveSelf());
    EXPECT_EQ(w.selected, 1);
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    // The default "none" tells a key that was never written from one holding an empty string.
    EXPECT_EQ(Preference::GetString(keys::kLanguage, "none"), "none");  // nothing picked, nothing kept
  }
}

// A run starts in the player's pick, else the desktop's language when the game has it, else English.
TEST(MonoLocalize, StartsInThePickedOrTheSystemLanguage) {
  struct Case {
    const char* saved;
    const char* locale;
    const char* language;
    const char* own;
  } cases[] = {
      {"", "", "English", "English"},
      {"", "de_DE.UTF-8", "German", "Deutsch"},
      {"", "ko_KR.UTF-8", "Korean", "한국어"},
      {"", "zh_TW.UTF-8", "ChineseTraditional", "繁體中文"},
      {"", "zh_CN.UTF-8", "ChineseSimplified", "简体中文"},
      {"", "pt_BR", "Portuguese", "Português"},
      {"", "sv_SE.UTF-8", "English", "English"},  // not offered
      {"", "C", "English", "English"},
      {"Russian", "", "Russian", "Русский"},
      {"Russian", "de_DE.UTF-8", "Russian", "Русский"},  // the pick wins
      {"Klingon", "fr_FR.UTF-8", "French", "Français"},  // a pick no longer offered
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "saved '" << c.saved << "', locale '" << c.locale << "'");
    LangWorld w(c.saved, c.locale);
    w.Boot();
    // CurrentLanguage is the name used as a key, while currentLang is the language's name for
    // itself, such as "German" and "Deutsch". An unknown pick like "Klingon" is passed over in
    // favour of the locale but stays stored.
    EXPECT_EQ(Localization::CurrentLanguage(), c.language);
    EXPECT_EQ(MonoLocalize::currentLang, c.own);
    EXPECT_EQ(w.PlayLabel(), Localization::GetTerm("Play"));
    // Following the desktop is no pick: a later change of the desktop's language is followed too.
    EXPECT_EQ(Preference::GetString(keys::kLanguage, ""), c.saved);
  }
}

TEST(MonoLocalize, APickIsKeptForTheNextRun) {
  std::string kept;
  {
    LangWorld w;
    w.Boot();
    w.Open();
    w.Tap(w.ScreenOf(w.Row(4).GetNode()));
    EXPECT_EQ(Localization::CurrentLanguage(), "Korean");
    // Copied out before the first world ends, then handed to the second one as its stored pick.
    kept = Preference::GetString(keys::kLanguage, "");
  }
  // The next run reads the same store back, on a desktop set to another language.
  LangWorld again(kept, "de_DE.UTF-8");
  again.Boot();
  EXPECT_EQ(Localization::CurrentLanguage(), "Korean");
  EXPECT_EQ(again.PlayLabel(), "플레이");
}

TEST(SystemLanguage, LocalesAndTheirPrecedence) {
  // Territory, encoding and modifier do not change the result here, but for Chinese the script
  // does: "Hant" gives the traditional form. Hyphens work as well as underscores, and a locale
  // that names no language gives an empty string.
  EXPECT_EQ(LanguageOfLocale("es_MX.UTF-8@euro"), "Spanish");
  EXPECT_EQ(LanguageOfLocale("zh-Hant-HK"), "ChineseTraditional");
  EXPECT_EQ(LanguageOfLocale("ja_JP"), "Japanese");
  EXPECT_EQ(LanguageOfLocale("POSIX"), "");
  auto env = [](std::map<std::string, std::string> vars) {
    // Stands in for getenv, with null for an unset variable. The returned pointers lead into the
    // captured copy of the map, which lives until the call to MessagesLocale is done.
    return MessagesLocale([vars](const char* name) -> const char* {
      auto it = vars.find(name);
      return it == vars.end() ? nullptr : it->second.c_str();
    });
  };
  EXPECT_EQ(env({{"LANG", "fr_FR.UTF-8"}}), "fr_FR.UTF-8");
  // LC_MESSAGES beats LANG and LC_ALL beats both, but an empty LC_ALL counts as unset and lets
  // LANG through.
  EXPECT_EQ(env({{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}), "ru_RU.UTF-8");
  EXPECT_EQ(env({{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}, {"LC_ALL", "ja_JP.UTF-8"}}), "ja_JP.UTF-8");
  EXPECT_EQ(env({{"LC_ALL", ""}, {"LANG", "de_DE"}}), "de_DE");
  EXPECT_EQ(env({}), "");
}
