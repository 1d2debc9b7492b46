#include <gtest/gtest.h>

#include <cmath>

#include "tools/iconbake/Distinct.h"

namespace {
using engine::Bitmap;

// A filled shape on transparency: a disc or a square, in one colour.
Bitmap Shape(bool disc, std::uint8_t r, std::uint8_t g, std::uint8_t b, int shift = 0) {
  Bitmap out(80, 80);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x) {
      const bool in = disc ? std::hypot(x - 40 - shift, y - 40) < 30 : (std::abs(x - 40 - shift) < 22 && std::abs(y - 40) < 34 && y > 20);
      if (!in) continue;
      std::uint8_t* p = out.At(x, y);
      p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    }
  return out;
}
}  // namespace

TEST(IconBake, NearTwinsAreCaughtAndDifferentIconsPass) {
  const std::vector<Bitmap> twins = {Shape(true, 220, 40, 40), Shape(true, 215, 45, 40, 1)};
  const auto close = orv::tools::TooClose(twins, 2);
  ASSERT_EQ(close.size(), 1u);
  EXPECT_EQ(close[0].a, 0u);
  EXPECT_EQ(close[0].b, 1u);

  const std::vector<Bitmap> apart = {Shape(true, 220, 40, 40), Shape(false, 40, 60, 200)};
  EXPECT_TRUE(orv::tools::TooClose(apart, 2).empty());
}

TEST(IconBake, ColourAloneIsNotEnough) {
  // The same shape in red and in a green of the same lightness: clear in full
  // colour, one blur in greyscale and to red-green colour blindness.
  const Bitmap red = Shape(true, 200, 60, 60), green = Shape(true, 60, 120, 60);
  EXPECT_GT(orv::tools::Difference(red, green, 0), orv::tools::Difference(red, green, 2));
  EXPECT_FALSE(orv::tools::TooClose({red, green}, 2).empty());
  // Only the first `count` icons must be apart.
  EXPECT_TRUE(orv::tools::TooClose({red, Shape(false, 40, 60, 200), green}, 2).empty());
}
