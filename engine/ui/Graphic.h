#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Assets.h"
#include "engine/render/DrawList.h"
#include "engine/scene2d/Camera.h"
#include "engine/tween/Tween.h"

namespace engine {

class TextCache;

// Turns a graphic's local geometry (canvas units) into screen vertices.
class UiPainter {
 public:
  UiPainter(DrawList& list, const ScreenMapping& view, Assets& assets, TextCache& text, float pixelsPerUnit)
      : list_(list), view_(view), assets_(assets), text_(text), pixelsPerUnit_(pixelsPerUnit) {}
  void Begin(const Affine2D& toWorld, float alpha) {
    toWorld_ = toWorld;
    alpha_ = alpha;
  }
  // Local corners from the lower left, anticlockwise; uv likewise (v down).
  void Quad(const Sprite& sprite, const RectF& local, const RectF& uv, Color color);
  // A quad `pixels` in size, one texel a screen pixel (text): drawn upright
  // at that size, it lands on whole pixels, or the filter spreads each
  // stroke over two.
  void PixelQuad(const Sprite& sprite, const RectF& local, const RectF& uv, Color color, Vec2i pixels);
  void Fan(const Sprite& sprite, const std::vector<Vec2>& local, const RectF& localBounds, const RectF& uv,
           Color color);
  Vec2 ToScreen(Vec2 local) const;
  void SetClip(std::optional<RectI> clip) { list_.SetClip(clip); }
  Assets& GetAssets() { return assets_; }
  TextCache& Text() { return text_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu; }
  static RectF SpriteUv(const Sprite& sprite);

 private:
  Vertex Make(Vec2 local, Vec2 uv, Color color) const;
  // A quad's corners on screen, from the top left clockwise.
  void Corners(const RectF& local, const RectF& uv, Color color, Vertex (&corners)[4]) const;
  DrawList& list_;
  ScreenMapping view_;
  Assets& assets_;
  TextCache& text_;
  float pixelsPerUnit_;
  Affine2D toWorld_;
  float alpha_ = 1;
};

// Anything the UI draws; a raycast target takes pointer events.
class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;
  // Multiplies the colour; buttons cross-fade it between their states.
  Color tint;
  // The running cross-fade of the tint, if any.
  TweenRef tintTween;
  Color DrawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }
  virtual void Paint(UiPainter& painter, const RectF& rect) = 0;
};

}  // namespace engine
