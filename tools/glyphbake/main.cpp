// Bakes the UI font's glyphs for platforms that draw text from an atlas (the
// browser): every character of every term table, layout text and language
// name, and of the numbers the game writes, rasterized once at a large size
// with the desktop's own font renderer, packed into grey pages beside a
// metrics file. A character the font lacks stops the build, naming its text.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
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
// Characters from here on (ideographs, kana, hangul) are baked at the large size only.
constexpr char32_t kSmallBelow = 0x2E80;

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

// Shelves, tallest glyphs first; a new page when one is full. Returns the
// pages' heights.
std::vector<int> Pack(std::vector<Baked*> order) {
  std::stable_sort(order.begin(), order.end(), [](const Baked* a, const Baked* b) { return a->h > b->h; });
  int page = 0, x = kPad, y = kPad, shelf = 0;
  std::vector<int> heights(1, 0);
  for (Baked* g : order) {
    if (x + g->w + kPad > kPageWidth) x = kPad, y += shelf + kPad, shelf = 0;
    if (y + g->h + kPad > kPageHeightMax) heights.push_back(0), ++page, x = kPad, y = kPad, shelf = 0;
    g->page = page, g->x = x, g->y = y;
    x += g->w + kPad;
    shelf = std::max(shelf, g->h);
    heights[std::size_t(page)] = std::max(heights[std::size_t(page)], y + g->h + kPad);
  }
  return heights;
}

bool SavePage(const std::vector<Baked*>& glyphs, int page, int height, const std::string& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPageWidth, height, 8, SDL_PIXELFORMAT_INDEX8);
  if (!s) return false;
  SDL_Color grey[256];
  for (int i = 0; i < 256; ++i) grey[i] = SDL_Color{Uint8(i), Uint8(i), Uint8(i), 255};
  SDL_SetPaletteColors(s->format->palette, grey, 0, 256);
  SDL_memset(s->pixels, 0, std::size_t(s->pitch) * std::size_t(s->h));
  for (const Baked* g : glyphs) {
    if (g->page != page) continue;
    for (int y = 0; y < g->h; ++y)
      SDL_memcpy(static_cast<Uint8*>(s->pixels) + (g->y + y) * s->pitch + g->x, &g->coverage[std::size_t(y) * std::size_t(g->w)],
                 std::size_t(g->w));
  }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// A page holds one script, so a page of one language loads only the glyphs
// it shows.
std::string ScriptOf(char32_t c) {
  if (c >= 0x400 && c < 0x530) return "cyrillic";
  if ((c >= 0x1100 && c < 0x1200) || (c >= 0x3130 && c < 0x3190) || (c >= 0xAC00 && c < 0xD7B0)) return "hangul";
  if (c >= 0x2E80) return "cjk";
  return "latin";
}

// Packs the glyphs onto pages named `stem` and a number, beside `out`; their
// names, or nothing when one could not be written (said).
std::optional<std::vector<std::string>> SavePages(std::vector<Baked*> glyphs, const std::string& out, const std::string& stem) {
  const std::vector<int> heights = Pack(glyphs);
  std::vector<std::string> names;
  const auto folder = std::filesystem::path(out).parent_path();
  for (std::size_t p = 0; p < heights.size(); ++p) {
    names.push_back(stem + "-" + std::to_string(p) + ".png");
    if (!SavePage(glyphs, int(p), heights[p], (folder / names.back()).string())) {
      std::fprintf(stderr, "glyphbake: could not write %s: %s\n", names.back().c_str(), IMG_GetError());
      return std::nullopt;
    }
  }
  return names;
}

// The glyphs on pages of one script each (stem-script-N), their names added
// to `names` and each glyph's page its place there; false when one could not
// be written (said).
bool SaveByScript(const std::vector<Baked*>& glyphs, const std::string& out, const std::string& stem, nlohmann::json& names) {
  std::map<std::string, std::vector<Baked*>> scripts;
  for (Baked* g : glyphs) scripts[ScriptOf(g->c)].push_back(g);
  for (const auto& [script, some] : scripts) {
    const int first = int(names.size());
    const auto saved = SavePages(some, out, stem + "-" + script);
    if (!saved) return false;
    for (Baked* g : some) g->page += first;
    for (const auto& name : *saved) names.push_back(name);
  }
  return true;
}

// One glyph as the atlas's table holds it.
nlohmann::json Row(const Baked& g) { return {std::uint32_t(g.c), g.page, g.x, g.y, g.w, g.h, g.left, g.top, g.advance}; }

}  // namespace

int main(int argc, char** argv) {
  // --small=FROM-TO: the alphabets also drawn at every pixel size in that
  // range, each size hinted as the desktop draws it there.
  int smallFrom = 0, smallTo = -1;
  if (argc > 1 && std::string_view(argv[1]).starts_with("--small=")) {
    if (std::sscanf(argv[1] + 8, "%d-%d", &smallFrom, &smallTo) != 2 || smallFrom < 1 || smallTo < smallFrom) {
      std::fprintf(stderr, "glyphbake: bad %s\n", argv[1]);
      return 2;
    }
    --argc, ++argv;
  }
  if (argc < 7) {
    std::fprintf(stderr, "usage: orv_glyphbake [--small=FROM-TO] FONT SIZE LANG_DIR LAYOUT_DIR LANG_LIST OUT_DIR/NAME [CHARACTERS [PAGE...]]\n");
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

  // Advances and kerning are measured at the size where a pixel is one of
  // the font's own units: exact.
  FT_Library freetype = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&freetype) != 0 || FT_New_Face(freetype, fontPath, 0, &face) != 0) {
    std::fprintf(stderr, "glyphbake: %s could not be read\n", fontPath);
    return 1;
  }
  const int kEmSize = face->units_per_EM;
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
  // Small sizes: the alphabets' glyphs (ideographs keep to the large size)
  // drawn at each size.
  std::vector<std::pair<int, std::vector<Baked>>> strikes;
  for (int px = smallFrom; px <= smallTo; ++px) {
    TTF_Font* at = Open(fontPath, px);
    std::vector<Baked> strike;
    for (const Baked& large : glyphs) {
      if (large.c >= kSmallBelow) continue;
      Baked g;
      if (!Rasterize(at, large.c, g)) {
        std::fprintf(stderr, "glyphbake: U+%04X could not be drawn at %d px\n", unsigned(large.c), px);
        return 1;
      }
      // As the shaper steps at this size: the font's advance hinted lightly,
      // in 64ths of a pixel.
      FT_Fixed advance = 0;
      if (FT_Set_Char_Size(face, 0, px * 64, 0, 0) != 0 ||
          FT_Get_Advance(face, FT_Get_Char_Index(face, FT_ULong(large.c)), FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT, &advance) != 0) {
        std::fprintf(stderr, "glyphbake: U+%04X has no advance at %d px\n", unsigned(large.c), px);
        return 1;
      }
      g.advance = float((advance + (1 << 9)) >> 10);
      strike.push_back(std::move(g));
    }
    TTF_CloseFont(at);
    strikes.emplace_back(px, std::move(strike));
  }

  nlohmann::json doc;
  doc["size"] = size;
  const std::string stem = std::filesystem::path(out).filename().string();
  std::vector<Baked*> large;
  for (Baked& g : glyphs) large.push_back(&g);
  doc["pages"] = nlohmann::json::array();
  if (!SaveByScript(large, out, stem, doc["pages"])) return 1;
  if (!strikes.empty()) {
    std::vector<Baked*> small;
    for (auto& [px, strike] : strikes)
      for (Baked& g : strike) small.push_back(&g);
    doc["smallPages"] = nlohmann::json::array();
    if (!SaveByScript(small, out, stem + "-small", doc["smallPages"])) return 1;
    for (const auto& [px, strike] : strikes) {
      nlohmann::json rows = nlohmann::json::array();
      for (const Baked& g : strike) rows.push_back(Row(g));
      doc["small"].push_back({{"size", px}, {"glyphs", rows}});
    }
  }
  for (const Baked& g : glyphs)
    doc["glyphs"].push_back(Row(g));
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
  // Pages an earlier bake wrote under other names go: a build tree never ships them.
  std::error_code ec;
  const auto folder = std::filesystem::path(out).parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, ec)) {
    const std::string name = entry.path().filename().string();
    const bool ours = name.starts_with(stem + "-") && name.ends_with(".png");
    const auto named = [&](const char* list) {
      const nlohmann::json names = doc.value(list, nlohmann::json::array());
      return std::find(names.begin(), names.end(), name) != names.end();
    };
    if (ours && !named("pages") && !named("smallPages")) std::filesystem::remove(entry.path(), ec);
  }
  std::ofstream json(out + ".json", std::ios::binary);
  json << doc.dump() << "\n";
  FT_Done_Face(face);
  FT_Done_FreeType(freetype);
  TTF_CloseFont(em);
  TTF_CloseFont(font);
  TTF_Quit();
  if (!json) {
    std::fprintf(stderr, "glyphbake: could not write %s.json\n", out.c_str());
    return 1;
  }
  std::printf("glyphbake: %zu glyphs on %zu page(s) at %d px, %zu small size(s) on %zu page(s)\n", glyphs.size(), doc["pages"].size(), size,
              strikes.size(), doc.value("smallPages", nlohmann::json::array()).size());
  return 0;
}
