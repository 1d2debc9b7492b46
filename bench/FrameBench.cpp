// Building and submitting one frame: a board of 300 tiles from one atlas in
// eight layers, and 60 UI elements, against the 60 Hz frame budget.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchFrames.h"
#include "engine/runtime/Engine.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIRect.h"
#include "tests/ScratchPath.h"

namespace {
// No texture is loaded under this id: the sprites carry it directly, and BM_BuildAndSubmitFrame
// counts the batches that match it.
constexpr engine::TextureId kBoardAtlas = 100000;  // clear of the ids the device hands out

// Text as blocks, so the benchmark needs no fonts.
class BlockCodec final : public engine::MediaCodec {
 public:
  // Image loads fail and PNG saves claim success without writing, so text is the one thing this
  // codec produces.
  bool LoadImage(const std::string&, engine::Bitmap&) override { return false; }
  bool SavePng(const engine::Bitmap&, const std::string&) override { return true; }
  bool RasterizeText(const std::string&, const engine::TextStyle& s, std::string_view text, engine::Bitmap& out) override {
    // The width is half the pixel size per byte of text, multiplied before halving: 8 bytes at
    // size 25 give 100 by 25. Empty text gives a bitmap of zero width.
    out = engine::Bitmap(int(text.size()) * s.pixelSize / 2, s.pixelSize);
    return true;
  }
};

struct FrameScene {
  engine::Engine eng;
  // The renderers and images in the scene keep pointers to these members, so a built FrameScene
  // must not be copied or moved.
  engine::Sprite face, icons, panel;
  FrameScene() {
    // A stand-in font file, so labels go through the text cache.
    const auto root = ScratchPath("orv-bench-assets");
    std::filesystem::create_directories(root / "fonts");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // render system is given its root.
    std::ofstream(root / "fonts" / "ui.ttf") << "stand-in";
    eng.SetRenderSystem(std::make_unique<engine::RenderSystem>(std::make_unique<engine::NullRenderDevice>(engine::Vec2i{720, 1280}),
                                                               std::make_unique<BlockCodec>(), std::vector<std::filesystem::path>{root}));
    engine::Scene& scene = eng.GetScene();
    scene.CreateNode("Camera").AddComponent<engine::Camera>();
    // Tile faces and icons share the board atlas.
    face.texture = icons.texture = kBoardAtlas;
    face.textureSize = icons.textureSize = {1024, 1024};
    face.region = {0, 0, 84, 84};
    icons.region = {84, 0, 64, 64};
    // A texture id of its own keeps panel batches out of the board's count.
    panel.texture = kBoardAtlas + 1;
    panel.textureSize = {128, 128};
    panel.region = {0, 0, 96, 96};
    panel.borderLeft = panel.borderRight = panel.borderTop = panel.borderBottom = 30;
    engine::Node& board = scene.CreateNode("Board");
    for (int i = 0; i < 300; ++i) {
      // Tiles 0 to 37 are layer 0 and tile 299 is in layer 7, which holds only 34.
      const int layer = i / 38;
      engine::Node& tile = scene.CreateNode("Tile", &board);
      // Odd layers shift right by half the 0.74 pitch. The 7 by 6 grid repeats every 42 tiles, not
      // every 38, so tile 38 opens layer 1 at column 3, row 5.
      tile.SetLocalPosition({float(i % 7) * 0.74f - 2.2f + 0.37f * float(layer % 2), float((i / 7) % 6) * 0.74f - 2, 0});
      auto& s = tile.AddComponent<engine::SpriteRenderer>();
      s.sprite = &face;
      s.sortingOrder = layer * 2;
      engine::Node& icon = scene.CreateNode("Icon", &tile);
      auto& is = icon.AddComponent<engine::SpriteRenderer>();
      is.sprite = &icons;
      // Icon and tile have equal sorting orders, so the order alone does not separate them.
      is.sortingOrder = layer * 2;
    }
    engine::Node& canvas = scene.CreateNode("Canvas");
    canvas.AddComponent<engine::UIRect>();
    canvas.AddComponent<engine::CanvasScaler>();
    canvas.AddComponent<engine::Canvas>();
    for (int i = 0; i < 60; ++i) {
      engine::Node& n = scene.CreateNode("Ui", &canvas);
      auto& r = n.AddComponent<engine::UIRect>();
      r.sizeDelta = {120, 60};
      // Five columns run from -260 to 260 and twelve rows from -400 to 370; i / 5 must stay an
      // integer division to give whole rows.
      r.anchoredPosition = {float(i % 5) * 130 - 260, float(i / 5) * 70 - 400};
      // The remainder splits the 60 elements evenly: 20 plain images, 20 image buttons and 20
      // labels.
      if (i % 3 == 2) {
        n.AddComponent<engine::Label>().text = "Label " + std::to_string(i);
      } else {
        auto& img = n.AddComponent<engine::Image>();
        img.sprite = &panel;
        img.type = engine::ImageType::Sliced;
        if (i % 3 == 1) n.AddComponent<engine::Button>().targetGraphic = engine::Handle<engine::Graphic>(img);
      }
    }
  }
};

void BM_BuildAndSubmitFrame(benchmark::State& state) {
  FrameScene f;
  f.eng.DrawFrame();  // texts rasterize once
  for (auto _ : state) {
    f.eng.Redraw();  // as every frame of a moving screen
    f.eng.DrawFrame();
  }
  const auto& list = f.eng.Render()->LastFrame();
  std::size_t boardCalls = 0;
  for (const auto& b : list.Batches()) boardCalls += b.texture == kBoardAtlas;
  state.counters["draw_calls"] = double(list.DrawCalls());
  state.counters["board_draw_calls"] = double(boardCalls);
  // Inverting the rate gives time per iteration divided by a hundredth of a frame, so 1 ms an
  // iteration reads as 6 percent.
  state.counters["frame_pct"] =
      benchmark::Counter(kFrameSeconds / 100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildAndSubmitFrame);

// The same scene's whole logic frame (starts, input, updates, tweens, layout), without drawing.
void BM_LogicFrame(benchmark::State& state) {
  FrameScene f;
  // The step is one 60 Hz frame in microseconds, the same value as kFrame.
  for (auto _ : state) f.eng.Step(16'667);
  state.counters["frame_pct"] =
      benchmark::Counter(kFrameSeconds / 100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LogicFrame);

}  // namespace
