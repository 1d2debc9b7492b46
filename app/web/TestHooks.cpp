// The test page's window on the game: the browser test reads the board and
// finds buttons through Module.orvTest, in the page's CSS pixels. Linked only
// into the test page (build/web/test/); the shipped page has none of it.
#include <emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/BoardScene.h"
#include "app/GameReport.h"
#include "game/bot/Deal.h"
#include "game/bot/FairDeal.h"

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
    // For bench/web/slices.mjs.
    slices: (level, deals, slice) => read(_orv_test_slices(level, deals, slice)),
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
// Times "Winnable boards" work a slice at a time, as the page's frames do it:
// `deals` fair deals of plateau levels from `level` (every 53rd), each worked
// `slice` positions a step, then a refresh of each dealt board. Each is worked
// three times over (the same slices: the work is deterministic) and a slice
// counts at its fastest, so that the machine's other work is not the slice's.
// The longest slice, the 99th percentile and the mean in milliseconds, the
// longest of the slices that set a search up, and how many slices.
EMSCRIPTEN_KEEPALIVE const char* orv_test_slices(int level, int deals, int slice) {
  const auto levels = orv::LoadLevelAsset();
  if (!levels) return "null";
  std::vector<double> steps;
  double setup = 0;
  const auto time = [&](auto make) {
    std::vector<double> fastest;
    for (int run = 0; run < 3; ++run) {
      auto work = make();
      for (std::size_t k = 0;; ++k) {
        const double from = emscripten_get_now();
        const bool done = work.Step(slice);
        const double took = emscripten_get_now() - from;
        if (k == fastest.size()) fastest.push_back(took);
        fastest[k] = std::min(fastest[k], took);
        if (done) break;
      }
    }
    setup = std::max(setup, fastest.front());
    steps.insert(steps.end(), fastest.begin(), fastest.end());
  };
  for (int d = 0; d < deals; ++d, level = level >= 1946 ? 300 : level + 53) {
    const orv::GTileLevel lvl = orv::BuildLevel(*levels, level);
    const std::uint64_t seed = std::uint64_t(level) * 1000003ULL + 1;
    time([&] { return orv::FairDealer(lvl, level, seed, 8); });
    const orv::BoardModel dealt = orv::FairModel(lvl, orv::DealFair(lvl, level, seed, 8), 8);
    time([&] { return orv::FairRefresher(dealt, std::min(lvl.use, 24), seed); });
  }
  std::sort(steps.begin(), steps.end());
  double sum = 0;
  for (double s : steps) sum += s;
  report = "{\"steps\":" + std::to_string(steps.size()) + ",\"maxMs\":" + std::to_string(steps.back()) +
           ",\"p99Ms\":" + std::to_string(steps[steps.size() * 99 / 100]) +
           ",\"meanMs\":" + std::to_string(sum / double(steps.size())) + ",\"setupMs\":" + std::to_string(setup) + "}";
  return report.c_str();
}
}
