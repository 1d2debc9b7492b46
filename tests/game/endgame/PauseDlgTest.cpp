/*
 * Drives the pause dialog over a running first level and checks its effect on the clock, the
 * stored volumes, adverts and the screens around it. All tests but the last build a Paused world,
 * which boots the game, waits for the level and taps the board's pause button; they then tap the
 * dialog's nodes by path and let simulated time pass. Results are read from shared state:
 * OrvInfo's clock, Preference, SoundMgr and the recorded events. The last test builds MainWorld
 * directly, because there the dialog must fail to appear.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/prefs/Preference.h"
#include "framework/sound/SoundMgr.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "game/home/ThemeDlg.h"
#include "game/endgame/PauseDlg.h"
#include "tests/game/MainWorld.h"

using namespace orv;

namespace {
constexpr const char* kPause = "Canvas/OrvAct/DlgMgr/PauseDlg";

// The first level under way, paused through the board's own button.
struct Paused : MainWorld {
  Paused() : MainWorld(0) {
    TutorialSeen();
    Boot();
    Seconds(4);
    TapNode("Canvas/GameScreen/TopBar/BtnPause");
    Seconds(0.4);  // the entry
  }
  // Dereferences Current() unchecked, so the dialog must have been created. A hidden one still
  // counts: tests call this after the exit to see that its node is inactive.
  PauseDlg& dlg() { return *DialogInstance<PauseDlg>::Current(); }
  std::string Path(const std::string& below) { return std::string(kPause) + "/" + below; }
};
}  // namespace

TEST(PauseDlg, TheBoardsButtonOpensItAndItsClockStops) {
  Paused w;
  ASSERT_TRUE(DialogInstance<PauseDlg>::Current());
  EXPECT_TRUE(w.dlg().IsShowing());
  EXPECT_EQ(w.Events("BtnGamePause"), 1);
  const float time = OrvInfo::Ins().gTime;
  w.Seconds(2);
  EXPECT_EQ(OrvInfo::Ins().gTime, time);
}

TEST(PauseDlg, TheSwitchesStoreTheirVolumeAndTheTogglesFollow) {
  struct Case {
    const char* button;
    const char* key;
    float onVolume;
    float (*live)();
    const char* event;
  } cases[] = {{"BtnMusic", Preference::kMusicVol, 0.3f, [] { return SoundMgr::MusicVol(); }, "BtnPauseMusic"},
               {"BtnSound", Preference::kSoundVol, 1.0f, [] { return SoundMgr::SoundVol(); }, "BtnPauseSound"}};
  for (const Case& c : cases) {
    // Each switch gets its own world, so both start switched on and one case cannot disturb the
    // other.
    Paused w;
    ToggleImage& toggle = *w.scene().Find(w.Path("Content/Switches/") + c.button + "/Icon")->GetComponent<ToggleImage>();
    ASSERT_EQ(toggle.img->sprite, toggle.open) << c.button;
    ASSERT_TRUE(w.TapNode(w.Path("Content/Switches/") + c.button));
    EXPECT_FLOAT_EQ(Preference::GetFloat(c.key, -1), 0) << c.button;
    EXPECT_FLOAT_EQ(c.live(), 0) << c.button;
    EXPECT_EQ(toggle.img->sprite, toggle.close) << c.button;
    ASSERT_TRUE(w.TapNode(w.Path("Content/Switches/") + c.button));
    EXPECT_FLOAT_EQ(Preference::GetFloat(c.key, -1), c.onVolume) << c.button;
    // The live volume carries the global volume as a factor, so that is divided out first: music
    // stored as 0.3 plays at 0.3 times GlobalVol(). The muted check above needs no division, since
    // 0 stays 0.
    EXPECT_FLOAT_EQ(c.live() / SoundMgr::GlobalVol(), c.onVolume) << c.button;
    EXPECT_EQ(toggle.img->sprite, toggle.open) << c.button;
    EXPECT_TRUE(w.dlg().IsShowing()) << c.button;
    EXPECT_EQ(w.Events(c.event), 2) << c.button;
  }
}

TEST(PauseDlg, TheSoundSwitchLeavesUnsetMusicAtTheLevelItStartedAt) {
  Paused w;
  ASSERT_FLOAT_EQ(SoundMgr::MusicVol() / SoundMgr::GlobalVol(), 0.3f);
  // The music volume has not been stored at this point. If the sound switch re-applied both
  // volumes with another default for music, the level would move away from 0.3 here.
  ASSERT_TRUE(w.TapNode(w.Path("Content/Switches/BtnSound")));
  EXPECT_FLOAT_EQ(SoundMgr::MusicVol() / SoundMgr::GlobalVol(), 0.3f);
}

TEST(PauseDlg, OnlyTheHomeButtonAsksForAnInterstitial) {
  struct Case {
    const char* button;  // none: the back key
    int interstitials;
    bool home;
    // Counted from the boot, so 1 is just the level that was paused, and Replay's 2 means one
    // further start.
    int gameStarts;
    const char* event;
  } cases[] = {{"Content/BtnContinue", 0, false, 1, "BtnPauseContinue"},
               {"Content/BtnClose", 0, false, 1, nullptr},
               {nullptr, 0, false, 1, nullptr},
               {"Content/BtnReplay", 0, false, 2, "BtnPauseReplay"},
               {"Content/BtnHome", 1, true, 1, "BtnPauseHome"},
               {"Content/Switches/BtnTheme", 0, false, 1, "BtnPauseTheme"}};
  for (const Case& c : cases) {
    Paused w;
    const std::string what = c.button ? c.button : "back key";
    if (c.button) ASSERT_TRUE(w.TapNode(w.Path(c.button))) << what;
    else w.Back();
    EXPECT_FALSE(w.dlg().IsShowing()) << what;
    // Home leaves at once; the others play their exit.
    EXPECT_EQ(w.dlg().GetNode().ActiveSelf(), !c.home) << what;
    w.Seconds(0.5);
    EXPECT_FALSE(w.dlg().GetNode().ActiveSelf()) << what;
    EXPECT_EQ(w.Args("AdInterstitialShow").size(), std::size_t(c.interstitials)) << what;
    EXPECT_EQ(w.homeNode().ActiveSelf(), c.home) << what;
    EXPECT_EQ(w.BoardShown(), !c.home) << what;
    EXPECT_EQ(w.Events("GameStart"), c.gameStarts) << what;
    EXPECT_EQ(w.Args("AppGameExit").size(), 0u) << what;
    if (c.event) {
      EXPECT_EQ(w.Events(c.event), 1) << what;
    }
  }
}

TEST(PauseDlg, TheThemeButtonLeavesThePauseForTheThemesAndTheBoardFollowsTheChoice) {
  Paused w;
  ASSERT_TRUE(w.TapNode(w.Path("Content/Switches/BtnTheme")));
  w.Seconds(0.4);
  EXPECT_FALSE(w.dlg().GetNode().ActiveSelf());
  ThemeDlg* themes = DialogInstance<ThemeDlg>::Current();
  ASSERT_TRUE(themes && themes->IsShowing());
  w.TapNode(themes->bgs.at(1)->GetNode());
  EXPECT_EQ(w.act().bg->sprite, ResTile::Ins()->GetBG(1));
  const float time = OrvInfo::Ins().gTime;
  w.Seconds(1);
  EXPECT_EQ(OrvInfo::Ins().gTime, time) << "the clock waits while the themes show";
  w.Back();
  w.Seconds(1);
  EXPECT_LT(OrvInfo::Ins().gTime, time);
}

TEST(PauseDlg, WithoutItsLayoutThePauseButtonSaysWhichDialogAndLayoutAreMissing) {
  MainWorld w(0);
  w.TutorialSeen();
  w.Boot();
  w.Seconds(4);
  // The empty library replaces the layouts only after the boot, so the board exists and the lack
  // first shows when the pause dialog is asked for. The log capture begins after that too, which
  // ties the single counted error to the tap.
  engine::LayoutLibrary none;
  w.scene().Services().Provide(&none);
  engine::LogCapture log;
  w.TapNode("Canvas/GameScreen/TopBar/BtnPause");
  w.Seconds(0.4);
  EXPECT_FALSE(DialogInstance<PauseDlg>::Current());
  EXPECT_TRUE(log.Contains("orv::PauseDlg: dialog layout 'PauseDlg' missing")) << log.Text();
  EXPECT_EQ(log.ErrorCount(), 1) << log.Text();
}
