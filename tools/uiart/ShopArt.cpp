#include "tools/uiart/ShopArt.h"

#include <algorithm>
#include <cmath>

namespace orv::uiart {

namespace {
constexpr unsigned kOutline = 0x4a2a12, kGold = 0xf6c445, kGoldDark = 0xb07d22, kGoldLight = 0xffe9a0;

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// A gold band: a darker rim around a bright face with a highlight along its top.
Rgba Gold(Rgba px, float d, float y, float top) {
  px = Over(px, Col(kGoldDark, Fill(d)));
  px = Over(px, Col(kGold, Fill(d + 2)));
  return Over(px, Col(kGoldLight, 0.7f * Fill(d + 2) * (1 - SmoothStep(top, top + 6, y))));
}

// Wood that darkens downwards, with plank seams every `seam` pixels.
Rgba Wood(Rgba px, float d, float x, float y, unsigned light, unsigned dark, float top, float bottom, float seam) {
  const float t = std::clamp((y - top) / (bottom - top), 0.f, 1.f);
  const Rgba a = Col(light, 1), b = Col(dark, 1);
  Rgba face{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, Fill(d + 3)};
  px = Over(px, Col(kOutline, Fill(d)));
  px = Over(px, face);
  const float line = std::abs(std::fmod(y - top + seam * 0.5f, seam) - seam * 0.5f);
  px = Over(px, Col(kOutline, 0.35f * Fill(d + 3) * (1 - SmoothStep(0.6f, 1.8f, line))));
  // a little grain so the wood is not flat
  const float grain = 0.5f + 0.5f * std::sin(x * 0.21f + std::sin(y * 0.09f) * 3.f);
  return Over(px, Col(0x000000, 0.06f * grain * Fill(d + 3)));
}

// The front of both chests: body, rim, corner bands and the lock.
Rgba ChestFront(Rgba px, float x, float y, bool open) {
  px = Over(px, Col(0x000000, 0.22f * (1 - SmoothStep(-6, 6, std::hypot((x - 100) / 86, (y - 168) / 11) * 86 - 86))));
  const float body = RoundBox(x - 100, y - 122, 86, 44, 12);
  px = Wood(px, body, x, y, 0xb26a30, 0x7c431c, 80, 166, 24);
  for (float bx : {30.f, 170.f}) px = Gold(px, RoundBox(x - bx, y - 122, 9, 44, 3), y, 80);
  px = Gold(px, RoundBox(x - 100, y - 82, 90, 7, 4), y, 76);  // the rim
  if (!open || y > 70) {
    const float plate = RoundBox(x - 100, y - 98, 17, 21, 6);
    px = Gold(px, plate, y, 78);
    const float hole = std::min(Circle(x, y, 100, 93, 4.5f), RoundBox(x - 100, y - 102, 2, 7, 1));
    px = Over(px, Col(kOutline, Fill(hole)));
  }
  return px;
}
}  // namespace

void AddShopArt(std::vector<Piece>& p) {
  p.push_back(Shape("gift_chest_closed", 200, 180, [](float x, float y) {
    Rgba px = ChestFront({}, x, y, false);
    // The lid: a dome over the body, its bands running over it.
    const float lid = std::max(RoundBox(x - 100, y - 58, 88, 28, 26), y - 82);
    px = Wood(px, lid, x, y, 0xc97b3a, 0x93511f, 30, 82, 100);
    px = Over(px, Col(0xffffff, 0.18f * Fill(lid + 3) * (1 - SmoothStep(36, 52, y))));
    for (float bx : {30.f, 170.f}) px = Gold(px, std::max(RoundBox(x - bx, y - 58, 9, 28, 6), y - 80), y, 30);
    px = ChestFront(px, x, y, false);
    return px;
  }));
  p.push_back(Shape("gift_chest_open", 200, 180, [](float x, float y) {
    Rgba px{};
    // Light pours out of the open chest.
    const float glow = std::hypot((x - 100) / 1.3f, y - 70);
    px = Over(px, Col(0xfff1a8, 0.55f * (1 - SmoothStep(10, 70, glow))));
    // The lid, thrown back: its dark inside faces us.
    const float lid = RoundBox(x - 100, y - 34, 84, 20, 14);
    px = Wood(px, lid, x, y, 0x8a4b20, 0x5e3214, 14, 56, 100);
    for (float bx : {32.f, 168.f}) px = Gold(px, RoundBox(x - bx, y - 34, 8, 20, 4), y, 14);
    // Inside: glowing gold and a heap of coins.
    px = Over(px, Col(0x6b3a18, Fill(RoundBox(x - 100, y - 74, 82, 10, 6))));
    px = Over(px, Col(0xffd75e, 0.9f * Fill(RoundBox(x - 100, y - 72, 78, 7, 5))));
    static const float kCoins[][3] = {{52, 70, 13}, {78, 64, 14}, {104, 60, 15}, {130, 65, 14}, {152, 71, 12},
                                      {66, 76, 12}, {92, 73, 13}, {118, 74, 13}, {140, 78, 11}};
    for (const auto& c : kCoins) {
      const float d = Circle(x, y, c[0], c[1], c[2]);
      px = Over(px, Col(kGoldDark, Fill(d)));
      px = Over(px, Col(kGold, Fill(d + 2)));
      px = Over(px, Col(kGoldLight, 0.8f * Fill(Circle(x, y, c[0] - c[2] * 0.3f, c[1] - c[2] * 0.35f, c[2] * 0.35f))));
    }
    px = ChestFront(px, x, y, true);
    // Sparkles.
    static const float kSparks[][3] = {{40, 40, 7}, {164, 30, 8}, {100, 20, 6}};
    for (const auto& s : kSparks) {
      const float dx = std::abs(x - s[0]), dy = std::abs(y - s[1]);
      const float star = std::min(RoundBox(dx, dy, s[2], 1.2f, 1), RoundBox(dx, dy, 1.2f, s[2], 1));
      px = Over(px, Col(0xffffff, Fill(star)));
    }
    return px;
  }));
  // A soft round glow behind what the player picked or wins.
  p.push_back(Shape("glow", 128, 128, [](float x, float y) {
    const float d = std::hypot(x - 64, y - 64);
    const float a = 1 - SmoothStep(8, 63, d);
    return Rgba{1, 1, 1, a * a};
  }));
  p.push_back(Emoji("coin_bag", 128, "\xF0\x9F\x92\xB0"));
  p.push_back(Emoji("market", 96, "\xF0\x9F\x9B\x8D"));
}

}  // namespace orv::uiart
