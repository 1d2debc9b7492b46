#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlGraphics.h"
#include "engine/runtime/Frame.h"

namespace engine {

namespace {
// In window units; on a high-DPI screen the renderer's output can have more pixels.
constexpr int kWindowWidth = 450;
constexpr int kWindowHeight = 800;

// Milliseconds since this process began, from the kernel's record of its start
// (kept in clock ticks: to about 10 ms); nothing where that cannot be read.
std::optional<double> MillisSinceProcessStart() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::ifstream in("/proc/self/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), {});
  // Searched from the end, since the name may itself contain a closing parenthesis.
  const auto nameEnd = stat.rfind(')');  // the program's name may hold spaces
  if (nameEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(nameEnd + 1));
  std::string field;
  // The text after the name begins with field 3, so the count starts there and `field` ends up
  // holding field 22.
  for (int i = 3; i <= 22; ++i)  // field 22 is the start
    if (!(fields >> field)) return std::nullopt;
  timespec now{};
  // The start time is counted from boot, with time spent suspended included, so it needs the clock
  // that counts the same way.
  if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
  // At 100 ticks a second, 123456 ticks is 1234.56 seconds after boot.
  const double started = std::strtod(field.c_str(), nullptr) / double(sysconf(_SC_CLK_TCK));
  return (double(now.tv_sec) + double(now.tv_nsec) / 1e9 - started) * 1000;
#else
  return std::nullopt;
#endif
}

void HandleWindowEvent(Engine& engine, const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SetFocus(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: engine.SetFocus(false); break;
    case SDL_WINDOWEVENT_MINIMIZED: engine.SetPause(true); break;
    case SDL_WINDOWEVENT_RESTORED:
      engine.SetPause(false);
      engine.Redraw();
      break;
    // What the window showed may be gone: the next frame draws whatever changed.
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED: engine.Redraw(); break;
    default: break;
  }
}

// Window coordinates to renderer pixels (they differ on high-DPI screens).
Vec2 ToPixels(SDL_Window* window, SDL_Renderer* renderer, int x, int y) {
  // Starting at 1 and the max below keep the division valid if a size cannot be read or is 0. With
  // a 450 wide window and 900 renderer pixels, x = 100 becomes 200.
  int ww = 1, wh = 1, pw = 1, ph = 1;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GetRendererOutputSize(renderer, &pw, &ph);
  return {float(x) * float(pw) / float(std::max(ww, 1)), float(y) * float(ph) / float(std::max(wh, 1))};
}

void HandleInput(Engine& engine, SDL_Window* window, SDL_Renderer* renderer, const SDL_Event& e) {
  InputSystem& input = engine.Input();
  int pw = 1, ph = 1;
  SDL_GetRendererOutputSize(renderer, &pw, &ph);
  const float w = float(pw), h = float(ph);
  switch (e.type) {
    // Touches also arrive as mouse events; those are skipped, the touches count.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        input.PointerDown(InputSystem::kMouse, ToPixels(window, renderer, e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        input.PointerUp(InputSystem::kMouse, ToPixels(window, renderer, e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        input.PointerMove(InputSystem::kMouse, ToPixels(window, renderer, e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID) {
        // A notch is three lines of 16 window pixels, as browsers reckon it.
        const float notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
        const Vec2 at = ToPixels(window, renderer, e.wheel.mouseX, e.wheel.mouseY);
        input.Wheel(at, -notches * ToPixels(window, renderer, 0, 48).y);
      }
      break;
    case SDL_FINGERDOWN: input.PointerDown(int(e.tfinger.fingerId), {e.tfinger.x * w, e.tfinger.y * h}); break;
    case SDL_FINGERMOTION: input.PointerMove(int(e.tfinger.fingerId), {e.tfinger.x * w, e.tfinger.y * h}); break;
    case SDL_FINGERUP: input.PointerUp(int(e.tfinger.fingerId), {e.tfinger.x * w, e.tfinger.y * h}); break;
    case SDL_KEYUP:
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) input.BackKeyUp();
      break;
    default: break;
  }
}
// The window as the frame's host: its events, the real clock, its screen.
// Between frames it waits, for the next event or the time the engine asked
// for, never longer than one frame when something moves.
class WindowHost final : public FrameHost {
 public:
  WindowHost(SDL_Window* window, SDL_Renderer* renderer)
      : window_(window), renderer_(renderer), frequency_(SDL_GetPerformanceFrequency()),
        last_(SDL_GetPerformanceCounter()), frameStart_(last_) {}

  bool PumpEvents(Engine& engine) override {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) open = false;
      if (e.type == SDL_WINDOWEVENT) HandleWindowEvent(engine, e.window);
      HandleInput(engine, window_, renderer_, e);
    }
    if (engine.Screen().keepAwake) SDL_DisableScreenSaver();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    engine.Screen().size = {w, h};
    return open;
  }

  Micros FrameDelta() override {
    const Uint64 now = SDL_GetPerformanceCounter();
    frameStart_ = now;
    // A stalled window (dragged, debugger) must not fast-forward the game; the
    // time it waited on purpose is the game's all the same.
    const Micros elapsed = ToMicros(double(now - last_) / double(frequency_));
    const Micros delta = waited_ + std::clamp<Micros>(elapsed - waited_, 0, 100'000);
    last_ = now;
    waited_ = 0;
    return delta;
  }

  void Present() override { SDL_RenderPresent(renderer_); }

  // Until the next frame is due: one frame's time after this one began when
  // something moves, else the engine's next due time or the next event.
  void WaitForNextFrame(const Engine& engine) {
    const FrameSchedule& schedule = engine.Schedule();
    const Uint64 waitFrom = SDL_GetPerformanceCounter();
    const Micros sinceStart = ToMicros(double(waitFrom - frameStart_) / double(frequency_));
    const Micros slot = std::max<Micros>(kFrame - sinceStart, 0);
    if (!schedule.WantsNow()) {
      Micros wait = kLongestWait;
      if (const auto due = schedule.Due()) wait = std::clamp<Micros>(*due - engine.Time().unscaledNow - sinceStart, 0, wait);
      if (wait > 0) SDL_WaitEventTimeout(nullptr, int((wait + 999) / 1000));
    }
    // Never two frames in one frame's time, whatever woke it.
    const Micros gone = ToMicros(double(SDL_GetPerformanceCounter() - waitFrom) / double(frequency_));
    if (gone < slot) SDL_Delay(Uint32((slot - gone + 999) / 1000));
    waited_ = ToMicros(double(SDL_GetPerformanceCounter() - waitFrom) / double(frequency_));
  }

 private:
  static constexpr Micros kFrame = 16'667;
  // A screen at rest still runs a frame now and then (a safety net for a
  // change nobody asked a frame for).
  static constexpr Micros kLongestWait = 500'000;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  Uint64 frequency_;
  Uint64 last_;
  Uint64 frameStart_;
  Micros waited_ = 0;
};
}  // namespace

struct DesktopWindow::Impl {
  // True only once SDL_Init has succeeded; it tells the destructor whether SDL_Quit is due.
  bool sdl = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;  // owned by the engine's render device once attached
};

DesktopWindow::DesktopWindow() : impl_(std::make_unique<Impl>()) {}

// Destroys only the window and SDL itself, window first. The renderer is left out because the
// render device destroys it.
DesktopWindow::~DesktopWindow() {
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  if (impl_->sdl) SDL_Quit();
}

bool DesktopWindow::Open(std::string& error) {
#if defined(__linux__) && !defined(__ANDROID__)
  if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
    error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
#endif
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    SDL_Quit();
    return false;
  }
  impl_->sdl = true;
  // Without a display SDL may fall back to a driver that shows nothing;
  // that is no window for a player, unless someone asked for it by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !SDL_getenv("SDL_VIDEODRIVER")) {
    error = "only the '" + driver + "' video driver is available";
    return false;
  }
  impl_->window = SDL_CreateWindow("Orv Tiles", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                   kWindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!impl_->window) {
    error = SDL_GetError();
    return false;
  }
  Log::Info("window: video driver " + driver);
  return true;
}

bool DesktopWindow::Attach(Engine& engine, std::vector<std::filesystem::path> assetRoots, std::string& error) {
  // Textures take their scaling quality from this hint when they are created, so it comes before
  // any of them.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Renderer* renderer =
      SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Without a usable accelerated renderer, SDL's software one is tried before giving up.
  if (!renderer) renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    error = SDL_GetError();
    return false;
  }
  // A borrowed pointer for Run: the device made below takes ownership, so the engine must keep
  // that render system for as long as Run uses the window.
  impl_->renderer = renderer;
  engine.SetRenderSystem(std::make_unique<RenderSystem>(std::make_unique<SdlRenderDevice>(renderer, nullptr),
                                                        std::make_unique<SdlMediaCodec>(), std::move(assetRoots)));
  engine.Render()->GetAssets().LoadAllAtlases();
  // Gives the engine a valid screen size before the first frame pumps any events.
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  engine.Screen().size = {w, h};
  return true;
}

namespace {
// Whether the window's map has arrived (its events stay queued for the frame).
bool Mapped() {
  SDL_PumpEvents();
  SDL_Event events[32];
  const int n = SDL_PeepEvents(events, 32, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
  for (int i = 0; i < n; ++i)
    if (events[i].window.event == SDL_WINDOWEVENT_SHOWN || events[i].window.event == SDL_WINDOWEVENT_EXPOSED) return true;
  return false;
}
}  // namespace

// The window opens only once its first frame is drawn, and shows it at once:
// what was drawn while it was hidden is drawn again as it maps (from what is
// already loaded, so in a few milliseconds), never an empty window.
void DesktopWindow::ShowPainted(Engine& engine, FrameHost& host) {
  SDL_ShowWindow(impl_->window);
  const Uint64 frequency = SDL_GetPerformanceFrequency(), begin = SDL_GetPerformanceCounter();
  const auto since = [&] { return double(SDL_GetPerformanceCounter() - begin) / double(frequency); };
  while (!Mapped() && since() < 1) SDL_WaitEventTimeout(nullptr, 5);
  const double mapped = since();
  engine.Redraw();
  if (engine.DrawFrame()) host.Present();
  const double painted = since();
  if (const auto ms = MillisSinceProcessStart())
    Log::Info("first frame shown " + std::to_string(std::lround(*ms)) + " ms after the process started, " +
              std::to_string(std::lround((painted - mapped) * 1000)) + " ms after the window was mapped");
#if defined(__GLIBC__)
  malloc_trim(0);  // what the start parsed and decoded goes back to the system, not only the heap's top
#endif
}

int DesktopWindow::Run(Engine& engine, const RunLimits& limits) {
  SDL_Window* window = impl_->window;
  SDL_Renderer* renderer = impl_->renderer;
  if (!window || !renderer) return 2;
  WindowHost host(window, renderer);
  // A message from another thread ends the wait between frames.
  engine.Messages().SetWaker([] {
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
  });
  std::uint64_t frames = 0;
  while (RunOneFrame(engine, host)) {
    if (++frames == 1) ShowPainted(engine, host);
    if (limits.frames && frames >= *limits.frames) break;
    if (limits.seconds && engine.Time().UnscaledSeconds() >= *limits.seconds) break;
    host.WaitForNextFrame(engine);
  }
  engine.Messages().SetWaker(nullptr);
  return 0;
}

}  // namespace engine
