/*
 * Shows granted rewards for a moment, then sends their coins to a counter. ShowDlg stores the list
 * and, given a label and coins, a pending flight; OnShown fills the items, starts the turning
 * light and schedules the close. The flight leaves only in OnAnimExit, after the dialog has gone,
 * so it must survive until then. OrvInfo must already hold the coins when ShowDlg runs, because
 * the starting total is worked out backwards from it.
 */
#include "game/shell/CollectDlg.h"

#include <algorithm>
#include <utility>

#include "engine/layout/Binding.h"
#include "engine/layout/Layout.h"
#include "engine/tween/NodeTweens.h"
#include "framework/app/GameApp.h"
#include "framework/sound/SoundMgr.h"
#include "game/core/CoinCounter.h"
#include "game/core/OrvInfo.h"
#include "game/core/ResTile.h"
#include "game/shell/OrvAct.h"
#include "game/shell/OrvFlyCoins.h"

namespace orv {

CollectDlg* CollectDlg::Current() { return DialogInstance<CollectDlg>::Current(); }

void CollectDlg::ShowDlg(const std::vector<RewardItem>& rewards, Vec3 startPos, engine::Label* animLbl, int unit) {
  if (rewards.empty()) return;
  const bool first = !Current();
  ShowDialog<CollectDlg>(OrvAct::Ins(), [&](CollectDlg& dlg) {
    if (first) dlg.canceledOnOutside = true;
    int coins = 0;
    for (const RewardItem& r : rewards)
      if (r.type == RewardType::Coin) coins = r.num;
    if (animLbl && coins > 0) {
      // The coins are in the profile already: the label counts up from the
      // total before them, or from where a flight still waiting for this
      // label would have started.
      const int from = OrvInfo::Ins().coin - coins;
      // With 150 coins stored, 50 of them new, the count starts at 100. If 30 more come for the
      // same label before the flight leaves, from would be 150, but the minimum keeps 100 and the
      // label skips nothing.
      Flight& f = dlg.flight_;
      const bool waiting = f.label.Get() == animLbl;
      // Another counter's coins still waiting land now: overwritten, they would stay held back there.
      if (Label* held = f.label.Get(); held && !waiting) CoinCounter::Land(*held, f.from, OrvFlyCoins::kCountSeconds);
      f = {engine::Handle<Label>(*animLbl), waiting ? std::min(f.from, from) : from, coins, startPos, unit};
    }
    dlg.rewards = rewards;
    dlg.unit = unit;
    dlg.animLbl = animLbl ? engine::Handle<Label>(*animLbl) : engine::Handle<Label>();
    dlg.startPos = startPos;
  });
}

void CollectDlg::OnCreate(Activity& context) {
  UIDialog::OnCreate(context);
  Node& root = GetNode();
  flash = engine::BindHandle<Image>(root, "Content/Flash");
  lblCoin = engine::BindHandle<UIAtlas>(root, "Content/Items/Coin");
  lblUndo = engine::BindHandle<UIAtlas>(root, "Content/Items/Undo");
  lblHint = engine::BindHandle<UIAtlas>(root, "Content/Items/Hint");
  lblRefresh = engine::BindHandle<UIAtlas>(root, "Content/Items/Refresh");
}

void CollectDlg::OnShown() {
  UIDialog::OnShown();
  // The dialog can be shown again with another list, so the old amount and the old items are
  // cleared first.
  coinAdd = 0;
  for (auto* item : {&lblCoin, &lblUndo, &lblHint, &lblRefresh})
    if (UIAtlas* a = item->Get()) a->GetNode().SetActive(false);
  for (const RewardItem& r : rewards) {
    Handle<UIAtlas>* item = nullptr;
    switch (r.type) {
      case RewardType::Coin: coinAdd = r.num, item = &lblCoin; break;
      case RewardType::Undo: item = &lblUndo; break;
      case RewardType::Tip: item = &lblHint; break;
      case RewardType::Refresh: item = &lblRefresh; break;
      // A type without an item is skipped here, before item is used, as it would still be null.
      default: continue;
    }
    if (UIAtlas* a = item->Get()) {
      a->SetText("+" + std::to_string(r.num));
      a->GetNode().SetActive(true);
    }
  }
  PlaceItems();
  if (Image* f = flash.Get()) {
    const engine::TweenTag tag = engine::TagOf(*f);
    // An earlier turn under the same tag is stopped first, or two would add up. Incremental loops
    // carry on from the angle reached, so the light doesn't jump back.
    engine::tweens::Kill(tag);
    engine::tweens::RotateBy(f->GetNode(), RotateVector.z, kFlashLoopSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetId(tag);
  }
  if (ResTile* res = ResTile::Ins()) SoundMgr::SoundPlay(res->asCoinDui, 1, 1);
  // Each showing takes a new number. Shown again after 1 second, the first close fires at 1.6
  // seconds holding the old number and leaves the second showing its full time.
  const unsigned showing = ++showing_;
  const engine::Handle<CollectDlg> self(this);
  auto close = [self, showing] {
    CollectDlg* d = self.Get();
    if (d && d->IsShowing() && d->showing_ == showing) d->Dismiss();
  };
  if (GameApp* app = GameApp::Ins())
    app->PostDelayed(kShowSeconds, close);
  else
    Invoke(kShowSeconds, close);
}

// The shown amounts stand side by side, centred, in list order.
void CollectDlg::PlaceItems() {
  std::vector<Node*> shown;
  for (const RewardItem& r : rewards) {
    const Handle<UIAtlas>* item = r.type == RewardType::Coin      ? &lblCoin
                                  : r.type == RewardType::Undo    ? &lblUndo
                                  : r.type == RewardType::Tip     ? &lblHint
                                  : r.type == RewardType::Refresh ? &lblRefresh
                                                                  : nullptr;
    // Two entries of one type share one item, so it's placed once and takes a single slot.
    if (UIAtlas* a = item ? item->Get() : nullptr)
      if (std::find(shown.begin(), shown.end(), &a->GetNode()) == shown.end()) shown.push_back(&a->GetNode());
  }
  // Offsets are taken from the middle of the row: two items stand at -85 and 85, three at -170, 0
  // and 170.
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (auto* rect = shown[i]->GetComponent<engine::UIRect>())
      rect->anchoredPosition.x = (float(i) - float(shown.size() - 1) / 2) * kItemSpacing;
}

void CollectDlg::Dismiss() {
  UIDialog::Dismiss();
  // The light loops without end, so nothing but this stops it.
  if (Image* f = flash.Get()) engine::tweens::Kill(engine::TagOf(*f));
}

void CollectDlg::OnAnimExit(int complete) {
  UIDialog::OnAnimExit(complete);
  if (complete != 1) return;
  // The flight is emptied before it's used, so a second exit finds no label and can't send the
  // same coins again.
  const Flight f = std::exchange(flight_, {});
  if (Label* l = f.label.Get()) OrvFlyCoins::Show(f.coins, f.from, f.startPos, *l, f.unit);
}

}  // namespace orv
