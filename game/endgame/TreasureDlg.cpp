/*
 * Pays out a chest of coins and props when its video earns the reward. ShowDlg notes which victory
 * dialog, if there is one, lies behind; OnBtnVideo asks for the video, and the callback closes the
 * dialog, stores the reward and then shows it through CollectDlg.
 */
#include "game/endgame/TreasureDlg.h"

#include "bridge/CorvexBridge.h"
#include "engine/core/Random.h"
#include "engine/layout/Binding.h"
#include "game/core/OrvInfo.h"
#include "game/core/ResTile.h"
#include "game/core/StorageOrv.h"
#include "game/shell/CollectDlg.h"
#include "game/endgame/GameVictoryDlg.h"
#include "game/shell/OrvAct.h"

namespace orv {

void TreasureDlg::ShowDlg(GameVictoryDlg* from) {
  ShowDialog<TreasureDlg>(OrvAct::Ins(), [from](TreasureDlg& d) {
    d.victory = from ? Handle<GameVictoryDlg>(*from) : Handle<GameVictoryDlg>();
  });
}

void TreasureDlg::OnCreate(Activity& context) {
  UIDialog::OnCreate(context);
  engine::Node& root = GetNode();
  lblCoin = engine::BindHandle<Label>(root, "Content/Items/Coin/Label");
  lblUndo = engine::BindHandle<Label>(root, "Content/Items/Undo/Label");
  lblHint = engine::BindHandle<Label>(root, "Content/Items/Hint/Label");
  lblRefresh = engine::BindHandle<Label>(root, "Content/Items/Refresh/Label");
  engine::OnClicks(root, *this, {{"BtnVideo", &TreasureDlg::OnBtnVideo},
                                 {"BtnClose", &TreasureDlg::Dismiss}});
}

void TreasureDlg::OnBtnVideo() {
  const Handle<TreasureDlg> self(this);
  CorvexBridge::AdRewardShow("", "", [self] {
    TreasureDlg* d = self.Get();
    if (!d) return;
    d->Dismiss();
    const int delta = engine::Random::Shared().Range(kCoinMin, kCoinEnd);
    OrvInfo& info = d->Services().Get<OrvInfo>();
    info.AddCoin(delta);
    // Stock first, display after: the amounts listed for CollectDlg have to match what is added
    // here, one of each prop.
    for (const char* key : {keys::kPropRefresh, keys::kPropHint, keys::kPropUndo}) info.AddProp(key, 1);
    CollectDlg::ShowDlg({{RewardType::Coin, delta}, {RewardType::Refresh, 1}, {RewardType::Tip, 1}, {RewardType::Undo, 1}},
                        {0, 0, 0}, nullptr, kUnit);
    if (GameVictoryDlg* v = d->victory.Get()) {
      // The stored count is cleared before BoxSync, so the row is drawn for 0 keys. When the
      // dialog was opened without a victory dialog, the stored keys stay.
      Preference::PutInt(keys::kTreasure, 0);
      v->BoxSync(Preference::GetInt(keys::kTreasure, 0));
    }
  }, nullptr);
  OrvAct::AnalogBtn("BtnTreasureVideo");
}

}  // namespace orv
