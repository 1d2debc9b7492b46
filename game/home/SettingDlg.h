#pragma once

#include "engine/ui/Label.h"
#include "framework/activity/Activity.h"
#include "framework/ui/Widgets.h"

namespace orv {

// Music and sound switches, winnable boards, the language, the themes, the tutorial again as help, and rating the game.
class SettingDlg : public UIDialog {
 public:
  static constexpr const char* kLayout = "SettingDlg";
  static constexpr float kRowTop = 56, kRowStep = 120, kPanelFrame = 160;  // canvas units

  Handle<ToggleImage> tgMusic, tgSound, tgWinnable;
  Handle<Label> language;

  static SettingDlg* ShowDlg();

  void OnCreate(Activity& context) override;
  void OnShown() override;

  void OnBtnMusic();
  void OnBtnSound();
  // "Winnable boards": from the next board dealt on.
  void OnBtnWinnable();
  void OnBtnLanguage();
  void OnBtnTheme();
  void OnBtnHelp();
  void OnBtnRate();
  void OnBtnClose() { Dismiss(); }

 private:
  void Restack();
};

}  // namespace orv
