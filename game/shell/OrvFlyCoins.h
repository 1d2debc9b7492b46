#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Label.h"

namespace orv {

using engine::Vec3;

// Coins flying from a point into a coin label while it counts up.
class OrvFlyCoins {
 public:
  static constexpr int kMaxSprites = 8;
  static constexpr float kScatter = 0.6f;
  static constexpr float kCountDelay = 0.7f, kCountSeconds = 0.8f;
  static constexpr float kStagger = 0.2f / 3, kPopSeconds = 0.1f, kHoldSeconds = 0.1f, kFlySeconds = 0.5f;

  // Credits `coinAdd` to the store and the profile, then shows it.
  static void OnVideoReward(int coinAdd, Vec3 startPos, engine::Label& animLbl, int unit);
  // Shows coins already credited: one sprite per `unit` coins (at most eight)
  // flies into the label, which counts from `from` up to the profile's total.
  static void Show(int coinAdd, int from, Vec3 startPos, engine::Label& animLbl, int unit);
};

}  // namespace orv
