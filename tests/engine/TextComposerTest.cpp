#include "engine/render/TextComposer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <fstream>
#include <string>

#include "engine/core/LateFiles.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "tests/ScratchPath.h"

namespace {

using engine::Bitmap;
using engine::TextAlign;
using engine::TextStyle;

const char* const kFont = ORV_BUILD_ASSETS "/fonts/ui.ttf";

struct Case {
  const char* name;
  const char* text;
  int size;
  int wrapWidth;  // 0: no wrapping
  int outline;
  float shadowY;
  TextAlign align = TextAlign::MiddleCenter;
  // Centred wrapped lines may start a pixel apart: a thin text's whole line differs.
  double limit = 6;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// How far apart two pictures of a text are: their sizes, and the mean
// difference of their pixels (premultiplied, 0..255) where both are, each
// picture softened over 3 x 3 pixels first: the renderers may round a
// letter's edge to different pixels, never put it elsewhere.
struct TextDifference {
  int dw = 0, dh = 0;
  double mean = 0;
};

double Soft(const Bitmap& b, int x, int y, int channel, int reach = 1) {
  double sum = 0;
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      const int px = x + dx, py = y + dy;
      if (px < 0 || py < 0 || px >= b.width || py >= b.height) continue;
      const std::uint8_t* p = b.At(px, py);
      sum += channel == 3 ? p[3] : p[channel] * p[3] / 255.0;
    }
  return sum / ((2 * reach + 1) * (2 * reach + 1));
}

TextDifference CompareText(const Bitmap& a, const Bitmap& b, int reach = 1) {
  TextDifference d{a.width - b.width, a.height - b.height, 0};
  const int w = std::min(a.width, b.width), h = std::min(a.height, b.height);
  double sum = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int i = 0; i < 4; ++i) sum += std::abs(Soft(a, x, y, i, reach) - Soft(b, x, y, i, reach)) / 4;
  d.mean = sum / std::max(1, w * h);
  return d;
}

// The glyphs this build baked, and the desktop's renderer to hold them against.
class BakedGlyphs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    codec_ = engine::MakeMediaCodec().release();
    auto atlas = engine::GlyphAtlas::Load(ORV_BUILD_ASSETS "/fonts/ui.glyphs.json",
                                          [](const std::string& path, Bitmap& out) { return codec_->LoadImage(path, out); });
    ASSERT_TRUE(atlas);
    atlas_ = new engine::GlyphAtlas(std::move(*atlas));
  }
  static void TearDownTestSuite() {
    delete atlas_;
    delete codec_;
  }
  static engine::MediaCodec* codec_;
  static engine::GlyphAtlas* atlas_;
};
engine::MediaCodec* BakedGlyphs::codec_ = nullptr;
engine::GlyphAtlas* BakedGlyphs::atlas_ = nullptr;

class TextComposerTest : public BakedGlyphs, public ::testing::WithParamInterface<Case> {};

// The browser's text beside the desktop's: the same box within a pixel or
// two, and letters in the same places.
TEST_P(TextComposerTest, DrawsAsTheDesktopDoes) {
  const Case& c = GetParam();
  TextStyle style;
  style.pixelSize = c.size;
  style.color = {1, 0.9f, 0.6f, 1};
  style.wrap = c.wrapWidth > 0;
  style.wrapWidth = c.wrapWidth;
  style.align = c.align;
  style.outline = c.outline;
  style.outlineColor = {0.3f, 0.1f, 0, 1};
  style.shadowOffset = {0, c.shadowY};
  Bitmap desktop, composed;
  ASSERT_TRUE(codec_->RasterizeText(kFont, style, c.text, desktop));
  ASSERT_TRUE(engine::ComposeText(*atlas_, style, c.text, composed));
  const TextDifference d = CompareText(composed, desktop);
  EXPECT_LE(std::abs(d.dw), 2) << composed.width << " vs " << desktop.width;
  EXPECT_LE(std::abs(d.dh), 2) << composed.height << " vs " << desktop.height;
  EXPECT_LT(d.mean, c.limit) << "mean difference";
  if (std::getenv("ORV_TEXT_DUMP")) {
    codec_->SavePng(desktop, std::string("/tmp/text-") + c.name + "-desktop.png");
    codec_->SavePng(composed, std::string("/tmp/text-") + c.name + "-composed.png");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextComposerTest,
    ::testing::Values(Case{"Small", "Level 12", 20, 0, 0, 0}, Case{"Number", "+100", 40, 0, 0, 0},
                      Case{"Title", "Orv Tiles", 112, 0, 10, -6},
                      Case{"Outlined", "Daily Bonus", 48, 0, 3, -3},
                      Case{"Wrapped", "Tap a free tile and it flies into the tray. Three alike vanish!", 28, 300, 0, 0,
                           TextAlign::MiddleCenter, 12},
                      Case{"WrappedLeft", "Sign in every day for bigger rewards!", 32, 260, 0, 0, TextAlign::UpperLeft},
                      Case{"Chinese", "点击没有被压住的方块，把它放进下方的槽里。三个相同的就会消除。清空棋盘就赢啦！", 30, 320, 0, 0},
                      Case{"Japanese", "日本語 レベル 12", 36, 0, 2, -2}, Case{"Korean", "한국어 설정", 36, 0, 0, -3},
                      Case{"Lines", "Music\nSound", 30, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Small text is drawn from glyphs baked at its own size, hinted as the
// desktop draws them: the very same pixels, in the alphabets of every
// language (a text with an ideograph keeps to the large glyphs).
TEST_F(BakedGlyphs, SmallTextIsTheDesktopsPixelForPixel) {
  for (const char* text : {"Daily Wheel Market", "Täglich Glücksrad", "Ежедневно Колесо", "Level 12 +100 ×2"})
    for (const int size : {10, 13, 16, 21, 27, 33, 40}) {
      TextStyle style;
      style.pixelSize = size;
      Bitmap desktop, composed;
      ASSERT_TRUE(codec_->RasterizeText(kFont, style, text, desktop));
      ASSERT_TRUE(engine::ComposeText(*atlas_, style, text, composed));
      EXPECT_EQ(composed.width, desktop.width) << text << " at " << size << " px";
      EXPECT_EQ(composed.height, desktop.height) << text << " at " << size << " px";
      // A shrunk large glyph came to 2 to 15 here.
      EXPECT_LT(CompareText(composed, desktop, 0).mean, 0.5) << text << " at " << size << " px";
    }
}

// The home screen's small outlined captions ("Daily", 26 units with a 2-unit
// outline) as a phone's page draws them at one, two and three device pixels
// a CSS pixel, pixel for pixel against the desktop's: the letters are the
// desktop's, their outline is grown from their coverage.
TEST_F(BakedGlyphs, SmallOutlinedCaptionsAreAsCrispAsTheDesktops) {
  struct Small {
    int size, outline;
    // Shrunk from the large glyphs, with an outline grown from their solid
    // pixels, they came to 7.9, 4.0 and 3.2; the desktop's letters with that
    // outline to 4.7, 2.3 and 3.2.
    double limit;
  };
  for (const Small& c : {Small{16, 1, 2.5}, Small{33, 2, 1}, Small{49, 4, 3}}) {
    TextStyle style;
    style.pixelSize = c.size;
    style.outline = c.outline;
    style.outlineColor = {0.3f, 0.1f, 0, 1};
    Bitmap desktop, composed;
    ASSERT_TRUE(codec_->RasterizeText(kFont, style, "Daily", desktop));
    ASSERT_TRUE(engine::ComposeText(*atlas_, style, "Daily", composed));
    const TextDifference d = CompareText(composed, desktop, 0);
    EXPECT_LT(d.mean, c.limit) << c.size << " px: mean difference, unsoftened";
  }
}

// A character the build did not bake is left out, and the rest drawn as it would be.
TEST_F(BakedGlyphs, ACharacterWithoutAGlyphIsLeftOut) {
  TextStyle style;
  Bitmap with, without, none;
  ASSERT_TRUE(engine::ComposeText(*atlas_, style, "Level \xEF\xA3\xA0 12", with));
  ASSERT_TRUE(engine::ComposeText(*atlas_, style, "Level  12", without));
  EXPECT_EQ(with.width, without.width);
  EXPECT_EQ(with.pixels, without.pixels);
  EXPECT_FALSE(engine::ComposeText(*atlas_, style, "\xEF\xA3\xA0", none));
}

// A broken metrics file loads as nothing (the page then draws no text), never
// as glyphs that read outside their page.
TEST(GlyphAtlas, ABrokenFileLoadsAsNothing) {
  const auto root = ScratchPath("orv-glyph-atlas");
  std::filesystem::create_directories(root);
  // One 4 x 4 page; "page.png" is the only image there is.
  auto load = [](const std::string& path, Bitmap& out) {
    if (std::filesystem::path(path).filename() != "page.png") return false;
    out = Bitmap(4, 4);
    return true;
  };
  const std::string good = R"("size": 8, "pages": ["page.png"], "lines": [[10, 8, 10]])";
  const struct {
    const char* name;
    std::string text;
    bool loads;
  } cases[] = {
      {"whole", "{" + good + R"(, "glyphs": [[65, 0, 0, 0, 4, 4, 0, 4, 0.5]]})", true},
      {"not JSON", "{", false},
      {"no size", R"({"pages": ["page.png"], "lines": [[10, 8, 10]]})", false},
      {"a size that is no number", R"({"size": "8", "pages": ["page.png"], "lines": [[10, 8, 10]]})", false},
      {"a page that is not there", R"({"size": 8, "pages": ["gone.png"], "lines": [[10, 8, 10]]})", false},
      {"no line metrics", R"({"size": 8, "pages": ["page.png"]})", false},
      {"a glyph outside its page", "{" + good + R"(, "glyphs": [[65, 0, 2, 2, 4, 4, 0, 4, 0.5]]})", false},
      {"a glyph on no page", "{" + good + R"(, "glyphs": [[65, 1, 0, 0, 4, 4, 0, 4, 0.5]]})", false},
      {"a short glyph row", "{" + good + R"(, "glyphs": [[65, 0, 0, 0]]})", false},
  };
  for (const auto& c : cases) {
    std::ofstream(root / "ui.glyphs.json", std::ios::trunc) << c.text;
    EXPECT_EQ(engine::GlyphAtlas::Load((root / "ui.glyphs.json").string(), load).has_value(), c.loads) << c.name;
  }
  EXPECT_FALSE(engine::GlyphAtlas::Load((root / "none.json").string(), load));
  std::filesystem::remove_all(root);
}

TEST(GlyphAtlas, PagesStillOnTheirWayDrawNothingOrLeaveTheirSizeToTheLargeGlyphs) {
  const auto root = ScratchPath("orv-glyph-late");
  std::filesystem::create_directories(root);
  std::ofstream(root / "ui.glyphs.json")
      << R"({"size": 8, "pages": ["page.png", "late-big.png"], "lines": [[10, 8, 10]],)"
      << R"( "glyphs": [[65, 0, 0, 0, 4, 4, 0, 4, 0.5], [66, 1, 0, 0, 4, 4, 0, 4, 0.5]],)"
      << R"( "smallPages": ["small.png", "late.png"], "small": [{"size": 6, "glyphs": [[65, 0, 0, 0, 2, 2, 0, 2, 32]]},)"
      << R"( {"size": 5, "glyphs": [[65, 1, 0, 0, 2, 2, 0, 2, 32]]}]})";
  bool here = false;
  auto late = [](const std::string& file) { return file.ends_with("late.png") || file.ends_with("late-big.png"); };
  engine::LateFiles::SetHost([&](const std::string& file) { return !here && late(file); }, {});
  struct Unset {
    ~Unset() { engine::LateFiles::SetHost({}, {}); }
  } unset;
  auto load = [&](const std::string& path, Bitmap& out) {
    if (late(path) && !here) return false;
    out = Bitmap(4, 4);
    return true;
  };
  auto atlas = engine::GlyphAtlas::Load((root / "ui.glyphs.json").string(), load);
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->LatePages(), (std::vector<std::string>{(root / "late-big.png").string(), (root / "late.png").string()}));
  ASSERT_TRUE(atlas->Find(U'B'));  // keeps its place in the text
  EXPECT_EQ(atlas->LatePageOf(U'B'), (root / "late-big.png").string());
  EXPECT_EQ(atlas->LatePageOf(U'A'), "");
  TextStyle style;
  style.pixelSize = 8;
  Bitmap text;
  ASSERT_TRUE(engine::ComposeText(*atlas, style, "B", text));
  EXPECT_TRUE(std::all_of(text.pixels.begin(), text.pixels.end(), [](std::uint8_t v) { return v == 0; }));  // nothing drawn yet
  EXPECT_TRUE(atlas->FaceFor(6, U"A").exact);
  EXPECT_FALSE(atlas->FaceFor(5, U"A").exact);  // its page has not come: the large glyphs meanwhile
  here = true;
  atlas = engine::GlyphAtlas::Load((root / "ui.glyphs.json").string(), load);
  ASSERT_TRUE(atlas);
  EXPECT_TRUE(atlas->LatePages().empty());
  EXPECT_EQ(atlas->LatePageOf(U'B'), "");
  EXPECT_TRUE(atlas->FaceFor(5, U"A").exact);
  std::filesystem::remove_all(root);
}

}  // namespace
