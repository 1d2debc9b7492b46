#pragma once

#include <memory>

#include "app/Content.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/RenderDevice.h"
#include "engine/runtime/RenderSystem.h"
#include "game/core/OrvInfo.h"
#include "tests/TestWorld.h"

// A TestWorld for the game's own scenes: a fresh player, drawn into a null
// device with the real atlases so tiles take taps at their drawn size.
struct GameWorld : TestWorld {
  explicit GameWorld(engine::Vec2i screen = {720, 1280}) {
    orv::OrvInfo::Reset();
    engine.Screen().size = screen;
    engine.SetRenderSystem(std::make_unique<engine::RenderSystem>(
        std::make_unique<engine::NullRenderDevice>(screen), engine::MakeMediaCodec(), orv::AssetRoots()));
  }
  ~GameWorld() { orv::OrvInfo::Reset(); }
};
