#pragma once

#include "framework/activity/Activity.h"
#include "framework/ui/Widgets.h"

namespace orv {

class GameVictoryDlg;

// A chest for a video: 25 to 49 coins and one of each prop. Opened from the
// victory dialog (which then loses its keys) or from the board (no keys).
class TreasureDlg : public UIDialog {
 public:
  static constexpr const char* kLayout = "TreasureDlg";
  static constexpr int kCoinMin = 25, kCoinEnd = 50, kUnit = 10;

  // `victory` is the victory dialog behind, or none.
  static void ShowDlg(GameVictoryDlg* victory);

  Handle<GameVictoryDlg> victory;
  Handle<Label> lblCoin, lblUndo, lblHint, lblRefresh;

  void OnCreate(Activity& context) override;
  void OnBtnVideo();
};

}  // namespace orv
