#include "game/home/WheelDlg.h"

#include <cmath>
#include <string>
#include <utility>

#include "bridge/CorvexBridge.h"
#include "engine/layout/Binding.h"
#include "engine/tween/NodeTweens.h"
#include "framework/app/Later.h"
#include "framework/prefs/DateUtil.h"
#include "game/core/CoinCounter.h"
#include "game/core/OrvInfo.h"
#include "game/core/ResTile.h"
#include "game/core/StorageOrv.h"
#include "game/home/VideoCoinDlg.h"
#include "game/shell/CollectDlg.h"
#include "game/shell/OrvAct.h"
#include "game/home/OrvHome.h"
#include "game/home/SignInDlg.h"

namespace orv {

namespace tw = engine::tweens;

namespace {
float Degrees360(float degrees) {
  const float d = std::fmod(degrees, 360.f);
  return d < 0 ? d + 360 : d;
}

Label* HomeCoins() {
  OrvHome* home = OrvHome::Ins();
  return home ? home->CoinLanding() : nullptr;
}
}  // namespace

WheelDlg* WheelDlg::Current() { return DialogInstance<WheelDlg>::Current(); }

void WheelDlg::ShowDlg() {
  ShowDialog<WheelDlg>(OrvAct::Ins());
}

int WheelDlg::GetIndex() {
  const int r = CommUtil::Random(100, 0);
  return r < 50 ? 0 : r < 60 ? 1 : r < 75 ? 2 : r < 80 ? 3 : r < 90 ? 4 : 5;
}

void WheelDlg::OnCreate(Activity& context) {
  UIDialog::OnCreate(context);
  Node& root = GetNode();
  if (Node* n = root.Find("Content/Wheel")) node = engine::NodeHandle(*n);
  if (Node* n = root.Find("Content/Arrow")) arrow = engine::NodeHandle(*n);
  btnFree = engine::BindHandle<UIButton>(root, "Content/BtnFree");
  btnVideo = engine::BindHandle<UIButton>(root, "Content/BtnVideo");
  btnCoin = engine::BindHandle<UIAtlas>(root, "Coin");
  if (Label* l = CounterLabel()) CoinCounter::On(*l);
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    rewards[i] = engine::BindHandle<UIAtlas>(root, "Content/Wheel/Slot" + std::to_string(i));
    // A coin slot shows its amount; a prop slot how many of each prop.
    if (UIAtlas* slot = rewards[i].Get()) slot->SetText((i < 4 ? "" : "\xC3\x97") + std::to_string(RewardNum[i]));
  }
  engine::OnClicks(root, *this, {{"BtnFree", &WheelDlg::OnBtnFree},
                                 {"BtnVideo", &WheelDlg::OnBtnVideo},
                                 {"BtnClose", &WheelDlg::OnBtnClose}});
}

void WheelDlg::OnShown() {
  UIDialog::OnShown();
  InPlay = false;
  if (UIAtlas* c = btnCoin.Get()) c->GetNode().SetActive(false);
  // The counter stands over the home screen's and shows what it shows.
  // Coins still on their way there (the day's sign-in, just before) would
  // land under this dialog: its counter shows them arrive.
  if (Label* own = CounterLabel()) {
    CoinCounter& counter = CoinCounter::On(*own);
    Label* home = HomeCoins();
    if (home)
      counter.Follow(*home);
    else
      counter.Sync();
    if (home && home->GetNode().ActiveInHierarchy() && counter.Held() > 0) ShowCounter();
  }
  IdleSpin(true);
  ShowBtn();
}

void WheelDlg::IdleSpin(bool complete) {
  Node* wheel = node.Get();
  if (!wheel) return;
  const engine::TweenTag tag = engine::TagOf(*wheel);
  tw::Kill(tag, complete);
  tw::RotateBy(*wheel, RotateVector.z, kIdleLoopSeconds)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Incremental)
      .SetId(tag);
}

void WheelDlg::ShowBtn() {
  UIButton* free = btnFree.Get();
  UIButton* video = btnVideo.Get();
  if (StorageOrv::GetWheelTap() >= kSpinsADay) {
    if (OrvHome* home = OrvHome::Ins()) home->HideWheelButton();
    if (free) free->GetNode().SetActive(false);
    if (video) video->GetNode().SetActive(false);
    return;
  }
  const bool hasFree = Preference::GetInt(keys::kWheelNum, keys::kWheelNumDefault) > 0;
  if (free) free->GetNode().SetActive(hasFree);
  if (video) video->GetNode().SetActive(!hasFree);
}

void WheelDlg::OnBtnFree() {
  Preference::PutInt(keys::kWheelNum, Preference::GetInt(keys::kWheelNum, keys::kWheelNumDefault) - 1);
  if (UIButton* b = btnFree.Get()) b->GetNode().SetActive(false);
  if (UIButton* b = btnVideo.Get()) b->GetNode().SetActive(false);
  TapStop();
  OrvAct::AnalogBtn("ZWheelBtnFree");
}

void WheelDlg::OnBtnVideo() {
  const engine::Handle<WheelDlg> self(this);
  CorvexBridge::AdRewardShow("Wheel", "Wheel", [self] {
    WheelDlg* d = self.Get();
    // A second video watched over a running spin, or past the day's last
    // spin, would count a spin that pays nothing.
    if (!d || !d->IsShowing() || d->InPlay || StorageOrv::GetWheelTap() >= kSpinsADay) return;
    if (UIButton* b = d->btnFree.Get()) b->GetNode().SetActive(false);
    if (UIButton* b = d->btnVideo.Get()) b->GetNode().SetActive(false);
    d->TapStop();
  }, [] {});
  OrvAct::AnalogBtn("ZWheelBtnVideo");
}

void WheelDlg::OnBtnClose() {
  if (!InPlay) Dismiss();
  OrvAct::AnalogBtn("ZWheelBtnClose");
}

bool WheelDlg::OnBackPressed() {
  OnBtnClose();
  return true;
}

void WheelDlg::TapStop() {
  const int index = GetIndex();
  StorageOrv::SetWheelTap();
  // Stored with the spin, durably: quitting while the wheel turns loses nothing.
  StorePrize(index);
  Preference::Save();
  InPlay = true;
  Node* wheel = node.Get();
  UIAtlas* slot = rewards[std::size_t(index)].Get();
  if (!wheel || !slot) {
    RewardGift(index);
    return;
  }
  const engine::TweenTag tag = engine::TagOf(*wheel);
  tw::Kill(tag);
  const float a = Degrees360(slot->GetNode().Rotation());
  const float z = Degrees360(wheel->Rotation());
  // The same stand, counted from 0: each leg below turns by the whole difference.
  wheel->SetLocalRotation(Degrees360(wheel->LocalRotation()));
  const float b = std::fmod(360 - a + z, 360.f);
  const engine::Handle<WheelDlg> self(this);
  tw::Sequence()
      .Append(tw::Rotate(*wheel, b - 360, kRunUpSeconds, engine::RotateMode::FullTravel).SetEase(engine::Ease::Linear))
      .Append(tw::Rotate(*wheel, b - 720, kStopSeconds, engine::RotateMode::FullTravel))
      .AppendInterval(kRestSeconds)
      .AppendCallback([self, index] {
        WheelDlg* d = self.Get();
        if (!d) return;
        d->RewardGift(index);
        d->IdleSpin(false);  // from inside the spin: it must not run again
        d->ShowBtn();
      })
      .SetId(tag);
}

void WheelDlg::StorePrize(int index) {
  const int n = RewardNum[std::size_t(index)];
  OrvInfo& info = Services().Get<OrvInfo>();
  if (index < 4) {
    info.AddCoin(n);
    // They fly into the home counter once the wheel stops; this dialog's
    // counter over it shows them land.
    if (Label* home = HomeCoins()) CoinCounter::Expect(*home, n);
    if (Label* own = CounterLabel()) CoinCounter::Expect(*own, n);
  } else {
    for (const char* key : {keys::kPropRefresh, keys::kPropHint, keys::kPropUndo}) info.AddProp(key, n);
  }
}

void WheelDlg::RewardGift(int index) {
  InPlay = false;
  Later(*this, kCounterShowDelay, [](WheelDlg& d) { d.PlaceCounter(); });
  const int n = RewardNum[std::size_t(index)];
  UIAtlas* slot = rewards[std::size_t(index)].Get();
  const Vec3 from = slot ? slot->GetNode().Position() : Vec3{};
  // Stored at the tap; the collect dialog only shows it.
  if (index < 4) {
    CollectDlg::ShowDlg({{RewardType::Coin, n}}, from, HomeCoins(), 10);
  } else {
    CollectDlg::ShowDlg({{RewardType::Refresh, n}, {RewardType::Tip, n}, {RewardType::Undo, n}}, from, nullptr, 10);
  }
  HideCounterLater();
}

void WheelDlg::PlaceCounter() {
  UIAtlas* counter = btnCoin.Get();
  if (!counter) return;
  counter->GetNode().SetActive(true);
  if (Label* home = HomeCoins())
    if (home->GetNode().ActiveInHierarchy() && home->GetNode().Parent())
      counter->GetNode().SetPosition(home->GetNode().Parent()->Position());
}

void WheelDlg::ShowCounter() {
  PlaceCounter();
  HideCounterLater();
}

void WheelDlg::HideCounterLater() {
  Later(
      *this, kCounterHideDelay,
      [](WheelDlg& d) {
        if (UIAtlas* counter = d.btnCoin.Get()) counter->GetNode().SetActive(false);
      },
      [shown = ++prize_](const WheelDlg& d) { return d.prize_ == shown; });
}

Label* WheelDlg::CounterLabel() const {
  const UIAtlas* counter = btnCoin.Get();
  return counter ? counter->label.Get() : nullptr;
}

void WheelDlg::OnAnimExit(int complete) {
  UIDialog::OnAnimExit(complete);
  OrvHome* home = OrvHome::Ins();
  // Whichever way this wheel closes, the next one the player opens is no step of a chain.
  if (complete != 1 || !std::exchange(isAutoJump, false) || !home || !home->Idle()) return;
  // The chain's last step; opening it ends the chain.
  VideoCoinDlg::ShowDlg();
}

}  // namespace orv
