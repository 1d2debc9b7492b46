// The test page's window on the game: the browser test reads the board and
// finds buttons through Module.orvTest, in the page's CSS pixels. Linked only
// into the test page (build/web/test/); the shipped page has none of it.
#include <emscripten.h>

#include <string>

#include "app/GameReport.h"

namespace {
std::string report, path;

// clang-format off
EM_JS(void, orv_test_install, (), {
  // Canvas pixels to the page's client coordinates, where a mouse clicks.
  const frame = () => {
    const canvas = Module.canvas, box = canvas.getBoundingClientRect();
    return {left: box.left, top: box.top, sx: box.width / Math.max(1, canvas.width),
            sy: box.height / Math.max(1, canvas.height)};
  };
  const read = (ptr) => JSON.parse(UTF8ToString(ptr));
  Module.orvTest = {
    // Null until the game has started.
    board: () => {
      if (!Module.calledRun) return null;
      const b = read(_orv_test_board());
      const f = frame();
      const px = (x) => f.left + x * f.sx, py = (y) => f.top + y * f.sy;
      b.free = b.free.map((t) => ({order: t.order, x: px(t.x), y: py(t.y), left: px(t.left), top: py(t.top),
                                   right: px(t.right), bottom: py(t.bottom)}));
      return b;
    },
    node: (name) => {
      if (!Module.calledRun) return null;
      const bytes = lengthBytesUTF8(name) + 1;
      stringToUTF8(name, _orv_test_path(bytes), bytes);
      const at = read(_orv_test_node());
      if (!at) return null;
      const f = frame();
      return {x: f.left + at.x * f.sx, y: f.top + at.y * f.sy};
    },
  };
});
// clang-format on

// Before main: the page can ask as soon as the game is there.
[[maybe_unused]] const bool installed = [] {
  orv_test_install();
  return true;
}();
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE const char* orv_test_board() {
  report = orv::GameReport();
  return report.c_str();
}
// Room for the node path the page writes next.
EMSCRIPTEN_KEEPALIVE char* orv_test_path(int bytes) {
  path.assign(std::size_t(bytes > 0 ? bytes : 1), '\0');
  return path.data();
}
EMSCRIPTEN_KEEPALIVE const char* orv_test_node() {
  report = orv::NodeReport(engine::Engine::Get(), path.c_str());
  return report.c_str();
}
}
