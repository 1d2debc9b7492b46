// The reward screens: the calendar cells of the daily sign-in, the lucky
// wheel's face, hub and pointer, and the home screen's marker badge.
#include "tools/uiart/Art.h"

namespace orv::uiart {

namespace {

// A card for 9-slicing: drop shadow, a rim, a face shaded top to bottom.
Piece Card(const std::string& name, unsigned rim, unsigned top, unsigned bottom, unsigned shine) {
  constexpr int kSize = 128;
  constexpr float kRadius = 24;
  return Shape(name, kSize, kSize, [=](float x, float y) {
    const float c = kSize / 2.f, hw = c - 6, hh = c - 8;
    Rgba px = Col(0x000000, 0.25f * (1 - SmoothStep(-2, 6, RoundBox(x - c, y - c - 3, hw, hh, kRadius))));
    px = Over(px, Col(rim, Fill(RoundBox(x - c, y - c, hw, hh, kRadius))));
    const float t = std::clamp((y - 12) / (kSize - 28.f), 0.f, 1.f);
    const Rgba a = Col(top, 1), b = Col(bottom, 1);
    Rgba face{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, Fill(RoundBox(x - c, y - c, hw - 5, hh - 5, kRadius - 5))};
    px = Over(px, face);
    // A soft shine along the upper edge.
    const float shineD = RoundBox(x - c, y - 22, hw - 14, 8, 8);
    return Over(px, Col(shine, 0.35f * (1 - SmoothStep(-4, 4, shineD))));
  }, {34, 36, 34, 34});
}

}  // namespace

void AddRewardArt(std::vector<Piece>& p) {
  // Sign-in cells: today's glows warm, every other day is a cream card.
  p.push_back(Card("signin_today", 0xd9751f, 0xffb347, 0xf28c38, 0xfff4d0));
  p.push_back(Card("signin_cell", 0xe3d5c2, 0xfffaf0, 0xf6e8d2, 0xffffff));
  // Behind a cell's coins: a pale disc on other days (today uses the light burst).
  p.push_back(Shape("signin_disc", 128, 128, [](float x, float y) {
    const float d = std::hypot(x - 64, y - 64);
    return Rgba{0.93f, 0.86f, 0.74f, 0.85f * (1 - SmoothStep(30, 62, d))};
  }));
  // A red marker with a white exclamation mark: something is waiting.
  p.push_back(Shape("badge_dot", 48, 48, [](float x, float y) {
    Rgba px = Over(Col(0x9c2a22, Fill(std::hypot(x - 24, y - 24) - 23)), Col(0xe5534b, Fill(std::hypot(x - 24, y - 25) - 20)));
    const float bar = RoundBox(x - 24, y - 20, 3.5f, 9, 3), dot = std::hypot(x - 24, y - 35) - 3.5f;
    return Over(px, Col(0xffffff, Fill(std::min(bar, dot))));
  }));

  // The wheel's face: six sectors, slot 0 at the top and the rest clockwise,
  // a wooden rim with bulbs between and on the sectors.
  p.push_back(Shape("wheel_face", 600, 600, [](float x, float y) {
    static const unsigned kSector[] = {0xf28c38, 0xfff4e2, 0xe5534b, 0xfff4e2, 0x4b8fe0, 0xfff4e2};
    const float dx = x - 300, dy = 300 - y, d = std::hypot(dx, dy);
    // Angle clockwise from the top, in sixths of a turn; sector k is centred on k.
    float turn = std::atan2(dx, dy) / (2 * kPi);
    if (turn < 0) turn += 1;
    const float sixth = turn * 6;
    const int sector = int(std::floor(sixth + 0.5f)) % 6;
    Rgba px = Col(0x000000, 0.3f * (1 - SmoothStep(290, 299, std::hypot(dx, dy + 5))));
    px = Over(px, Col(0x7a4a22, Fill(d - 296)));
    px = Over(px, Col(0xa8682f, Fill(d - 288)));
    px = Over(px, Col(0xf2c14e, Fill(std::abs(d - 262) - 3)));
    const Rgba face = Col(kSector[sector], 1);
    const float shade = 1 - 0.12f * SmoothStep(120, 258, d);
    px = Over(px, Rgba{face.r * shade, face.g * shade, face.b * shade, Fill(d - 258)});
    // Golden lines between the sectors.
    const float border = std::abs(sixth - std::floor(sixth) - 0.5f);  // 0 on a border, 0.5 mid-sector
    const float borderDist = border * (2 * kPi / 6) * d;
    px = Over(px, Col(0xf2c14e, Fill(borderDist - 2.5f) * Fill(d - 258) * SmoothStep(40, 60, d)));
    // Bulbs on the rim, twelve of them.
    for (int i = 0; i < 12; ++i) {
      const float a = float(i) / 12 * 2 * kPi;
      const float bx = 275 * std::sin(a), by = 275 * std::cos(a);
      const float bd = std::hypot(dx - bx, dy - by);
      px = Over(px, Col(0xfff7c2, Fill(bd - 8)));
      px = Over(px, Col(0xffffff, 0.8f * Fill(std::hypot(dx - bx + 2, dy - by - 2) - 3)));
    }
    return px;
  }));
  p.back().sheet = "wheel";  // only the wheel's dialog shows these
  p.push_back(Shape("wheel_hub", 140, 140, [](float x, float y) {
    const float d = std::hypot(x - 70, y - 70);
    Rgba px = Col(0x000000, 0.3f * (1 - SmoothStep(58, 68, std::hypot(x - 70, y - 74))));
    px = Over(px, Col(0xb8862a, Fill(d - 62)));
    const float t = std::clamp(y / 140, 0.f, 1.f);
    px = Over(px, Rgba{1, 0.86f - 0.18f * t, 0.35f - 0.2f * t, Fill(d - 54)});
    return Over(px, Col(0xffffff, 0.45f * Fill(RoundBox(x - 70, y - 44, 28, 9, 9))));
  }));
  p.back().sheet = "wheel";
  // The pointer over the top of the wheel: a red drop with a golden rim, tip down.
  p.push_back(Shape("wheel_arrow", 96, 128, [](float x, float y) {
    const float cx = x - 48, cy = y - 44;
    const float round = std::hypot(cx, cy) - 38;
    const float half = 38 * std::clamp((120 - y) / 76, 0.f, 1.f);  // narrowing to the tip at y = 120
    const float tri = y > 44 ? std::max(std::abs(cx) - half, y - 120) : 1e3f;
    const float d = std::min(round, tri);
    Rgba px = Col(0x000000, 0.3f * Fill(std::min(std::hypot(cx, cy - 4) - 38, tri - 1) - 2));
    px = Over(px, Col(0xb8862a, Fill(d)));
    px = Over(px, Col(0xe5534b, Fill(d + 6)));
    return Over(px, Col(0xffffff, 0.5f * Fill(std::hypot(cx + 10, cy + 12) - 9)));
  }));
  p.back().sheet = "wheel";
  // Home buttons: the calendar, and a clock for "come back tomorrow".
  // The calendar is a blank page: the home screen writes today's month on its
  // band and the day under it, in the player's language.
  p.push_back(Shape("calendar", 96, 96, [](float x, float y) {
    const float page = RoundBox(x - 48, y - 52, 40, 38, 11);
    Rgba px = Col(0x000000, 0.22f * (1 - SmoothStep(-2, 4, RoundBox(x - 48, y - 55, 40, 38, 11))));
    px = Over(px, Col(0xcfc3b4, Fill(page)));
    const float t = std::clamp((y - 36) / 52, 0.f, 1.f);
    px = Over(px, Rgba{1 - 0.06f * t, 1 - 0.07f * t, 1 - 0.09f * t, Fill(page + 2)});
    const float band = std::max(page + 2, y - 44);
    px = Over(px, Col(0xe5534b, Fill(band)));
    px = Over(px, Col(0xffffff, 0.25f * Fill(std::max(band, y - 24))));
    for (float rx : {30.f, 66.f}) {
      px = Over(px, Col(0x9c2a22, Fill(std::hypot(x - rx, y - 22) - 4.5f)));
      px = Over(px, Col(0x6b6f78, Fill(RoundBox(x - rx, y - 15, 2.5f, 8, 2.5f))));
      px = Over(px, Col(0xd9dde4, Fill(RoundBox(x - rx + 0.8f, y - 15, 1, 7, 1))));
    }
    return px;
  }));
  p.push_back(Emoji("clock", 64, "\xE2\x8F\xB0"));
}

}  // namespace orv::uiart
