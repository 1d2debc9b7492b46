#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderDevice.h"

namespace engine {

// Images and text through the browser: images are the bundle's own, decoded
// by the browser while the bundle loads; text is composed from the glyph
// atlas baked beside the font at build time, as the desktop draws it.
class WebMediaCodec final : public MediaCodec {
 public:
  bool LoadImage(const std::string& path, Bitmap& out) override;
  // Pages write no files.
  bool SavePng(const Bitmap&, const std::string&) override { return false; }
  bool RasterizeText(const std::string& fontPath, const TextStyle& style, std::string_view utf8,
                     Bitmap& out) override;
  // A glyph page fetched after the start has come: its font's atlas is read again.
  bool GlyphsCame() override;
  bool GlyphsPending() override;

 private:
  // Loaded on first use, kept for the page's life; nothing for a font without one.
  const GlyphAtlas* Atlas(const std::string& fontPath);
  std::map<std::string, std::optional<GlyphAtlas>> atlases_;
  std::set<std::string> waiting_;  // glyph pages text waits for
};

}  // namespace engine
