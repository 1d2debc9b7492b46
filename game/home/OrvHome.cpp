/*
 * Runs the home screen: its buttons open dialogs or start the current level, and a delayed
 * greeting offers the daily sign-in. OnCreate, OnReturn and OnNewDay all ask for the greeting
 * through Greet, which checks its conditions once at the call and again when the delay is over.
 * isFirstOpen holds it back until a first return from a board, and greeted_ keeps it to once a
 * day. The static isAutoJump flags tell the sign-in and wheel dialogs whether they belong to that
 * greeting or to a visit by the player.
 */
#include "game/home/OrvHome.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/layout/Binding.h"
#include "engine/layout/Layout.h"
#include "engine/localization/Localization.h"
#include "framework/prefs/Preference.h"
#include "game/core/OrvInfo.h"
#include "game/core/StorageOrv.h"
#include "game/home/MarketDlg.h"
#include "game/home/RewardComponents.h"
#include "game/home/HomeCalendar.h"
#include "game/home/LevelDlg.h"
#include "game/home/ThemeDlg.h"
#include "game/home/VideoCoinDlg.h"
#include "game/shell/GameReadyDlg.h"
#include "game/core/CoinCounter.h"
#include "game/home/SignInDlg.h"
#include "game/home/WheelDlg.h"
#include "game/shell/OrvAct.h"
#include "game/home/SettingDlg.h"

namespace orv {

// Null without an activity, and also when its home is some other kind of HomeScreen, since the
// cast then fails.
OrvHome* OrvHome::Ins() {
  OrvAct* act = OrvAct::Ins();
  return act ? dynamic_cast<OrvHome*>(act->home.Get()) : nullptr;
}

void OrvHome::OnCreate(OrvAct& owner) {
  ctx = engine::Handle<OrvAct>(&owner);
  engine::Node& root = GetNode();
  lblCoin = engine::BindHandle<engine::Label>(root, "TopBar/Coin/Label");
  if (engine::Label* l = lblCoin.Get()) CoinCounter::On(*l);
  lblLevel = engine::BindHandle<engine::Label>(root, "BtnPlay/Level");
  // If the layout lacks these nodes the handles stay empty, and their later uses check for that.
  if (engine::Node* n = root.Find("Rewards/BtnWheel")) btnWheel = engine::NodeHandle(*n);
  if (engine::Node* n = root.Find("Rewards/BtnSignIn/Tip")) tipSignIn = engine::NodeHandle(*n);
  engine::OnClicks(root, *this, {{"BtnPlay", &OrvHome::OnBtnPlay},
                                 {"BtnSignIn", &OrvHome::OnBtnSignIn},
                                 {"BtnWheel", &OrvHome::OnBtnWheel},
                                 {"BtnLvl", &OrvHome::OnBtnLvl},
                                 {"BtnTheme", &OrvHome::OnBtnTheme},
                                 {"Coin", &OrvHome::OnBtnCoin},
                                 {"BtnMarket", &OrvHome::OnBtnMarket},
                                 {"BtnSet", &OrvHome::OnBtnSet}});

  const bool waiting = SignInDlg::CanReward();
  if (engine::Node* tip = tipSignIn.Get()) tip->SetActive(waiting);
  // A missing key reads as true, so a fresh install counts as a first launch.
  isFirstOpen = Preference::GetBool(KeyFirstOpen, true);
  // With no reward waiting the key is not written, so the next launch still counts as the first.
  if (!waiting) return;
  // The very first launch waits for the first game to be left.
  if (isFirstOpen) Preference::PutBool(KeyFirstOpen, false);
  // On a first launch this returns at once: the stored key is already false, but the member stays
  // true until OnReturn clears it.
  Greet();
}

bool OrvHome::Idle() const {
  const OrvAct* act = ctx.Get();
  return GetNode().ActiveInHierarchy() && act && !act->InTransition();
}

bool OrvHome::DialogShowing() const {
  const OrvAct* act = ctx.Get();
  // Closed dialogs may still sit in this layer, so being a child is not enough; one has to be
  // showing. Without an activity or a layer the answer is false.
  if (const engine::Node* dialogs = act ? act->DlgMgr.Get() : nullptr)
    for (std::size_t i = 0; i < dialogs->ChildCount(); ++i)
      if (const auto* d = dialogs->Child(i)->GetComponent<UIDialog>(); d && d->IsShowing()) return true;
  return false;
}

void OrvHome::Greet() {
  if (isFirstOpen || !SignInDlg::CanReward() || greeted_ == StorageOrv::GetGameDay()) return;
  // Two calls within the half second queue two prompts. The first to run sets greeted_, and the
  // second stops at the check.
  Invoke(kPromptDelay, [this] {
    // Play tapped meanwhile: the greeting waits for the next return home.
    if (!Idle() || DialogShowing() || !SignInDlg::CanReward() || greeted_ == StorageOrv::GetGameDay()) return;
    // Set only when the prompt is really about to open, so a greeting held up by a game or dialog
    // can be tried again the same day. A prompt that throws has used up its day.
    greeted_ = StorageOrv::GetGameDay();
    PromptSignIn();
  });
}

void OrvHome::OnNewDay() {
  if (engine::Node* tip = tipSignIn.Get()) tip->SetActive(SignInDlg::CanReward());
  // Brings back a wheel button that HideWheelButton took away, as soon as the day's spins are
  // below the limit.
  if (engine::Node* b = btnWheel.Get()) b->SetActive(StorageOrv::GetWheelTap() < WheelDlg::kSpinsADay);
  Greet();
}

void OrvHome::PromptSignIn() {
  // This runs from a delayed call, where no caller could deal with a failure, so it ends in the
  // log and the home screen goes on.
  try {
    // Set before the dialog opens, so the dialog can see from the start that it is part of the
    // greeting.
    SignInDlg::isAutoJump = true;
    SignInDlg::ShowDlg();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("the sign-in prompt failed: ") + e.what());
  }
}

void OrvHome::HideSignInTip() {
  if (engine::Node* tip = tipSignIn.Get()) tip->SetActive(false);
}

void OrvHome::HideWheelButton() {
  if (engine::Node* b = btnWheel.Get()) b->SetActive(false);
}

bool OrvHome::WheelButtonShown() const {
  const engine::Node* b = btnWheel.Get();
  // Asks for the button's own switch, so the answer does not change while the whole home screen is
  // hidden.
  return b && b->ActiveSelf();
}

void OrvHome::Show() {
  GetNode().SetActive(true);
  InfoUpdate();
  // The play button names the level it opens: once every level is won, the
  // last one again.
  if (engine::Label* l = lblLevel.Get())
    if (auto* loc = l->GetNode().GetComponent<engine::LocalizedLabel>()) {
      // currLevel counts from 0, so 4 reads as 5, and the number never passes kLevels. The label
      // shows the new suffix only after Refresh.
      loc->suffix = " " + std::to_string(std::min(OrvInfo::Ins().currLevel, OrvInfo::kLevels - 1) + 1);
      loc->Refresh();
    }
}

void OrvHome::Hide() {
  GetNode().SetActive(false);
  // The greeting chain belongs to the home screen: a game ends it.
  SignInDlg::isAutoJump = WheelDlg::isAutoJump = false;
}

void OrvHome::OnReturn() {
  // Cleared before Greet, which refuses to run while it is set.
  isFirstOpen = false;
  Greet();
}

void OrvHome::InfoUpdate() {
  if (engine::Label* l = lblCoin.Get()) CoinCounter::On(*l).Sync();
}

void OrvHome::OnBtnPlay() {
  OrvInfo& info = OrvInfo::Ins();
  // The same field LevelDlg fills for a replay; it has to be set before the ready dialog opens.
  info.gLvl = info.currLevel;
  GameReadyDlg::ShowDlg(ReadyBy::Home);
  OrvAct::AnalogBtn("BtnHomePlay");
}

void OrvHome::OnBtnSignIn() {
  SignInDlg::isAutoJump = false;  // a visit of the player's own starts no chain
  // The marker goes when the dialog is opened, whether or not the reward is taken. OnNewDay sets
  // it afresh.
  HideSignInTip();
  SignInDlg::ShowDlg();
  OrvAct::AnalogBtn("BtnHomeSignIn");
}

void OrvHome::OnBtnWheel() {
  WheelDlg::ShowDlg();
  OrvAct::AnalogBtn("BtnHomeLuckyWheel");
}

void OrvHome::OnBtnGift() { OrvAct::AnalogBtn("BtnHomeGift"); }

void OrvHome::OnBtnLvl() {
  LevelDlg::ShowDlg();
  OrvAct::AnalogBtn("BtnHomeLvl");
}

void OrvHome::OnBtnTheme() {
  ThemeDlg::ShowDlg();
  OrvAct::AnalogBtn("BtnHomeTheme");
}

void OrvHome::OnBtnCoin() {
  VideoCoinDlg::ShowDlg();
  OrvAct::AnalogBtn("BtnHomeCoin");
}

void OrvHome::OnBtnMarket() {
  MarketDlg::ShowDlg(0);
  OrvAct::AnalogBtn("BtnHomeMarket");
}

void OrvHome::OnBtnSet() {
  SettingDlg::ShowDlg();
  OrvAct::AnalogBtn("BtnHomeSet");
}

// Ties the names used in layouts to the components they add; neither of the two here reads any
// fields.
void RegisterScreenComponents() {
  RegisterRewardComponents();
  engine::ComponentTypes::Register("HomeCalendar", [](engine::FieldReader&) -> engine::ComponentFactory {
    return {[](engine::Node& n) { n.AddComponent<HomeCalendar>(); }, nullptr};
  });
  engine::ComponentTypes::Register("OrvHome", [](engine::FieldReader&) -> engine::ComponentFactory {
    return {[](engine::Node& n) { n.AddComponent<OrvHome>(); }, nullptr};
  });
}

}  // namespace orv
