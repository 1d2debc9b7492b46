#pragma once

#include <GLES2/gl2.h>

#include <map>

#include "engine/render/RenderDevice.h"

namespace engine {

// Draws the engine's batched draw lists with WebGL on the page's canvas: one
// draw call a batch, the clip as a scissor, blending as the desktop does.
// Made once the canvas's context is current.
class WebGlDevice final : public RenderDevice {
 public:
  WebGlDevice();
  ~WebGlDevice() override;
  WebGlDevice(const WebGlDevice&) = delete;
  WebGlDevice& operator=(const WebGlDevice&) = delete;

  // False when the shaders did not build (said in the log).
  bool Ready() const { return program_ != 0; }
  // The canvas's drawing-buffer size, set by the page each frame.
  void SetOutputSize(Vec2i size) { size_ = size; }

  TextureId CreateTexture(const Bitmap& bitmap) override;
  void DestroyTexture(TextureId texture) override;
  void UpdateTexture(TextureId texture, Vec2i at, const Bitmap& pixels) override;
  Vec2i OutputSize() const override { return size_; }
  void Render(const DrawList& list, Color clear) override;
  bool ReadPixels(Bitmap& out) override;

  // How long the last frame took to hand its batches to WebGL.
  double LastRenderMs() const { return renderMs_; }

 private:
  void Submit(const DrawList& list, Color clear);

  std::map<TextureId, GLuint> textures_;
  TextureId next_ = 0;
  GLuint program_ = 0, vertices_ = 0, indices_ = 0, white_ = 0;
  GLint screenSize_ = -1;
  Vec2i size_;
  double renderMs_ = 0;
};

}  // namespace engine
