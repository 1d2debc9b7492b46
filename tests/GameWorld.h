#pragma once

#include <memory>

#include "app/Content.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/RenderDevice.h"
#include "engine/runtime/RenderSystem.h"
#include "game/core/OrvInfo.h"
#include "game/localization/MonoLocalize.h"
#include "tests/TestWorld.h"

// A TestWorld for the game's own scenes: a fresh player, drawn into a null
// device with the real atlases so tiles take taps at their drawn size. It
// sets up what the game's scenes read from the process, whatever ran before:
// the component types, the term tables, no language chosen yet.
// Renews the profile once a world has ended, after its scene is gone.
struct FreshProfileAfter {
  ~FreshProfileAfter() { orv::OrvInfo::Reset(); }
};

struct GameWorld : FreshProfileAfter, TestWorld {
  explicit GameWorld(engine::Vec2i screen = {720, 1280}) {
    orv::RegisterGameComponents();
    orv::LoadTermTables(orv::AssetRoots());
    orv::MonoLocalize::currentLang = "Language";
    orv::MonoLocalize::systemLocale.clear();
    orv::OrvInfo::Reset();
    engine.Screen().size = screen;
    engine.SetRenderSystem(std::make_unique<engine::RenderSystem>(
        std::make_unique<engine::NullRenderDevice>(screen), engine::MakeMediaCodec(), orv::AssetRoots()));
  }
};
