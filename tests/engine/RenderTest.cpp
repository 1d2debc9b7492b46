#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "engine/core/LateFiles.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/TexturePages.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "tests/UiWorld.h"
#include "tests/ScratchPath.h"

using namespace engine;

namespace {
// Screen-space bounds of a whole frame's geometry.
RectF Bounds(const DrawList& list) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Vertex& v : list.Vertices()) x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f; }

// Every image is a blank 64 x 64; no text.
class BlankImages final : public MediaCodec {
 public:
  bool LoadImage(const std::string&, Bitmap& out) override {
    out = Bitmap(64, 64);
    return true;
  }
  bool SavePng(const Bitmap&, const std::string&) override { return true; }
  bool RasterizeText(const std::string&, const TextStyle&, std::string_view, Bitmap&) override { return false; }
};

// Numbers its textures from `first`, so two devices never hand out the same one.
class NumberedDevice final : public RenderDevice {
 public:
  explicit NumberedDevice(TextureId first) : next_(first) {}
  TextureId CreateTexture(const Bitmap&) override { return next_++; }
  void DestroyTexture(TextureId) override {}
  Vec2i OutputSize() const override { return {720, 1280}; }
  void Render(const DrawList&, Color) override {}
  bool ReadPixels(Bitmap&) override { return false; }

 private:
  TextureId next_;
};

// An axis-aligned square of `size` screen pixels with its top-left corner at (x, y).
void Square(DrawList& list, TextureId texture, float x, float y, float size = 10) {
  auto at = [](float px, float py) {
    Vertex v;
    v.x = px, v.y = py;
    return v;
  };
  const Vertex q[4] = {at(x, y), at(x + size, y), at(x + size, y + size), at(x, y + size)};
  list.AddQuad(texture, q);
}

// The textures in the order the device will draw them, one per primitive.
std::vector<TextureId> DrawOrder(const DrawList& list) {
  std::vector<TextureId> out;
  for (const auto& b : list.Batches())
    for (std::uint32_t i = 0; i < b.indexCount; i += 6) out.push_back(b.texture);
  return out;
}

// Remembers what was written into its textures.
class RecordingDevice final : public RenderDevice {
 public:
  TextureId CreateTexture(const Bitmap& b) override {
    sizes[++next] = {b.width, b.height};
    return next;
  }
  void DestroyTexture(TextureId t) override { sizes.erase(t); }
  void UpdateTexture(TextureId t, Vec2i at, const Bitmap& b) override { writes.push_back({t, {at.x, at.y, b.width, b.height}}); }
  Vec2i OutputSize() const override { return {720, 1280}; }
  void Render(const DrawList&, Color) override {}
  bool ReadPixels(Bitmap&) override { return false; }
  std::map<TextureId, Vec2i> sizes;
  std::vector<std::pair<TextureId, RectI>> writes;
  TextureId next = 0;
};

bool Apart(const RectI& a, const RectI& b) {
  return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
}
}  // namespace

TEST(DrawList, APrimitiveJoinsAnEarlierBatchOnlyWhenNothingSinceOverlapsIt) {
  struct Case {
    const char* name;
    std::function<void(DrawList&)> draw;
    std::vector<TextureId> order;  // as the device draws them
    std::size_t calls;
  };
  const Case cases[] = {
      {"side by side, textures alternating",
       [](DrawList& l) {
         for (int i = 0; i < 6; ++i) Square(l, i % 2 ? 2 : 1, float(i) * 20, 0);
       },
       {1, 1, 1, 2, 2, 2}, 2},
      {"a stack keeps its order",
       [](DrawList& l) {
         Square(l, 1, 0, 0);
         Square(l, 2, 5, 5);
         Square(l, 1, 8, 8);
       },
       {1, 2, 1}, 3},
      {"a gap under a pixel counts as touching",
       [](DrawList& l) {
         Square(l, 1, 0, 0);
         Square(l, 2, 10.5f, 0);
         Square(l, 1, 21, 0);
       },
       {1, 2, 1}, 3},
      {"past one that misses, not past one that overlaps",
       [](DrawList& l) {
         Square(l, 1, 0, 0);
         Square(l, 2, 100, 100);  // far away
         Square(l, 3, 40, 0, 30);
         Square(l, 1, 50, 10);  // on 3, so it cannot go back to 1
         Square(l, 2, 200, 200);  // misses 1 and 3, so it joins the first 2
       },
       {1, 2, 2, 3, 1}, 4},
  };
  for (const Case& c : cases) {
    DrawList list;
    c.draw(list);
    EXPECT_EQ(DrawOrder(list), c.order) << c.name;
    EXPECT_EQ(list.DrawCalls(), c.calls) << c.name;
  }
  // A different clip is a different batch, however far apart.
  DrawList clipped;
  Square(clipped, 1, 0, 0);
  clipped.SetClip(RectI{0, 0, 50, 50});
  Square(clipped, 1, 20, 0);
  EXPECT_EQ(clipped.DrawCalls(), 2u);
}

TEST(TexturePages, BitmapsShareAPageApartAndEmptiedPagesStartOver) {
  RecordingDevice device;
  TexturePages pages(device, {64, 64});
  const auto a = pages.Add(Bitmap(20, 10));
  const auto b = pages.Add(Bitmap(20, 12));
  const auto c = pages.Add(Bitmap(30, 30));
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->texture, b->texture);
  EXPECT_EQ(a->texture, c->texture);
  EXPECT_TRUE(Apart(a->region, b->region) && Apart(a->region, c->region) && Apart(b->region, c->region));
  EXPECT_EQ(a->region.w, 20);
  EXPECT_EQ(a->region.h, 10);
  // Each write covers its bitmap and a transparent frame, inside the page.
  for (const auto& [texture, r] : device.writes) EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 64 && r.y + r.h <= 64);
  EXPECT_FALSE(pages.Add(Bitmap(64, 8)));  // no room for its frame: the caller gives it a texture of its own
  const auto d = pages.Add(Bitmap(40, 40));  // does not fit beside the others
  ASSERT_TRUE(d);
  EXPECT_NE(d->texture, a->texture);
  for (const auto& p : {*a, *b, *c, *d}) pages.Release(p);
  EXPECT_EQ(pages.PageCount(), 1u);  // one empty page is kept for what comes next
  EXPECT_EQ(device.sizes.size(), 1u);
  const auto e = pages.Add(Bitmap(40, 40));
  ASSERT_TRUE(e);
  EXPECT_EQ(device.sizes.size(), 1u);
}

TEST(Render, RadialFillOutlineFollowsOriginAndDirection) {
  const RectF r{-50, -50, 100, 100};
  // A quarter from the top, clockwise: centre, top middle, top-right corner, right middle.
  const auto quarter = RadialFillOutline(r, 2, 0.25f, true);
  ASSERT_EQ(quarter.size(), 4u);
  EXPECT_TRUE(Near(quarter[0], {0, 0}));
  EXPECT_TRUE(Near(quarter[1], {0, 50}));
  EXPECT_TRUE(Near(quarter[2], {50, 50}));
  EXPECT_TRUE(Near(quarter[3], {50, 0}));
  // Anticlockwise goes left instead.
  EXPECT_TRUE(Near(RadialFillOutline(r, 2, 0.25f, false)[3], {-50, 0}));
  // Nearly full passes all four corners.
  EXPECT_EQ(RadialFillOutline(r, 0, 0.99f, true).size(), 7u);
  EXPECT_TRUE(RadialFillOutline(r, 0, 0, true).empty());
}

TEST(Render, LinearFillsCoverTheirShare) {
  struct Case {
    FillMethod method;
    int origin;
    RectF expected;  // screen pixels
  };
  // A 200 x 100 image centred on a 720 x 1280 screen: x 260..460, y 590..690.
  const Case cases[] = {
      {FillMethod::Horizontal, 0, {260, 590, 50, 100}},
      {FillMethod::Horizontal, 1, {410, 590, 50, 100}},
      {FillMethod::Vertical, 0, {260, 665, 200, 25}},
      {FillMethod::Vertical, 1, {260, 590, 200, 25}},
  };
  for (const Case& c : cases) {
    UiWorld w;
    w.UseNullRenderer();
    auto& img = w.Rect("Img", {200, 100}).AddComponent<Image>();
    img.type = ImageType::Filled;
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillAmount = 0.25f;
    w.engine.Render()->BuildFrame(w.scene(), w.engine.Screen().size);
    const RectF b = Bounds(w.engine.Render()->LastFrame());
    EXPECT_NEAR(b.x, c.expected.x, 0.01) << int(c.method) << c.origin;
    EXPECT_NEAR(b.y, c.expected.y, 0.01) << int(c.method) << c.origin;
    EXPECT_NEAR(b.w, c.expected.w, 0.01) << int(c.method) << c.origin;
    EXPECT_NEAR(b.h, c.expected.h, 0.01) << int(c.method) << c.origin;
  }
}

TEST(Render, SlicedImageKeepsBordersAndShrinksThemWhenTooSmall) {
  UiWorld w;
  w.UseNullRenderer();
  Sprite panel;
  panel.textureSize = {64, 64};
  panel.region = {0, 0, 64, 64};
  panel.borderLeft = panel.borderRight = panel.borderTop = panel.borderBottom = 20;
  auto& img = w.Rect("Panel", {300, 30}).AddComponent<Image>();
  img.sprite = &panel;
  img.type = ImageType::Sliced;
  w.engine.Render()->BuildFrame(w.scene(), w.engine.Screen().size);
  const auto& v = w.engine.Render()->LastFrame().Vertices();
  ASSERT_EQ(v.size(), 24u);  // the middle row has no height left: six quads
  // First quad: the bottom-left corner, 20 wide, squeezed to 15 high.
  EXPECT_NEAR(v[1].x - v[0].x, 20, 1e-3);
  EXPECT_NEAR(v[3].y - v[0].y, 15, 1e-3);
  EXPECT_NEAR(v[1].u - v[0].u, 20.f / 64, 1e-5);
}

TEST(Render, ABoardFromOneAtlasIsOneDrawCall) {
  UiWorld w;
  w.UseNullRenderer();
  Sprite a, b;
  a.texture = b.texture = 7;  // two regions of one atlas
  a.region = {0, 0, 64, 64}, b.region = {64, 0, 64, 64};
  a.textureSize = b.textureSize = {128, 64};
  for (int i = 0; i < 300; ++i) {
    Node& tile = w.Make("Tile");
    tile.SetPosition({float(i % 10) * 0.7f - 3, float(i / 10) * 0.3f - 4, 0});
    auto& s = tile.AddComponent<SpriteRenderer>();
    s.sprite = i % 2 ? &a : &b;
    s.sortingOrder = i / 40;  // eight layers
  }
  w.engine.DrawFrame();
  EXPECT_EQ(w.engine.Render()->LastDrawCalls(), 1u);
}

TEST(Render, CamerasAndCanvasesTakeTreeOrderNotTheOrderTheyWereEnabled) {
  UiWorld w;
  w.UseNullRenderer();
  Camera& spare = w.Make("Spare Camera").AddComponent<Camera>();
  w.camera->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &spare);
  w.camera->SetEnabled(true);  // enabled last, yet first in the tree
  EXPECT_EQ(Camera::Main(), w.camera);
  spare.isMain = false;
  w.camera->GetNode().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  w.camera->GetNode().SetActive(true);

  // Two full-screen canvases of equal order: the later in the tree draws on top.
  Node& over = w.Make("Over");
  over.AddComponent<UIRect>();
  over.AddComponent<Canvas>();
  Sprite under, top;
  under.texture = 1, top.texture = 2;
  auto cover = [&](Node& parent, const Sprite& sprite) {
    Node& n = w.Rect("Cover", {0, 0}, {}, &parent);
    auto& r = *n.GetComponent<UIRect>();
    r.anchorMin = {0, 0}, r.anchorMax = {1, 1};
    n.AddComponent<Image>().sprite = &sprite;
  };
  cover(*w.canvasNode, under);
  cover(over, top);
  w.canvas->SetEnabled(false);
  w.canvas->SetEnabled(true);
  w.engine.DrawFrame();
  const auto& batches = w.engine.Render()->LastFrame().Batches();
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].texture, 1u);
  EXPECT_EQ(batches[1].texture, 2u);
}

TEST(Render, LabelsAndPanelsSideBySideAreOneDrawCallEach) {
  const auto root = ScratchPath("orv-font-root-batch");
  std::filesystem::create_directories(root / "fonts");
  std::ofstream(root / "fonts" / "ui.ttf") << "stand-in";
  UiWorld w;
  w.UseNullRenderer({root});
  Sprite panel;
  panel.texture = 9;
  for (int i = 0; i < 12; ++i) {
    Node& n = w.Rect("Cell", {120, 60}, {float(i % 4) * 130 - 200, float(i / 4) * 70});
    if (i % 2)
      n.AddComponent<Label>().text = "Cell " + std::to_string(i);
    else
      n.AddComponent<Image>().sprite = &panel;
  }
  // A label over a panel, and a panel over that label: drawn in their order.
  Node& stack = w.Rect("Stack", {120, 60}, {0, -300});
  stack.AddComponent<Image>().sprite = &panel;
  w.Rect("Over", {100, 40}, {}, &stack).AddComponent<Label>().text = "Over";
  w.Rect("Top", {20, 20}, {}, &stack).AddComponent<Image>().sprite = &panel;
  w.engine.DrawFrame();
  // Panels, texts, and the panel on top of a text.
  const auto& batches = w.engine.Render()->LastFrame().Batches();
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].texture, 9u);
  EXPECT_EQ(batches[2].texture, 9u);
  EXPECT_EQ(batches[2].indexCount, 6u);
  EXPECT_EQ(w.engine.Render()->Text().PageCount(), 1u);
  std::filesystem::remove_all(root);
}

TEST(Render, TextIsRasterizedOnceUntilItChanges) {
  const auto root = ScratchPath("orv-font-root");
  std::filesystem::create_directories(root / "fonts");
  std::ofstream(root / "fonts" / "ui.ttf") << "stand-in";
  UiWorld w;
  FakeCodec& codec = w.UseNullRenderer({root});
  auto& label = w.Rect("Lbl", {300, 60}).AddComponent<Label>();
  label.text = "Hello";
  for (int i = 0; i < 3; ++i) w.engine.DrawFrame();
  EXPECT_EQ(codec.rasterized, 1);
  label.color.a = 0.5f;  // a fade needs no new texture
  w.engine.DrawFrame();
  EXPECT_EQ(codec.rasterized, 1);
  label.text = "World";
  w.engine.DrawFrame();
  EXPECT_EQ(codec.rasterized, 2);
  // Aligned in its rect: "World" at 28 px is 70 x 28, centred.
  const RectF b = Bounds(w.engine.Render()->LastFrame());
  EXPECT_NEAR(b.x, 360 - 35, 0.5);
  EXPECT_NEAR(b.w, 70, 0.5);
  EXPECT_TRUE(codec.lastStyle.wrap);
  EXPECT_EQ(codec.lastStyle.wrapWidth, 300);
  // A label with no rectangle has no width to wrap at: one line, not a letter a line.
  auto& loose = w.Make("Loose", w.canvasNode).AddComponent<Label>();
  loose.text = "Free text";
  w.engine.DrawFrame();
  EXPECT_FALSE(codec.lastStyle.wrap);
  std::filesystem::remove_all(root);
}

// A text's texture is drawn one texel a pixel on whole pixels, wherever its
// rectangle falls (a filtering device would spread each stroke over two);
// scaled by a tween, it is drawn as it falls.
TEST(Render, TextLandsOnWholePixels) {
  const auto root = ScratchPath("orv-font-root-pixels");
  std::filesystem::create_directories(root / "fonts");
  std::ofstream(root / "fonts" / "ui.ttf") << "stand-in";
  UiWorld w({450, 800});  // a phone's page: 0.625 pixels a unit
  w.UseNullRenderer({root});
  Node& caption = w.Rect("Caption", {101, 41}, {0.5f, 0.3f});
  auto& label = caption.AddComponent<Label>();
  label.text = "Daily";
  label.fontSize = 26;  // 16 px: 40 x 16
  for (const float scale : {1.f, 1.1f}) {
    caption.SetLocalScale({scale, scale, 1});
    w.engine.DrawFrame();
    const auto& v = w.engine.Render()->LastFrame().Vertices();
    ASSERT_EQ(v.size(), 4u);
    const RectF b = Bounds(w.engine.Render()->LastFrame());
    EXPECT_NEAR(b.w, 40 * scale, 1e-3) << scale;
    EXPECT_NEAR(b.h, 16 * scale, 1e-3) << scale;
    if (scale == 1)
      for (const Vertex& corner : v) {
        EXPECT_EQ(corner.x, std::round(corner.x));
        EXPECT_EQ(corner.y, std::round(corner.y));
      }
    else
      EXPECT_NE(b.x, std::round(b.x));
  }
  std::filesystem::remove_all(root);
}

// Long words of other languages draw smaller rather than spill out of their button.
TEST(Render, ALabelShrinksItsTextToFitItsRectangle) {
  const auto root = ScratchPath("orv-fit-root");
  std::filesystem::create_directories(root / "fonts");
  std::ofstream(root / "fonts" / "ui.ttf") << "stand-in";
  struct Case {
    const char* text;
    bool wrap, shrink;
    Vec2 size;
    int pixels;  // the fake draws a character 14 px wide at 28 px
  } cases[] = {
      {"Play", false, true, {300, 60}, 28},            // fits: untouched
      {"Spielen!", false, true, {100, 60}, 25},        // 112 px wide in 100: narrower
      {"Spielen!!!", false, true, {100, 60}, 22},      // never below the smallest text
      {"Spielen!!!", false, false, {100, 60}, 28},     // asked not to
      {"Spielen!!!", false, true, {0, 60}, 28},        // no width to fit into
      {"Weiter", true, true, {300, 25}, 25},           // wrapped and too tall: lower
      {"Weiter", true, true, {300, 60}, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " in " << c.size.x << " x " << c.size.y);
    UiWorld w;
    FakeCodec& codec = w.UseNullRenderer({root});
    auto& label = w.Rect("Lbl", c.size).AddComponent<Label>();
    label.text = c.text, label.wrap = c.wrap, label.shrinkToFit = c.shrink;
    w.engine.DrawFrame();
    EXPECT_EQ(codec.lastStyle.pixelSize, c.pixels);
    const int drawn = codec.rasterized;
    w.engine.DrawFrame();
    EXPECT_EQ(codec.rasterized, drawn);  // the fitted size is kept, not searched again
    EXPECT_EQ(codec.lastStyle.pixelSize, c.pixels);
    // Only the fitted text stays: the too-large one leaves the cache in time.
    for (int i = 0; i < 400; ++i) w.engine.DrawFrame();
    EXPECT_EQ(w.engine.Render()->Text().Size(), 1u);
  }
  std::filesystem::remove_all(root);
}

// Wrapped text is drawn as narrow as its line count allows: even lines, no
// last word alone on a line of its own.
TEST(Render, WrappedTextComesOutInEvenLines) {
  UiWorld w;
  w.engine.SetRenderSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderDevice>(w.engine.Screen().size),
                                                          MakeMediaCodec(),
                                                          std::vector<std::filesystem::path>{ORV_BUILD_ASSETS}));
  const std::string text = "Watch a short video to get 100 coins";
  auto& label = w.Rect("Lbl", {480, 90}).AddComponent<Label>();
  label.text = text, label.fontSize = 32;
  w.engine.DrawFrame();
  const RectF drawn = Bounds(w.engine.Render()->LastFrame());
  // At the full width the same text takes as many lines, the last one a single word.
  TextStyle style;
  style.pixelSize = 32, style.wrap = true, style.wrapWidth = 480;
  Bitmap full;
  ASSERT_TRUE(w.engine.Render()->Codec().RasterizeText(ORV_BUILD_ASSETS "/fonts/ui.ttf", style, text, full));
  EXPECT_NEAR(drawn.h, full.height, 1);
  EXPECT_GT(full.height, 60);
  EXPECT_LT(drawn.w, 0.75f * 480);
}

// However even the lines, each word stays whole: the lines are never
// narrower than the longest word.
TEST(Render, EvenLinesKeepEveryWordWhole) {
  UiWorld w;
  w.engine.SetRenderSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderDevice>(w.engine.Screen().size),
                                                          MakeMediaCodec(),
                                                          std::vector<std::filesystem::path>{ORV_BUILD_ASSETS}));
  const std::string word = "\xD0\x9F\xD0\xB5\xD1\x80\xD0\xB5\xD0\xBC\xD0\xB5\xD1\x88\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xB5\xD1\x82";  // a long Russian word
  TextStyle style;
  style.pixelSize = 28;
  Bitmap alone;
  ASSERT_TRUE(w.engine.Render()->Codec().RasterizeText(ORV_BUILD_ASSETS "/fonts/ui.ttf", style, word, alone));
  // Too narrow for the word and the next on one line.
  auto& label = w.Rect("Lbl", {float(alone.width + 30), 90}).AddComponent<Label>();
  label.text = word + " \xD0\xBA\xD0\xB0\xD1\x80", label.fontSize = 28;
  w.engine.DrawFrame();
  const RectF drawn = Bounds(w.engine.Render()->LastFrame());
  EXPECT_GE(drawn.w + 1, alone.width);
  EXPECT_GT(drawn.h, 50);  // two lines
}

TEST(Render, TextWithoutItsFontIsAPlaceholder) {
  UiWorld w;
  FakeCodec& codec = w.UseNullRenderer();
  auto& label = w.Rect("Lbl", {300, 60}).AddComponent<Label>();
  label.text = "Hello";
  LogCapture log;
  w.engine.DrawFrame();
  w.engine.DrawFrame();
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_EQ(codec.rasterized, 0);
  EXPECT_EQ(w.engine.Render()->LastDrawCalls(), 1u);
}

// A full disk fails the write as the file closes: the picture is not there, and the caller hears so.
TEST(Render, AScreenshotThatCannotBeWrittenFailsWithTheReason) {
  const auto codec = MakeMediaCodec();
  const Bitmap picture(8, 8);
  const auto good = ScratchPath("orv-shot").replace_extension(".png");
  EXPECT_TRUE(codec->SavePng(picture, good.string()));
  Bitmap back;
  EXPECT_TRUE(codec->LoadImage(good.string(), back));
  EXPECT_EQ(back.width, 8);
  std::filesystem::remove(good);
  for (const char* path : {"/dev/full", "/nonexistent-folder/shot.png"}) {
    LogCapture log;
    EXPECT_FALSE(codec->SavePng(picture, path)) << path;
    EXPECT_TRUE(log.Contains(std::string("could not write ") + path + ": ")) << log.Text();
  }
}

TEST(Render, AFontThatCannotBeOpenedIsSaidOnce) {
  const auto font = ScratchPath("orv-damaged-font").replace_extension(".ttf");
  std::ofstream(font) << "not a font";
  const auto codec = MakeMediaCodec();
  LogCapture log;
  Bitmap out;
  TextStyle style;
  // Every new text and size asks for the font again.
  for (const int size : {24, 24, 36}) {
    style.pixelSize = size;
    EXPECT_FALSE(codec->RasterizeText(font.string(), style, "Level", out));
  }
  EXPECT_EQ(log.ErrorCount(), 1);
  std::filesystem::remove(font);
}

TEST(Render, MissingSpriteIsAPlaceholderReportedOnce) {
  UiWorld w;
  w.UseNullRenderer();
  LogCapture log;
  const Sprite* s = w.engine.Render()->GetAssets().GetSprite("ui/nope");
  EXPECT_EQ(s, w.engine.Render()->GetAssets().Placeholder());
  w.engine.Render()->GetAssets().GetSprite("ui/nope");
  EXPECT_EQ(log.ErrorCount(), 1);
}

TEST(Render, SpritesTheGameHoldsOutliveARendererChange) {
  const auto root = ScratchPath("orv-atlas-root");
  std::filesystem::create_directories(root / "atlases");
  std::ofstream(root / "atlases" / "ui.json")
      << R"({"image": "ui.png", "sprites": {"panel": {"rect": [0, 0, 32, 16]}}})";
  auto renderer = [&root](TextureId first) {
    return std::make_unique<RenderSystem>(std::make_unique<NumberedDevice>(first), std::make_unique<BlankImages>(),
                                          std::vector<std::filesystem::path>{root});
  };
  UiWorld w;
  w.engine.SetRenderSystem(renderer(1));
  ASSERT_TRUE(w.engine.Render()->GetAssets().LoadAtlas("ui"));
  const Sprite* panel = w.engine.Render()->GetAssets().GetSprite("ui/panel");
  LogCapture log;
  const Sprite* missing = w.engine.Render()->GetAssets().GetSprite("ui/nope");
  auto& image = w.Rect("Panel", {100, 100}).AddComponent<Image>();
  image.sprite = panel;

  w.engine.SetRenderSystem(renderer(100));
  Assets& now = w.engine.Render()->GetAssets();
  ASSERT_EQ(now.GetSprite("ui/panel"), panel);
  ASSERT_EQ(now.Placeholder(), missing);
  EXPECT_EQ(panel->region, (RectI{0, 0, 32, 16}));
  EXPECT_GE(panel->texture, 100u);  // the new device's texture
  EXPECT_GE(missing->texture, 100u);
  const TextureId texture = panel->texture;
  ASSERT_TRUE(now.LoadAtlas("ui"));  // as the window does after a change: the records stay
  ASSERT_EQ(now.GetSprite("ui/panel"), panel);
  EXPECT_EQ(panel->texture, texture);
  w.engine.DrawFrame();
  ASSERT_EQ(w.engine.Render()->LastFrame().Batches().size(), 1u);
  EXPECT_EQ(w.engine.Render()->LastFrame().Batches()[0].texture, panel->texture);
  EXPECT_EQ(log.ErrorCount(), 1);  // only the missing sprite, once
  std::filesystem::remove_all(root);
}

TEST(Render, ALateAtlasDrawsNothingUntilItsImageComesThenDrawsAtItsSize) {
  const auto root = ScratchPath("orv-late-root");
  std::filesystem::create_directories(root / "atlases");
  std::ofstream(root / "atlases" / "tiles.json")
      << R"({"image": "tiles.png", "sprites": {"a": {"rect": [8, 8, 16, 16]}, "whole": {}, "past": {"rect": [40, 40, 99, 9]}}})";
  bool here = false;
  std::vector<std::pair<std::string, bool>> asked;
  LateFiles::SetHost([&](const std::string& file) { return !here && file == (root / "atlases" / "tiles.png").generic_string(); },
                     [&](const std::string& file, bool wait) { asked.emplace_back(std::filesystem::path(file).filename(), wait); });
  struct Unset {
    ~Unset() { LateFiles::SetHost({}, {}); }
  } unset;
  UiWorld w;
  w.engine.SetRenderSystem(std::make_unique<RenderSystem>(std::make_unique<NumberedDevice>(1), std::make_unique<BlankImages>(),
                                                          std::vector<std::filesystem::path>{root}));
  Assets& assets = w.engine.Render()->GetAssets();
  LogCapture log;
  assets.LoadAllAtlases();
  EXPECT_FALSE(assets.LoadAtlas("tiles"));  // not there yet, and not broken either
  EXPECT_FALSE(assets.IsBroken("tiles"));
  const Sprite* a = assets.GetSprite("tiles/a");
  ASSERT_NE(a, assets.Placeholder());
  auto& image = w.Rect("Tile", {16, 16}).AddComponent<Image>();
  image.sprite = a;
  w.engine.DrawFrame();
  EXPECT_TRUE(assets.DrewLate());
  ASSERT_EQ(w.engine.Render()->LastFrame().Batches().size(), 1u);
  const TextureId blank = w.engine.Render()->LastFrame().Batches()[0].texture;
  EXPECT_NE(blank, 0u);  // not the white of flat colour
  EXPECT_NE(blank, assets.Placeholder()->texture);
  EXPECT_TRUE(assets.IsLate("tiles"));
  EXPECT_EQ(asked, (std::vector<std::pair<std::string, bool>>{{"tiles.png", false}, {"tiles.png", true}}));

  here = true;
  EXPECT_FALSE(assets.IsLate("tiles"));
  w.engine.DrawFrame();
  EXPECT_FALSE(assets.DrewLate());
  EXPECT_TRUE(assets.IsResident("tiles"));
  EXPECT_EQ(w.engine.Render()->LastFrame().Batches()[0].texture, a->texture);
  EXPECT_EQ(a->textureSize, (Vec2i{64, 64}));  // the image's own size, once it is there
  EXPECT_EQ(a->region, (RectI{8, 8, 16, 16}));
  EXPECT_EQ(assets.GetSprite("tiles/whole")->region, (RectI{0, 0, 64, 64}));
  EXPECT_EQ(assets.GetSprite("tiles/past")->region, (RectI{40, 40, 24, 9}));  // what lies inside the image
  EXPECT_EQ(log.ErrorCount(), 0);
  std::filesystem::remove_all(root);
}

TEST(UIRect, AnchorsPivotAndDirectMoves) {
  UiWorld w;
  Node& bar = w.Rect("Bar", {-40, 100});
  auto* r = bar.GetComponent<UIRect>();
  r->anchorMin = {0, 1};
  r->anchorMax = {1, 1};
  r->pivot = {0.5f, 1};
  r->anchoredPosition = {0, -20};
  w.Frames(1);
  // Stretched across the top, 20 below it, 40 narrower than the canvas.
  EXPECT_FLOAT_EQ(r->Size().x, 680);
  EXPECT_FLOAT_EQ(bar.LocalPosition().y, 620);
  // A tween (or the game) moving the node moves its anchored position.
  bar.SetLocalPosition({10, 600, 0});
  w.Frames(1);
  EXPECT_FLOAT_EQ(r->anchoredPosition.x, 10);
  EXPECT_FLOAT_EQ(r->anchoredPosition.y, -40);
  EXPECT_FLOAT_EQ(bar.LocalPosition().y, 600);
}

TEST(CanvasScaler, MatchesWidthHeightOrBetween) {
  CanvasScaler s;
  s.matchWidthOrHeight = 0;
  EXPECT_FLOAT_EQ(s.ScaleFactor({1080, 2340}), 1.5f);
  s.matchWidthOrHeight = 1;
  EXPECT_FLOAT_EQ(s.ScaleFactor({1080, 2340}), 2340.f / 1280);
  s.matchWidthOrHeight = 0.5f;
  EXPECT_NEAR(s.ScaleFactor({1080, 2340}), std::sqrt(1.5f * 2340.f / 1280), 1e-5);
}

TEST(Render, OnlyTheAtlasesBeingDrawnAreInMemory) {
  UiWorld w;
  w.engine.SetRenderSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderDevice>(w.engine.Screen().size),
                                                          MakeMediaCodec(),
                                                          std::vector<std::filesystem::path>{ORV_BUILD_ASSETS}));
  Assets& assets = w.engine.Render()->GetAssets();
  assets.LoadAllAtlases();
  EXPECT_FALSE(assets.IsResident("bg03"));
  auto& image = w.Rect("Bg", {720, 1280}).AddComponent<Image>();
  image.sprite = assets.GetSprite("bg03/full");
  EXPECT_EQ(image.sprite->textureSize, (Vec2i{720, 1280}));  // known before it is decoded
  w.engine.DrawFrame();
  EXPECT_TRUE(assets.IsResident("bg03"));
  for (const char* other : {"bg00", "bg04", "bgthumbs", "tiles", "ui"}) EXPECT_FALSE(assets.IsResident(other)) << other;
  // Another theme chosen: the old picture goes once it has not been drawn for a while.
  image.sprite = assets.GetSprite("bg04/full");
  for (std::uint64_t i = 1; i < Assets::kKeepFrames; ++i) w.engine.DrawFrame();
  EXPECT_TRUE(assets.IsResident("bg03"));
  w.engine.DrawFrame();
  EXPECT_FALSE(assets.IsResident("bg03"));
  EXPECT_TRUE(assets.IsResident("bg04"));
  // Shown again, it comes back.
  image.sprite = assets.GetSprite("bg03/full");
  w.engine.DrawFrame();
  EXPECT_TRUE(assets.IsResident("bg03"));
}

// Decodes nothing: an image drawn from it came from elsewhere.
class NoImages final : public MediaCodec {
 public:
  bool LoadImage(const std::string&, Bitmap&) override { return false; }
  bool SavePng(const Bitmap&, const std::string&) override { return true; }
  bool RasterizeText(const std::string&, const TextStyle&, std::string_view, Bitmap&) override { return false; }
};

TEST(ImagePrefetch, AnAtlasTakesItsImageFromThePrefetchOnceElseDecodesItself) {
  const auto root = ScratchPath("orv-prefetch-root");
  std::filesystem::create_directories(root / "atlases");
  for (const char* name : {"ui", "tiles"})
    std::ofstream(root / "atlases" / (std::string(name) + ".json"))
        << R"({"image": ")" << name << R"(.png", "sprites": {"a": {"rect": [0, 0, 8, 8]}}})";
  std::atomic<int> decodes = 0;
  auto decoder = [&decodes](const std::string& path, Bitmap& out) {
    ++decodes;
    if (path.find("tiles") != std::string::npos) return false;
    out = Bitmap(16, 16);
    return true;
  };
  // Asked for by a path spelt another way: still the same file.
  auto prefetch = std::make_unique<ImagePrefetch>(
      std::vector<std::filesystem::path>{root / "atlases" / "." / "ui.png", root / "atlases" / "tiles.png"}, decoder);
  RenderSystem render(std::make_unique<NumberedDevice>(1), std::make_unique<NoImages>(),
                      std::vector<std::filesystem::path>{root});
  Assets& assets = render.GetAssets();
  assets.UsePrefetch(std::move(prefetch));
  LogCapture log;
  EXPECT_TRUE(assets.LoadAtlas("ui"));
  EXPECT_FALSE(assets.LoadAtlas("tiles"));  // the prefetch failed, so did the codec: reported as usual
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_EQ(decodes.load(), 2);

  Bitmap again;
  auto second = ImagePrefetch({root / "atlases" / "ui.png"}, decoder);
  EXPECT_FALSE(second.Take(root / "atlases" / "other.png", again));
  EXPECT_TRUE(second.Take(root / "atlases" / "ui.png", again));
  EXPECT_EQ(again.width, 16);
  EXPECT_FALSE(second.Take(root / "atlases" / "ui.png", again));  // handed out once
  std::filesystem::remove_all(root);
}

TEST(Render, ASpriteInsideACanvasDrawsInTreeOrderFadedWithItsGroup) {
  UiWorld w;
  w.UseNullRenderer();
  Sprite s;
  s.texture = 9;
  s.region = {0, 0, 100, 100};
  s.textureSize = {100, 100};
  s.pixelsPerUnit = 1;  // this world's camera shows one unit a pixel
  Node& dialog = w.Rect("Dialog", {720, 1280});
  dialog.AddComponent<CanvasGroup>().alpha = 0.5f;
  w.Rect("Panel", {400, 400}, {}, &dialog).AddComponent<Image>().color = {1, 0, 0, 1};
  Node& tile = w.Make("Tile", &dialog);
  tile.SetPosition({100, 0, 0});
  tile.AddComponent<SpriteRenderer>().sprite = &s;
  w.engine.DrawFrame();
  const auto& v = w.engine.Render()->LastFrame().Vertices();
  ASSERT_EQ(v.size(), 8u);  // the panel, then the tile above it
  EXPECT_FLOAT_EQ(v[4].color.a, 0.5f);
  const RectF panel = Bounds(w.engine.Render()->LastFrame());
  EXPECT_NEAR(v[5].x - v[4].x, 100, 0.01f);  // where the world puts it, not the panel's rect
  EXPECT_NEAR((v[4].x + v[5].x) / 2, 360 + 100, 0.01f);
  EXPECT_GE(panel.w, 400);
}

// A platform that draws text from baked glyphs packs no font, only its glyphs.
TEST(Render, AFontMayComeAsItsBakedGlyphsAlone) {
  const auto root = ScratchPath("orv-font-root-glyphs");
  std::filesystem::create_directories(root / "fonts");
  std::ofstream(root / "fonts" / "ui.glyphs.json") << "{}";
  UiWorld w;
  w.UseNullRenderer({root});
  Assets& assets = w.engine.Render()->GetAssets();
  EXPECT_TRUE(assets.HasFont("ui"));
  EXPECT_EQ(assets.FontPath("ui"), (root / "fonts" / "ui.glyphs.json").string());
  EXPECT_FALSE(assets.HasFont("title"));
  std::filesystem::remove_all(root);
}
