/*
 * Provides a soft threshold, a rounded-box distance and the fitting of glyphs into square
 * pictures. Emoji has the codec draw a glyph at a fixed size and hands the result to FitGlyph,
 * which crops it to its visible part and resamples it.
 */
#include "tools/common/Paint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orv::tools {

float SmoothStep(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

// q is measured from the inner box that remains once the radius is taken off each side. For half
// sizes 10 and radius 2, the point (10, 0) gives qx = 2 and qy = -8, so 2 + 0 - 2 = 0: exactly on
// the edge. Inside is negative.
float RoundBox(float px, float py, float hw, float hh, float r) {
  const float qx = std::abs(px) - hw + r, qy = std::abs(py) - hh + r;
  return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}

engine::Bitmap FitGlyph(const engine::Bitmap& src, int size, int margin) {
  int x0 = src.width, y0 = src.height, x1 = -1, y1 = -1;
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x)
      if (src.At(x, y)[3] > 8) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  engine::Bitmap out(size, size);
  // With no pixel above the alpha threshold x1 is still -1, and the picture stays blank.
  if (x1 < x0) return out;
  // One scale serves both axes, keeping the proportions: a 100 x 50 part in size 64 with margin 4
  // becomes 60 x 30, offset by 2 and 17.
  const float w = float(x1 - x0 + 1), h = float(y1 - y0 + 1), k = float(size - margin) / std::max(w, h);
  const float ox = (size - w * k) / 2, oy = (size - h * k) / 2;
  // Every output pixel averages the source pixels it covers.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float sx0 = x0 + (x - ox) / k, sy0 = y0 + (y - oy) / k, sx1 = sx0 + 1 / k, sy1 = sy0 + 1 / k;
      double acc[4] = {0, 0, 0, 0}, n = 0;
      for (int sy = int(std::floor(sy0)); sy < int(std::ceil(sy1)); ++sy)
        for (int sx = int(std::floor(sx0)); sx < int(std::ceil(sx1)); ++sx) {
          ++n;
          // Pixels outside the crop still count in n, so the border fades instead of turning hard.
          if (sx < x0 || sy < y0 || sx > x1 || sy > y1) continue;
          const std::uint8_t* p = src.At(sx, sy);
          const double a = p[3] / 255.0;
          // Weighting by alpha keeps the hidden colour of transparent pixels out of the result.
          for (int c = 0; c < 3; ++c) acc[c] += p[c] * a;
          acc[3] += a;
        }
      if (n == 0 || acc[3] <= 0) continue;
      std::uint8_t* d = out.At(x, y);
      for (int c = 0; c < 3; ++c) d[c] = std::uint8_t(std::clamp(acc[c] / acc[3], 0.0, 255.0));
      d[3] = std::uint8_t(std::clamp(acc[3] / n * 255, 0.0, 255.0));
    }
  return out;
}

std::optional<engine::Bitmap> Emoji(engine::MediaCodec& codec, const std::string& font, const std::string& glyph,
                                    int size, int margin, const std::string& what) {
  engine::TextStyle style;
  style.pixelSize = 109;  // the emoji font's own bitmap size
  engine::Bitmap raw;
  if (!codec.RasterizeText(font, style, glyph, raw)) {
    std::fprintf(stderr, "'%s' could not be drawn from %s\n", what.c_str(), font.c_str());
    return std::nullopt;
  }
  return FitGlyph(raw, size, margin);
}

}  // namespace orv::tools
