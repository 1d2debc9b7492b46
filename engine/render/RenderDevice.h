#pragma once

#include <string>
#include <string_view>

#include "engine/render/DrawList.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// What the platform draws with: a window's GPU renderer, a software surface
// for screenshots, or nothing at all.
class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  virtual TextureId CreateTexture(const Bitmap& bitmap) = 0;
  // A texture whose texels are undefined until updated: what is drawn from it
  // must be uploaded first. Spares a page-sized upload where parts are filled
  // one by one. The default uploads transparent texels.
  virtual TextureId CreateBlankTexture(Vec2i size) { return CreateTexture(Bitmap(size.x, size.y)); }
  virtual void DestroyTexture(TextureId texture) = 0;
  // Replaces the texels of a region, its top-left corner at `at`. A device
  // that keeps no pixels has nothing to do.
  virtual void UpdateTexture(TextureId /*texture*/, Vec2i /*at*/, const Bitmap& /*pixels*/) {}
  virtual Vec2i OutputSize() const = 0;
  virtual void Render(const DrawList& list, Color clear) = 0;
  // The last frame's pixels; false when the device keeps none.
  virtual bool ReadPixels(Bitmap& out) = 0;
};

// Decodes and encodes images, and rasterizes text; all through the platform.
class MediaCodec {
 public:
  virtual ~MediaCodec() = default;
  virtual bool LoadImage(const std::string& path, Bitmap& out) = 0;
  virtual bool SavePng(const Bitmap& bitmap, const std::string& path) = 0;
  // White-on-transparent is not assumed: the style's colours are baked in.
  virtual bool RasterizeText(const std::string& fontPath, const TextStyle& style, std::string_view utf8,
                             Bitmap& out) = 0;
  // Glyphs came since it was last asked (pages fetched after the start): text drawn
  // before draws otherwise now.
  virtual bool GlyphsCame() { return false; }
  // Text drawn lacks glyphs still on their way (it is drawn again when they come).
  virtual bool GlyphsPending() { return false; }
  // The characters of the text the font has no glyph for; a codec that cannot tell says none.
  virtual std::u32string MissingGlyphs(const std::string& /*fontPath*/, std::string_view /*utf8*/) { return {}; }
};

// Draws nothing; remembers texture sizes so layout code still works.
class NullRenderDevice final : public RenderDevice {
 public:
  explicit NullRenderDevice(Vec2i size) : size_(size) {}
  TextureId CreateTexture(const Bitmap&) override { return ++next_; }
  TextureId CreateBlankTexture(Vec2i) override { return ++next_; }
  void DestroyTexture(TextureId) override {}
  Vec2i OutputSize() const override { return size_; }
  void Render(const DrawList& list, Color) override { lastDrawCalls_ = list.DrawCalls(); }
  bool ReadPixels(Bitmap&) override { return false; }
  std::size_t LastDrawCalls() const { return lastDrawCalls_; }

 private:
  Vec2i size_;
  TextureId next_ = 0;
  std::size_t lastDrawCalls_ = 0;
};

}  // namespace engine
