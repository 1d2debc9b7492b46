/*
 * Lets the player choose a background and buy the locked ones with coins. The grid numbers its
 * cells in tree order, and that number decides the picture, the unlock key and whether the cell is
 * free. On each showing the owned backgrounds are counted first, because the shared price comes
 * from that count. A tap on an open cell selects it, while a locked one opens the purchase dialog,
 * which unlocks the cell and then selects it the same way. Selecting redraws the whole grid.
 */
#include "game/home/MarketDlg.h"
#include "game/home/ThemeDlg.h"

#include "engine/layout/Binding.h"
#include "engine/layout/Layout.h"
#include "framework/prefs/Preference.h"
#include "framework/sound/SoundMgr.h"
#include "game/core/OrvInfo.h"
#include "game/core/ResTile.h"
#include "game/core/StorageOrv.h"
#include "game/shell/OrvAct.h"
#include "framework/components/FrameworkComponents.h"

namespace orv {

namespace {
// The tint multiplies the picture, so half grey darkens a locked preview and white leaves an open
// one as it is.
constexpr engine::Color kLockedTint{0.5f, 0.5f, 0.5f, 1}, kOpenTint{1, 1, 1, 1};

void SetShown(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

// Where a player short of coins earns more.
void OpenMarket() { MarketDlg::ShowDlg(0); }
}  // namespace

// --- ThemeBGItem ---------------------------------------------------------------------

bool ThemeBGItem::Locked() const {
  // Only indexes 2 to 9 can be locked. For these a missing key reads as false, so a background is
  // locked until a purchase stores true.
  if (index_ < ThemeDlg::kFirstFree || index_ >= ThemeDlg::kFreeFrom) return false;
  return !Preference::GetBool(unlockKey_, false);
}

void ThemeBGItem::OnCreate(ThemeDlg& owner, int i) {
  dlg = engine::Handle<ThemeDlg>(owner);
  index_ = i;
  // Kept for the cell's life, as both Locked and the purchase must use the same key.
  unlockKey_ = StorageOrv::ThemeUnlockKey(i);
  Node& root = GetNode();
  bg = engine::BindHandle<engine::Image>(root, "Preview");
  suo = engine::BindHandle<engine::Image>(root, "Preview/Lock");
  toggle = engine::BindHandle<ToggleImage>(root, "Selected");
  lblPrice = engine::BindHandle<engine::Label>(root, "Price/Label");
  price = engine::NodeHandle(root.Find("Price"));
  // The listener holds a handle, not a bare pointer, so a tap that arrives after the cell is gone
  // does nothing.
  const engine::Handle<ThemeBGItem> self(this);
  if (auto* button = GetComponent<engine::Button>())
    button->AddListener([self] {
      if (ThemeBGItem* item = self.Get()) item->OnItemClick();
    });
}

void ThemeBGItem::Refresh() {
  const bool locked = Locked();
  if (engine::Image* image = bg.Get()) {
    // With no backgrounds loaded the layout's own picture stays, and the index is not looked up in
    // an empty list.
    if (ResTile* res = ResTile::Ins(); res && !res->theme.bgs.empty()) image->sprite = res->GetBGThumb(index_);
    image->color = locked ? kLockedTint : kOpenTint;
  }
  if (ToggleImage* t = toggle.Get()) t->SetOpen(OrvInfo::Ins().bg == index_);
  SetShown(suo.Get() ? &suo->GetNode() : nullptr, locked);
  SetShown(price.Get(), locked);
  // The price is the same on every locked cell, since it depends on how many are owned and not on
  // which one is bought.
  if (engine::Label* l = lblPrice.Get()) l->SetText(std::to_string(ThemeDlg::UnlockPrice()));
}

void ThemeBGItem::OnItemClick() {
  // A tap on the current background does nothing, and is not reported either.
  if (OrvInfo::Ins().bg == index_) return;
  if (!Locked())
    OnItemSelect();
  else
    ThemeUnlockDlg::ShowDlg(*this);
  OrvAct::AnalogBtn("BtnThemeItem" + std::to_string(index_));
}

void ThemeBGItem::OnItemSelect() {
  // Written to the store for the next start and to OrvInfo for this one. The memory value must be
  // set before RefreshAll, which draws the selection mark from it.
  Preference::PutInt(keys::kThemeBG, index_);
  OrvInfo::Ins().bg = index_;
  if (ThemeDlg* d = dlg.Get()) d->RefreshAll();
  if (OrvAct* act = OrvAct::Ins()) act->ThemeSet();
}

// --- ThemeDlg --------------------------------------------------------------------------

ThemeDlg* ThemeDlg::ShowDlg() {
  return ShowDialog<ThemeDlg>(OrvAct::Ins());
}

// The count includes the two free backgrounds: 2 owned gives 2 * 200 - 100 = 300, and 3 gives 500.
// It relies on OnShown having set the count.
int ThemeDlg::UnlockPrice() { return OrvInfo::Ins().bgUnlockNum * 200 - 100; }

void ThemeDlg::OnCreate(Activity& context) {
  UIDialog::OnCreate(context);
  engine::OnClick(GetNode(), "BtnClose", [self = engine::Handle<ThemeDlg>(this)] {
    if (ThemeDlg* d = self.Get()) d->Dismiss();
  });
  bgs.clear();
  for (ThemeBGItem* item : GetNode().GetComponentsInChildren<ThemeBGItem>(true)) bgs.emplace_back(item);
  // OnCreate sets each index and key, which Locked needs, so it must run before OnShown counts the
  // cells.
  for (std::size_t i = 0; i < bgs.size(); ++i) bgs[i]->OnCreate(*this, int(i));
  // A wrong number of cells is only logged; the dialog still opens with the cells it has.
  if (bgs.size() != std::size_t(OrvInfo::kBackgrounds))
    engine::Log::Error("theme dialog: " + std::to_string(bgs.size()) + " cells for " +
                       std::to_string(OrvInfo::kBackgrounds) + " backgrounds");
}

void ThemeDlg::OnShown() {
  UIDialog::OnShown();
  // Counted before the cells draw: their price plates show what the count sets.
  int owned = 0;
  // Free cells from index 10 on are left out, as they would raise the price. The count is made
  // from the stored keys each time, so it replaces whatever value was there.
  for (auto& h : bgs)
    if (const ThemeBGItem* item = h.Get(); item && !item->Locked() && item->index() < kFreeFrom) ++owned;
  OrvInfo::Ins().bgUnlockNum = owned;
  RefreshAll();
}

void ThemeDlg::RefreshAll() {
  for (auto& h : bgs)
    if (ThemeBGItem* item = h.Get()) item->Refresh();
}

// --- ThemeUnlockDlg ----------------------------------------------------------------------

ThemeUnlockDlg* ThemeUnlockDlg::ShowDlg(ThemeBGItem& target) {
  return ShowDialog<ThemeUnlockDlg>(OrvAct::Ins(),
                                   [&](ThemeUnlockDlg& d) { d.item = engine::Handle<ThemeBGItem>(target); });
}

void ThemeUnlockDlg::OnCreate(Activity& context) {
  UIDialog::OnCreate(context);
  Node& root = GetNode();
  lblCoin = engine::BindHandle<engine::Label>(root, "Content/Price/Label");
  preview = engine::BindHandle<engine::Image>(root, "Content/Preview");
  engine::OnClicks(root, *this, {{"BtnBuy", &ThemeUnlockDlg::OnBtnBuy},
                                 {"BtnClose", &ThemeUnlockDlg::Dismiss}});
}

void ThemeUnlockDlg::OnShown() {
  UIDialog::OnShown();
  // The price is fixed here, so the amount charged in OnBtnBuy is the one the player saw.
  need = ThemeDlg::UnlockPrice();
  if (engine::Label* l = lblCoin.Get()) l->SetText(std::to_string(need));
  ResTile* res = ResTile::Ins();
  if (engine::Image* p = preview.Get(); p && item.Get() && res && !res->theme.bgs.empty())
    p->sprite = res->GetBGThumb(item->index());
}

void ThemeUnlockDlg::OnBtnBuy() {
  OrvInfo& info = Services().Get<OrvInfo>();
  // Having exactly the price is enough. When short, this dialog stays open beneath the market, so
  // the player can come back and buy.
  if (info.coin < need) {
    OpenMarket();
    return;
  }
  Dismiss();
  ThemeBGItem* target = item.Get();
  // Tested before anything is charged: if the cell is gone, no coins are taken.
  if (!target) return;
  // Count and unlock key must both change before OnItemSelect at the end, because its redraw reads
  // them for the next price and for the lock. Buying at 300 leaves the other locked cells showing
  // 500.
  info.bgUnlockNum += 1;
  info.AddCoin(-need);
  Preference::PutBool(target->unlockKey(), true);
  if (ResTile* res = ResTile::Ins()) SoundMgr::SoundPlay2D(res->asUnlock, 1, 1);
  target->OnItemSelect();
}

void RegisterThemeComponents() {
  using engine::ComponentFactory;
  using engine::ComponentTypes;
  using engine::FieldReader;
  RegisterDialog<ThemeDlg>("ThemeDlg", true);
  ComponentTypes::Register("ThemeBGItem", [](FieldReader&) -> ComponentFactory {
    return {[](Node& n) { n.AddComponent<ThemeBGItem>(); }, nullptr};
  });
  RegisterDialog<ThemeUnlockDlg>("ThemeUnlockDlg", true);
}

}  // namespace orv
