#include "engine/platform/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/core/LateFiles.h"
#include "engine/core/Log.h"
#include "engine/platform/web/WebGlDevice.h"
#include "engine/platform/web/WebMedia.h"
#include "engine/runtime/Frame.h"
#include "engine/runtime/RenderSystem.h"

namespace engine::webpage {

namespace {
constexpr const char* kCanvas = "#canvas";

// clang-format off
EM_JS(void, orv_open_tab, (const char* address), {
  window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
});

// Only the tab that holds the saves copies them (saves.js).
EM_JS(void, orv_sync_saves, (), {
  Module.orvPersist();
});

// Another tab has taken the game over: this one stops (tabs.js).
EM_JS(void, orv_offer_stop, (), {
  Module.orvStopGame = () => _orv_stop_game();
});

// The page's loading screen goes once the first frame is drawn, and says so
// once the game has ended (a page cannot close itself).
EM_JS(void, orv_first_frame_shown, (), {
  if (Module.onFirstFrame) Module.onFirstFrame();
});
EM_JS(void, orv_game_ended, (), {
  if (Module.onEnded) Module.onEnded();
});
// A hand over what a click would press, an arrow elsewhere.
EM_JS(void, orv_set_cursor, (int pointer), {
  Module.canvas.style.cursor = pointer ? "pointer" : "";
});
// The files the page fetches while the game plays (late.js).
EM_JS(int, orv_file_pending, (const char* path), {
  return Module.orvLate && Module.orvLate.isPending(UTF8ToString(path)) ? 1 : 0;
});
EM_JS(void, orv_file_wanted, (const char* path, int wait), {
  if (Module.orvLate) Module.orvLate.want(UTF8ToString(path), !!wait);
});
// Each frame's times, for a page that measures them (frames.js).
EM_JS(void, orv_frame_timed, (double time, double gameMs, double glMs), {
  if (Module.onFrameTimed) Module.onFrameTimed(time, gameMs, glMs);
});
// clang-format on

class TabBrowser final : public WebBrowser {
 protected:
  bool Show(const std::string& address) override {
    orv_open_tab(address.c_str());
    return true;
  }
};

// clang-format off
// Where the canvas is on the page and how many of its pixels a CSS pixel is.
EM_JS(void, orv_canvas_frame, (double* out), {
  const canvas = Module.canvas, box = canvas.getBoundingClientRect();
  HEAPF64[out >> 3] = box.left;
  HEAPF64[(out >> 3) + 1] = box.top;
  HEAPF64[(out >> 3) + 2] = canvas.width / Math.max(1, box.width);
  HEAPF64[(out >> 3) + 3] = canvas.height / Math.max(1, box.height);
});
// clang-format on

// A point of the page (client coordinates) in canvas pixels: a press that
// ends outside the canvas still ends where it is.
Vec2 ToCanvas(long clientX, long clientY) {
  double frame[4] = {0, 0, 1, 1};
  orv_canvas_frame(frame);
  return {float((double(clientX) - frame[0]) * frame[2]), float((double(clientY) - frame[1]) * frame[3])};
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
  if (e->button != 0) return EM_FALSE;
  InputSystem& input = static_cast<Engine*>(data)->Input();
  const Vec2 at = ToCanvas(e->clientX, e->clientY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) input.PointerDown(InputSystem::kMouse, at);
  if (type == EMSCRIPTEN_EVENT_MOUSEUP) input.PointerUp(InputSystem::kMouse, at);
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) input.PointerMove(InputSystem::kMouse, at);
  return EM_TRUE;
}

// Touches are the game's own: the page neither scrolls nor makes mouse events of them.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
  InputSystem& input = static_cast<Engine*>(data)->Input();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    const Vec2 at = ToCanvas(t.clientX, t.clientY);
    const int id = int(std::max(0L, t.identifier));
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) input.PointerDown(id, at);
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) input.PointerMove(id, at);
    if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) input.PointerUp(id, at);
  }
  return EM_TRUE;
}

// The wheel scrolls what is under the mouse; the page itself never scrolls.
EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* data) {
  double frame[4] = {0, 0, 1, 1};
  orv_canvas_frame(frame);
  // Lines and pages in CSS pixels, as browsers reckon them.
  const double unit = e->deltaMode == DOM_DELTA_LINE ? 16 : e->deltaMode == DOM_DELTA_PAGE ? 800 : 1;
  static_cast<Engine*>(data)->Input().Wheel(ToCanvas(e->mouse.clientX, e->mouse.clientY),
                                            float(e->deltaY * unit * frame[3]));
  return EM_TRUE;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* data) {
  if (std::string_view(e->key) != "Escape") return EM_FALSE;
  static_cast<Engine*>(data)->Input().BackKeyUp();
  return EM_TRUE;
}

bool Stopped();

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
  if (Stopped()) return EM_FALSE;
  Engine& engine = *static_cast<Engine*>(data);
  engine.SetFocus(!e->hidden);
  engine.SetPause(e->hidden);
  return EM_FALSE;
}

// The page as the frame's host: the canvas follows its CSS size in device
// pixels, the time is the browser's.
class PageHost final : public FrameHost {
 public:
  explicit PageHost(WebGlDevice* device) : device_(device), last_(emscripten_get_now()) {}

  bool PumpEvents(Engine& engine) override {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = emscripten_get_device_pixel_ratio();
    const Vec2i size{std::max(1, int(std::lround(cssW * ratio))), std::max(1, int(std::lround(cssH * ratio)))};
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    if (w != size.x || h != size.y) {
      emscripten_set_canvas_element_size(kCanvas, size.x, size.y);
      engine.Redraw();  // a resized canvas is cleared: the frame draws even if its picture is the same
    }
    if (device_) device_->SetOutputSize(size);
    engine.Screen().size = size;
    return true;
  }

  Micros FrameDelta() override {
    const double now = emscripten_get_now();
    // A hidden tab gets no frames: coming back must not fast-forward the game.
    const Micros delta = std::clamp<Micros>(Micros((now - last_) * 1000), 0, 100'000);
    last_ = now;
    return delta;
  }

  // The time before the first frame is no game time.
  void Restart() { last_ = emscripten_get_now(); }

 private:
  WebGlDevice* device_;
  double last_;
};

struct Page {
  Engine* engine = nullptr;
  WebGlDevice* device = nullptr;  // owned by the engine's renderer
  std::unique_ptr<PageHost> host;
  bool started = false;
  bool stopped = false;
  bool pointer = false;  // the cursor shown
  std::uint64_t frames = 0;
  bool shown = false;      // the loading screen has gone
  double firstDrawn = -1;  // when the first frame was drawn (ms)
};

// The loading screen goes with the first frame that draws everything it
// shows: the first screen's late pictures are asked for first and come
// shortly. A file that cannot come (offline, never cached) holds it no longer
// than a few seconds.
constexpr double kLateFirstFrameMs = 4000;

Page& ThePage() {
  // The browser calls back into the page for its whole life.
  static Page page;
  return page;
}

bool Stopped() { return ThePage().stopped; }

EM_BOOL OnAnimationFrame(double time, void*) {
  Page& page = ThePage();
  if (page.stopped) return EM_FALSE;
  if (!page.started) {
    page.started = true;
    page.host->Restart();
  }
  const double began = emscripten_get_now();
  if (!RunOneFrame(*page.engine, *page.host)) {
    Log::Info("the game has ended");
    orv_game_ended();
    return EM_FALSE;
  }
  orv_frame_timed(time, emscripten_get_now() - began, page.device ? page.device->LastRenderMs() : 0);
  if (const bool pointer = page.engine->Input().MouseOverClickable(); pointer != page.pointer) {
    page.pointer = pointer;
    orv_set_cursor(pointer);
  }
  ++page.frames;
  if (!page.shown && page.engine->Render()) {
    if (page.firstDrawn < 0) page.firstDrawn = emscripten_get_now();
    Assets& assets = page.engine->Render()->GetAssets();
    const bool late = assets.DrewLate() || assets.Codec().GlyphsPending();
    if (!late || emscripten_get_now() - page.firstDrawn > kLateFirstFrameMs) {
      page.shown = true;
      orv_first_frame_shown();
    }
  }
  return EM_TRUE;
}
}  // namespace

bool Attach(Engine& engine, std::vector<std::filesystem::path> assetRoots, std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.alpha = EM_FALSE;
  attributes.antialias = EM_FALSE;
  // The batches are drawn in order: no depth test, no depth buffer to clear.
  attributes.depth = EM_FALSE;
  attributes.majorVersion = 2;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0) {
    attributes.majorVersion = 1;
    context = emscripten_webgl_create_context(kCanvas, &attributes);
  }
  if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    error = "this browser offers no WebGL on the page";
    return false;
  }
  // A first WebGL drops 32-bit indices unless asked for them.
  if (attributes.majorVersion == 1 && !emscripten_webgl_enable_extension(context, "OES_element_index_uint")) {
    error = "this browser's WebGL cannot draw large batches";
    return false;
  }
  auto device = std::make_unique<WebGlDevice>();
  if (!device->Ready()) {
    error = "the WebGL shaders did not build";
    return false;
  }
  Page& page = ThePage();
  page.engine = &engine;
  page.device = device.get();
  page.host = std::make_unique<PageHost>(page.device);
  page.host->PumpEvents(engine);
  Log::Info("page: drawing " + std::to_string(engine.Screen().size.x) + "x" + std::to_string(engine.Screen().size.y) +
            " pixels");
  engine.SetRenderSystem(
      std::make_unique<RenderSystem>(std::move(device), std::make_unique<WebMediaCodec>(), std::move(assetRoots)));
  LateFiles::SetHost([](const std::string& file) { return orv_file_pending(file.c_str()) != 0; },
                     [](const std::string& file, bool wait) { orv_file_wanted(file.c_str(), wait ? 1 : 0); });
  engine.Render()->GetAssets().LoadAllAtlases();
  return true;
}

void Run(Engine& engine) {
  Page& page = ThePage();
  page.engine = &engine;
  if (!page.host) page.host = std::make_unique<PageHost>(nullptr);
  emscripten_set_mousedown_callback(kCanvas, &engine, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &engine, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &engine, EM_TRUE, OnMouse);
  emscripten_set_touchstart_callback(kCanvas, &engine, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, &engine, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, &engine, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, &engine, EM_TRUE, OnTouch);
  emscripten_set_wheel_callback(kCanvas, &engine, EM_TRUE, OnWheel);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, &engine, EM_TRUE, OnKey);
  emscripten_set_visibilitychange_callback(&engine, EM_TRUE, OnVisibility);
  emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
  orv_offer_stop();
}

std::unique_ptr<WebBrowser> MakeTabBrowser() { return std::make_unique<TabBrowser>(); }

void PersistSaves() { orv_sync_saves(); }

}  // namespace engine::webpage

// A late file has come (late.js): what it holds is drawn.
extern "C" EMSCRIPTEN_KEEPALIVE void orv_file_arrived() {
  auto& page = engine::webpage::ThePage();
  if (!page.stopped && page.engine) page.engine->Redraw();
}

// Silent and still for good: no frame, no sound, no save.
extern "C" EMSCRIPTEN_KEEPALIVE void orv_stop_game() {
  auto& page = engine::webpage::ThePage();
  if (page.stopped || !page.engine) return;
  page.stopped = true;
  page.engine->SetFocus(false);
  page.engine->SetPause(true);
}
