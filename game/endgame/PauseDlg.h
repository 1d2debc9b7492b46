#pragma once

#include "framework/activity/Activity.h"
#include "framework/ui/Widgets.h"

namespace orv {

// Over the board while paused: continue, replay, home, themes, and the music
// and sound switches. Showing it is what stops the clock.
class PauseDlg : public UIDialog {
 public:
  static constexpr const char* kLayout = "PauseDlg";
  static void ShowDlg();

  engine::Handle<ToggleImage> tgMusic, tgSound;
  engine::NodeHandle btnTheme;

  void OnCreate(Activity& context) override;
  void OnShown() override;
  bool OnBackPressed() override;

  void OnBtnContinue();
  void OnBtnReplay();
  void OnBtnHome();
  void OnBtnTheme();
  void OnBtnClose();
  void OnBtnMusic();
  void OnBtnSound();

 private:
};

}  // namespace orv
