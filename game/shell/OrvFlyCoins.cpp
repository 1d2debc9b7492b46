/*
 * Flies coin sprites from a point to a counter label while its number rises. OnVideoReward stores
 * the coins first and then calls Show; CollectDlg calls Show directly for coins already stored.
 * The sprites are decoration: the count is posted separately and doesn't wait for them.
 */
#include "game/shell/OrvFlyCoins.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/tween/NodeTweens.h"
#include "framework/app/GameApp.h"
#include "framework/pool/MonoPool.h"
#include "framework/sound/SoundMgr.h"
#include "framework/ui/Widgets.h"
#include "game/core/CoinCounter.h"
#include "game/core/OrvInfo.h"
#include "game/board/OrvTile.h"
#include "game/core/ResTile.h"
#include "game/shell/OrvAct.h"

namespace orv {

namespace tw = engine::tweens;

void OrvFlyCoins::OnVideoReward(int coinAdd, Vec3 startPos, engine::Label& animLbl, int unit) {
  OrvInfo& info = animLbl.Services().Get<OrvInfo>();
  // Read before AddCoin, or the count would start at the new total.
  const int from = info.coin;
  info.AddCoin(coinAdd);
  CoinCounter::Expect(animLbl, coinAdd);
  Show(coinAdd, from, startPos, animLbl, unit);
}

void OrvFlyCoins::Show(int coinAdd, int from, Vec3 startPos, engine::Label& animLbl, int unit) {
  const Vec3 endPos = animLbl.GetNode().Position();
  const engine::Handle<engine::Label> label(animLbl);
  auto countUp = [label, from] {
    if (engine::Label* l = label.Get()) CoinCounter::Land(*l, from, kCountSeconds);
  };
  // Posted before the early returns below, so the label still counts when no sprite can fly.
  if (GameApp* app = GameApp::Ins()) app->PostDelayed(kCountDelay, countUp);
  // One sprite stands for unit coins, rounded down: 45 coins at 10 give four, capped at
  // kMaxSprites. A unit of zero or less gives none.
  const int n = unit > 0 ? coinAdd / unit : 0;
  if (n <= 0) return;
  MonoPoolMgr* pools = MonoPoolMgr::Ins();
  OrvAct* act = OrvAct::Ins();
  if (!pools || !act) return;
  const int k = std::min(n, kMaxSprites);
  for (int i = 0; i < k; ++i) {
    Node* coin = MonoPoolOrv::SpawnFxCoin(*pools, act->GetNode());
    if (!coin) return;
    engine::Random& random = engine::Random::Shared();
    const float r1 = random.Range(-kScatter, kScatter);
    const float r2 = random.Range(-kScatter, kScatter);
    coin->SetPosition({startPos.x + r1, startPos.y + r2, 0});
    coin->SetLocalScale({0, 0, 0});
    const engine::NodeHandle handle(*coin);
    // A pooled coin may still carry tweens from its last flight, which would fight the new ones.
    tw::Kill(engine::TagOf(*coin));
    // Coin i waits i times kStagger, so they leave one after another.
    tw::Sequence()
        .AppendInterval(i * kStagger)
        .Append(tw::Scale(*coin, 1, kPopSeconds).SetEase(engine::Ease::OutBack))
        .AppendInterval(kHoldSeconds)
        .Append(tw::Move(*coin, endPos, kFlySeconds).SetEase(engine::Ease::InBack))
        .AppendCallback([handle] {
          if (Node* c = handle.Get())
            if (MonoPoolMgr* p = MonoPoolMgr::Ins()) p->DeSpawn(*c, 0);
          if (ResTile* res = ResTile::Ins()) SoundMgr::SoundPlay(res->asCoins, 1, 1);
        })
        .SetId(engine::TagOf(*coin));
  }
}

}  // namespace orv
