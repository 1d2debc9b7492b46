/*
 * Runs one host-driven frame in a fixed order, so the step sees this frame's events and drawing
 * follows it.
 */
#include "engine/runtime/Frame.h"

#include "engine/runtime/Engine.h"

namespace engine {

bool RunOneFrame(Engine& engine, FrameHost& host) {
  if (engine.QuitRequested() || !host.PumpEvents(engine)) return false;
  engine.Step(host.FrameDelta());
  if (host.Draws() && engine.DrawFrame()) host.Present();
  return true;
}

}  // namespace engine
