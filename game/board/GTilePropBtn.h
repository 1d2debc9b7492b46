#pragma once

#include <string>

#include "engine/core/Node.h"

namespace orv {

class GTileGame;

// One prop button: its badges, and the click that uses the prop or, when
// none is left, buys one for coins or a video.
class GTilePropBtn : public engine::Component {
 public:
  engine::NodeHandle icoAdd;    // one more on offer: shown at 0
  engine::NodeHandle objVideo;  // ... for a video, when coins are short
  engine::NodeHandle objCoin;   // ... for coins

  static constexpr int kPrice = 100;
  static constexpr float kCountDown = 0.4f, kPop = 1.35f, kPopUp = 0.12f, kPopDown = 0.18f;

  void OnClick(GTileGame& game, const std::string& KeyProp);
  void Refresh(int num);
  static void OnUsed(GTileGame& game, const std::string& KeyProp);
  static void OnBuy(GTileGame& game, const std::string& KeyProp);
};

// Makes GTilePropBtn nameable in layouts.
void RegisterPropComponents();

}  // namespace orv
