/*
 * Wires the pause panel's buttons to the board, the shell and the sound settings. The buttons that
 * leave the panel call Dismiss first and only then start what comes next, while the two switches
 * leave it open and just redraw their icon. Those icons are read from the stored mute flags at
 * each showing and follow the toggles after that.
 */
#include "game/endgame/PauseDlg.h"

#include "bridge/CorvexBridge.h"
#include "engine/layout/Binding.h"
#include "framework/prefs/Preference.h"
#include "framework/sound/SoundMgr.h"
#include "game/board/GTileGame.h"
#include "game/core/ResTile.h"
#include "game/home/ThemeDlg.h"
#include "game/shell/GameReadyDlg.h"
#include "game/shell/OrvAct.h"

namespace orv {

void PauseDlg::ShowDlg() {
  ShowDialog<PauseDlg>(OrvAct::Ins());
}

void PauseDlg::OnCreate(Activity& context) {
  UIDialog::OnCreate(context);
  Node& root = GetNode();
  tgMusic = engine::BindHandle<ToggleImage>(root, "Content/Switches/BtnMusic/Icon");
  tgSound = engine::BindHandle<ToggleImage>(root, "Content/Switches/BtnSound/Icon");
  btnTheme = engine::NodeHandle(root.Find("Content/Switches/BtnTheme"));
  engine::OnClicks(root, *this, {{"BtnContinue", &PauseDlg::OnBtnContinue},
                                 {"BtnReplay", &PauseDlg::OnBtnReplay},
                                 {"BtnHome", &PauseDlg::OnBtnHome},
                                 {"BtnTheme", &PauseDlg::OnBtnTheme},
                                 {"BtnClose", &PauseDlg::OnBtnClose},
                                 {"BtnMusic", &PauseDlg::OnBtnMusic},
                                 {"BtnSound", &PauseDlg::OnBtnSound}});
}

void PauseDlg::OnShown() {
  UIDialog::OnShown();
  // The stored flag says muted and the icon says on, so the value is negated: a mute flag of false
  // gives an open icon.
  if (ToggleImage* t = tgMusic.Get()) t->SetOpen(!Preference::GetMusicMute());
  if (ToggleImage* t = tgSound.Get()) t->SetOpen(!Preference::GetSoundMute());
}

bool PauseDlg::OnBackPressed() {
  Dismiss();
  return true;
}

void PauseDlg::OnBtnContinue() {
  Dismiss();
  OrvAct::AnalogBtn("BtnPauseContinue");
}

void PauseDlg::OnBtnReplay() {
  Dismiss();
  // The old board is cleared before the ready dialog opens for the replay; with no game there is
  // nothing to clear.
  if (GTileGame* g = GTileGame::Ins()) g->ExitClear();
  GameReadyDlg::ShowDlg(ReadyBy::Replay);
  OrvAct::AnalogBtn("BtnPauseReplay");
}

void PauseDlg::OnBtnHome() {
  Dismiss();
  if (OrvAct* act = OrvAct::Ins()) act->ExitHByGame();
  CorvexBridge::AdInterstitialShow("", nullptr, nullptr);
  OrvAct::AnalogBtn("BtnPauseHome");
  // Gone at once: the home screen comes in under no closing panel.
  GetNode().SetActive(false);
}

void PauseDlg::OnBtnTheme() {
  Dismiss();
  ThemeDlg::ShowDlg();
  OrvAct::AnalogBtn("BtnPauseTheme");
}

void PauseDlg::OnBtnClose() { Dismiss(); }

void PauseDlg::OnBtnMusic() {
  // The icon takes the state the toggle returns instead of flipping by itself, so it cannot drift
  // from the setting.
  const bool on = OrvAct::ToggleMusic();
  if (ToggleImage* t = tgMusic.Get()) t->SetOpen(on);
  OrvAct::AnalogBtn("BtnPauseMusic");
}

void PauseDlg::OnBtnSound() {
  const bool on = OrvAct::ToggleSound();
  if (ToggleImage* t = tgSound.Get()) t->SetOpen(on);
  OrvAct::AnalogBtn("BtnPauseSound");
}

}  // namespace orv
