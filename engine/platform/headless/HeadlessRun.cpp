#include "engine/platform/Backend.h"
#include "engine/platform/headless/VirtualClock.h"

namespace engine {

int RunHeadless(Engine& engine, const RunLimits& limits) {
  VirtualClock clock(engine);
  if (limits.frames) clock.RunFrames(*limits.frames);
  if (limits.seconds) clock.AdvanceSeconds(*limits.seconds);
  if (!limits.frames && !limits.seconds) clock.RunFrames(1);
  return 0;
}

}  // namespace engine
