/*
 * Builds tweens for the alpha, colour and fill amount of widgets and sprites. The public functions
 * only choose a property; FloatOf and ColorOf wrap the target in a handle that the tween's getter
 * and setter check at each call.
 */
#include "engine/ui/WidgetTweens.h"

#include "engine/tween/NodeTweens.h"

namespace engine::tweens {

namespace {
template <class T, class Get, class Set>
TweenRef FloatOf(T& target, float end, double seconds, Get get, Set set) {
  // Once the target is gone, the getter returns 0 and the setter does nothing.
  Handle<T> h(target);
  return FloatTo([h, get] { return h ? get(*h.Get()) : 0.f; },
                 [h, set](float v) {
                   if (T* t = h.Get()) set(*t, v);
                 },
                 end, seconds, target.Id());
}

template <class T>
TweenRef ColorOf(T& target, Color end, double seconds) {
  Handle<T> h(target);
  return tweens::ColorTo([h] { return h ? h->color : Color{}; },
                         [h](Color c) {
                           if (T* t = h.Get()) t->color = c;
                         },
                         end, seconds, target.Id());
}
}  // namespace

// The UI pass multiplies a group's alpha into everything below it, so this one tween fades a whole
// subtree.
TweenRef Fade(CanvasGroup& group, float alpha, double seconds) {
  return FloatOf(group, alpha, seconds, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float v) { g.alpha = v; });
}

TweenRef Fade(Graphic& graphic, float alpha, double seconds) {
  return FloatOf(graphic, alpha, seconds, [](Graphic& g) { return g.color.a; }, [](Graphic& g, float v) { g.color.a = v; });
}

// Writes all four components, alpha included, so a Fade running on the same target competes with
// it for the alpha.
TweenRef ColorTo(Graphic& graphic, Color color, double seconds) { return ColorOf(graphic, color, seconds); }
TweenRef ColorTo(SpriteRenderer& sprite, Color color, double seconds) { return ColorOf(sprite, color, seconds); }

TweenRef Fade(SpriteRenderer& sprite, float alpha, double seconds) {
  return FloatOf(sprite, alpha, seconds, [](SpriteRenderer& s) { return s.color.a; },
                 [](SpriteRenderer& s, float v) { s.color.a = v; });
}

TweenRef Fill(Image& image, float amount, double seconds) {
  return FloatOf(image, amount, seconds, [](Image& i) { return i.fillAmount; }, [](Image& i, float v) { i.fillAmount = v; });
}

}  // namespace engine::tweens
