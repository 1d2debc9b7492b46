/*
 * Runs the engine on virtual time, then saves a picture if asked; only a failed screenshot gives
 * exit code 1.
 */
#include "engine/core/Log.h"
#include "engine/platform/Backend.h"
#include "engine/platform/headless/VirtualClock.h"

namespace engine {

int RunHeadless(Engine& engine, const RunLimits& limits, const std::string& screenshot) {
  VirtualClock clock(engine);
  if (limits.frames) clock.RunFrames(*limits.frames);
  // Both limits add up: 120 frames and then 1 second make about 3 seconds.
  if (limits.seconds) clock.AdvanceSeconds(*limits.seconds);
  if (!limits.frames && !limits.seconds) clock.RunFrames(1);
  if (screenshot.empty()) return 0;
  RenderSystem* render = engine.Render();
  if (!render) {
    Log::Error("no renderer to take a screenshot with");
    return 1;
  }
  engine.DrawFrame();
  return render->SaveScreenshot(screenshot) ? 0 : 1;
}

}  // namespace engine
