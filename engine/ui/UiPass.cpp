#include "engine/ui/UiPass.h"

#include <algorithm>
#include <cmath>

#include "engine/scene2d/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {
std::optional<RectI> Intersect(std::optional<RectI> a, RectI b) {
  if (!a) return b;
  const int x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  const int x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
  return RectI{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

struct Walker {
  const Camera& camera;
  UiPainter* painter;
  std::vector<UiTarget>* targets;

  void Corners(const Affine2D& m, const RectF& r, Vec2 (&out)[4]) const {
    const Vec2 local[4] = {{r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}, {r.x, r.y}};
    for (int i = 0; i < 4; ++i) out[i] = camera.WorldToScreen(m.Apply(local[i]));
  }

  void Visit(Node& node, const RectF& parentRect, float alpha, bool blocks, std::optional<RectI> clip,
             bool isCanvasRoot) {
    if (!node.ActiveInHierarchy()) return;
    UIRect* uiRect = node.GetComponent<UIRect>();
    if (uiRect && !isCanvasRoot) uiRect->Layout(parentRect);
    const RectF rect = uiRect ? uiRect->Rect() : isCanvasRoot ? parentRect : RectF{};
    if (const auto* group = node.GetComponent<CanvasGroup>(); group && group->IsActiveAndEnabled()) {
      alpha *= group->alpha;
      blocks = blocks && group->blocksRaycasts;
    }
    const Affine2D m = node.WorldAffine();
    if (const auto* mask = node.GetComponent<RectMask>(); mask && mask->IsActiveAndEnabled()) {
      Vec2 q[4];
      Corners(m, rect, q);
      float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
      for (const Vec2& p : q) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      clip = Intersect(clip, RectI{int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1 - x0)),
                                   int(std::ceil(y1 - y0))});
    }
    Graphic* graphic = node.GetComponent<Graphic>();
    if (graphic && graphic->IsActiveAndEnabled()) {
      if (painter) {
        painter->Begin(m, alpha);
        painter->SetClip(clip);
        graphic->Paint(*painter, rect);
      }
      if (targets && graphic->raycastTarget && blocks) {
        UiTarget t{NodeHandle(node), {}, clip};
        Corners(m, rect, t.quad);
        targets->push_back(t);
      }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
      if (Node* child = node.Child(i)) Visit(*child, rect, alpha, blocks, clip, false);
  }
};

bool UnderAnotherCanvas(const Node& node) {
  for (const Node* p = node.Parent(); p; p = p->Parent())
    if (p->GetComponent<Canvas>()) return true;
  return false;
}
}  // namespace

bool UiTarget::Contains(Vec2 p) const {
  if (clip && !(p.x >= clip->x && p.x < clip->x + clip->w && p.y >= clip->y && p.y < clip->y + clip->h))
    return false;
  return QuadContains(quad, p);
}

void RunUiPass(Scene& scene, const Camera& camera, Vec2i screen, UiPainter* painter,
               std::vector<UiTarget>* targets) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : scene.Root().GetComponentsInChildren<Canvas>())
    if (c->IsActiveAndEnabled() && !UnderAnotherCanvas(c->GetNode())) canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  Walker walker{camera, painter, targets};
  for (Canvas* canvas : canvases) {
    canvas->Fit(camera, screen);
    if (painter) painter->SetPixelsPerUnit(canvas->ScaleFactor());
    const Vec2 size = canvas->Size();
    walker.Visit(canvas->GetNode(), {-size.x / 2, -size.y / 2, size.x, size.y}, 1, true, std::nullopt, true);
  }
  if (painter) painter->SetClip(std::nullopt);
}

}  // namespace engine
