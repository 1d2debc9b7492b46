#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/runtime/Engine.h"

namespace engine {

// When a run stops by itself (otherwise: when the player closes it).
struct RunLimits {
  std::optional<std::uint64_t> frames;
  std::optional<double> seconds;
};

// No window: virtual clock at 60 frames a second. With a screenshot path the
// last frame is drawn in software and written as PNG. Returns the exit code.
int RunHeadless(Engine& engine, const RunLimits& limits, const std::string& screenshot = {});

}  // namespace engine
