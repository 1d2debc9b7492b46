#include "engine/render/TextComposer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/render/LineBreak.h"

namespace engine {

namespace {

// Coverage, 0 to 1 a pixel, at the text's size.
struct Mask {
  int width = 0, height = 0;
  std::vector<float> a;
  Mask(int w, int h) : width(w), height(h), a(std::size_t(w) * std::size_t(h), 0.f) {}
  float& At(int x, int y) { return a[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
  float At(int x, int y) const { return a[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

class LineSetter {
 public:
  LineSetter(const GlyphAtlas& atlas, const GlyphAtlas::Face& face, int pixelSize)
      : atlas_(atlas), face_(face), size_(float(pixelSize)), scale_(float(pixelSize) / float(face.size)) {}

  struct Extent {
    int minX = 0, maxX = 0;  // from the line's pen start
    int minY = 0, maxY = 0;  // from the line's top
    int Width() const { return maxX - minX; }
  };

  // Calls `place(glyph, x, y)` with each glyph's corner at the text's size,
  // from the pen start and the line's top.
  template <class Place>
  Extent Set(std::u32string_view line, int ascent, Place&& place) const {
    Extent e{0, 0, 0, 0};
    float pen = 0;
    char32_t prev = 0;
    for (const char32_t c : line) {
      const GlyphAtlas::Glyph* g = face_.Find(c);
      if (!g) continue;
      // A small face steps as the desktop's shaper does, in 64ths of a pixel.
      if (prev) pen += face_.exact ? std::round(atlas_.Kerning(prev, c) * size_ * 64) / 64 : atlas_.Kerning(prev, c) * size_;
      const float x = std::floor(pen) + g->left * scale_, y = float(ascent) - g->top * scale_;
      if (g->box.w > 0 && g->box.h > 0) {
        e.minX = std::min(e.minX, int(std::lround(x)));
        e.maxX = std::max(e.maxX, int(std::lround(x + g->box.w * scale_)));
        e.minY = std::min(e.minY, int(std::lround(y)));
        e.maxY = std::max(e.maxY, int(std::lround(y + g->box.h * scale_)));
        place(*g, x, y);
      }
      pen += face_.exact ? g->advance / 64 : g->advance * size_;
      prev = c;
    }
    e.maxX = std::max(e.maxX, int(std::floor(pen + 0.01f)));
    return e;
  }
  Extent Measure(std::u32string_view line) const {
    return Set(line, 0, [](const GlyphAtlas::Glyph&, float, float) {});
  }

  std::vector<std::u32string> Break(const std::u32string& text, int width) const {
    return BreakLines(text, width, [this](std::u32string_view run) { return Measure(run).Width(); });
  }

 private:
  const GlyphAtlas& atlas_;
  const GlyphAtlas::Face& face_;
  float size_, scale_;
};

// Resamples a glyph's coverage from the baked size to the text's: a tent
// filter a pixel wide when enlarged (smooth), and each target pixel's own
// area when shrunk, as a font's rasterizer covers it (no aliasing, and a
// small letter's strokes stay solid rather than smeared grey).
class Resampler {
 public:
  explicit Resampler(float scale) : scale_(scale), radius_(std::max(1.f, 1.f / scale)) {}

  // The glyph's box corner lands at (x0, y0), in pixels of `into`, fractions
  // kept: its baseline and pen stay where the font puts them.
  void Draw(const GlyphAtlas::Page& page, const RectI& box, Mask& into, float x0, float y0) const {
    if (page.coverage.empty()) return;  // still to come
    const int left = int(std::floor(x0)) - 1, top = int(std::floor(y0)) - 1;
    const int tw = int(std::ceil(box.w * scale_)) + 3, th = int(std::ceil(box.h * scale_)) + 3;
    const auto wx = Weights(box.w, tw, x0 - float(left)), wy = Weights(box.h, th, y0 - float(top));
    // Rows first, then columns.
    std::vector<float> rows(std::size_t(box.h) * std::size_t(tw), 0.f);
    for (int sy = 0; sy < box.h; ++sy)
      for (int tx = 0; tx < tw; ++tx) {
        float v = 0;
        for (const auto& [i, w] : wx[std::size_t(tx)]) v += w * float(page.At(box.x + i, box.y + sy));
        rows[std::size_t(sy) * std::size_t(tw) + std::size_t(tx)] = v;
      }
    for (int ty = 0; ty < th; ++ty) {
      const int y = top + ty;
      if (y < 0 || y >= into.height) continue;
      for (int tx = 0; tx < tw; ++tx) {
        const int x = left + tx;
        if (x < 0 || x >= into.width) continue;
        float v = 0;
        for (const auto& [j, w] : wy[std::size_t(ty)]) v += w * rows[std::size_t(j) * std::size_t(tw) + std::size_t(tx)];
        float& d = into.At(x, y);
        d = std::max(d, std::min(1.f, v / 255.f));
      }
    }
  }

 private:
  using Taps = std::vector<std::pair<int, float>>;
  // For each target pixel, the source pixels under its filter and their
  // weights, normalized over the whole filter (outside the box is empty).
  std::vector<Taps> Weights(int sourceSize, int targetSize, float offset) const {
    std::vector<Taps> all(static_cast<std::size_t>(targetSize));
    for (int t = 0; t < targetSize; ++t) {
      const float u = (float(t) + 0.5f - offset) / scale_;
      float total = 0;
      Taps taps;
      for (int i = int(std::floor(u - radius_)); i <= int(std::ceil(u + radius_)); ++i) {
        const float w = scale_ < 1 ? std::max(0.f, std::min(u + 0.5f / scale_, float(i + 1)) - std::max(u - 0.5f / scale_, float(i)))
                                   : std::max(0.f, 1.f - std::abs(u - (float(i) + 0.5f)) / radius_);
        total += w;
        if (w > 0 && i >= 0 && i < sourceSize) taps.emplace_back(i, w);
      }
      for (auto& tap : taps) tap.second /= total;
      all[std::size_t(t)] = std::move(taps);
    }
    return all;
  }
  float scale_, radius_;
};

// Outlines up to this many pixels are grown from the letters' coverage (the
// cost grows with the square of the width).
constexpr int kThinOutline = 4;

// Squared distances along one row or column to the nearest marked sample
// (the lower envelope of parabolas).
void Distances1d(std::vector<float>& f, int n) {
  std::vector<float> d(static_cast<std::size_t>(n)), z(static_cast<std::size_t>(n) + 1);
  std::vector<int> v(static_cast<std::size_t>(n));
  int k = 0;
  v[0] = 0;
  z[0] = -std::numeric_limits<float>::infinity();
  z[1] = std::numeric_limits<float>::infinity();
  for (int q = 1; q < n; ++q) {
    float s;
    while (true) {
      const int p = v[std::size_t(k)];
      s = ((f[std::size_t(q)] + float(q * q)) - (f[std::size_t(p)] + float(p * p))) / float(2 * q - 2 * p);
      if (s > z[std::size_t(k)] || k == 0) break;
      --k;
    }
    if (s <= z[std::size_t(k)]) {
      v[0] = q;
      z[0] = -std::numeric_limits<float>::infinity();
      z[1] = std::numeric_limits<float>::infinity();
      k = 0;
      continue;
    }
    ++k;
    v[std::size_t(k)] = q;
    z[std::size_t(k)] = s;
    z[std::size_t(k) + 1] = std::numeric_limits<float>::infinity();
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[std::size_t(k) + 1] < float(q)) ++k;
    const int p = v[std::size_t(k)];
    d[std::size_t(q)] = float((q - p) * (q - p)) + f[std::size_t(p)];
  }
  f = std::move(d);
}

// A thin outline (small text's), grown from the letters' own coverage as the
// desktop strokes their shapes: a pixel's edge lies its coverage less a half
// beyond its centre, and the outline ends `radius` further.
Mask ThinOutline(const Mask& fill, int radius) {
  Mask out(fill.width + 2 * radius, fill.height + 2 * radius);
  const int reach = radius + 2;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      float edge = 1e9f;  // from this pixel's centre to the letters' edge
      for (int qy = std::max(0, y - radius - reach); qy <= std::min(fill.height - 1, y - radius + reach); ++qy)
        for (int qx = std::max(0, x - radius - reach); qx <= std::min(fill.width - 1, x - radius + reach); ++qx) {
          const float c = fill.At(qx, qy);
          if (c <= 0) continue;
          const float dx = float(qx + radius - x), dy = float(qy + radius - y);
          edge = std::min(edge, std::sqrt(dx * dx + dy * dy) - (c - 0.5f));
        }
      out.At(x, y) = std::clamp(float(radius) + 0.5f - edge, 0.f, 1.f);
    }
  return out;
}

// The letters grown by `radius` pixels with round corners, on a mask larger
// by the radius on every side. A wide outline is measured from the letters'
// solid pixels (half a pixel is nothing to its width), a thin one from
// their coverage.
Mask Outline(const Mask& fill, int radius) {
  if (radius <= kThinOutline) return ThinOutline(fill, radius);
  Mask out(fill.width + 2 * radius, fill.height + 2 * radius);
  constexpr float kFar = 1e12f;
  std::vector<float> dist(out.a.size(), kFar);
  for (int y = 0; y < fill.height; ++y)
    for (int x = 0; x < fill.width; ++x)
      if (fill.At(x, y) >= 0.5f) dist[std::size_t(y + radius) * std::size_t(out.width) + std::size_t(x + radius)] = 0;
  std::vector<float> line;
  for (int y = 0; y < out.height; ++y) {
    line.assign(dist.begin() + std::ptrdiff_t(y) * out.width, dist.begin() + std::ptrdiff_t(y + 1) * out.width);
    Distances1d(line, out.width);
    std::copy(line.begin(), line.end(), dist.begin() + std::ptrdiff_t(y) * out.width);
  }
  line.resize(std::size_t(out.height));
  for (int x = 0; x < out.width; ++x) {
    for (int y = 0; y < out.height; ++y) line[std::size_t(y)] = dist[std::size_t(y) * std::size_t(out.width) + std::size_t(x)];
    Distances1d(line, out.height);
    for (int y = 0; y < out.height; ++y) dist[std::size_t(y) * std::size_t(out.width) + std::size_t(x)] = line[std::size_t(y)];
  }
  // The letters' edge lies about half a pixel outside the centres of their
  // solid pixels; the outline ends `radius` further, softened over a pixel.
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      const float d = std::sqrt(dist[std::size_t(y) * std::size_t(out.width) + std::size_t(x)]);
      float a = std::clamp(float(radius) + 1.f - d, 0.f, 1.f);
      if (x >= radius && y >= radius && x < radius + fill.width && y < radius + fill.height)
        a = std::max(a, fill.At(x - radius, y - radius));
      out.At(x, y) = a;
    }
  return out;
}

std::uint8_t ToByte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

// Paints a mask in one colour over what is there, as the desktop blends its layers.
void Blend(Bitmap& dst, const Mask& mask, Color c, float alpha, int ox, int oy) {
  const float rgb[3] = {c.r, c.g, c.b};
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) {
      const int dx = x + ox, dy = y + oy;
      if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
      const float sa = float(ToByte(mask.At(x, y))) / 255.f * alpha;
      if (sa <= 0) continue;
      std::uint8_t* d = dst.At(dx, dy);
      const float da = d[3] / 255.f;
      const float oa = sa + da * (1 - sa);
      for (int i = 0; i < 3; ++i)
        d[i] = std::uint8_t(std::lround((float(ToByte(rgb[i])) * sa + d[i] * da * (1 - sa)) / oa));
      d[3] = std::uint8_t(std::lround(oa * 255));
    }
}

}  // namespace

bool ComposeText(const GlyphAtlas& atlas, const TextStyle& style, std::string_view utf8, Bitmap& out) {
  std::u32string text = DecodeUtf8(utf8);
  // The build bakes every character the game writes; one it did not is left
  // out, and said once.
  std::erase_if(text, [&](char32_t c) {
    if (c == U'\n' || atlas.Find(c)) return false;
    if (atlas.FirstMiss(c)) Log::Error("no glyph baked for \"" + EncodeUtf8(c) + "\" (in \"" + std::string(utf8) + "\")");
    return true;
  });
  const int size = std::max(1, style.pixelSize);
  const GlyphAtlas::Lines metrics = atlas.LinesAt(size);
  const GlyphAtlas::Face& face = atlas.FaceFor(size, text);
  const LineSetter setter(atlas, face, size);
  const int o = std::max(0, style.outline);
  const int wrap = style.wrap ? std::max(1, style.wrapWidth - 2 * o) : 0;
  const std::vector<std::u32string> lines = setter.Break(text, wrap);

  // The box: one line is as wide as its letters reach; wrapped lines fill the
  // wrapping width. The first line is as tall as the font or its letters reach.
  std::vector<LineSetter::Extent> extents;
  int widest = 0, top = 0, bottom = metrics.height;
  for (const auto& line : lines) {
    extents.push_back(setter.Set(line, metrics.ascent, [](const GlyphAtlas::Glyph&, float, float) {}));
    widest = std::max(widest, extents.back().Width());
    top = std::min(top, extents.back().minY);
    bottom = std::max(bottom, extents.back().maxY);
  }
  if (widest <= 0) return false;
  const int width = wrap > 0 && lines.size() > 1 ? wrap : widest;
  const int firstRow = std::max(bottom - top, metrics.lineSkip);
  const int height = firstRow + metrics.lineSkip * int(lines.size() - 1);

  Mask fill(width, height);
  const Resampler resampler(float(size) / float(face.size));
  const int column = int(style.align) % 3;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int w = extents[i].Width();
    const int x0 = (column == 0 ? 0 : column == 1 ? (width - w) / 2 : width - w) - extents[i].minX;
    const int y0 = int(i) * metrics.lineSkip - top;
    setter.Set(lines[i], metrics.ascent, [&](const GlyphAtlas::Glyph& g, float x, float y) {
      resampler.Draw(atlas.PageOf(face, g), g.box, fill, float(x0) + x, float(y0) + y);
    });
  }

  const int sx = int(std::lround(style.shadowOffset.x)), sy = int(std::lround(-style.shadowOffset.y));
  const int padL = o + std::max(0, -sx), padT = o + std::max(0, -sy);
  out = Bitmap(width + 2 * o + std::abs(sx), height + 2 * o + std::abs(sy));
  const Mask outline = o > 0 ? Outline(fill, o) : Mask(0, 0);
  if (sx != 0 || sy != 0) {
    const float alpha = std::clamp(style.shadowColor.a, 0.f, 1.f);
    if (o > 0)
      Blend(out, outline, style.shadowColor, alpha, padL - o + sx, padT - o + sy);
    else
      Blend(out, fill, style.shadowColor, alpha, padL + sx, padT + sy);
  }
  if (o > 0) Blend(out, outline, style.outlineColor, 1, padL - o, padT - o);
  Blend(out, fill, style.color, 1, padL, padT);
  return true;
}

}  // namespace engine
