/*
 * Shows the sign-in calendar, pays the day's coins once and leads on to the wheel. Each showing
 * works out from the stored claim which cell is today's and whether it can still be claimed, then
 * the cells draw themselves from those two values. A claim, plain or doubled by a video, is stored
 * and paid at once; the collect dialog and the closing follow on timers. When the dialog has gone,
 * a one-time flag decides whether the wheel opens next.
 */
#include "game/home/SignInDlg.h"

#include <algorithm>
#include <utility>

#include "bridge/CorvexBridge.h"
#include "engine/layout/Binding.h"
#include "engine/localization/Localization.h"
#include "framework/app/GameApp.h"
#include "framework/ext/ExtScene.h"
#include "framework/prefs/DateUtil.h"
#include "game/core/CoinCounter.h"
#include "game/core/OrvInfo.h"
#include "game/core/ResTile.h"
#include "game/core/StorageOrv.h"
#include "game/shell/CollectDlg.h"
#include "game/shell/OrvAct.h"
#include "game/home/OrvHome.h"
#include "game/home/WheelDlg.h"

namespace orv {

// --- SignInItem ----------------------------------------------------------------------

void SignInItem::OnCreate(SignInDlg& owner, int cell) {
  // The cell keeps a handle to its dialog because InfoUpdate reads the current index, the claim
  // state and the sprites from there.
  dlg = Handle<SignInDlg>(owner);
  index = cell;
  // The amount is read without a range check, so the cell number must be 0 to 6; the loop in
  // SignInDlg::OnCreate keeps to that.
  if (Label* l = lblReward.Get()) l->SetText(std::to_string(SignInDlg::DataReward[std::size_t(index)]));
  if (Label* l = lblDay.Get(); l && OrvAct::IsChina()) {
    // These builds number the days their own way, whatever the language.
    if (auto* loc = l->GetNode().GetComponent<engine::LocalizedLabel>()) loc->SetEnabled(false);
    l->SetText("第" + std::to_string(index + 1) + "天");
  }
  if (Node* tick = icoRewarded.Get()) tick->SetActive(false);
}

void SignInItem::InfoUpdate() {
  const SignInDlg* owner = dlg.Get();
  if (!owner) return;
  Node* tick = icoRewarded.Get();
  if (tick) tick->SetActive(false);
  const bool today = index == owner->currIndex;
  if (auto* bg = GetComponent<Image>()) bg->sprite = today ? owner->bgOpen : owner->bgClose;
  // The flash picture is taken by position: it must be the cell's first child.
  if (GetNode().ChildCount() > 0)
    if (auto* flash = GetNode().Child(0)->GetComponent<Image>()) flash->sprite = today ? owner->flashOpen : owner->flashClose;
  if (Label* l = lblReward.Get()) l->color = ExtSceneColor::ToColor(today ? LblRewardY : LblRewardN);
  // With currIndex 3 and today unclaimed, cells 0 to 2 are ticked; once claimed, cell 3 is ticked
  // too.
  if (tick) tick->SetActive(index < owner->currIndex || (today && !owner->canReward));
}

// --- SignInDlg -----------------------------------------------------------------------

SignInDlg* SignInDlg::Current() { return DialogInstance<SignInDlg>::Current(); }

void SignInDlg::ShowDlg() {
  ShowDialog<SignInDlg>(OrvAct::Ins());
}

// Compares by game day rather than by elapsed time, so a new day opens a new claim however late
// the last one was made.
bool SignInDlg::CanReward() { return !StorageOrv::SignInClaimed(StorageOrv::GetGameDay()); }

// A claim on day 100 followed by one on day 101 after 30 hours goes on; after 50 hours it starts
// over. With the clock set back, the elapsed time is negative and only the very next day counts.
bool SignInDlg::IsConDay() {
  const int today = StorageOrv::GetGameDay();
  if (StorageOrv::SignInClaimed(today)) return false;
  const auto day = DateUtil::DayNumber(today), last = DateUtil::DayNumber(StorageOrv::GetSignInDay());
  // Only a day after the last claim walks on.
  if (!day || !last || *day <= *last) return false;
  const std::int64_t elapsed = DateUtil::CurrentTimeMillis() - StorageOrv::GetSignInTime();
  // Elapsed time while the clock runs forward; set back, the calendar decides.
  return elapsed >= 0 ? elapsed < kRunMillis : *day - *last == 1;
}

// Keeps a stored value outside 0 to 6 from indexing past the reward table.
int SignInDlg::StoredIndex() {
  return std::clamp(StorageOrv::GetSignInIndex(), 0, int(DataReward.size()) - 1);
}

void SignInDlg::OnCreate(Activity& context) {
  UIDialog::OnCreate(context);
  Node& root = GetNode();
  btnReward = engine::BindHandle<UIButton>(root, "Content/Buttons/BtnReward");
  btnRewardMul2 = engine::BindHandle<UIButton>(root, "Content/Buttons/BtnRewardMul2");
  if (Node* n = root.Find("Content/Buttons")) objBtn = engine::NodeHandle(*n);
  if (Node* n = root.Find("Content/Tips")) objTips = engine::NodeHandle(*n);
  days.clear();
  if (Node* grid = root.Find("Content/Days"))
    for (std::size_t i = 0; i < grid->ChildCount(); ++i)
      if (auto* item = grid->Child(i)->GetComponent<SignInItem>()) days.emplace_back(*item);
  // Cells past the seventh get no owner, so their InfoUpdate returns at once and they stay as the
  // layout made them.
  for (std::size_t i = 0; i < days.size() && i < DataReward.size(); ++i)
    if (SignInItem* item = days[i].Get()) item->OnCreate(*this, int(i));
  engine::OnClicks(root, *this, {{"BtnReward", &SignInDlg::OnBtnReward},
                                 {"BtnRewardMul2", &SignInDlg::OnBtnRewardMul2},
                                 {"BtnClose", &SignInDlg::Dismiss}});
}

void SignInDlg::OnShown() {
  UIDialog::OnShown();
  // Counts showings, so a close timer started in an earlier one can tell that it is out of date.
  ++showing_;
  shownDay_ = StorageOrv::GetGameDay();
  canReward = CanReward();
  currIndex = StoredIndex();
  // A run moves one cell on and stays on the last: stored 2 gives 3, stored 6 gives 6 again. A
  // broken run starts at cell 0. If today is already claimed, the stored cell is today's and is
  // left alone.
  if (canReward) currIndex = IsConDay() ? std::min(currIndex + 1, int(DataReward.size()) - 1) : 0;
  for (auto& d : days)
    if (SignInItem* item = d.Get()) item->InfoUpdate();
  SyncButtons();
}

void SignInDlg::SyncButtons() {
  if (Node* n = objBtn.Get()) n->SetActive(canReward);
  if (Node* n = objTips.Get()) n->SetActive(!canReward);
}

void SignInDlg::OnBtnReward() {
  if (!canReward) return;
  DailyReward(false);
  OrvAct::AnalogBtn("SignInConfirm");
}

void SignInDlg::OnBtnRewardMul2() {
  if (!canReward) return;
  const engine::Handle<SignInDlg> self(this);
  // The dialog may be gone or already claimed when the video ends, so the state is tested again
  // here and not just at the tap.
  CorvexBridge::AdRewardShow("SignIn", "Mul2", [self] {
    // A plain claim made while the video played has taken today's reward.
    if (SignInDlg* d = self.Get(); d && d->canReward && !StorageOrv::SignInClaimed(d->shownDay_)) d->DailyReward(true);
  }, [] {});
  OrvAct::AnalogBtn("SignInMul2");
}

void SignInDlg::DailyReward(bool isMul2) {
  // The claim is written before any coins are added, and with the day that was shown. The stored
  // index is the cell paid now; the next showing works out the step from it.
  StorageOrv::SetSignInDay(shownDay_);
  StorageOrv::SetSignInTime(DateUtil::CurrentTimeMillis());
  StorageOrv::SetSignInIndex(currIndex);
  // Cleared before the cells redraw below, since today's tick depends on it, and before the
  // buttons are synced, which hides them against a second tap.
  canReward = false;
  SyncButtons();
  // Cell 2 pays 120, or 240 when doubled.
  const int amount = DataReward[std::size_t(currIndex)] * (isMul2 ? 2 : 1);
  // Stored with the claim, durably: the dialogs after it only show the coins
  // flying into the home counter.
  OrvHome* home = OrvHome::Ins();
  // Held as a handle because the home screen may be gone by the time the delayed collect dialog
  // asks for its label.
  const Handle<Label> landing(home ? home->CoinLanding() : nullptr);
  Services().Get<OrvInfo>().AddCoin(amount);
  if (Label* l = landing.Get()) CoinCounter::Expect(*l, amount);
  Preference::Save();
  GameApp* app = GameApp::Ins();
  if (app)
    app->PostDelayed(kCollectDelay, [amount, landing] {
      CollectDlg::ShowDlg({{RewardType::Coin, amount}}, {}, landing.Get(), 10);
    });
  for (auto& d : days)
    if (SignInItem* item = d.Get()) item->InfoUpdate();
  const engine::Handle<SignInDlg> self(this);
  // If the player closes and reopens the dialog within the second, the count has moved on and the
  // new showing is left open.
  const unsigned showing = showing_;
  if (app)
    app->PostDelayed(kCloseDelay, [self, showing] {
      // The marker goes whatever happened to the dialog: nothing waits any more.
      if (OrvHome* home = OrvHome::Ins()) home->HideSignInTip();
      SignInDlg* d = self.Get();
      if (d && d->showing_ == showing && d->IsShowing()) d->Dismiss();
    });
}

void SignInDlg::OnAnimExit(int complete) {
  UIDialog::OnAnimExit(complete);
  // The flag is read and cleared in one step, so a later closing starts no chain. Any other value
  // of complete returns before the exchange and leaves the flag set.
  if (complete != 1 || !std::exchange(isAutoJump, false)) return;
  OrvHome* home = OrvHome::Ins();
  // The flag is already used up here, so a busy home screen or a hidden wheel button ends the
  // chain instead of delaying it.
  if (!home || !home->Idle() || !home->WheelButtonShown()) return;
  // The chain goes on to the video coins after the wheel.
  WheelDlg::isAutoJump = true;
  WheelDlg::ShowDlg();
}

}  // namespace orv
