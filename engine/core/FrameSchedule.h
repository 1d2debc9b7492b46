#pragma once

#include <algorithm>
#include <optional>

#include "engine/core/Time.h"

namespace engine {

// When the next frame is wanted, for a host that waits between frames instead
// of stepping idle ones. Tweens, animators, tasks and a changed picture ask by
// themselves; a component whose Update changes the picture on time alone asks
// here, each frame, for the time of its next change. Cleared as a frame begins.
class FrameSchedule {
 public:
  // Something moves: the next frame as soon as the frame rate allows.
  void Now() { now_ = true; }
  // Something changes at this unscaled time.
  void At(Micros unscaledTime) { due_ = due_ ? std::min(*due_, unscaledTime) : unscaledTime; }
  // Something changes after `seconds` of unscaled time.
  void AfterUnscaled(const FrameTime& time, double seconds) { At(time.unscaledNow + std::max<Micros>(ToMicros(seconds), 1)); }
  // Something changes after `seconds` of game time; never while time stands still.
  void AfterGame(const FrameTime& time, double seconds) {
    if (time.timeScale > 0) AfterUnscaled(time, seconds / time.timeScale);
  }

  bool WantsNow() const { return now_; }
  // The earliest unscaled time asked for, if any; none and not WantsNow: only input wakes it.
  std::optional<Micros> Due() const { return due_; }
  void Clear() {
    now_ = false;
    due_.reset();
  }

 private:
  bool now_ = false;
  std::optional<Micros> due_;
};

}  // namespace engine
