/*
 * Measures how alike icons look once shrunk onto a tile. Each icon is averaged down to a small
 * grid of linear RGB over the face colour, both grids pass through the same simulated view, and
 * the mean channel gap is the distance. The pair search shrinks each icon once, then compares the
 * stored grids pair by pair.
 */
#include "tools/iconbake/Distinct.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orv::tools {

namespace {
constexpr int kSmall = 24;  // icon pixels on the smallest tile
using Rgb = std::array<double, 3>;

double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// Seen by a viewer: 0 full colour, 1 greyscale, 2 red-green (deuteranopia),
// 3 blue-yellow (tritanopia); matrices in linear RGB after Machado et al.
Rgb See(Rgb c, int view) {
  static const double kDeutan[3][3] = {{0.367, 0.861, -0.228}, {0.280, 0.673, 0.047}, {-0.012, 0.043, 0.969}};
  static const double kTritan[3][3] = {{1.256, -0.077, -0.179}, {-0.078, 0.931, 0.148}, {0.005, 0.691, 0.304}};
  if (view == 1) {
    // The weights add up to 1, so white stays at 1 and the result keeps the input's range.
    const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
    return {y, y, y};
  }
  const double(*m)[3] = view == 2 ? kDeutan : view == 3 ? kTritan : nullptr;
  if (!m) return c;
  Rgb out{};
  // The clamp keeps the later fractional power valid: pure blue in view 2 gives red -0.228, whose
  // power would be NaN, and a NaN distance never counts as below the threshold.
  for (int i = 0; i < 3; ++i) out[i] = std::clamp(m[i][0] * c[0] + m[i][1] * c[1] + m[i][2] * c[2], 0.0, 1.0);
  return out;
}

// The icon on the tile face, shrunk to the smallest size, as linear RGB.
std::vector<Rgb> Small(const engine::Bitmap& icon) {
  const Rgb face{ToLinear(0.95), ToLinear(0.91), ToLinear(0.83)};
  std::vector<Rgb> out(kSmall * kSmall, Rgb{});
  const double sx = double(icon.width) / kSmall, sy = double(icon.height) / kSmall;
  for (int y = 0; y < kSmall; ++y)
    for (int x = 0; x < kSmall; ++x) {
      Rgb acc{};
      int n = 0;
      // Truncated bounds make neighbouring blocks meet without overlap: at 92 px wide, sx is about
      // 3.83, so cell 0 averages columns 0 to 2 and cell 1 columns 3 to 6.
      for (int yy = int(y * sy); yy < int((y + 1) * sy); ++yy)
        for (int xx = int(x * sx); xx < int((x + 1) * sx); ++xx, ++n) {
          const std::uint8_t* p = icon.At(xx, yy);
          const double a = p[3] / 255.0;
          for (int c = 0; c < 3; ++c) acc[c] += ToLinear(p[c] / 255.0) * a + face[c] * (1 - a);
        }
      // An icon under 24 px leaves some blocks without a pixel; those take the plain face colour
      // instead of dividing by zero.
      for (int c = 0; c < 3; ++c) out[std::size_t(y * kSmall + x)][c] = n ? acc[c] / n : face[c];
    }
  return out;
}

double Compare(const std::vector<Rgb>& a, const std::vector<Rgb>& b, int view) {
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const Rgb pa = See(a[i], view), pb = See(b[i], view);
    // Perceived differences: compare in gamma space, where the eye is even.
    for (int c = 0; c < 3; ++c) sum += std::abs(std::pow(pa[c], 1 / 2.2) - std::pow(pb[c], 1 / 2.2));
  }
  // Cells where both icons are transparent add nothing but still count here, so small icons score
  // lower distances.
  return sum / (a.size() * 3.0);
}

// Indexed by view number, so the order must match the cases in See.
const char* kViews[] = {"in full colour", "in greyscale", "to red-green colour blindness",
                        "to blue-yellow colour blindness"};
}  // namespace

double Difference(const engine::Bitmap& a, const engine::Bitmap& b, int view) { return Compare(Small(a), Small(b), view); }

std::vector<ClosePair> TooClose(const std::vector<engine::Bitmap>& icons, std::size_t count, double threshold) {
  count = std::min(count, icons.size());
  std::vector<std::vector<Rgb>> small;
  for (std::size_t i = 0; i < count; ++i) small.push_back(Small(icons[i]));
  std::vector<ClosePair> out;
  for (std::size_t i = 0; i < count; ++i)
    for (std::size_t j = i + 1; j < count; ++j)
      for (int view = 1; view <= 3; ++view) {
        const double d = Compare(small[i], small[j], view);
        if (d < threshold) {
          out.push_back({i, j, kViews[view], d});
          // One report a pair, naming the first view that fails.
          break;
        }
      }
  return out;
}

}  // namespace orv::tools
