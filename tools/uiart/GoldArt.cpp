// Coins and stars: the game's gold, painted so that every size of them reads
// as the same object (a coin with an embossed star; a star, lit or unlit).
#include "tools/uiart/Art.h"

namespace orv::uiart {

namespace {
Rgba Mix(unsigned a, unsigned b, float t, float alpha) {
  const Rgba ca = Col(a, 1), cb = Col(b, 1);
  t = std::clamp(t, 0.f, 1.f);
  return {ca.r + (cb.r - ca.r) * t, ca.g + (cb.g - ca.g) * t, ca.b + (cb.b - ca.b) * t, alpha};
}

// A coin drawn on a 96 px grid and scaled to `size`, so the small one keeps
// crisp edges: a dark edge, a bright rim lit from above, a face sunk into it
// and a raised star on the face.
Piece Coin(const std::string& name, int size) {
  const float k = float(size) / 96;
  return Shape(name, size, size, [k](float x, float y) {
    x /= k, y /= k;
    const float dx = x - 48, dy = y - 47, d = std::hypot(dx, dy);
    auto fill = [k](float dist) { return Fill(dist * k); };
    Rgba px = Col(0x000000, 0.25f * (1 - SmoothStep(-2, 4, std::hypot(dx, dy - 3) - 43)));
    px = Over(px, Col(0x8a5a12, fill(d - 44)));
    px = Over(px, Mix(0xffe58a, 0xd18e1c, (y - 6) / 82, fill(d - 41)));
    px = Over(px, Col(0xa86f16, fill(d - 33)));
    px = Over(px, Mix(0xe0a126, 0xffd65a, (y - 16) / 64, fill(d - 31)));
    // The star, raised: its lower edge in shade, its face lit.
    const float star = StarDist(dx, dy + 1, 20, 0.5f, 2.5f);
    px = Over(px, Col(0xa86f16, fill(StarDist(dx, dy - 1, 20, 0.5f, 2.5f))));
    px = Over(px, Mix(0xfff2b8, 0xf7c43c, (y - 26) / 40, fill(star)));
    // A glint on the rim, upper left.
    const float glint = std::hypot((dx + 20) / 1.6f, dy + 26) - 6;
    return Over(px, Col(0xffffff, 0.7f * fill(glint) * fill(d - 41)));
  });
}

// A star with a dark outline, a face shaded from its top and a soft shadow;
// lit and unlit differ only in their colours, so both are the same shape.
Piece Star(const std::string& name, unsigned outline, unsigned top, unsigned bottom, unsigned shine, float shadow) {
  return Shape(name, 96, 96, [=](float x, float y) {
    const float dx = x - 48, dy = y - 52;
    Rgba px = Col(0x000000, shadow * (1 - SmoothStep(-2, 4, StarDist(dx, dy - 3, 45, 0.5f, 6))));
    const float d = StarDist(dx, dy, 45, 0.5f, 6);
    px = Over(px, Col(outline, Fill(d)));
    px = Over(px, Mix(top, bottom, (y - 12) / 74, Fill(d + 4.5f)));
    // The upper facets catch the light.
    const float bevel = StarDist(dx, dy + 3, 45, 0.5f, 6) + 10;
    return Over(px, Col(shine, 0.55f * Fill(bevel) * (1 - SmoothStep(30, 58, y))));
  });
}
}  // namespace

std::vector<Piece> GoldPieces() {
  std::vector<Piece> p;
  p.push_back(Coin("coin", 96));
  p.push_back(Coin("coin_small", 48));
  p.push_back(Star("star_on", 0xb06400, 0xffd84a, 0xf5a623, 0xfff6c8, 0.22f));
  // Unlit: grey-blue, a little sunk, clearly the same star.
  p.push_back(Star("star_off", 0x6d7a92, 0xb4bfd2, 0x96a3ba, 0xdfe5ef, 0.12f));
  return p;
}

}  // namespace orv::uiart
