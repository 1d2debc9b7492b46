#pragma once

#include <cstdint>
#include <optional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

// When a run stops by itself (otherwise: when the player closes it).
struct RunLimits {
  std::optional<std::uint64_t> frames;
  std::optional<double> seconds;
};

// No window: virtual clock at 60 frames a second. With a screenshot path the
// last frame is drawn in software and written as PNG. Returns the exit code.
int RunHeadless(Engine& engine, const RunLimits& limits, const std::string& screenshot = {});

// Image files and text through the platform (tools use it to write art).
std::unique_ptr<MediaCodec> MakeMediaCodec();

// A renderer drawing into memory at this size (screenshots, golden tests).
std::unique_ptr<RenderSystem> MakeSoftwareRenderSystem(Vec2i size, std::vector<std::filesystem::path> assetRoots);


// A real window on the desktop. Returns the exit code; when no display can be
// opened, says so in `error` and returns 2 without touching the engine.
int RunWindowed(Engine& engine, const RunLimits& limits, std::vector<std::filesystem::path> assetRoots,
                std::string& error);

}  // namespace engine
