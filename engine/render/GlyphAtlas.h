#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

// A font baked at build time for platforms without a font rasterizer: the
// coverage of every glyph the game can show, drawn once at a large size, with
// the font's own spacing. Text is composed from it by `ComposeText`.
class GlyphAtlas {
 public:
  struct Glyph {
    int page = 0;
    RectI box;              // in the page, at the baked size
    int left = 0, top = 0;  // the box's corner from the pen, y up from the baseline
    float advance = 0;      // in ems
  };
  // The font's whole-pixel line metrics at one pixel size.
  struct Lines {
    int height = 0, ascent = 0, lineSkip = 0;
  };
  // Coverage, one byte a pixel.
  struct Page {
    int width = 0, height = 0;
    std::vector<std::uint8_t> coverage;
    std::uint8_t At(int x, int y) const { return coverage[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
  };

  // Reads the metrics file and its pages (named in it, beside it) through
  // `loadImage`; nothing on any fault, said in one log line.
  static std::optional<GlyphAtlas> Load(const std::string& metricsPath,
                                        const std::function<bool(const std::string&, Bitmap&)>& loadImage);

  int BakedSize() const { return bakedSize_; }
  const Glyph* Find(char32_t c) const;
  // Per em; zero for most pairs.
  float Kerning(char32_t left, char32_t right) const;
  Lines LinesAt(int pixelSize) const;
  const Page& PageOf(const Glyph& g) const { return pages_[std::size_t(g.page)]; }
  // True the first time a character without a glyph is asked for: said once, not every frame.
  bool FirstMiss(char32_t c) const { return missed_.insert(c).second; }

 private:
  int bakedSize_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::unordered_map<std::uint64_t, float> kerning_;
  std::vector<Lines> lines_;  // index: pixel size - 1
  std::vector<Page> pages_;
  mutable std::unordered_set<char32_t> missed_;
};

}  // namespace engine
