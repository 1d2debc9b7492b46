// The theme grid and the level list: the ring that marks a chosen background
// or the next level, and the level list's home button icon.
#include "tools/uiart/Art.h"

namespace orv::uiart {

std::vector<Piece> ThemePieces() {
  std::vector<Piece> p;
  // A rounded outline with a soft outer glow, white to tint, stretched around a cell.
  p.push_back(Shape("ring", 80, 80, [](float x, float y) {
    constexpr float kHalf = 40, kRadius = 24, kStroke = 6;
    const float d = RoundBox(x - kHalf, y - kHalf, kHalf - 8, kHalf - 8, kRadius);
    const float line = Fill(std::abs(d) - kStroke / 2);
    const float glow = d > 0 ? 0.35f * (1 - SmoothStep(kStroke / 2, 8, d)) : 0.f;
    return Rgba{1, 1, 1, std::max(line, glow)};
  }, {30, 30, 30, 30}));
  // Nine small tiles in a square: the level list.
  p.push_back(Shape("icon_levels", 96, 96, [](float x, float y) {
    float a = 0;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        a = std::max(a, Fill(RoundBox(x - 20 - float(c) * 28, y - 20 - float(r) * 28, 11, 11, 4)));
    return Rgba{1, 1, 1, a};
  }));
  return p;
}

}  // namespace orv::uiart
