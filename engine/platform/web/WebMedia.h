#pragma once

#include <string>

#include "engine/render/RenderDevice.h"

namespace engine {

// Images and text through the browser: images are the bundle's own, decoded
// by the browser while the bundle loads; text is drawn by the page's 2D canvas
// in the game's font, with the desktop's outline and shadow.
class WebMediaCodec final : public MediaCodec {
 public:
  bool LoadImage(const std::string& path, Bitmap& out) override;
  // Pages write no files.
  bool SavePng(const Bitmap&, const std::string&) override { return false; }
  bool RasterizeText(const std::string& fontPath, const TextStyle& style, std::string_view utf8,
                     Bitmap& out) override;
};

// Hands every font under `folder` to the page, so that text can be drawn in it.
void LoadPageFonts(const std::string& folder);
// True once every font handed over has loaded (or failed to: then text falls
// back to the page's sans-serif).
bool PageFontsSettled();

}  // namespace engine
