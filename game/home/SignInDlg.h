#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/activity/Activity.h"
#include "framework/ui/Widgets.h"

namespace orv {

class SignInDlg;

// One day of the calendar: its amount, its caption, the tick once claimed.
class SignInItem : public engine::Component {
 public:
  static constexpr std::uint32_t LblRewardY = 0xffefd2ff;  // today's amount
  static constexpr std::uint32_t LblRewardN = 0xf57e36ff;  // every other day's

  Handle<Label> lblReward, lblDay;
  engine::NodeHandle icoRewarded;
  Handle<SignInDlg> dlg;
  int index = 0;

  void OnCreate(SignInDlg& owner, int cell);
  void InfoUpdate();
};

// The daily sign-in: a seven-day calendar of coin rewards, walked one cell
// a claim while claims come less than 48 hours apart.
class SignInDlg : public UIDialog {
 public:
  static constexpr const char* kLayout = "SignInDlg";
  static constexpr std::array<int, 7> DataReward{50, 100, 120, 150, 200, 250, 300};
  static constexpr std::int64_t kRunMillis = 48LL * 60 * 60 * 1000;
  static constexpr float kCollectDelay = 0.3f, kCloseDelay = 1.0f;
  static inline bool isAutoJump = false;

  static void ShowDlg();
  static SignInDlg* Current();
  // Today, as the daily rewards count it, is still unclaimed.
  static bool CanReward();
  // A claim today walks on along the calendar.
  static bool IsConDay();
  // The stored cell, held to the calendar.
  static int StoredIndex();

  std::vector<Handle<SignInItem>> days;
  Handle<UIButton> btnReward, btnRewardMul2;
  engine::NodeHandle objBtn, objTips;
  const engine::Sprite *bgOpen = nullptr, *bgClose = nullptr, *flashOpen = nullptr, *flashClose = nullptr;
  int currIndex = 0;
  bool canReward = false;

  void OnCreate(Activity& context) override;
  void OnShown() override;
  void OnBtnReward();
  void OnBtnRewardMul2();
  void OnAnimExit(int complete) override;

 private:
  void DailyReward(bool isMul2);
  void SyncButtons();
  unsigned showing_ = 0;  // a delayed close belongs to the showing that claimed
  int shownDay_ = 0;      // a claim pays the day the dialog showed, even after midnight
};

}  // namespace orv
