#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Backend.h"

namespace engine {

namespace {
constexpr int kWindowWidth = 450;
constexpr int kWindowHeight = 800;

struct SdlSession {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~SdlSession() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

void HandleWindowEvent(Engine& engine, const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SetFocus(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: engine.SetFocus(false); break;
    case SDL_WINDOWEVENT_MINIMIZED: engine.SetPause(true); break;
    case SDL_WINDOWEVENT_RESTORED: engine.SetPause(false); break;
    default: break;
  }
}
}  // namespace

int RunWindowed(Engine& engine, const RunLimits& limits, std::string& error) {
#if defined(__linux__) && !defined(__ANDROID__)
  if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
    error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return 2;
  }
#endif
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    SDL_Quit();
    return 2;
  }
  SdlSession sdl;
  // Without a display SDL may fall back to a driver that shows nothing;
  // that is no window for a player, unless someone asked for it by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !SDL_getenv("SDL_VIDEODRIVER")) {
    error = "only the '" + driver + "' video driver is available";
    return 2;
  }
  Log::Info("window: video driver " + driver);
  sdl.window = SDL_CreateWindow("Orv Tiles", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                kWindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!sdl.window) {
    error = SDL_GetError();
    return 2;
  }
  sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl.renderer) {
    error = SDL_GetError();
    return 2;
  }

  const Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  std::uint64_t frames = 0;
  bool running = true;
  while (running) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_WINDOWEVENT) HandleWindowEvent(engine, e.window);
    }
    if (engine.Screen().keepAwake) SDL_DisableScreenSaver();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl.renderer, &w, &h);
    engine.Screen().size = {w, h};

    const Uint64 now = SDL_GetPerformanceCounter();
    // A stalled window (dragged, debugger) must not fast-forward the game.
    const Micros delta = std::min<Micros>(static_cast<Micros>((now - last) * 1'000'000 / frequency), 100'000);
    last = now;
    engine.Step(delta);
    ++frames;

    SDL_SetRenderDrawColor(sdl.renderer, 0x2b, 0x3a, 0x55, 0xff);
    SDL_RenderClear(sdl.renderer);
    SDL_RenderPresent(sdl.renderer);

    if (limits.frames && frames >= *limits.frames) running = false;
    if (limits.seconds && engine.Time().UnscaledSeconds() >= *limits.seconds) running = false;
  }
  return 0;
}

}  // namespace engine
