/*
 * A click spends one of a prop while the stock has any, otherwise buys one with coins, or with a
 * rewarded video when coins are short. Stock and coins live in OrvInfo, fetched anew on each call,
 * so the button keeps no count of its own. A successful use ends in OnUsed, and both ways of
 * buying end in OnBuy. The registration links the three badges that Refresh switches.
 */
#include "game/board/GTilePropBtn.h"

#include "engine/layout/Layout.h"
#include "engine/tween/NodeTweens.h"
#include "framework/ui/Widgets.h"
#include "game/board/GTileGame.h"
#include "game/core/OrvInfo.h"
#include "game/core/StorageOrv.h"

namespace orv {

namespace tw = engine::tweens;

void GTilePropBtn::OnClick(GTileGame& game, const std::string& KeyProp) {
  OrvInfo& info = game.Services().Get<OrvInfo>();
  if (info.Prop(KeyProp) > 0) {
    if (!game.CanPlay()) return;
    bool done = false;
    if (KeyProp == keys::kPropHint) done = game.PropHint();
    else if (KeyProp == keys::kPropUndo) done = !game.history.empty() && game.PropUndo();
    else if (KeyProp == keys::kPropRefresh) done = game.tiles.size() >= 6 && (game.PropRefresh(), true);
    // Stock drops only when the prop did something: an undo with an empty history or a refresh
    // with 5 tiles costs nothing, and neither falls through to buying.
    if (done) OnUsed(game, KeyProp);
    return;
  }
  if (info.coin >= kPrice) {
    const int before = info.coin;
    info.AddCoin(-kPrice);
    OnBuy(game, KeyProp);
    // The price is seen leaving the counter.
    if (Label* l = game.lblCoin.Get()) ExtUI::AnimScore(*l, float(before), float(info.coin), kCountDown);
    return;
  }
  // The reward may arrive after the game is gone, so the callback holds a handle it can test and
  // its own copy of the key.
  const engine::Handle<GTileGame> owner(game);
  game.RewardVideo([owner, KeyProp] {
    if (GTileGame* g = owner.Get()) OnBuy(*g, KeyProp);
  });
}

void GTilePropBtn::Refresh(int num) {
  const bool offer = num <= 0;
  // The same limit as in OnClick: at stock 0, 100 coins show objCoin and 99 show objVideo.
  const bool rich = Services().Get<OrvInfo>().coin >= kPrice;
  if (engine::Node* n = icoAdd.Get()) n->SetActive(offer);
  if (engine::Node* n = objCoin.Get()) n->SetActive(offer && rich);
  if (engine::Node* n = objVideo.Get()) n->SetActive(offer && !rich);
}

// The board's counters follow the stock by themselves.
void GTilePropBtn::OnUsed(GTileGame& game, const std::string& KeyProp) {
  game.Services().Get<OrvInfo>().AddProp(KeyProp, -1);
}

void GTilePropBtn::OnBuy(GTileGame& game, const std::string& KeyProp) {
  game.Services().Get<OrvInfo>().AddProp(KeyProp, 1);
  // The bought prop's count pops, so the player sees where it went.
  const engine::Handle<GTilePropBtn>& button = KeyProp == keys::kPropUndo   ? game.icoUndo
                                               : KeyProp == keys::kPropHint ? game.icoHint
                                                                            : game.icoRefresh;
  engine::Node* badge = button.Get() ? button->GetNode().Find("Count") : nullptr;
  if (!badge) return;
  const engine::TweenTag tag = engine::TagOf(*badge);
  tw::Kill(tag);
  // A pop cut short leaves the badge enlarged, so it restarts from 1 before growing to 1.35 and
  // shrinking back.
  badge->SetLocalScale({1, 1, 1});
  tw::Sequence()
      .Append(tw::Scale(*badge, kPop, kPopUp).SetEase(engine::Ease::OutQuad))
      .Append(tw::Scale(*badge, 1.f, kPopDown).SetEase(engine::Ease::InQuad))
      .SetId(tag);
}

void RegisterPropComponents() {
  using engine::ComponentFactory;
  using engine::FieldReader;
  using engine::Node;
  engine::ComponentTypes::Register("GTilePropBtn", [](FieldReader& f) -> ComponentFactory {
    const std::string add = f.NodeRef("icoAdd"), video = f.NodeRef("objVideo"), coin = f.NodeRef("objCoin");
    return {[](Node& n) { n.AddComponent<GTilePropBtn>(); },
            [=](Node& self, Node& root) {
              auto* b = self.GetComponent<GTilePropBtn>();
              if (!b) return;
              b->icoAdd = engine::NodeHandle(engine::ResolveNodeRef(self, root, add));
              b->objVideo = engine::NodeHandle(engine::ResolveNodeRef(self, root, video));
              b->objCoin = engine::NodeHandle(engine::ResolveNodeRef(self, root, coin));
            }};
  });
}

}  // namespace orv
