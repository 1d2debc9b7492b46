#pragma once

#include <algorithm>

namespace orv {

// When a match may bring an interstitial: after kEvery seconds of play since
// the last one was asked for, never in a game's first kFloor seconds, and one
// at a time. It spans games: the board keeps one for as long as it lives.
class AdPacing {
 public:
  static constexpr float kEvery = 90, kFloor = 20;

  explicit AdPacing(float secondsLeft = kEvery) : left_(secondsLeft) {}

  void GameStarted() { left_ = std::max(left_, kFloor); }
  void Played(float seconds) { left_ -= seconds; }
  // A match: true when an advert is due now; it is then on its way until
  // Asked or Dropped, and no other is due meanwhile.
  bool Due() {
    if (left_ >= 0 || asking_) return false;
    asking_ = true;
    return true;
  }
  // It was asked for: the wait starts again.
  void Asked() {
    asking_ = false;
    left_ = kEvery;
  }
  // Dropped with its game before it was asked for: the wait stays run out.
  void Dropped() { asking_ = false; }
  float SecondsLeft() const { return left_; }

 private:
  float left_;
  bool asking_ = false;
};

}  // namespace orv
