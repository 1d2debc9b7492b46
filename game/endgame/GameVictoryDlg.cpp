/*
 * Pays out a won game and stages the show around it. OnShown credits the coins, stores the stars,
 * the next level and the new key at once, then queues the count-up, the stars and the key's flight
 * as timed steps of this showing. Leaving early therefore costs the player nothing already won.
 * BoxSync picks between flying the new key to its slot and opening the gift, and the buttons lead
 * home, to the next level, or to the treasure, a video or the wheel.
 */
#include "game/endgame/GiftDlg.h"
#include "game/endgame/TreasureDlg.h"
#include "game/endgame/GameVictoryDlg.h"

#include <algorithm>

#include "bridge/CorvexBridge.h"
#include "engine/core/JsonRead.h"
#include "engine/layout/Binding.h"
#include "engine/tween/NodeTweens.h"
#include "framework/sound/SoundMgr.h"
#include "game/board/GTileGame.h"
#include "game/core/CoinCounter.h"
#include "game/core/OrvInfo.h"
#include "game/core/ResTile.h"
#include "game/core/StorageOrv.h"
#include "game/shell/OrvAct.h"
#include "game/home/WheelDlg.h"

namespace orv {

namespace tw = engine::tweens;

namespace {
constexpr float kBurstTurn = 12;  // seconds a turn of the light behind the stars, at first
constexpr float kBurstFor = 5;    // seconds it turns

// Takes the clip as a member pointer, so the field is read when the sound is due; without a
// ResTile nothing plays.
void Play(const engine::AudioClip* ResTile::*clip) {
  if (ResTile* res = ResTile::Ins()) SoundMgr::SoundPlay2D(res->*clip, 1, 1);
}
}  // namespace

void GameVictoryDlg::ShowDlg() {
  ShowDialog<GameVictoryDlg>(OrvAct::Ins(), [](GameVictoryDlg& d) {
    if (ResTile* res = ResTile::Ins()) SoundMgr::SoundPlay2D(res->asVictory, 1, 1);
    // Every showing asks for one, whatever the player does meanwhile.
    d.Invoke(kInterstitial, [] { CorvexBridge::AdInterstitialShow("", nullptr, nullptr); });
  });
}

void GameVictoryDlg::OnCreate(Activity& context) {
  UIDialog::OnCreate(context);
  Node& root = GetNode();
  lblCoin = engine::BindHandle<Label>(root, "TopBar/Coin/Label");
  // Index order matters: OnShown lights the stars from Star0 upwards, as many as were earned.
  for (int i = 0; i < 3; ++i) stars.push_back(engine::BindHandle<EffectStar>(root, "Content/Stars/Star" + std::to_string(i)));
  moveKey = engine::NodeHandle(root.Find("Content/MoveKey"));
  burst = engine::NodeHandle(root.Find("Content/Burst"));
  lblTipOpen = engine::NodeHandle(root.Find("Content/KeyRow/TipOpen"));
  box = engine::BindHandle<ToggleImage>(root, "Content/KeyRow/BtnTreasure/Chest");
  btnTreasure = engine::BindHandle<engine::Button>(root, "Content/KeyRow/BtnTreasure");
  for (int i = 0; i < kKeySlots; ++i) keys.push_back(engine::BindHandle<ToggleImage>(root, "Content/KeyRow/Keys/Key" + std::to_string(i)));
  deltaCoin = engine::BindHandle<UIAtlas>(root, "Content/DeltaCoin");
  engine::OnClicks(root, *this, {{"BtnHome", &GameVictoryDlg::OnBtnHome},
                                 {"BtnNext", &GameVictoryDlg::OnBtnNext},
                                 {"BtnTreasure", &GameVictoryDlg::OnBtnTreasure},
                                 {"BtnVideo", &GameVictoryDlg::OnBtnVideo},
                                 {"BtnWheel", &GameVictoryDlg::OnBtnWheel}});
  // Where the key starts its flight, once the entry has settled the panel.
  Invoke(kCatchKeyStart, [this] {
    // Kept as a world position, because each flight leaves the key at a slot and the next one has
    // to start from here again.
    if (Node* k = moveKey.Get()) movePos = k->Position();
  });
}

void GameVictoryDlg::OnShown() {
  UIDialog::OnShown();
  steps_.Begin();
  OrvInfo& info = Services().Get<OrvInfo>();
  // The balance before the win is needed twice: to work out the gain and as the number the
  // count-up starts from.
  const int before = info.coin;
  info.AddCoin(kWinCoins);
  if (Label* l = lblCoin.Get()) {
    // The won coins wait for their count-up; whatever else arrives shows at once.
    CoinCounter::On(*l).Sync();
    // The real gain is passed rather than kWinCoins, as the two differ when the balance reaches
    // the largest int.
    CoinCounter::Expect(*l, info.coin - before);
  }
  steps_.Later(*this, kCountUpAt, [this, before] {
    if (Label* l = lblCoin.Get()) CoinCounter::Land(*l, before, kCountUp);
  });
  if (UIAtlas* d = deltaCoin.Get()) {
    d->GetNode().SetActive(true);
    d->SetText("+" + std::to_string(kWinCoins));
  }
  StoreStars(info.gLvl, info.gStar);
  // A slow win says where the stars went: they come from speed.
  if (Node* tip = GetNode().Find("Content/SpeedTip")) tip->SetActive(info.gStar <= 1);
  // Only a win at the frontier moves it: with currLevel at 12, winning level index 12 makes it 13,
  // while replaying index 5 leaves it at 12.
  if (info.gLvl >= info.currLevel) {
    info.currLevel += 1;
    Preference::PutInt(keys::kCurrLevel, info.currLevel);
  }
  // The count includes this win's key, so BoxSync treats number n as the one still to arrive.
  const int n = Preference::GetInt(keys::kTreasure, 0) + 1;
  Preference::PutInt(keys::kTreasure, n);
  if (Node* k = moveKey.Get()) {
    // An earlier showing may have left the key in mid-flight. This has to come before BoxSync,
    // which queues the new flight.
    tw::Kill(engine::TagOf(*k));
    k->SetActive(false);
  }
  BoxSync(n);
  // Bounded by the stars bound in OnCreate, since the loop's steps index that list.
  const int earned = std::clamp(info.gStar, 0, int(stars.size()));
  for (int j = 0; j < earned; ++j)
    steps_.Later(*this, kFirstStar + kStarStep * float(j), [this, j] {
      if (EffectStar* s = stars[std::size_t(j)].Get()) s->PlayWin();
      Play(&ResTile::asStar);
    });
  // The sum gives -360 / 12 * 5 / 2 = -75 degrees. OutQuad starts at twice its average speed, so
  // 75 degrees over 5 seconds begin at 30 a second, which is one turn in 12.
  if (Node* b = burst.Get()) {
    const engine::TweenTag tag = engine::TagOf(*b);
    tw::Kill(tag);
    // It turns at a turn in kBurstTurn and slows to a stop over kBurstFor: nothing moves forever.
    tw::RotateBy(*b, -360 / kBurstTurn * kBurstFor / 2, kBurstFor).SetEase(engine::Ease::OutQuad).SetId(tag);
  }
}

void GameVictoryDlg::Dismiss() {
  UIDialog::Dismiss();
  // The light's tween carries the node's tag and not a step of this showing, so it is stopped here
  // by itself.
  if (Node* b = burst.Get()) tw::Kill(engine::TagOf(*b));
}

// Keeps the best result of each level and writes the store only on a change. With a table of [3,
// 1], 2 stars at index 4 give [3, 1, 0, 0, 2], while 1 star at index 1 changes nothing.
void GameVictoryDlg::StoreStars(int lvl, int star) {
  if (lvl < 0) return;
  OrvInfo& info = OrvInfo::Ins();
  if (!info.stars.is_array()) info.stars = JsonData::array();
  JsonData& table = info.stars;
  if (std::size_t(lvl) < table.size()) {
    const JsonData& old = table[std::size_t(lvl)];
    // An entry that isn't an int counts as 0, so a damaged one is replaced by the first result
    // with a star.
    const int stored = engine::Fits<int>(old) ? old.get<int>() : 0;
    if (stored >= star) return;
    table[std::size_t(lvl)] = star;
  } else {
    while (table.size() < std::size_t(lvl)) table.push_back(0);
    table.push_back(star);
  }
  StorageOrv::SetStar(table);
}

// Draws the keys as they were before this win and sends the new one on its way. With num at 2,
// slot 0 is filled, slot 1 stays empty until the key lands, and the rest are empty. Past the last
// slot no key flies; the gift opens after the same delay instead.
void GameVictoryDlg::BoxSync(int num) {
  // More stars mean a longer wait, so the key follows them; with no stars, 0.2 is raised to 0.35.
  const float d = std::max(0.35f, 0.2f + kStarStep * float(OrvInfo::Ins().gStar));
  for (int i = 0; i < int(keys.size()); ++i) {
    if (ToggleImage* slot = keys[std::size_t(i)].Get()) slot->SetOpen(i < num - 1);
    if (i == num - 1) FlyKey(i, num, d);
  }
  ShowChest(num);
  if (num >= kKeySlots + 1)
    steps_.Later(*this, d, [this] {
      if (UIAtlas* c = deltaCoin.Get()) c->GetNode().SetActive(false);
      OpenKeyGift();
    });
}

// Redraws the row from the stored count with no key in flight, so the newest key's slot is filled
// too, unlike in BoxSync.
void GameVictoryDlg::InfoSync() {
  const int n = Preference::GetInt(keys::kTreasure, 0);
  for (int i = 0; i < int(keys.size()); ++i)
    if (ToggleImage* slot = keys[std::size_t(i)].Get()) slot->SetOpen(i < n);
  ShowChest(n);
}

void GameVictoryDlg::ShowChest(int num) {
  // Judged by the count alone, so on the win that completes the row the chest opens and can be
  // tapped while the last key is still flying.
  const bool full = num >= kKeySlots;
  if (ToggleImage* b = box.Get()) b->SetOpen(full);
  if (Node* tip = lblTipOpen.Get()) tip->SetActive(full);
  if (engine::Button* b = btnTreasure.Get()) b->interactable = full;
}

// Runs the flight as three steps counted from the same start: shake at delay, set off after
// kKeyShake, land kKeyScale later. Each step looks its nodes up again, as they may have gone in
// between.
void GameVictoryDlg::FlyKey(int slot, int num, float delay) {
  steps_.Later(*this, delay, [this] {
    if (UIAtlas* c = deltaCoin.Get()) c->GetNode().SetActive(false);
    Node* k = moveKey.Get();
    if (!k) return;
    tw::Kill(engine::TagOf(*k));
    k->SetActive(true);
    // Puts the key back at its start, at its starting scale, since the last flight left both
    // changed.
    k->SetPosition(movePos);
    k->SetLocalScale({kKeyStartScale, kKeyStartScale, 1});
    Play(&ResTile::asShake);
    tw::ShakePosition(*k, kKeyShake, 18, 10, 90, false, true).SetId(engine::TagOf(*k));
  });
  steps_.Later(*this, delay + kKeyShake, [this, slot] {
    Node* k = moveKey.Get();
    ToggleImage* target = keys[std::size_t(slot)].Get();
    if (!k || !target) return;
    // The slot's position is read at take-off, so it matches the layout of that moment. The key is
    // hidden kKeyScale after this, so a kKeyMove longer than that would not be seen to arrive.
    tw::Move(*k, target->GetNode().Position(), kKeyMove).SetId(engine::TagOf(*k));
    tw::Scale(*k, 1, kKeyScale).SetId(engine::TagOf(*k));
  });
  steps_.Later(*this, delay + kKeyShake + kKeyScale, [this, slot, num] {
    if (Node* k = moveKey.Get()) k->SetActive(false);
    if (ToggleImage* target = keys[std::size_t(slot)].Get()) target->SetOpen(true);
    Play(&ResTile::asKeyAdd);
    // Queued from within the landing, so the gift can't open before the last key has filled its
    // slot.
    if (num >= kKeySlots) steps_.Later(*this, kGiftAfter, [this] { OpenKeyGift(); });
  });
}

void GameVictoryDlg::OpenKeyGift() { GiftDlg::ShowDlg(this); }

bool GameVictoryDlg::OnBackPressed() {
  OnBtnHome();
  return true;
}

void GameVictoryDlg::OnBtnHome() {
  Dismiss();
  if (OrvAct* act = OrvAct::Ins()) act->ExitHByGame();
  GetNode().SetActive(false);
  OrvAct::AnalogBtn("BtnGVictoryHome");
}

void GameVictoryDlg::OnBtnNext() {
  // Dismissed before the board moves on, so the next game doesn't start under an open result.
  Dismiss();
  if (GTileGame* g = GTileGame::Ins()) g->GameNext();
  OrvAct::AnalogBtn("BtnGVictoryNext");
}

void GameVictoryDlg::OnBtnTreasure() {
  TreasureDlg::ShowDlg(this);
  OrvAct::AnalogBtn("BtnGVictoryTreasure");
}

void GameVictoryDlg::OnBtnVideo() {
  OrvInfo& info = Services().Get<OrvInfo>();
  // Holds the profile and not the dialog, so the reward is paid even when the player has left this
  // dialog by then.
  CorvexBridge::AdRewardShow("", "", [&info] {
    info.AddCoin(kVideoCoins);
    // Already credited: the collect dialog only shows the amount.
    if (GTileGame* g = GTileGame::Ins()) g->ShowCollected(kVideoCoins);
  }, nullptr);
}

void GameVictoryDlg::OnBtnWheel() { WheelDlg::ShowDlg(); }

}  // namespace orv
