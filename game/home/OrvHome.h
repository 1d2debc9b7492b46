#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "game/shell/OrvAct.h"

namespace orv {

// The title screen: coin balance, the play button on the current level, the
// daily rewards. A returning player is greeted by the sign-in, then the wheel.
class OrvHome : public HomeScreen {
 public:
  // The activity's home screen, or null.
  static OrvHome* Ins();

  static constexpr const char* KeyFirstOpen = "FirstOpen";
  static constexpr float kPromptDelay = 0.5f;

  bool isFirstOpen = false;

  void OnCreate(OrvAct& owner) override;
  void Show() override;
  void Hide() override;
  // The greeting waits for a return from a board: the first launch's, or
  // one a game cut short.
  void OnReturn() override;
  // Its marker, its wheel and its greeting.
  void OnNewDay() override;
  void InfoUpdate();
  // The counter the coins paid over this screen fly into (its dialogs hold
  // them back there with CoinCounter::Expect), or null.
  engine::Label* CoinLanding() const { return lblCoin.Get(); }
  void OnBtnPlay();
  void OnBtnSignIn();
  void OnBtnWheel();
  void OnBtnGift();
  void OnBtnCoin();
  void OnBtnMarket();

  // The sign-in dialog opens half a second later as the greeting chain's
  // first step: once a day, over the home screen only.
  void Greet();
  void PromptSignIn();
  // The home screen shows and stays: no game on its way.
  bool Idle() const;
  // A dialog over it (a game on its way, the player's own visit): the greeting waits.
  bool DialogShowing() const;
  void HideSignInTip();
  void HideWheelButton();
  bool WheelButtonShown() const;
  void OnBtnLvl();
  void OnBtnTheme();
  void OnBtnSet();

 private:
  engine::Handle<OrvAct> ctx;
  engine::Handle<engine::Label> lblCoin, lblLevel;
  engine::NodeHandle btnWheel, tipSignIn;
  int greeted_ = 0;  // the day the greeting chain last opened
};

// Registers the screens' component types (after the board's).
void RegisterScreenComponents();

}  // namespace orv
