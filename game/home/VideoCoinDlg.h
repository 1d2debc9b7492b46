#pragma once

#include "framework/activity/Activity.h"

namespace orv {

// 100 coins for a video, flown into the home screen's coin counter. The
// last step of the greeting, which opening it ends.
class VideoCoinDlg : public UIDialog {
 public:
  static constexpr const char* kLayout = "VideoCoinDlg";
  static constexpr int kCoins = 100, kUnit = 10;

  static void ShowDlg();

  void OnCreate(Activity& context) override;
  void OnBtnVideo();
};

}  // namespace orv
