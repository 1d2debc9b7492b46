/*
 * Serves images the browser has already decoded, and composes text from glyph atlases cached by
 * font path. When text needs a glyph page that has not arrived, RasterizeText requests it and
 * notes it in the waiting set; GlyphsPending drops the pages that have come, and GlyphsCame
 * discards the atlases they belong to, so the next text reads them afresh.
 */
#include "engine/platform/web/WebMedia.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/LateFiles.h"
#include "engine/core/Utf8.h"
#include "engine/render/TextComposer.h"

namespace engine {

bool WebMediaCodec::LoadImage(const std::string& path, Bitmap& out) {
  int w = 0, h = 0;
  // Emscripten returns a malloc'd RGBA copy, or null for an image it did not preload; the copy is
  // ours to free.
  char* pixels = emscripten_get_preloaded_image_data(path.c_str(), &w, &h);
  if (!pixels) return false;
  out = Bitmap(w, h);
  std::memcpy(out.pixels.data(), pixels, out.pixels.size());
  std::free(pixels);
  return true;
}

const GlyphAtlas* WebMediaCodec::Atlas(const std::string& fontPath) {
  auto it = atlases_.find(fontPath);
  if (it == atlases_.end()) {
    // The font itself stays home: its glyphs come baked beside it.
    const std::string suffix = ".glyphs.json";
    // "a/b.ttf" becomes "a/b.glyphs.json". A path that already ends so is kept, or it would become
    // "b.glyphs.glyphs.json".
    std::string metrics = fontPath;
    if (metrics.size() < suffix.size() || metrics.compare(metrics.size() - suffix.size(), suffix.size(), suffix) != 0)
      metrics = std::filesystem::path(fontPath).replace_extension(suffix).string();
    // A failed load is cached too, as an empty entry, so it is not tried again for each text.
    it = atlases_.emplace(fontPath, GlyphAtlas::Load(metrics, [this](const std::string& path, Bitmap& out) {
                                      return LoadImage(path, out);
                                    })).first;
  }
  return it->second ? &*it->second : nullptr;
}

bool WebMediaCodec::GlyphsCame() {
  bool came = false;
  for (auto it = atlases_.begin(); it != atlases_.end();) {
    const auto& late = it->second ? it->second->LatePages() : std::vector<std::string>{};
    if (std::any_of(late.begin(), late.end(), [](const std::string& page) { return !LateFiles::IsPending(page); })) {
      // This ends the life of pointers Atlas gave out for the font.
      it = atlases_.erase(it);
      came = true;
    } else {
      ++it;
    }
  }
  return came;
}

bool WebMediaCodec::RasterizeText(const std::string& fontPath, const TextStyle& style, std::string_view utf8,
                                  Bitmap& out) {
  const GlyphAtlas* atlas = Atlas(fontPath);
  if (!atlas) return false;
  // Characters whose glyphs are still on their way: drawn as nothing now, their pages asked for
  // first, the text drawn again when they come.
  for (const char32_t c : DecodeUtf8(utf8))
    if (std::string page = atlas->LatePageOf(c); !page.empty() && waiting_.insert(page).second) LateFiles::Want(page);
  return ComposeText(*atlas, style, utf8, out);
}

bool WebMediaCodec::GlyphsPending() {
  std::erase_if(waiting_, [](const std::string& page) { return !LateFiles::IsPending(page); });
  return !waiting_.empty();
}

}  // namespace engine
