// Paints the theme backgrounds (720 x 1280) and their thumbnails: soft
// gradients with a light pattern each, calm enough to sit behind the board.
// Usage: orv_bgpaint OUT_DIR   (writes OUT_DIR/bgNN.png|json and bgthumbs.png|json)
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/sdl/SdlPlatform.h"

namespace {
using engine::Bitmap;
// A thumbnail is exactly a fifth of the picture each way (720 / 144 and 1280 / 256), and Shrink
// depends on such whole factors.
constexpr int kW = 720, kH = 1280, kThumbW = 144, kThumbH = 256;
constexpr float kPi = std::numbers::pi_v<float>;

// Channels run from 0 to 1 here and become bytes only at the end of Paint.
struct Rgb {
  float r, g, b;
};
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
// Takes 0xRRGGBB: 0x9ad6a0 has a red of 0x9a = 154, which becomes 154 / 255, about 0.6.
Rgb Hex(unsigned v) { return {float((v >> 16) & 255) / 255, float((v >> 8) & 255) / 255, float(v & 255) / 255}; }
// 0 up to e0, 1 from e1 on and an S-shaped rise between them, 0.5 at the midpoint. The two edges
// must differ, since their distance is the divisor.
float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

// A pattern gives how much lighter (or darker, if negative) a pixel is.
using Pattern = std::function<float(float x, float y)>;

struct Theme {
  const char* name;
  Rgb top, bottom;
  Pattern pattern;
};

// Measures from the centre of a square cell, with every other row shifted by half a cell. With
// spacing 48, the second row is shifted by 24, so x = 0, y = 72 gives dx = dy = 0, the middle of a
// dot. The rim fades over two pixels.
Pattern Dots(float spacing, float radius) {
  return [=](float x, float y) {
    const float row = std::floor(y / spacing);
    const float ox = std::fmod(row, 2.f) * spacing / 2;
    const float dx = std::fmod(x + ox, spacing) - spacing / 2, dy = std::fmod(y, spacing) - spacing / 2;
    return 0.06f * (1 - Smooth(radius - 1, radius + 1, std::hypot(dx, dy)));
  };
}
// u is the distance across the stripes, and the sine changes sign every `width` pixels, so light
// and plain bands are equally wide: for 26, light up to u = 26 and plain up to 52.
Pattern Stripes(float width, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return [=](float x, float y) {
    const float u = x * c + y * s;
    return 0.035f * (std::sin(u / width * kPi) > 0 ? 1.f : 0.f);
  };
}
// The bands repeat every 120 pixels downwards and swing by up to `amplitude` pixels along each
// `length`. Only the crest of the sine is lit, from 0.6 upwards and fully from 0.9.
Pattern Waves(float length, float amplitude) {
  return [=](float x, float y) {
    const float v = std::sin((y + amplitude * std::sin(x / length * 2 * kPi)) / 60 * kPi);
    return 0.04f * Smooth(0.6f, 0.9f, v);
  };
}
// Circles are stamped once into a map of the picture (only the pixels they
// cover), so a pattern of a hundred circles costs one pass, not a hundred.
using Map = std::shared_ptr<std::vector<float>>;
// `stamp` gets the value so far, the distance from the centre and the radius, and returns the new
// value, so each pattern decides what happens where circles overlap.
template <class Stamp>
Map Stamped(const std::vector<std::array<float, 3>>& circles, Stamp stamp) {
  auto map = std::make_shared<std::vector<float>>(std::size_t(kW) * kH, 0.f);
  for (const auto& c : circles) {
    // Two pixels more than the radius, so the rim is not cut off. The loop bounds clip circles
    // that reach over the picture's edge.
    const int r = int(std::ceil(c[2])) + 2;
    for (int y = std::max(0, int(c[1]) - r); y < std::min(kH, int(c[1]) + r); ++y)
      for (int x = std::max(0, int(c[0]) - r); x < std::min(kW, int(c[0]) + r); ++x) {
        float& v = (*map)[std::size_t(y) * kW + std::size_t(x)];
        v = stamp(v, std::hypot(float(x) - c[0], float(y) - c[1]), c[2]);
      }
  }
  return map;
}
// The pattern shares ownership of the map, which therefore lives as long as any copy of the
// function. Coordinates are clamped, so the index stays inside the map.
Pattern FromMap(Map map) {
  return [map](float x, float y) {
    const int ix = std::clamp(int(x), 0, kW - 1), iy = std::clamp(int(y), 0, kH - 1);
    return (*map)[std::size_t(iy) * kW + std::size_t(ix)];
  };
}

// A fixed seed gives the same circles on each run. Overlaps add up, but only to 0.12: two full
// discs give 0.10, and a third adds just 0.02.
Pattern Bokeh(unsigned seed, int count) {
  std::vector<std::array<float, 3>> circles;
  engine::Random rng(seed);
  for (int i = 0; i < count; ++i) circles.push_back({rng.Range(0.f, float(kW)), rng.Range(0.f, float(kH)), rng.Range(30.f, 140.f)});
  return FromMap(Stamped(circles, [](float v, float d, float r) {
    return std::min(v + 0.05f * (1 - Smooth(r * 0.7f, r, d)), 0.12f);
  }));
}
// d is a distance with hexagonal outlines, so a narrow band of it draws a six-sided ring. For size
// 34 the ring begins at about 24.5, is brightest at 27.2 and ends at about 29.9. Cells are three
// sizes wide, and every other row is shifted by half of that.
Pattern Hexes(float size) {
  return [=](float x, float y) {
    const float h = size * std::sqrt(3.f);
    const float row = std::floor(y / h), ox = std::fmod(row, 2.f) * size * 1.5f;
    const float dx = std::fmod(x + ox, size * 3) - size * 1.5f, dy = std::fmod(y, h) - h / 2;
    const float d = std::max(std::abs(dx) * 0.866f + std::abs(dy) * 0.5f, std::abs(dy));
    return 0.05f * Smooth(size * 0.72f, size * 0.8f, d) * (1 - Smooth(size * 0.8f, size * 0.88f, d));
  };
}
// y grows downwards, so each hill lightens everything below its crest. The crests lie around 62,
// 74 and 86 percent of the height, and the steps add up to 0.15 at the bottom.
Pattern Hills() {
  return [](float x, float y) {
    float v = 0;
    for (int i = 0; i < 3; ++i) {
      const float crest = kH * (0.62f + 0.12f * float(i)) + 40 * std::sin(x / (180 + 60 * i) + float(i) * 1.7f);
      v += 0.05f * Smooth(crest - 2, crest + 2, y);
    }
    return v;
  };
}
// Stars keep to the upper 80 percent. The cap equals the brightness of a single star, so
// overlapping ones do not shine brighter.
Pattern Stars(unsigned seed) {
  std::vector<std::array<float, 3>> stars;
  engine::Random rng(seed);
  for (int i = 0; i < 120; ++i) stars.push_back({rng.Range(0.f, float(kW)), rng.Range(0.f, float(kH) * 0.8f), rng.Range(1.f, 3.f)});
  return FromMap(Stamped(stars, [](float v, float d, float r) {
    return std::min(v + 0.35f * (1 - Smooth(r * 0.5f, r, d)), 0.35f);
  }));
}
Pattern Checks(float size) {
  return [=](float x, float y) { return (int(std::floor(x / size) + std::floor(y / size)) % 2 == 0) ? 0.03f : 0.f; };
}
// The factor 12 makes twelve rays and, being whole, leaves no seam where atan2 jumps from pi to
// -pi. The threshold of 0.3 makes the lit wedges narrower than the gaps.
Pattern Rays() {
  return [](float x, float y) {
    const float a = std::atan2(y - kH * 0.35f, x - kW * 0.5f);
    return 0.04f * (std::sin(a * 12) > 0.3f ? 1.f : 0.f) * (1 - Smooth(0, kH, std::hypot(x - kW * 0.5f, y - kH * 0.35f)));
  };
}
// Each cloud is a row of four puffs 45 pixels apart. Taking the maximum instead of the sum merges
// them into one even shape without brighter overlaps.
Pattern Clouds(unsigned seed) {
  std::vector<std::array<float, 3>> puffs;
  engine::Random rng(seed);
  for (int i = 0; i < 9; ++i) {
    const float cx = rng.Range(0.f, float(kW)), cy = rng.Range(80.f, float(kH) * 0.7f);
    for (int k = 0; k < 4; ++k) puffs.push_back({cx + float(k) * 45 - 70, cy + rng.Range(-15.f, 15.f), rng.Range(38.f, 62.f)});
  }
  return FromMap(Stamped(puffs, [](float v, float d, float r) {
    return std::max(v, 0.12f * (1 - Smooth(r - 3, r, d)));
  }));
}

// The position in this list becomes the file number, so "meadow" is bg00; a theme inserted in the
// middle renumbers all that follow it.
const std::vector<Theme>& Themes() {
  static const std::vector<Theme> t = {
      {"meadow", Hex(0x9ad6a0), Hex(0x3f8f62), Hills()},
      {"sky", Hex(0x9fd3f2), Hex(0x4a88c7), Clouds(7)},
      {"peach", Hex(0xffd1b0), Hex(0xe8806b), Dots(48, 7)},
      {"lavender", Hex(0xd7c6f2), Hex(0x7d63b8), Bokeh(11, 22)},
      {"mint", Hex(0xc9f2e4), Hex(0x4fae98), Hexes(34)},
      {"sunset", Hex(0xffcf7a), Hex(0xd9576b), Rays()},
      {"ocean", Hex(0x7fd6e0), Hex(0x1f5f8f), Waves(260, 28)},
      {"night", Hex(0x3a4a7a), Hex(0x141a33), Stars(5)},
      {"lemon", Hex(0xfff3a8), Hex(0xf0b848), Stripes(26, 0.7f)},
      {"rose", Hex(0xffc6d6), Hex(0xd5658a), Bokeh(23, 18)},
      {"sand", Hex(0xf3e2c0), Hex(0xc79c64), Checks(60)},
      {"forest", Hex(0x8fc79a), Hex(0x2d5a46), Stripes(40, -0.5f)},
  };
  return t;
}

Bitmap Paint(const Theme& t) {
  Bitmap b(kW, kH);
  for (int y = 0; y < kH; ++y) {
    // Smoothing the height keeps the colour nearly still at the top and bottom edges and puts the
    // change in the middle.
    const float gy = Smooth(0, 1, float(y) / kH);
    for (int x = 0; x < kW; ++x) {
      Rgb c = Mix(t.top, t.bottom, gy);
      // A soft light from the upper middle, and the pattern on top.
      const float glow = 0.08f * (1 - Smooth(0, kH * 0.9f, std::hypot(x - kW * 0.5f, y - kH * 0.25f)));
      const float lift = glow + t.pattern(float(x), float(y));
      // Lightening moves each channel towards white by the given share: with a lift of 0.1, a
      // channel of 0.5 becomes 0.55.
      c = Mix(c, {1, 1, 1}, std::clamp(lift, 0.f, 1.f));
      std::uint8_t* p = b.At(x, y);
      p[0] = std::uint8_t(std::lround(std::clamp(c.r, 0.f, 1.f) * 255));
      p[1] = std::uint8_t(std::lround(std::clamp(c.g, 0.f, 1.f) * 255));
      p[2] = std::uint8_t(std::lround(std::clamp(c.b, 0.f, 1.f) * 255));
      p[3] = 255;
    }
  }
  return b;
}

// Averages whole blocks, 5 x 5 pixels for the thumbnails. The target must not be larger than the
// source, or a block would have no pixels and the division no divisor; a remainder at the right or
// bottom edge would be left out.
Bitmap Shrink(const Bitmap& b, int w, int h) {
  Bitmap out(w, h);
  const int sx = b.width / w, sy = b.height / h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned acc[4] = {0, 0, 0, 0};
      for (int yy = 0; yy < sy; ++yy)
        for (int xx = 0; xx < sx; ++xx)
          for (int c = 0; c < 4; ++c) acc[c] += b.At(x * sx + xx, y * sy + yy)[c];
      for (int c = 0; c < 4; ++c) out.At(x, y)[c] = std::uint8_t(acc[c] / unsigned(sx * sy));
    }
  return out;
}
}  // namespace

int main(int argc, char** argv) {
  // Exit status 2 means wrong usage, while 1 means that a picture could not be saved.
  if (argc != 2) {
    std::fprintf(stderr, "usage: orv_bgpaint OUT_DIR\n");
    return 2;
  }
  const std::string out = argv[1];
  auto codec = engine::MakeMediaCodec();
  const auto& themes = Themes();
  // All thumbnails stand side by side in one strip: twelve themes make 1728 x 256 pixels.
  Bitmap thumbs(kThumbW * int(themes.size()), kThumbH);
  nlohmann::json thumbSprites = nlohmann::json::object();
  for (std::size_t i = 0; i < themes.size(); ++i) {
    const Bitmap bg = Paint(themes[i]);
    char name[16];
    // The remainder keeps the number to two digits, so names are unique for up to 100 themes.
    std::snprintf(name, sizeof name, "bg%02d", int(i) % 100);
    if (!codec->SavePng(bg, out + "/" + name + ".png")) return 1;
    std::ofstream(out + "/" + name + ".json")
        << nlohmann::json{{"image", std::string(name) + ".png"},
                          {"sprites", {{"full", {{"rect", {0, 0, kW, kH}}, {"name", themes[i].name}}}}}}
               .dump(1)
        << "\n";
    const Bitmap t = Shrink(bg, kThumbW, kThumbH);
    for (int y = 0; y < kThumbH; ++y)
      for (int x = 0; x < kThumbW; ++x) std::copy_n(t.At(x, y), 4, thumbs.At(int(i) * kThumbW + x, y));
    // Filed under the same key as the large picture, so bg03 finds its thumbnail at x = 3 * 144 =
    // 432.
    thumbSprites[name] = {{"rect", {int(i) * kThumbW, 0, kThumbW, kThumbH}}, {"name", themes[i].name}};
  }
  if (!codec->SavePng(thumbs, out + "/bgthumbs.png")) return 1;
  std::ofstream(out + "/bgthumbs.json") << nlohmann::json{{"image", "bgthumbs.png"}, {"sprites", thumbSprites}}.dump(1) << "\n";
  std::printf("bgpaint: %zu backgrounds and their thumbnails\n", themes.size());
  return 0;
}
