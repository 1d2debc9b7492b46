/*
 * Registers the video-coin and market dialogs and the two kinds of market entry, whose type number
 * and sku come from the layout.
 */
#include "game/home/ShopComponents.h"

#include "engine/layout/Layout.h"
#include "game/home/MarketDlg.h"
#include "game/home/VideoCoinDlg.h"
#include "framework/components/FrameworkComponents.h"

namespace orv {

namespace {
using engine::ComponentFactory;
using engine::FieldReader;
using engine::Node;
}  // namespace

void RegisterShopComponents() {
  RegisterDialog<VideoCoinDlg>("VideoCoinDlg");
  RegisterDialog<MarketDlg>("MarketDlg");
  engine::ComponentTypes::Register("MarketItem", [](FieldReader& f) -> ComponentFactory {
    // "type" names the component itself.
    const int type = f.Int("itemType", 0);
    // The value is set as the component is added, and no second step follows because an entry
    // links to no other node. A layout without "itemType" gives type 0.
    return {[=](Node& n) { n.AddComponent<MarketItem>().type = type; }, nullptr};
  });
  engine::ComponentTypes::Register("MarketProduct", [](FieldReader& f) -> ComponentFactory {
    const std::string sku = f.String("sku", "");
    return {[=](Node& n) { n.AddComponent<MarketProduct>().sku = sku; }, nullptr};
  });
}

}  // namespace orv
