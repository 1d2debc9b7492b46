/*
 * Turns a JSON metrics file and its page images into tables that text drawing can query by
 * character and pixel size. Loading runs in a fixed order: page images first, then the glyph rows
 * that are checked against them, then kerning. The first fault logs a line and drops the
 * half-built atlas, so the lookups index pages and line rows without checking again. Pages still
 * to come hold their slot as empty pages, and the lookups work around them.
 */
#include "engine/render/GlyphAtlas.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/JsonFiles.h"
#include "engine/core/JsonRead.h"
#include "engine/core/LateFiles.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// The left character fills the high half, so order matters: 0x41 before 0x56 gives
// 0x0000004100000056, and the reverse pair is a different key.
std::uint64_t PairKey(char32_t a, char32_t b) { return (std::uint64_t(a) << 32) | b; }

// A row of `count` numbers, each fitting what it is read as: the last
// `floats` of them floats, the rest ints (a character fits both).
bool AllNumbers(const nlohmann::json& row, std::size_t count, std::size_t floats = 0) {
  if (!row.is_array() || row.size() != count) return false;
  // With count 9 and floats 1, entries 0 to 7 must fit an int and entry 8 a float. The size check
  // above guarantees that each index exists.
  for (std::size_t i = 0; i < count; ++i)
    if (i < count - floats ? !Fits<int>(row[i]) : !Fits<float>(row[i])) return false;
  return true;
}

// Fits comes first so that get<int> runs on a number in range; 0x10FFFF is the last Unicode code
// point.
bool IsCharacter(const nlohmann::json& v) { return Fits<int>(v) && v.get<int>() >= 0 && v.get<int>() <= 0x10FFFF; }
}  // namespace

std::optional<GlyphAtlas> GlyphAtlas::Load(const std::string& metricsPath,
                                           const std::function<bool(const std::string&, Bitmap&)>& loadImage) {
  auto fail = [&](const std::string& why) {
    Log::Error("glyphs " + metricsPath + ": " + why);
    return std::nullopt;
  };
  std::ifstream in(metricsPath, std::ios::binary);
  if (!in) return fail("could not be read");
  const nlohmann::json doc = ParseJson(ReadWhole(in));
  if (!doc.is_object()) return fail("is not a JSON object");
  GlyphAtlas atlas;
  atlas.large_.size = Read<int>(doc, "size", 0);
  if (atlas.large_.size <= 0) return fail("has no baked size");

  const auto folder = std::filesystem::path(metricsPath).parent_path();
  // A page still to come is an empty one meanwhile (its path kept in `late`).
  auto loadPages = [&](const nlohmann::json& names, std::vector<Page>& into, std::vector<std::string>& late) {
    for (const auto& name : names) {
      Bitmap image;
      const auto path = name.is_string() ? (folder / name.get<std::string>()).string() : std::string();
      // One entry is added for each name, empty or not, so that a page number indexes both this
      // list and the page list.
      late.push_back(!path.empty() && LateFiles::IsPending(path) ? path : std::string());
      if (!late.back().empty()) {
        into.push_back({});
        continue;
      }
      if (path.empty() || !loadImage(path, image) || image.Empty())
        return "page " + name.dump() + " could not be loaded";
      // Pages are grey: any channel is the coverage.
      Page page{image.width, image.height, std::vector<std::uint8_t>(std::size_t(image.width) * image.height)};
      // Pixels are four bytes each, so pixel 5 is read from byte 20.
      for (std::size_t i = 0; i < page.coverage.size(); ++i) page.coverage[i] = image.pixels[i * 4];
      into.push_back(std::move(page));
    }
    // An empty string means success; anything else is the reason to log.
    return std::string();
  };
  const auto pages = doc.find("pages");
  if (pages == doc.end() || !pages->is_array() || pages->empty()) return fail("names no pages");
  if (auto why = loadPages(*pages, atlas.pages_, atlas.latePages_); !why.empty()) return fail(why);
  const nlohmann::json smallPages = doc.value("smallPages", nlohmann::json::array());
  if (!smallPages.is_array()) return fail("has a bad list of small pages");
  if (auto why = loadPages(smallPages, atlas.smallPages_, atlas.lateSmallPages_); !why.empty()) return fail(why);

  for (const auto& row : doc.value("lines", nlohmann::json::array())) {
    if (!AllNumbers(row, 3)) return fail("has a bad line row " + row.dump());
    atlas.lines_.push_back({row[0].get<int>(), row[1].get<int>(), row[2].get<int>()});
  }
  // LinesAt takes the last row and divides by the row count, so it needs at least one.
  if (atlas.lines_.empty()) return fail("has no line metrics");

  auto readGlyphs = [&](const nlohmann::json& rows, const std::vector<Page>& on, Face& into) {
    if (!rows.is_array()) return std::string("has a bad glyph list");
    for (const auto& row : rows) {
      // A row holds character, page, box x, y, width and height, left, top and advance; the
      // advance alone may have a fraction.
      if (!AllNumbers(row, 9, 1) || !IsCharacter(row[0])) return "has a bad glyph row " + row.dump();
      Glyph g;
      g.page = row[1].get<int>();
      g.box = {row[2].get<int>(), row[3].get<int>(), row[4].get<int>(), row[5].get<int>()};
      g.left = row[6].get<int>();
      g.top = row[7].get<int>();
      g.advance = row[8].get<float>();
      if (g.page < 0 || std::size_t(g.page) >= on.size()) return "has a glyph on no page " + row.dump();
      const Page& p = on[std::size_t(g.page)];
      // On a page still to come: a small glyph is left out (the large one stands in); a large
      // one keeps its place and draws nothing until its page is here.
      if (p.coverage.empty()) {
        // FaceFor then misses this character and gives the large face for any text that contains
        // it.
        if (into.exact) continue;
        // The box goes unchecked because the page's size is not known yet.
        into.glyphs[char32_t(row[0].get<std::uint32_t>())] = g;
        continue;
      }
      // Subtracting instead of adding x and w avoids int overflow with huge values. On a page 256
      // wide, a box at x 200 may be at most 56 wide.
      if (g.box.x < 0 || g.box.y < 0 || g.box.w < 0 || g.box.h < 0 || g.box.w > p.width - g.box.x ||
          g.box.h > p.height - g.box.y)
        return "has a glyph outside its page " + row.dump();
      // If a character is listed twice, the later row wins.
      into.glyphs[char32_t(row[0].get<std::uint32_t>())] = g;
    }
    return std::string();
  };
  if (auto why = readGlyphs(doc.value("glyphs", nlohmann::json::array()), atlas.pages_, atlas.large_); !why.empty())
    return fail(why);
  const nlohmann::json small = doc.value("small", nlohmann::json::array());
  if (!small.is_array()) return fail("has a bad list of small sizes");
  for (const auto& face : small) {
    // An entry that is not an object gets size 0 and is refused by the next check.
    const int size = face.is_object() ? Read<int>(face, "size", 0) : 0;
    if (size <= 0 || !face.contains("glyphs")) return fail("has a bad small size " + face.dump().substr(0, 80));
    Face& f = atlas.small_[size];
    // Set before the glyphs are read: readGlyphs looks at exact to decide what to do with glyphs
    // on late pages, and PageOf uses it to pick the page list.
    f.size = size, f.exact = true;
    if (auto why = readGlyphs(face["glyphs"], atlas.smallPages_, f); !why.empty()) return fail(why);
  }
  for (const auto& row : doc.value("kerning", nlohmann::json::array())) {
    if (!AllNumbers(row, 3, 1) || !IsCharacter(row[0]) || !IsCharacter(row[1]))
      return fail("has a bad kerning row " + row.dump());
    atlas.kerning_[PairKey(row[0].get<std::uint32_t>(), row[1].get<std::uint32_t>())] = row[2].get<float>();
  }
  return atlas;
}

// Large pages come first, then small ones. The lists are filled by Load and not changed
// afterwards, so a page that arrives later is still named here.
std::vector<std::string> GlyphAtlas::LatePages() const {
  std::vector<std::string> out;
  for (const auto* paths : {&latePages_, &lateSmallPages_})
    for (const auto& path : *paths)
      if (!path.empty()) out.push_back(path);
  return out;
}

std::string GlyphAtlas::LatePageOf(char32_t c) const {
  const Glyph* g = large_.Find(c);
  // Load has checked the page number, so the index is in range. A character with no large glyph
  // also gives an empty string.
  return g ? latePages_[std::size_t(g->page)] : std::string();
}

const GlyphAtlas::Glyph* GlyphAtlas::Face::Find(char32_t c) const {
  const auto it = glyphs.find(c);
  return it == glyphs.end() ? nullptr : &it->second;
}

const GlyphAtlas::Face& GlyphAtlas::FaceFor(int pixelSize, std::u32string_view text) const {
  const auto it = small_.find(pixelSize);
  if (it == small_.end()) return large_;
  // One missing character sends the whole text to the large face, so a text is not drawn from two
  // faces. Line breaks need no glyph, and an empty text gets the small face.
  for (const char32_t c : text)
    if (c != U'\n' && !it->second.Find(c)) return large_;
  return it->second;
}

float GlyphAtlas::Kerning(char32_t left, char32_t right) const {
  const auto it = kerning_.find(PairKey(left, right));
  return it == kerning_.end() ? 0.f : it->second;
}

GlyphAtlas::Lines GlyphAtlas::LinesAt(int pixelSize) const {
  // Row 0 is pixel size 1, hence the minus one.
  if (pixelSize >= 1 && std::size_t(pixelSize) <= lines_.size()) return lines_[std::size_t(pixelSize) - 1];
  // Past the table the font's metrics grow in proportion.
  const Lines& last = lines_.back();
  // The last row belongs to the size equal to the row count. With 100 rows and a last height of
  // 120, size 150 gives k = 1.5 and height 180. Size 0 also lands here and gives zeros.
  const float k = float(pixelSize) / float(lines_.size());
  return {int(std::lround(last.height * k)), int(std::lround(last.ascent * k)), int(std::lround(last.lineSkip * k))};
}

}  // namespace engine
