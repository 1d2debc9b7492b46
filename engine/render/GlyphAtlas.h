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
// the font's own spacing; and the alphabets again at each small size, drawn
// there as the desktop draws them (a shrunk large glyph is soft where the
// desktop's hinted one is sharp). Text is composed from it by `ComposeText`.
class GlyphAtlas {
 public:
  struct Glyph {
    int page = 0;
    RectI box;              // in the page, at the baked size
    int left = 0, top = 0;  // the box's corner from the pen, y up from the baseline
    float advance = 0;      // in ems; in 64ths of a pixel in a small face
  };
  // Glyphs drawn at one pixel size; a small face only for text of that size,
  // with its advances as the desktop's shaper steps there.
  struct Face {
    int size = 0;
    bool exact = false;
    std::unordered_map<char32_t, Glyph> glyphs;
    const Glyph* Find(char32_t c) const;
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

  int BakedSize() const { return large_.size; }
  // In the large face, which holds every character baked.
  const Glyph* Find(char32_t c) const { return large_.Find(c); }
  // The face to draw `text` with at `pixelSize`: the one drawn at that size
  // when it has all the text's characters, else the large one.
  const Face& FaceFor(int pixelSize, std::u32string_view text) const;
  // Per em; zero for most pairs.
  float Kerning(char32_t left, char32_t right) const;
  Lines LinesAt(int pixelSize) const;
  const Page& PageOf(const Face& f, const Glyph& g) const {
    return (f.exact ? smallPages_ : pages_)[std::size_t(g.page)];
  }
  // Pages not there yet (LateFiles). A large glyph on one draws nothing meanwhile (its
  // place kept); a small one is left out, the large one standing in.
  std::vector<std::string> LatePages() const;
  // The page still to come that the large glyph of `c` is on; empty when none.
  std::string LatePageOf(char32_t c) const;
  // True the first time a character without a glyph is asked for: said once, not every frame.
  bool FirstMiss(char32_t c) const { return missed_.insert(c).second; }

 private:
  Face large_;
  std::unordered_map<int, Face> small_;  // by pixel size
  std::unordered_map<std::uint64_t, float> kerning_;
  std::vector<Lines> lines_;  // index: pixel size - 1
  std::vector<Page> pages_, smallPages_;
  std::vector<std::string> latePages_, lateSmallPages_;  // by page; empty when it is here
  mutable std::unordered_set<char32_t> missed_;
};

}  // namespace engine
