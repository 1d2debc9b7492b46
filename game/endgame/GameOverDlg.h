#pragma once

#include "engine/ui/Label.h"
#include "framework/activity/Activity.h"
#include "game/endgame/ShowingSteps.h"

namespace orv {

// A full tray: revive through a video (three moves go back), coins for a
// video, replay (shown late, so a hasty tap does not throw the revive away)
// or close to the home screen.
class GameOverDlg : public UIDialog {
 public:
  static constexpr const char* kLayout = "GameOverDlg";
  static void ShowDlg();
  static constexpr float kReplayReveal = 2, kReplayPop = 0.3f, kCloseHome = 0.2f;
  static constexpr int kVideoCoins = 100;

  engine::Handle<engine::Label> lblSection;
  engine::NodeHandle btnReplay;

  void OnCreate(Activity& context) override;
  void OnShown() override;
  bool OnBackPressed() override;

  void OnBtnRevive();
  void OnBtnCoin();
  void OnBtnRePlay();
  void OnBtnClose();

 private:
  ShowingSteps steps_;
};

}  // namespace orv
