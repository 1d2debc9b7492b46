#pragma once

#include "engine/core/Time.h"

namespace engine {

class Engine;

// Whoever calls the frames: the desktop window, the virtual clock, a browser's
// animation frame. It brings the events and the time and shows what is drawn.
class FrameHost {
 public:
  virtual ~FrameHost() = default;
  // Hands the engine what happened since the last frame (input, focus, screen
  // size); false once the game should stop.
  virtual bool PumpEvents(Engine& engine) = 0;
  // Real (or virtual) time since the last frame.
  virtual Micros FrameDelta() = 0;
  // A headless run draws only when asked for a picture.
  virtual bool Draws() const { return true; }
  // Shows a frame that changed the picture; one that changed nothing is not drawn.
  virtual void Present() {}
};

// One frame: events, step, draw (when the picture changed), present. False, with nothing stepped, once
// the host says to stop or the game asked to quit.
bool RunOneFrame(Engine& engine, FrameHost& host);

}  // namespace engine
