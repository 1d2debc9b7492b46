#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  const Sprite* sprite = nullptr;  // none: a flat colour
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;

  void Paint(UiPainter& painter, const RectF& rect) override;

 private:
  void PaintSliced(UiPainter& painter, const Sprite& s, const RectF& rect);
  void PaintFilled(UiPainter& painter, const Sprite& s, const RectF& rect);
};

// The corner points of a radial fill, from the start ray round by `amount`
// of a turn; exposed for tests. Origin and direction as Image's.
std::vector<Vec2> RadialFillOutline(const RectF& rect, int origin, float amount, bool clockwise);

}  // namespace engine
