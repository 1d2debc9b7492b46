#pragma once

#include <cstdint>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Frame.h"

namespace engine {

// Steps an engine on virtual time: 60 frames a second, as fast as the
// machine goes. Frame boundaries fall on exact multiples of 1/60 s. Input is
// queued on the engine between frames; nothing is drawn unless asked.
class VirtualClock : private FrameHost {
 public:
  explicit VirtualClock(Engine& engine, int framesPerSecond = 60) : engine_(engine), fps_(framesPerSecond) {}

  // Both stop early once the game asks to quit.
  void RunFrames(std::uint64_t frames);
  // Steps until exactly `seconds` more have passed; the last frame may be short.
  void AdvanceSeconds(double seconds);

 private:
  Micros NextBoundary() const;
  bool Frame(Micros delta);
  bool PumpEvents(Engine&) override { return true; }
  Micros FrameDelta() override { return delta_; }
  bool Draws() const override { return false; }

  Engine& engine_;
  int fps_;
  Micros origin_ = 0;
  std::uint64_t index_ = 0;
  Micros at_ = 0;
  Micros delta_ = 0;
};

}  // namespace engine
