#pragma once

#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "framework/activity/Activity.h"
#include "framework/ui/Widgets.h"
#include "game/endgame/EffectStar.h"
#include "game/endgame/ShowingSteps.h"

namespace orv {

// A cleared board: pays the win, keeps the best stars of the level and the
// way on, lights the stars one by one and flies a key into the row that
// leads to the chest.
class GameVictoryDlg : public UIDialog {
 public:
  static constexpr const char* kLayout = "GameVictoryDlg";
  static void ShowDlg();
  static GameVictoryDlg* Current() { return DialogInstance<GameVictoryDlg>::Current(); }

  static constexpr int kWinCoins = 5, kVideoCoins = 100, kVideoUnit = 10;
  static constexpr int kKeySlots = 6;
  static constexpr float kCatchKeyStart = 0.32f, kInterstitial = 1.0f, kCountUpAt = 0.45f, kCountUp = 0.3f;
  static constexpr float kFirstStar = 0.15f, kStarStep = 0.35f;
  static constexpr float kKeyShake = 0.35f, kKeyMove = 0.68f, kKeyScale = 1.0f, kKeyStartScale = 1.5f, kGiftAfter = 0.3f;

  engine::Handle<Label> lblCoin;
  std::vector<engine::Handle<EffectStar>> stars;
  engine::NodeHandle moveKey, lblTipOpen, burst;
  engine::Handle<ToggleImage> box;
  engine::Handle<engine::Button> btnTreasure;
  std::vector<engine::Handle<ToggleImage>> keys;
  engine::Handle<UIAtlas> deltaCoin;

  engine::Vec3 movePos;

  void OnCreate(Activity& context) override;
  void OnShown() override;
  void Dismiss() override;
  bool OnBackPressed() override;
  // The key row for `num` keys, the newest one flying in.
  void BoxSync(int num);
  // The key row as stored, still.
  void InfoSync();

  void OnBtnHome();
  void OnBtnNext();
  void OnBtnTreasure();
  void OnBtnVideo();
  void OnBtnWheel();

  // The stars of level `lvl` after a win with `star`: the best kept, the table padded to reach it.
  static void StoreStars(int lvl, int star);
  // The one place the full key row leads to: the key-gift dialog.
  void OpenKeyGift();

 protected:

 private:
  void ShowChest(int num);
  void FlyKey(int slot, int num, float delay);
  ShowingSteps steps_;
};

}  // namespace orv
