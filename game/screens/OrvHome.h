#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/ui/Label.h"

namespace orv {

class OrvAct;

// The title screen: coin balance, the play button on the current level.
class OrvHome : public engine::Component {
 public:
  static constexpr const char* KeyFirstOpen = "FirstOpen";

  engine::Handle<OrvAct> ctx;
  engine::Handle<engine::Label> lblCoin, lblLevel;
  engine::NodeHandle btnWheel, tipSignIn;
  bool isFirstOpen = false;

  void OnCreate(OrvAct& owner);
  void Show();
  void Hide();
  void InfoUpdate();
  void OnBtnPlay();
};

// Registers the screens' component types (after the board's).
void RegisterScreenComponents();

}  // namespace orv
