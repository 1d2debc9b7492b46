#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/activity/Activity.h"
#include "framework/ui/Widgets.h"

namespace orv {

using engine::Vec3;

enum class RewardType { Coin = 1, Undo = 2, Tip = 3, Refresh = 4 };

struct RewardItem {
  RewardType type = RewardType::Coin;
  int num = 0;
};

// Every reward is shown the same way: its amounts on a turning light for a
// moment, then, with a landing label, coins fly into it while it counts up.
// Whoever grants a reward stores it first (coins and props); this dialog only
// shows it, so a reward survives a back key or a kill while it is on screen.
class CollectDlg : public UIDialog {
 public:
  static constexpr const char* kLayout = "CollectDlg";
  static constexpr float kShowSeconds = 1.6f;
  static constexpr float kFlashLoopSeconds = 7.25f;
  static constexpr float kItemSpacing = 170;
  static constexpr Vec3 RotateVector{0, 0, -180};

  // An empty list opens nothing. `animLbl` may be null: no coins fly.
  static void ShowDlg(const std::vector<RewardItem>& rewards, Vec3 startPos, engine::Label* animLbl, int unit);
  static CollectDlg* Current();

  std::vector<RewardItem> rewards;
  int unit = 10;
  Handle<Label> animLbl;
  Vec3 startPos;
  Handle<Image> flash;
  Handle<UIAtlas> lblCoin, lblUndo, lblRefresh, lblHint;
  int coinAdd = 0;

  void OnCreate(Activity& context) override;
  void OnShown() override;
  void Dismiss() override;
  bool OnBackPressed() override { return true; }
  void OnAnimExit(int complete) override;

 private:
  void PlaceItems();
  // Coins waiting to fly when the dialog has closed. A showing without a
  // landing label leaves a waiting flight alone, so none is lost.
  struct Flight {
    Handle<Label> label;
    int from = 0, coins = 0;
    Vec3 startPos;
    int unit = 10;
  };
  Flight flight_;
  unsigned showing_ = 0;  // a delayed close belongs to the showing that asked for it
};

}  // namespace orv
