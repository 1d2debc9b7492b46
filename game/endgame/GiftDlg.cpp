/*
 * Deals coin amounts onto a row of closed chests, pays the one the player taps and offers a video
 * that opens the rest. OnShown deals the amounts and starts the hop; a tap runs GiftItem::OnClick,
 * which hands its amount to FlyCoin, and the video's reward comes back through FlyCoin too. The
 * stock changes at once and the coin flight follows. Steps delayed with Invoke keep a Handle and
 * the value showing_ had at their start, so they can tell a reopened dialog from their own.
 */
#include "game/endgame/GiftDlg.h"

#include <string>

#include "bridge/CorvexBridge.h"
#include "engine/layout/Binding.h"
#include "engine/localization/Localization.h"
#include "engine/tween/NodeTweens.h"
#include "framework/ext/ExtScene.h"
#include "game/core/CoinCounter.h"
#include "game/core/OrvInfo.h"
#include "game/core/ResTile.h"
#include "game/core/StorageOrv.h"
#include "game/shell/CollectDlg.h"
#include "game/endgame/GameVictoryDlg.h"
#include "game/shell/OrvAct.h"

namespace orv {

namespace tw = engine::tweens;

// --- GiftItem ---------------------------------------------------------------------

void GiftItem::Bind() {
  engine::Node& n = GetNode();
  flash = engine::BindHandle<Image>(n, "Flash");
  bg = engine::BindHandle<Image>(n, "Bg");
  chest = engine::BindHandle<Image>(n, "Chest");
  icoCoin = engine::BindHandle<Image>(n, "Amount/Coin");
  lblCoin = engine::BindHandle<Label>(n, "Amount/Label");
  button = engine::BindHandle<engine::Button>(n, "");
  const Handle<GiftItem> self(this);
  if (engine::Button* b = button.Get()) b->AddListener([self] {
      if (GiftItem* item = self.Get()) item->OnClick();
    });
}

// Needs Bind first, since it writes through the bound handles. dlg has to be set before Valid,
// which takes the chest sprites from the owner.
void GiftItem::Init(GiftDlg& owner, int amount) {
  coin = amount;
  dlg = Handle<GiftDlg>(owner);
  isSelected = false;
  isOpen = false;
  if (Label* l = lblCoin.Get()) l->SetText(std::to_string(coin));
  Valid();
}

// Redraws the chest from isSelected and isOpen, so callers set the flags first. A chest opened
// without being picked shows its amount in white, with no light or background.
void GiftItem::Valid() {
  if (Image* i = flash.Get()) {
    i->SetEnabled(isSelected);
    // Ending the old turn first keeps repeated calls from stacking turns on one node. The angle
    // below is about -62 degrees: 180 / 7.25 is nearly 24.8 degrees a second, and OutQuad starts
    // at twice its average speed, so half of 24.8 * 5 makes the turn begin at that rate.
    tw::Kill(engine::TagOf(i->GetNode()));
    // The picked chest's light turns slowly behind it, slowing to a stop over 5 s.
    if (isSelected) tw::RotateBy(i->GetNode(), -180 / 7.25f * 5 / 2, 5).SetEase(engine::Ease::OutQuad)
        .SetId(engine::TagOf(i->GetNode()));
  }
  if (Image* i = bg.Get()) i->GetNode().SetActive(isSelected);
  if (Label* l = lblCoin.Get()) {
    l->GetNode().SetActive(isOpen);
    l->color = isSelected ? ylc : engine::Color{1, 1, 1, 1};
  }
  if (Image* i = icoCoin.Get()) i->GetNode().SetActive(isOpen);
  if (Image* i = chest.Get())
    if (GiftDlg* d = dlg.Get()) i->sprite = isOpen ? d->spChestY : d->spChestN;
  if (engine::Button* b = button.Get()) b->interactable = !isOpen;
}

void GiftItem::OnClick() {
  GiftDlg* d = dlg.Get();
  // A tap that comes when the dialog is no longer showing must neither pay nor spend the keys.
  if (!d || !d->IsShowing()) return;
  isSelected = true;
  isOpen = true;
  // The keys are spent at the pick, not at closing, so the count is already 0 when Dismiss has the
  // victory dialog redraw its row.
  Preference::PutInt(keys::kTreasure, 0);
  if (Label* tip = d->lblTip.Get()) tip->GetNode().SetActive(false);
  Valid();
  // One pick only.
  for (const auto& h : d->chests)
    if (GiftItem* c = h.Get())
      if (engine::Button* b = c->button.Get()) b->interactable = false;
  d->FlyCoin(*this, coin);
}

// --- GiftDlg ------------------------------------------------------------------------

void GiftDlg::ShowDlg(GameVictoryDlg* victory) {
  ShowDialog<GiftDlg>(OrvAct::Ins(), [victory](GiftDlg& d) {
    d.winDlg = victory ? Handle<GameVictoryDlg>(*victory) : Handle<GameVictoryDlg>();
    d.IsReward = false;
  });
}

void GiftDlg::OnCreate(Activity& context) {
  UIDialog::OnCreate(context);
  engine::Node& root = GetNode();
  lblCoin = engine::BindHandle<UIButton>(root, "Content/Coin");
  lblTip = engine::BindHandle<Label>(root, "Content/Tip");
  btnReward = engine::BindHandle<UIButton>(root, "Content/BtnReward");
  btnClose = engine::BindHandle<UIButton>(root, "Content/BtnClose");
  chests.clear();
  if (auto* row = engine::Bind<engine::UIRect>(root, "Content/Chests"))
    for (std::size_t i = 0; i < row->GetNode().ChildCount(); ++i)
      if (GiftItem* item = row->GetNode().Child(i)->GetComponent<GiftItem>()) {
        item->Bind();
        chests.emplace_back(*item);
      }
  if (chests.size() != std::size(kAmounts))
    engine::Log::Error("GiftDlg: the layout holds " + std::to_string(chests.size()) + " chests, not 3");
  engine::OnClicks(root, *this, {{"BtnReward", &GiftDlg::OnBtnReward},
                                 {"BtnClose", &GiftDlg::Dismiss}});
}

void GiftDlg::OnShown() {
  UIDialog::OnShown();
  ++showing_;
  if (UIButton* b = btnReward.Get()) b->GetNode().SetActive(false);
  if (UIButton* b = lblCoin.Get())
    if (Label* l = b->label.Get()) CoinCounter::On(*l).Sync();
  if (Label* tip = lblTip.Get()) {
    tip->GetNode().SetActive(true);
    if (OrvAct::IsChina()) {
      // These builds say it in Chinese whatever the language.
      if (auto* loc = tip->GetComponent<engine::LocalizedLabel>()) loc->SetEnabled(false);
      tip->SetText(kChinaTip);
    }
  }
  // Drawing without putting back gives each chest a different amount. std::erase removes by value,
  // so the entries of kAmounts must stay distinct: a repeated 50 would lose both copies in one
  // draw.
  std::vector<int> pool(std::begin(kAmounts), std::end(kAmounts));
  for (const auto& h : chests)
    if (GiftItem* item = h.Get(); item && !pool.empty()) {
      const int amount = ExtSysList::Random(pool);
      item->Init(*this, amount);
      std::erase(pool, amount);
    }
  // Hidden until FlyCoin shows it. OnBackPressed returns true without closing, so the player has
  // to pick first.
  if (UIButton* b = btnClose.Get()) b->GetNode().SetActive(false);
  Wobble(true);
}

void GiftDlg::Wobble(bool on) {
  for (std::size_t i = 0; i < chests.size(); ++i) {
    GiftItem* item = chests[i].Get();
    Image* img = item ? item->chest.Get() : nullptr;
    if (!img) continue;
    engine::Node& n = img->GetNode();
    tw::Kill(engine::TagOf(n));
    // A killed hop can leave the chest partly scaled, so its size is put back even when the call
    // only stops the hopping.
    n.SetLocalScale(engine::Vec3::One());
    if (!on) continue;
    // One after another, the closed chests hop to be picked, three times, then rest.
    const double lead = 0.18 * double(i);
    // The lead is taken off the closing pause, so a round lasts 0.6 + 0.16 + 0.22 + 0.8 = 1.78 s
    // for each chest and the stagger holds over the loops. The third chest waits 0.96 s, hops,
    // then rests 0.44 s. A sixth chest would make that rest negative.
    tw::Sequence()
        .AppendInterval(0.6 + lead)
        .Append(tw::Scale(n, 1.08f, 0.16).SetEase(engine::Ease::OutQuad))
        .Append(tw::Scale(n, 1.f, 0.22).SetEase(engine::Ease::OutBack))
        .AppendInterval(0.8 - lead)
        .SetLoops(3)
        .SetId(engine::TagOf(n));
  }
}

void GiftDlg::FlyCoin(GiftItem& item, int delta) {
  if (Label* tip = lblTip.Get()) tip->GetNode().SetActive(false);
  Wobble(false);
  // Stored at the pick: the collect dialog only shows the coins arriving.
  Services().Get<OrvInfo>().AddCoin(delta);
  if (UIButton* b = lblCoin.Get())
    if (Label* l = b->label.Get()) CoinCounter::Expect(*l, delta);
  engine::Vec3 from{};
  if (Label* l = item.lblCoin.Get()) from = l->GetNode().Position();
  // The coins fly even if the dialog was closed in between; only the offer
  // belongs to this showing.
  const Handle<GiftDlg> self(this);
  const int showing = showing_;
  Invoke(kFlyDelay, [self, showing, from, delta] {
    GiftDlg* d = self.Get();
    if (!d) return;
    UIButton* coinBtn = d->lblCoin.Get();
    CollectDlg::ShowDlg({{RewardType::Coin, delta}}, from, coinBtn ? coinBtn->label.Get() : nullptr, kUnit);
    // IsReward keeps the offer hidden after the video's own coins, which pass through here as
    // well.
    if (UIButton* b = d->btnReward.Get(); b && d->showing_ == showing && d->IsShowing())
      b->GetNode().SetActive(!d->IsReward);
  });
  if (UIButton* b = btnClose.Get()) b->GetNode().SetActive(true);
}

void GiftDlg::OnBtnReward() {
  const Handle<GiftDlg> self(this);
  const int showing = showing_;
  CorvexBridge::AdRewardShow(
      "Gift", "PickAll",
      [self] {
        GiftDlg* d = self.Get();
        if (!d) return;
        if (UIButton* b = d->btnReward.Get()) b->GetNode().SetActive(false);
        // Only chests still closed count, so the picked one is not paid twice: after a pick of
        // 100, the 50 and the 150 open and the sum is 200.
        int sum = 0;
        for (const auto& h : d->chests)
          if (GiftItem* c = h.Get(); c && !c->isOpen) {
            c->isOpen = true;
            c->Valid();
            sum += c->coin;
          }
        // Has to be set before the delayed part of FlyCoin reads it, or the offer would return 0.3
        // s later.
        d->IsReward = true;
        if (sum > 0 && d->chests.size() > 1)
          if (GiftItem* middle = d->chests[1].Get()) d->FlyCoin(*middle, sum);
        d->ThisShowing(kCloseAfterAll, [](GiftDlg& g) { g.Dismiss(); });
      },
      [self, showing] {
        if (GiftDlg* d = self.Get(); d && d->showing_ == showing) d->Dismiss();
      });
}

void GiftDlg::ThisShowing(float seconds, std::function<void(GiftDlg&)> step) {
  const Handle<GiftDlg> self(this);
  const int showing = showing_;
  Invoke(seconds, [self, showing, step = std::move(step)] {
    // The number catches a dialog closed and shown again within the delay; IsShowing catches one
    // that is just closed.
    if (GiftDlg* d = self.Get(); d && d->showing_ == showing && d->IsShowing()) step(*d);
  });
}

void GiftDlg::Dismiss() {
  UIDialog::Dismiss();
  Wobble(false);
  for (const auto& h : chests)
    if (GiftItem* c = h.Get())
      if (Image* f = c->flash.Get()) tw::Kill(engine::TagOf(f->GetNode()));
  // The coin counters follow the stock by themselves; the keys are the victory's.
  if (GameVictoryDlg* v = winDlg.Get()) v->InfoSync();
}

}  // namespace orv
