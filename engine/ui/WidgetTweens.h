#pragma once

#include "engine/scene2d/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

// Tweens on the properties of widgets and sprites; each holds its target weakly.
namespace engine::tweens {

// A canvas group's alpha.
TweenRef Fade(CanvasGroup& group, float alpha, double seconds);
// A graphic's colour alpha (images, labels).
TweenRef Fade(Graphic& graphic, float alpha, double seconds);
TweenRef ColorTo(Graphic& graphic, Color color, double seconds);
// A sprite's colour (the tile greying when covered).
TweenRef ColorTo(SpriteRenderer& sprite, Color color, double seconds);
TweenRef Fade(SpriteRenderer& sprite, float alpha, double seconds);
// An image's fill amount (the time bar).
TweenRef Fill(Image& image, float amount, double seconds);

}  // namespace engine::tweens
