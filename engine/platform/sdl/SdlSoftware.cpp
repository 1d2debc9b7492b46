/*
 * Makes SDL's media codec, and a render system whose software renderer draws into a 32-bit surface
 * in memory, so it needs no window.
 */
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlGraphics.h"

namespace engine {

std::unique_ptr<MediaCodec> MakeMediaCodec() { return std::make_unique<SdlMediaCodec>(); }

std::unique_ptr<RenderSystem> MakeSoftwareRenderSystem(Vec2i size, std::vector<std::filesystem::path> assetRoots) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    Log::Error(std::string("software renderer unavailable: ") + SDL_GetError());
    // The surface can exist although its renderer failed; no device has been given it yet, so it
    // is freed here, after SDL's error was read.
    if (surface) SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_unique<RenderSystem>(std::make_unique<SdlRenderDevice>(renderer, surface),
                                        std::make_unique<SdlMediaCodec>(), std::move(assetRoots));
}

}  // namespace engine
