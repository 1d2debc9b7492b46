#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Assets.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Label.h"

namespace engine {

class SpriteRenderer;

// Draws a scene: world sprites by sorting order, then every canvas above them.
class RenderSystem {
 public:
  RenderSystem(std::unique_ptr<RenderDevice> device, std::unique_ptr<MediaCodec> codec,
               std::vector<std::filesystem::path> assetRoots);
  ~RenderSystem();

  // Builds this frame's draw list and hands it to the device, unless it is the
  // picture the device already shows: false then, and nothing is drawn.
  bool RenderFrame(Scene& scene, Vec2i screen);
  // The device's picture is lost or stale (a resize, an expose, a resume): the next frame draws.
  void Invalidate() { shown_ = false; }
  // Builds the draw list only (benchmarks measure this half).
  void BuildFrame(Scene& scene, Vec2i screen);
  // Writes the device's last frame as PNG; false (one error line) when it can't.
  bool SaveScreenshot(const std::string& path);
  const DrawList& LastFrame() const { return list_; }
  std::size_t LastDrawCalls() const { return list_.DrawCalls(); }

  Assets& GetAssets() { return *assets_; }
  RenderDevice& Device() { return *device_; }
  MediaCodec& Codec() { return *codec_; }
  TextCache& Text() { return *text_; }

 private:
  void PaintWorld(Scene& scene, const class Camera& camera);
  std::unique_ptr<RenderDevice> device_;
  std::unique_ptr<MediaCodec> codec_;
  std::unique_ptr<Assets> assets_;
  std::unique_ptr<TextCache> text_;
  DrawList list_;
  DrawList drawn_;  // what the device shows, when shown_
  bool shown_ = false;
  Color drawnClear_;
  std::vector<std::pair<const SpriteRenderer*, const Node::WorldPose*>> sprites_;  // this frame's, reused
  Color clear_;
};

}  // namespace engine
