// Bakes the tile atlas: the tile face and the icons, taken from the colour
// emoji font, and the small atlas of the home screen's logo (hometiles). The
// first 24 icons must be told apart at the smallest tile size in greyscale and
// under simulated red-green and blue-yellow colour blindness; a pair that is
// too close fails the build.
// Usage: orv_iconbake OUT_DIR EMOJI_FONT [APP_ICON.png [PAGE_ICON_DIR]]
//   APP_ICON.png: the desktop icon, the first tile; PAGE_ICON_DIR: the same
//   icon drawn afresh at each size the browser page asks for.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlPlatform.h"
#include "tools/common/Paint.h"
#include "tools/iconbake/Distinct.h"

namespace {
using engine::Bitmap;

// A tile is 128 px at 100 px a world unit: at the board's 0.566 scale it is
// 0.72 units wide, just under the 0.74 between neighbours.
constexpr int kFace = 128;  // tile face, and each finished tile
constexpr int kIcon = 92;   // the icon on it
constexpr int kCell = kFace + 4;  // atlas cell, with air against bleeding

// Fruit, animals, sweets and objects, in the order the board takes them.
const std::vector<std::pair<const char*, const char*>> kIcons = {
    {"apple", "\xF0\x9F\x8D\x8E"},      {"grapes", "\xF0\x9F\x8D\x87"},    {"banana", "\xF0\x9F\x8D\x8C"},
    {"watermelon", "\xF0\x9F\x8D\x89"}, {"cherries", "\xF0\x9F\x8D\x92"},  {"frog", "\xF0\x9F\x90\xB8"},
    {"carrot", "\xF0\x9F\xA5\x95"},     {"octopus", "\xF0\x9F\x90\x99"},   {"pineapple", "\xF0\x9F\x8D\x8D"},
    {"snowflake", "\xE2\x9D\x84"},      {"mushroom", "\xF0\x9F\x8D\x84"},  {"lollipop", "\xF0\x9F\x8D\xAD"},
    {"duck", "\xF0\x9F\xA6\x86"},       {"cake", "\xF0\x9F\x8E\x82"},      {"rocket", "\xF0\x9F\x9A\x80"},
    {"panda", "\xF0\x9F\x90\xBC"},      {"doughnut", "\xF0\x9F\x8D\xA9"},  {"four-leaf clover", "\xF0\x9F\x8D\x80"},
    {"bell", "\xF0\x9F\x94\x94"},       {"fish", "\xF0\x9F\x90\x9F"},      {"balloon", "\xF0\x9F\x8E\x88"},
    {"sunflower", "\xF0\x9F\x8C\xBB"},  {"crab", "\xF0\x9F\xA6\x80"},      {"gift", "\xF0\x9F\x8E\x81"},
    // Beyond the first 24: extra variety for themes and later levels.
    {"strawberry", "\xF0\x9F\x8D\x93"}, {"peach", "\xF0\x9F\x8D\x91"},     {"penguin", "\xF0\x9F\x90\xA7"},
    {"ice cream", "\xF0\x9F\x8D\xA6"},  {"cookie", "\xF0\x9F\x8D\xAA"},    {"key", "\xF0\x9F\x94\x91"},
    {"butterfly", "\xF0\x9F\xA6\x8B"},  {"guitar", "\xF0\x9F\x8E\xB8"},
};

// The tile face: a cream rounded square with a light bevel and a firm shadow,
// drawn at `size` pixels from the shape of the 128 px face.
Bitmap Face(int size = kFace) {
  Bitmap b(size, size);
  const float s = float(size) / kFace;
  const auto box = orv::tools::RoundBox;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float px = (x + 0.5f) / s - kFace / 2.f, py = (y + 0.5f) / s - kFace / 2.f;
      // The shadow falls down and a little right, dark enough to tell each layer
      // from the one beneath it on a deep stack.
      const float d = box(px, py + 3, 58, 56, 20), shadow = box(px - 2, py - 6, 58, 56, 20);
      const float inside = std::clamp(0.5f - d * s, 0.f, 1.f);
      const float t = std::clamp((py + 56) / 112.f, 0.f, 1.f);  // 0 at the top
      const float rim = std::clamp(1 + d / 7, 0.f, 1.f);
      float r = 0.99f - 0.07f * t, g = 0.96f - 0.08f * t, bl = 0.88f - 0.09f * t;
      // Light on the upper edge, shade on the lower one, blended between.
      const float lift = rim * (0.05f - 0.19f * orv::tools::SmoothStep(0.3f, 0.7f, t));
      r += lift, g += lift, bl += lift;
      std::uint8_t* p = b.At(x, y);
      const float sa = 0.6f * std::clamp(0.5f - shadow / 4, 0.f, 1.f) * (1 - inside);
      const float a = inside + sa;
      if (a <= 0) continue;
      p[0] = std::uint8_t(std::clamp(r * inside / a, 0.f, 1.f) * 255);
      p[1] = std::uint8_t(std::clamp(g * inside / a, 0.f, 1.f) * 255);
      p[2] = std::uint8_t(std::clamp(bl * inside / a, 0.f, 1.f) * 255);
      p[3] = std::uint8_t(std::clamp(a, 0.f, 1.f) * 255);
    }
  return b;
}

// `src` scaled smoothly (bilinear, on premultiplied colour) to size x size.
Bitmap Scaled(const Bitmap& src, int size) {
  Bitmap out(size, size);
  const float k = float(src.width) / size;
  auto at = [&](int x, int y, int c) -> float {
    x = std::clamp(x, 0, src.width - 1), y = std::clamp(y, 0, src.height - 1);
    const std::uint8_t* p = src.At(x, y);
    return c == 3 ? p[3] : p[c] * (p[3] / 255.f);
  };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float sx = (x + 0.5f) * k - 0.5f, sy = (y + 0.5f) * k - 0.5f;
      const int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
      const float fx = sx - x0, fy = sy - y0;
      float v[4];
      for (int c = 0; c < 4; ++c)
        v[c] = (at(x0, y0, c) * (1 - fx) + at(x0 + 1, y0, c) * fx) * (1 - fy) +
               (at(x0, y0 + 1, c) * (1 - fx) + at(x0 + 1, y0 + 1, c) * fx) * fy;
      std::uint8_t* d = out.At(x, y);
      d[3] = std::uint8_t(std::lround(std::clamp(v[3], 0.f, 255.f)));
      for (int c = 0; c < 3 && v[3] > 0; ++c) d[c] = std::uint8_t(std::lround(std::clamp(v[c] * 255 / v[3], 0.f, 255.f)));
    }
  return out;
}

void Blit(Bitmap& dst, const Bitmap& src, int ox, int oy) {
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) std::copy_n(src.At(x, y), 4, dst.At(ox + x, oy + y));
}

// Source-over of `src` onto `dst` at (ox, oy).
void Over(Bitmap& dst, const Bitmap& src, int ox, int oy) {
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) {
      const std::uint8_t* s = src.At(x, y);
      std::uint8_t* d = dst.At(ox + x, oy + y);
      const float sa = s[3] / 255.f, da = d[3] / 255.f, a = sa + da * (1 - sa);
      if (a <= 0) continue;
      for (int c = 0; c < 3; ++c) d[c] = std::uint8_t(std::lround((s[c] * sa + d[c] * da * (1 - sa)) / a));
      d[3] = std::uint8_t(std::lround(a * 255));
    }
}
}  // namespace

// The page's icons: the desktop's icon at the sizes browsers ask for. Home
// screens that crop to a shape (maskable) or draw no transparency (the
// touch icon) get the tile on the home screen's green, inside their safe zone.
bool PageIcons(engine::MediaCodec& codec, const Bitmap& icon, const std::string& dir) {
  struct Size {
    const char* file;
    int size;
    float tile;  // the tile's share of the picture
    bool opaque;
  };
  const Size sizes[] = {{"favicon.png", 32, 1, false},       {"icon-192.png", 192, 1, false},
                        {"icon-512.png", 512, 1, false},     {"icon-maskable-512.png", 512, 0.68f, true},
                        {"apple-touch-icon.png", 180, 0.84f, true}};
  for (const Size& s : sizes) {
    Bitmap out(s.size, s.size);
    if (s.opaque)
      for (int y = 0; y < s.size; ++y)
        for (int x = 0; x < s.size; ++x) std::copy_n(std::array<std::uint8_t, 4>{0x5a, 0x9e, 0x6a, 0xff}.data(), 4, out.At(x, y));
    const int tile = int(std::lround(s.size * s.tile)), at = (s.size - tile) / 2;
    const int glyph = int(std::lround(tile * float(kIcon) / kFace));
    Over(out, Face(tile), at, at);
    Over(out, Scaled(icon, glyph), at + (tile - glyph) / 2, at + (tile - glyph) / 2 - int(std::lround(3.f * tile / kFace)));
    if (!codec.SavePng(out, dir + "/" + s.file)) return false;
  }
  return true;
}

// An atlas of the face and the tiles of `only` (every icon when empty), eight
// cells a row, each tile named by its icon's number.
bool WriteSheet(engine::MediaCodec& codec, const std::string& dir, const std::string& name, const Bitmap& face,
                const std::vector<Bitmap>& icons, std::vector<std::size_t> only) {
  if (only.empty())
    for (std::size_t i = 0; i < icons.size(); ++i) only.push_back(i);
  const int perRow = 8, cells = int(only.size()) + 1;
  Bitmap atlas(std::min(cells, perRow) * kCell, (cells + perRow - 1) / perRow * kCell);
  nlohmann::json sprites = nlohmann::json::object();
  Blit(atlas, face, 2, 2);
  sprites["face"] = {{"rect", {2, 2, kFace, kFace}}};
  // Each tile sprite is the face with its icon on it, as the board draws one sprite a tile.
  for (std::size_t k = 0; k < only.size(); ++k) {
    const std::size_t i = only[k];
    const int cell = int(k) + 1, cx = (cell % perRow) * kCell + 2, cy = (cell / perRow) * kCell + 2;
    Blit(atlas, face, cx, cy);
    Over(atlas, icons[i], cx + (kFace - kIcon) / 2, cy + (kFace - kIcon) / 2 - 3);
    char key[32];
    std::snprintf(key, sizeof key, "icon%02zu", i);
    sprites[key] = {{"rect", {cx, cy, kFace, kFace}}, {"name", kIcons[i].first}};
  }
  if (!codec.SavePng(atlas, dir + "/" + name + ".png")) return false;
  std::ofstream(dir + "/" + name + ".json") << nlohmann::json{{"image", name + ".png"}, {"sprites", sprites}}.dump(1) << "\n";
  return true;
}

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) {
    std::fprintf(stderr, "usage: orv_iconbake OUT_DIR EMOJI_FONT [APP_ICON.png [PAGE_ICON_DIR]]\n");
    return 2;
  }
  const std::string out = argv[1], font = argv[2];
  auto codec = engine::MakeMediaCodec();
  std::vector<Bitmap> icons;
  for (const auto& [name, glyph] : kIcons) {
    auto icon = orv::tools::Emoji(*codec, font, glyph, kIcon, 0, name);
    if (!icon) return 1;
    icons.push_back(std::move(*icon));
  }
  // Told apart where it matters: the first 24, at the smallest tile size.
  const auto problems = orv::tools::TooClose(icons, 24);
  for (const auto& p : problems)
    std::fprintf(stderr, "iconbake: '%s' and '%s' are too close %s (distance %.3f)\n", kIcons[p.a].first,
                 kIcons[p.b].first, p.view.c_str(), p.distance);
  if (!problems.empty()) return 1;

  const Bitmap face = Face();
  // The board's sheet: the face and every tile; and the home screen's logo's,
  // the face and its three tiles alone, so the home screen holds no more.
  if (!WriteSheet(*codec, out, "tiles", face, icons, {}) || !WriteSheet(*codec, out, "hometiles", face, icons, {3, 7, 0}))
    return 1;
  if (argc >= 4) {
    Bitmap icon = face;
    Over(icon, icons[0], (kFace - kIcon) / 2, (kFace - kIcon) / 2 - 3);
    if (!codec->SavePng(icon, argv[3])) return 1;
  }
  if (argc == 5) {
    // The first icon at the emoji font's own size, enlarged smoothly from there.
    auto large = orv::tools::Emoji(*codec, font, kIcons[0].second, kFace, 0, kIcons[0].first);
    if (!large || !PageIcons(*codec, *large, argv[4])) return 1;
  }
  std::printf("iconbake: %zu icons, the first 24 told apart\n", icons.size());
  return 0;
}
