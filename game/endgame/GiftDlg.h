#pragma once

#include <vector>

#include "engine/render/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "framework/activity/Activity.h"
#include "framework/ui/Widgets.h"

namespace orv {

class GameVictoryDlg;
class GiftDlg;

// One chest of the key gift: closed until picked or opened by the video.
class GiftItem : public engine::Component {
 public:
  // The amount of the picked chest.
  static constexpr engine::Color ylc{254 / 255.f, 254 / 255.f, 61 / 255.f, 1};

  Handle<Image> flash, bg, chest, icoCoin;
  Handle<Label> lblCoin;
  Handle<engine::Button> button;
  int coin = 0;
  bool isSelected = false;
  bool isOpen = false;
  Handle<GiftDlg> dlg;

  // Finds its pieces under its node.
  void Bind();
  void Init(GiftDlg& owner, int amount);
  void Valid();
  void OnClick();
};

// Three chests of 50, 100 and 150 coins in a new order each time: the player
// picks one, and a video opens the other two. Left only through its close
// button (shown after the pick) or by the video's outcome.
class GiftDlg : public UIDialog {
 public:
  static constexpr const char* kLayout = "GiftDlg";
  static constexpr int kAmounts[] = {50, 100, 150};
  static constexpr int kUnit = 5;
  static constexpr float kFlyDelay = 0.3f, kCloseAfterAll = 4.5f;
  static constexpr const char* kChinaTip = "选择一个箱子打开";

  // `winDlg` is the victory dialog behind, or none.
  static void ShowDlg(GameVictoryDlg* winDlg);

  Handle<GameVictoryDlg> winDlg;
  Handle<UIButton> lblCoin;
  Handle<Label> lblTip;
  const engine::Sprite* spChestY = nullptr;
  const engine::Sprite* spChestN = nullptr;
  std::vector<Handle<GiftItem>> chests;
  Handle<UIButton> btnReward, btnClose;
  bool IsReward = false;

  void OnCreate(Activity& context) override;
  void OnShown() override;
  void OnBtnReward();
  void Dismiss() override;
  bool OnBackPressed() override { return true; }
  void FlyCoin(GiftItem& item, int delta);

 private:
  // Runs `step` `seconds` later only if this showing is still the current one.
  void ThisShowing(float seconds, std::function<void(GiftDlg&)> step);
  void Wobble(bool on);
  int showing_ = 0;
};

}  // namespace orv
