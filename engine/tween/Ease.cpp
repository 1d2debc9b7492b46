/*
 * Maps linear progress to eased progress. Evaluate settles both ends itself and picks a curve for
 * what lies between. Most curves are written once, in their In form; Out plays that form backwards
 * and upside down, and InOut joins a half-size copy of each. A few have a direct formula instead.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// For InQuad at t = 0.75 the second half gives 1 - 0.25 * 0.5 = 0.875.
float InOut(float (*in)(float), float t) {
  return t < 0.5f ? in(t * 2) * 0.5f : 1 - in((1 - t) * 2) * 0.5f;
}

float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
float InQuint(float t) { return t * t * t * t * t; }
// Without the zero case the power would start at about 0.001.
float InExpo(float t) { return t == 0 ? 0 : std::pow(2.f, 10 * (t - 1)); }
float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }
// Dips below 0 before rising: about -0.088 at t = 0.5.
float InBack(float t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }
float InBounce(float t) { return 1 - OutBounce(1 - t); }
float InElastic(float t) {
  if (t == 0 || t == 1) return t;
  // The quarter-period shift puts the sine at its peak when t is 1, so the curve lands on 1.
  constexpr float period = 0.3f, s = period / 4;
  const float u = t - 1;
  return -std::pow(2.f, 10 * u) * std::sin((u - s) * (2 * kPi) / period);
}
float Out(float (*in)(float), float t) { return 1 - in(1 - t); }
}  // namespace

float Evaluate(Ease ease, float t) {
  // Progress outside the range is clamped here, which also keeps the square root in InCirc off
  // negative numbers.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return InSine(t);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return InQuad(t);
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return InOut(InQuad, t);
    case Ease::InCubic: return InCubic(t);
    case Ease::OutCubic: return Out(InCubic, t);
    case Ease::InOutCubic: return InOut(InCubic, t);
    case Ease::InQuart: return InQuart(t);
    case Ease::OutQuart: return Out(InQuart, t);
    case Ease::InOutQuart: return InOut(InQuart, t);
    case Ease::InQuint: return InQuint(t);
    case Ease::OutQuint: return Out(InQuint, t);
    case Ease::InOutQuint: return InOut(InQuint, t);
    case Ease::InExpo: return InExpo(t);
    case Ease::OutExpo: return Out(InExpo, t);
    case Ease::InOutExpo: return InOut(InExpo, t);
    case Ease::InCirc: return InCirc(t);
    case Ease::OutCirc: return Out(InCirc, t);
    case Ease::InOutCirc: return InOut(InCirc, t);
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return Out(InElastic, t);
    case Ease::InOutElastic: return InOut(InElastic, t);
    case Ease::InBack: return InBack(t);
    case Ease::OutBack: return Out(InBack, t);
    case Ease::InOutBack: return InOut(InBack, t);
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(InBounce, t);
  }
  return t;
}

}  // namespace engine
