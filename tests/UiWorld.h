#pragma once

#include <memory>

#include "engine/scene2d/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "tests/TestWorld.h"

// Decodes nothing, writes nothing; text becomes a block of 10 x 20 pixels a
// character, so layout can be checked without fonts.
class FakeCodec final : public engine::MediaCodec {
 public:
  bool LoadImage(const std::string&, engine::Bitmap&) override { return false; }
  bool SavePng(const engine::Bitmap&, const std::string&) override { return true; }
  bool RasterizeText(const std::string&, const engine::TextStyle& style, std::string_view text,
                     engine::Bitmap& out) override {
    ++rasterized;
    lastStyle = style;
    out = engine::Bitmap(int(text.size()) * style.pixelSize / 2, style.pixelSize);
    return true;
  }
  int rasterized = 0;
  engine::TextStyle lastStyle;
};

// A world with a main camera and a 720 x 1280 canvas (one canvas unit per
// pixel), optionally drawing into a null device.
struct UiWorld : TestWorld {
  explicit UiWorld(engine::Vec2i screen = {720, 1280}) {
    engine.Screen().size = screen;
    camera = &Make("Main Camera").AddComponent<engine::Camera>();
    canvasNode = &Make("Canvas");
    canvasNode->AddComponent<engine::UIRect>();
    canvasNode->AddComponent<engine::CanvasScaler>();
    canvas = &canvasNode->AddComponent<engine::Canvas>();
  }
  // Draws into a null device through a fake codec (fonts "ui" resolve to nothing on disk).
  FakeCodec& UseNullRenderer(std::vector<std::filesystem::path> roots = {}) {
    auto codec = std::make_unique<FakeCodec>();
    FakeCodec& ref = *codec;
    engine.SetRenderSystem(std::make_unique<engine::RenderSystem>(
        std::make_unique<engine::NullRenderDevice>(engine.Screen().size), std::move(codec),
        std::move(roots)));
    return ref;
  }
  // A child of `parent` (default: the canvas) with a rect of `size` at `pos` from the parent's centre.
  engine::Node& Rect(const char* name, engine::Vec2 size, engine::Vec2 pos = {}, engine::Node* parent = nullptr) {
    engine::Node& n = Make(name, parent ? parent : canvasNode);
    auto& r = n.AddComponent<engine::UIRect>();
    r.sizeDelta = size;
    r.anchoredPosition = pos;
    return n;
  }
  void Tap(engine::Vec2 screen) {
    engine.Input().PointerDown(0, screen);
    engine.Input().PointerUp(0, screen);
    Frames(1);
  }

  engine::Camera* camera;
  engine::Node* canvasNode;
  engine::Canvas* canvas;
};
