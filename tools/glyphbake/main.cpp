// Bakes the UI font's glyphs for platforms that draw text from an atlas (the
// browser): every character of every term table, layout text and language
// name, and of the numbers the game writes, rasterized once at a large size
// with the desktop's own font renderer, packed into grey pages beside a
// metrics file. A character the font lacks stops the build, naming its text.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Utf8.h"
#include "tools/glyphbake/Collect.h"

namespace {

// What the game's code writes itself: coins, counts, levels, prices
// ("+100", "×2", "25–49"), and the few texts it spells out.
constexpr const char* kGameTexts = "0123456789 +-×x:/%.,–…›第天选择一个箱子打开";
constexpr int kPageWidth = 2048, kPageHeightMax = 2048, kPad = 2;
// Line metrics are read from the font at every size up to this one.
constexpr int kLineSizes = 256;
// Advances and kerning are measured at a size where whole pixels are fine ems.
constexpr int kEmSize = 1000;

struct Baked {
  char32_t c = 0;
  int w = 0, h = 0, left = 0, top = 0;
  float advance = 0;
  std::vector<Uint8> coverage;
  int page = 0, x = 0, y = 0;
};

TTF_Font* Open(const char* path, int size) {
  TTF_Font* font = TTF_OpenFont(path, size);
  if (!font) {
    std::fprintf(stderr, "glyphbake: %s could not be opened: %s\n", path, TTF_GetError());
    std::exit(1);
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);  // as the desktop draws
  return font;
}

// The glyph drawn alone, cropped to its ink, its corner measured from the pen
// and the baseline.
bool Rasterize(TTF_Font* font, char32_t c, Baked& out) {
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, Uint32(c), &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
  out.c = c;
  SDL_Surface* drawn = TTF_RenderGlyph32_Blended(font, Uint32(c), SDL_Color{255, 255, 255, 255});
  if (!drawn) return true;  // a space: no ink, only an advance
  SDL_Surface* s = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(drawn);
  if (!s) return false;
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  auto alpha = [&](int x, int y) { return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3]; };
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (alpha(x, y)) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  if (x1 >= 0) {
    // The renderer moves the pen right of a glyph reaching left of it, and the
    // baseline down under one reaching above the ascent.
    const int penX = std::max(0, -minx), baseline = TTF_FontAscent(font) + std::max(0, maxy - TTF_FontAscent(font));
    out.w = x1 - x0 + 1, out.h = y1 - y0 + 1;
    out.left = x0 - penX, out.top = baseline - y0;
    out.coverage.resize(std::size_t(out.w) * std::size_t(out.h));
    for (int y = 0; y < out.h; ++y)
      for (int x = 0; x < out.w; ++x) out.coverage[std::size_t(y) * std::size_t(out.w) + std::size_t(x)] = alpha(x0 + x, y0 + y);
  }
  SDL_FreeSurface(s);
  return true;
}

// Shelves, tallest glyphs first; a new page when one is full.
int Pack(std::vector<Baked>& glyphs, std::vector<int>& pageHeights) {
  std::vector<Baked*> order;
  for (auto& g : glyphs) order.push_back(&g);
  std::stable_sort(order.begin(), order.end(), [](const Baked* a, const Baked* b) { return a->h > b->h; });
  int page = 0, x = kPad, y = kPad, shelf = 0;
  pageHeights.assign(1, 0);
  for (Baked* g : order) {
    if (x + g->w + kPad > kPageWidth) x = kPad, y += shelf + kPad, shelf = 0;
    if (y + g->h + kPad > kPageHeightMax) pageHeights.push_back(0), ++page, x = kPad, y = kPad, shelf = 0;
    g->page = page, g->x = x, g->y = y;
    x += g->w + kPad;
    shelf = std::max(shelf, g->h);
    pageHeights[std::size_t(page)] = std::max(pageHeights[std::size_t(page)], y + g->h + kPad);
  }
  return page + 1;
}

bool SavePage(const std::vector<Baked>& glyphs, int page, int height, const std::string& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPageWidth, height, 8, SDL_PIXELFORMAT_INDEX8);
  if (!s) return false;
  SDL_Color grey[256];
  for (int i = 0; i < 256; ++i) grey[i] = SDL_Color{Uint8(i), Uint8(i), Uint8(i), 255};
  SDL_SetPaletteColors(s->format->palette, grey, 0, 256);
  SDL_memset(s->pixels, 0, std::size_t(s->pitch) * std::size_t(s->h));
  for (const Baked& g : glyphs) {
    if (g.page != page) continue;
    for (int y = 0; y < g.h; ++y)
      SDL_memcpy(static_cast<Uint8*>(s->pixels) + (g.y + y) * s->pitch + g.x, &g.coverage[std::size_t(y) * std::size_t(g.w)],
                 std::size_t(g.w));
  }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 7) {
    std::fprintf(stderr, "usage: orv_glyphbake FONT SIZE LANG_DIR LAYOUT_DIR LANG_LIST OUT_DIR/NAME [CHARACTERS [PAGE...]]\n");
    return 2;
  }
  const char* fontPath = argv[1];
  const int size = std::atoi(argv[2]);
  const std::string out = argv[6];
  glyphbake::CharacterSet set;
  std::vector<std::string> errors = set.AddTermTables(argv[3]);
  for (auto& e : set.AddLayouts(argv[4])) errors.push_back(e);
  for (auto& e : set.AddLanguageList(argv[5])) errors.push_back(e);
  set.AddText(kGameTexts, "the game's own numbers and texts");
  // Pages the game shows whole (the privacy policy, the terms).
  for (int i = 8; i < argc; ++i) {
    std::ifstream page(argv[i], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    if (!page.good() && !page.eof()) errors.push_back(std::string("could not read ") + argv[i]);
    else set.AddText(text, std::string("page ") + std::filesystem::path(argv[i]).filename().string());
  }
  if (TTF_Init() != 0 || size <= 0) {
    std::fprintf(stderr, "glyphbake: no font renderer, or a bad size\n");
    return 1;
  }
  TTF_Font* font = Open(fontPath, size);
  for (auto& e : set.Missing([&](char32_t c) { return TTF_GlyphIsProvided32(font, Uint32(c)) != 0; }))
    errors.push_back(e);
  for (const auto& e : errors) std::fprintf(stderr, "glyphbake: %s\n", e.c_str());
  if (!errors.empty()) return 1;
  if (argc >= 8) {
    // The same characters in UTF-8, for cutting the desktop's font down to them.
    std::string text;
    for (const auto& [c, where] : set.Characters()) text += engine::EncodeUtf8(c);
    std::ofstream list(argv[7], std::ios::binary);
    if (!(list << text << '\n')) {
      std::fprintf(stderr, "glyphbake: could not write %s\n", argv[7]);
      return 1;
    }
  }

  TTF_Font* em = Open(fontPath, kEmSize);
  std::vector<Baked> glyphs;
  for (const auto& [c, where] : set.Characters()) {
    Baked g;
    int minx, maxx, miny, maxy, advance = 0;
    if (!Rasterize(font, c, g) || TTF_GlyphMetrics32(em, Uint32(c), &minx, &maxx, &miny, &maxy, &advance) != 0) {
      std::fprintf(stderr, "glyphbake: U+%04X (%s) could not be drawn\n", unsigned(c), where.c_str());
      return 1;
    }
    g.advance = float(advance) / kEmSize;
    glyphs.push_back(std::move(g));
  }
  std::vector<int> heights;
  const int pages = Pack(glyphs, heights);

  nlohmann::json doc;
  doc["size"] = size;
  const std::string stem = std::filesystem::path(out).filename().string();
  for (int p = 0; p < pages; ++p) {
    const std::string name = stem + "-" + std::to_string(p) + ".png";
    if (!SavePage(glyphs, p, heights[std::size_t(p)], out + "-" + std::to_string(p) + ".png")) {
      std::fprintf(stderr, "glyphbake: could not write %s: %s\n", name.c_str(), IMG_GetError());
      return 1;
    }
    doc["pages"].push_back(name);
  }
  for (const Baked& g : glyphs)
    doc["glyphs"].push_back({std::uint32_t(g.c), g.page, g.x, g.y, g.w, g.h, g.left, g.top, g.advance});
  // Kerning between the letters of alphabets (ideographs are set on a grid),
  // as the shaper applies it: read from whole words between straight letters.
  doc["kerning"] = nlohmann::json::array();
  auto width = [&](const std::string& text) {
    int w = 0;
    TTF_SizeUTF8(em, text.c_str(), &w, nullptr);
    return w;
  };
  const int bare = width("HH");
  std::map<char32_t, int> alone;
  for (const Baked& a : glyphs)
    if (a.c < 0x2000) alone[a.c] = width("H" + engine::EncodeUtf8(a.c) + "H");
  for (const auto& [a, wa] : alone)
    for (const auto& [b, wb] : alone) {
      const int k = width("H" + engine::EncodeUtf8(a) + engine::EncodeUtf8(b) + "H") - wa - wb + bare;
      if (k != 0) doc["kerning"].push_back({std::uint32_t(a), std::uint32_t(b), float(k) / kEmSize});
    }
  for (int s = 1; s <= kLineSizes; ++s) {
    TTF_Font* f = Open(fontPath, s);
    doc["lines"].push_back({TTF_FontHeight(f), TTF_FontAscent(f), TTF_FontLineSkip(f)});
    TTF_CloseFont(f);
  }
  std::ofstream json(out + ".json", std::ios::binary);
  json << doc.dump() << "\n";
  TTF_CloseFont(em);
  TTF_CloseFont(font);
  TTF_Quit();
  if (!json) {
    std::fprintf(stderr, "glyphbake: could not write %s.json\n", out.c_str());
    return 1;
  }
  std::printf("glyphbake: %zu glyphs on %d page(s) at %d px\n", glyphs.size(), pages, size);
  return 0;
}
