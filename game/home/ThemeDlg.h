#pragma once

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/activity/Activity.h"
#include "framework/ui/Widgets.h"

namespace orv {

class ThemeDlg;

// One background in the theme grid: its preview, lock, price and selection mark.
class ThemeBGItem : public engine::Component {
 public:
  engine::Handle<engine::Image> bg, suo;
  engine::Handle<ToggleImage> toggle;
  engine::NodeHandle price;  // the price plate under a locked preview
  engine::Handle<engine::Label> lblPrice;
  engine::Handle<ThemeDlg> dlg;

  int index() const { return index_; }
  const std::string& unlockKey() const { return unlockKey_; }
  bool Locked() const;

  void OnCreate(ThemeDlg& owner, int i);
  void Refresh();
  void OnItemClick();
  void OnItemSelect();

 private:
  int index_ = 0;
  std::string unlockKey_;
};

// The grid of backgrounds: the first two and those from index 10 on are free,
// the others are bought one at a time, dearer with every one owned.
class ThemeDlg : public UIDialog {
 public:
  static constexpr const char* kLayout = "ThemeDlg";
  static constexpr int kFirstFree = 2, kFreeFrom = 10;

  std::vector<engine::Handle<ThemeBGItem>> bgs;

  static ThemeDlg* ShowDlg();
  // What the next background costs: 300 with only the free ones, 200 more for each bought.
  static int UnlockPrice();

  void OnCreate(Activity& context) override;
  void OnShown() override;
  void RefreshAll();
};

// Buys one locked background for coins, or sends a player short of them to the market.
class ThemeUnlockDlg : public UIDialog {
 public:
  static constexpr const char* kLayout = "ThemeUnlockDlg";
  engine::Handle<ThemeBGItem> item;
  engine::Handle<engine::Label> lblCoin;
  engine::Handle<engine::Image> preview;
  int need = 300;

  static ThemeUnlockDlg* ShowDlg(ThemeBGItem& item);

  void OnCreate(Activity& context) override;
  void OnShown() override;
  void OnBtnBuy();
};

// Registers the theme dialogs' component types.
void RegisterThemeComponents();

}  // namespace orv
