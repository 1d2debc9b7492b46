#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/MainScene.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "tests/TestWorld.h"

namespace {
struct Difference {
  double meanAbs = 0;        // per channel, 0..255
  double farFraction = 0;    // pixels off by more than a glance would forgive
};

Difference Compare(const engine::Bitmap& a, const engine::Bitmap& b) {
  Difference d;
  if (a.width != b.width || a.height != b.height) return {255, 1};
  double sum = 0;
  std::size_t far = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      int worst = 0;
      for (int c = 0; c < 3; ++c) {
        const int delta = std::abs(int(a.At(x, y)[c]) - int(b.At(x, y)[c]));
        sum += delta;
        worst = std::max(worst, delta);
      }
      far += worst > 48;
    }
  const double pixels = double(a.width) * a.height;
  d.meanAbs = sum / (pixels * 3);
  d.farFraction = double(far) / pixels;
  return d;
}
}  // namespace

// The sample layout (Latin and CJK text, 9-slice panels, tinted buttons, a
// radial fill) drawn headless matches the reviewed picture, within a
// tolerance that survives rasterizer rounding but not a broken widget.
TEST(Golden, SampleLayoutLooksAsReviewed) {
  TestWorld w;
  w.engine.Screen().size = {720, 1280};
  w.engine.SetRenderSystem(engine::MakeSoftwareRenderSystem({720, 1280}, {ORV_BUILD_ASSETS, ORV_SOURCE_ASSETS}));
  ASSERT_NE(w.engine.Render(), nullptr);
  w.engine.Render()->GetAssets().LoadAllAtlases();
  ASSERT_TRUE(orv::BuildPreviewScene(w.engine, "Sample"));
  w.Frames(2);
  w.engine.DrawFrame();
  const std::string actualPath = std::string(ORV_BUILD_ASSETS) + "/../Sample.actual.png";
  ASSERT_TRUE(w.engine.Render()->SaveScreenshot(actualPath));
  engine::Bitmap actual, golden;
  ASSERT_TRUE(w.engine.Render()->Codec().LoadImage(actualPath, actual));
  ASSERT_TRUE(w.engine.Render()->Codec().LoadImage(ORV_SOURCE_DIR "/tests/golden/Sample.png", golden));
  const Difference d = Compare(actual, golden);
  EXPECT_LT(d.meanAbs, 1.5) << "see " << actualPath;
  EXPECT_LT(d.farFraction, 0.005) << "see " << actualPath;
}
