#pragma once

// Private to the SDL backend.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

// Draws through an SDL renderer: a window's, or a software one on a surface.
class SdlRenderDevice final : public RenderDevice {
 public:
  // Takes the renderer (and the surface it draws on, when software).
  SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* target);
  ~SdlRenderDevice() override;
  TextureId CreateTexture(const Bitmap& bitmap) override;
  TextureId CreateBlankTexture(Vec2i size) override;
  void DestroyTexture(TextureId texture) override;
  void UpdateTexture(TextureId texture, Vec2i at, const Bitmap& pixels) override;
  Vec2i OutputSize() const override;
  void Render(const DrawList& list, Color clear) override;
  bool ReadPixels(Bitmap& out) override;
  SDL_Renderer* Renderer() const { return renderer_; }

 private:
  // Takes a new texture into the device, blending; 0 (one line) when there is none.
  TextureId Keep(SDL_Texture* texture);
  SDL_Renderer* renderer_;
  SDL_Surface* target_;
  std::map<TextureId, SDL_Texture*> textures_;
  TextureId next_ = 0;
  std::vector<SDL_Vertex> vertices_;
};

class SdlMediaCodec final : public MediaCodec {
 public:
  SdlMediaCodec();
  ~SdlMediaCodec() override;
  bool LoadImage(const std::string& path, Bitmap& out) override;
  bool SavePng(const Bitmap& bitmap, const std::string& path) override;
  bool RasterizeText(const std::string& fontPath, const TextStyle& style, std::string_view utf8,
                     Bitmap& out) override;
  std::u32string MissingGlyphs(const std::string& fontPath, std::string_view utf8) override;

 private:
  TTF_Font* Font(const std::string& path, int size, int outline);
  std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
  std::set<std::string> brokenFonts_;
  bool ttf_ = false;
};

}  // namespace engine
