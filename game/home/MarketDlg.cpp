/*
 * Runs the shop dialog, where one page sells props for coins and the other pays coins for a video.
 * OnCreate collects the offers found under each page and gives them a handle back to the dialog,
 * which they check before acting on a tap. Both tabs report to OnTGChange, which reads the toggles
 * themselves and shows the matching page. The page asked for in ShowDlg is kept in the dialog and
 * applied in OnShown.
 */
#include "game/home/MarketDlg.h"

#include "bridge/CorvexBridge.h"
#include "engine/layout/Binding.h"
#include "engine/localization/Localization.h"
#include "engine/ui/UIRect.h"
#include "framework/ui/Toast.h"
#include "game/core/CoinCounter.h"
#include "game/core/OrvInfo.h"
#include "game/core/ResTile.h"
#include "game/core/StorageOrv.h"
#include "game/shell/CollectDlg.h"
#include "game/shell/OrvAct.h"

namespace orv {

namespace {
// The buy buttons of a page live below its offer nodes.
template <class T>
void WireOffers(engine::Node& page, std::vector<Handle<T>>& out) {
  // Only appends; the caller empties the vector first.
  for (T* offer : page.GetComponentsInChildren<T>(true)) out.emplace_back(*offer);
}
}  // namespace

// --- MarketItem ----------------------------------------------------------------------

void MarketItem::OnCreate(MarketDlg& owner) {
  dlg = Handle<MarketDlg>(owner);
  const Handle<MarketItem> self(this);
  engine::OnClick(GetNode(), "BtnBuy", [self] {
    if (MarketItem* i = self.Get()) i->OnItemBuy();
  });
}

// An unknown type gives an empty string, not null, so OnItemBuy can test the first character
// directly.
const char* MarketItem::PropKey() const {
  switch (type) {
    case 1: return keys::kPropUndo;
    case 2: return keys::kPropRefresh;
    case 3: return keys::kPropHint;
    default: return "";
  }
}

void MarketItem::OnItemBuy() {
  MarketDlg* d = dlg.Get();
  // A tap that lands when the dialog no longer shows must not charge for another prop.
  if (!d || !d->IsShowing()) return;
  // Every counter of coins and props follows by itself.
  OrvInfo& info = Services().Get<OrvInfo>();
  // The price itself is enough: 100 coins buy the prop and leave 0, while 99 only bring up the
  // toast. An unknown type does neither.
  if (info.coin >= kPrice && *PropKey()) {
    info.AddCoin(-kPrice);
    info.AddProp(PropKey(), 1);
    d->Dismiss();
  } else if (*PropKey()) {
    ToastMgr::Show(engine::Localization::GetTerm(MarketDlg::kCoinShort));
  }
  // Reported whether or not the purchase went through, with the type at the end, such as
  // BtnMarketBuy2 for a refresh.
  OrvAct::AnalogBtn("BtnMarketBuy" + std::to_string(type));
}

// --- MarketProduct -------------------------------------------------------------------

void MarketProduct::OnCreate(MarketDlg& owner) {
  dlg = Handle<MarketDlg>(owner);
  const Handle<MarketProduct> self(this);
  engine::OnClick(GetNode(), "BtnBuy", [self] {
    if (MarketProduct* p = self.Get()) p->OnBtnBuy();
  });
}

void MarketProduct::OnBtnBuy() {
  MarketDlg* d = dlg.Get();
  // Any other sku is ignored before the report below, so such a tap leaves no trace.
  if (!d || !d->IsShowing() || sku != kFreeVideo) return;
  OrvInfo& info = Services().Get<OrvInfo>();
  // The coins are added in the callback, not on the tap. It captures the player's data and neither
  // this offer nor the dialog, so it can still pay after both are gone; the OrvInfo service has to
  // outlive the video.
  CorvexBridge::AdRewardShow("", "", [&info] {
    info.AddCoin(kVideoCoins);
    CollectDlg::ShowDlg({{RewardType::Coin, kVideoCoins}}, {0, 0, 0}, nullptr, kUnit);
  }, nullptr);
  OrvAct::AnalogBtn("BtnMarketPay" + sku);
}

// --- MarketDlg -----------------------------------------------------------------------

void MarketDlg::ShowDlg(int page) {
  ShowDialog<MarketDlg>(OrvAct::Ins(), [page](MarketDlg& d) { d.page = page; });
}

void MarketDlg::OnCreate(Activity& context) {
  UIDialog::OnCreate(context);
  engine::Node& root = GetNode();
  tgStore = engine::BindHandle<engine::Toggle>(root, "Content/Tabs/Store");
  tgItem = engine::BindHandle<engine::Toggle>(root, "Content/Tabs/Item");
  lblStore = engine::BindHandle<Label>(root, "Content/Tabs/Store/Label");
  lblItem = engine::BindHandle<Label>(root, "Content/Tabs/Item/Label");
  lblCoin = engine::BindHandle<Label>(root, "Content/Coin/Label");
  if (Label* l = lblCoin.Get()) CoinCounter::On(*l);
  objStore = engine::NodeHandle(root.Find("Content/Store"));
  objItem = engine::NodeHandle(root.Find("Content/Item"));
  items.clear();
  products.clear();
  if (engine::Node* n = objItem.Get()) WireOffers(*n, items);
  if (engine::Node* n = objStore.Get()) WireOffers(*n, products);
  for (const auto& h : items)
    if (MarketItem* i = h.Get()) i->OnCreate(*this);
  for (const auto& h : products)
    if (MarketProduct* p = h.Get()) p->OnCreate(*this);
  const Handle<MarketDlg> self(this);
  // The tabs are one choice: a tab on turns the other off, and the tab that
  // is on stays on when tapped again.
  const std::pair<Handle<engine::Toggle>, Handle<engine::Toggle>> tabs[] = {{tgStore, tgItem}, {tgItem, tgStore}};
  for (const auto& [tab, other] : tabs)
    if (engine::Toggle* t = tab.Get()) t->AddListener([self, tab = tab, other = other](bool on) {
        // Tapping Item while Store is on: Item goes on and switches Store off, and Store's own
        // listener then finds Item on and leaves things so. Tapping Store while it is on: it goes
        // off, finds Item off too, and switches itself back on.
        engine::Toggle* o = other.Get();
        if (on && o) o->SetIsOn(false);
        if (!on && o && !o->IsOn()) tab->SetIsOn(true);
        if (MarketDlg* d = self.Get()) d->OnTGChange(on);
      });
  engine::OnClicks(root, *this, {{"BtnClose", &MarketDlg::Dismiss}});
  // The argument is not read. The call brings pages and label colours in line with the toggles as
  // the layout left them.
  OnTGChange(false);
  if (engine::Node* content = root.Find("Content"))
    if (auto* r = content->GetComponent<engine::UIRect>()) r->sizeDelta = {600, 600};
}

void MarketDlg::OnShown() {
  UIDialog::OnShown();
  // Turning one tab on turns the other off.
  if (engine::Toggle* tab = (page == 0 ? tgStore : tgItem).Get()) tab->SetIsOn(true);
  // Called directly too: if the wanted tab was on already, setting it changes nothing and may not
  // reach the listener.
  OnTGChange(true);
  CoinsUpdate();
}

void MarketDlg::CoinsUpdate() {
  if (Label* l = lblCoin.Get()) CoinCounter::On(*l).Sync();
}

// A missing toggle counts as off, so its page is hidden.
void MarketDlg::OnTGChange(bool) {
  const bool store = tgStore.Get() && tgStore->IsOn();
  const bool item = tgItem.Get() && tgItem->IsOn();
  if (engine::Node* n = objStore.Get()) n->SetActive(store);
  if (engine::Node* n = objItem.Get()) n->SetActive(item);
  if (Label* l = lblStore.Get()) l->color = store ? CY : CN;
  if (Label* l = lblItem.Get()) l->color = item ? CY : CN;
}

}  // namespace orv
