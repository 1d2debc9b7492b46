#pragma once

#include <string>
#include <vector>

#include "framework/activity/Activity.h"
#include "framework/ui/Widgets.h"

namespace orv {

class MarketDlg;

// A prop for coins on the item page. Its own numbering: 1 undo, 2 refresh, 3 hint.
class MarketItem : public engine::Component {
 public:
  static constexpr int kPrice = 100;
  int type = 0;
  Handle<MarketDlg> dlg;

  void OnCreate(MarketDlg& owner);
  void OnItemBuy();
  // The prop count this offer adds to; empty for an unknown type.
  const char* PropKey() const;
};

// An offer on the store page; the one there is "FreeVideo": coins for a video.
class MarketProduct : public engine::Component {
 public:
  static constexpr int kVideoCoins = 100, kUnit = 10;
  static constexpr const char* kFreeVideo = "FreeVideo";
  std::string sku;
  Handle<MarketDlg> dlg;

  void OnCreate(MarketDlg& owner);
  void OnBtnBuy();
};

// Two tabs: the store (coins for a video) and the items (props for coins).
class MarketDlg : public UIDialog {
 public:
  static constexpr const char* kLayout = "MarketDlg";
  static constexpr engine::Color CY{1, 1, 1, 1};
  static constexpr engine::Color CN{168 / 255.f, 80 / 255.f, 39 / 255.f, 1};
  static constexpr const char* kCoinShort = "CoinShort";  // the term of the too-few-coins toast

  // 0 opens the store tab, anything else the items.
  static void ShowDlg(int page);

  Handle<engine::Toggle> tgStore, tgItem;
  Handle<Label> lblStore, lblItem;
  // The player's coins, what every offer is weighed against.
  Handle<Label> lblCoin;
  engine::NodeHandle objStore, objItem;
  std::vector<Handle<MarketItem>> items;
  std::vector<Handle<MarketProduct>> products;
  int page = 0;

  void OnCreate(Activity& context) override;
  void OnShown() override;
  void OnTGChange(bool value);
  void CoinsUpdate();
};

}  // namespace orv
