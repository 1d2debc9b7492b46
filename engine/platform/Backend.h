#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

// When a run stops by itself (otherwise: when the player closes it).
struct RunLimits {
  std::optional<std::uint64_t> frames;
  std::optional<double> seconds;
};

// No window: virtual clock at 60 frames a second. Returns the exit code.
int RunHeadless(Engine& engine, const RunLimits& limits);

// A real window on the desktop. Returns the exit code; when no display can be
// opened, says so in `error` and returns 2 without touching the engine.
int RunWindowed(Engine& engine, const RunLimits& limits, std::string& error);

}  // namespace engine
