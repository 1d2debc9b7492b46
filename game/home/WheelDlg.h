#pragma once

#include <array>

#include "engine/core/Math.h"
#include "framework/activity/Activity.h"
#include "framework/ui/Widgets.h"

namespace orv {

// The lucky wheel: up to ten spins a day, the first free, the rest for a
// video. The prize is drawn first; the wheel then stops on it.
class WheelDlg : public UIDialog {
 public:
  static constexpr const char* kLayout = "WheelDlg";
  static constexpr std::array<int, 6> RewardNum{100, 150, 50, 300, 3, 5};
  static constexpr engine::Vec3 RotateVector{0, 0, -20};
  static constexpr float kIdleLoopSeconds = 0.75f;
  static constexpr float kRunUpSeconds = 0.5f, kStopSeconds = 0.8f, kRestSeconds = 0.5f;
  static constexpr float kCounterShowDelay = 1, kCounterHideDelay = 4;
  static constexpr int kSpinsADay = 10;
  static inline bool isAutoJump = false;

  static void ShowDlg();
  static WheelDlg* Current();
  // The weighted draw of a slot.
  static int GetIndex();

  std::array<Handle<UIAtlas>, 6> rewards;
  engine::NodeHandle arrow, node;
  Handle<UIButton> btnFree, btnVideo;
  bool InPlay = false;
  Handle<UIAtlas> btnCoin;

  void OnCreate(Activity& context) override;
  void OnShown() override;
  void OnBtnFree();
  void OnBtnVideo();
  void OnBtnClose();
  bool OnBackPressed() override;
  void OnAnimExit(int complete) override;

 private:
  void ShowBtn();
  // Stops what turns the wheel (finishing it when `complete`), then turns it slowly.
  void IdleSpin(bool complete);
  // Decides the prize and stores it at once; the spin only shows it.
  void TapStop();
  void StorePrize(int index);
  void RewardGift(int index);
  // The coin counter, placed over the home screen's.
  void PlaceCounter();
  Label* CounterLabel() const;
  // The counter now, hidden again later unless a prize has taken it over.
  void ShowCounter();
  void HideCounterLater();  // unless it was shown again meanwhile
  unsigned prize_ = 0;  // the counter's late hide belongs to the prize that showed it
};

}  // namespace orv
