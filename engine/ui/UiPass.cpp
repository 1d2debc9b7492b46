/*
 * Walks the canvases of a scene to lay out, paint and collect pointer targets in a single
 * traversal. RunUiPass sorts the outermost canvases and starts a Walker at each; Visit then goes
 * down the tree, passing pose, rectangle, alpha, raycast blocking and clip from parent to child.
 * Painting and target collection share these values, so what is hit matches what is drawn, and
 * either can be left out by passing null.
 */
#include "engine/ui/UiPass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EnabledList.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {
// No clip means unlimited. Rectangles that do not overlap give a zero-sized clip rather than none,
// since none would let everything through.
std::optional<RectI> Intersect(std::optional<RectI> a, RectI b) {
  if (!a) return b;
  const int x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  const int x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
  return RectI{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

struct Walker {
  ScreenMapping view;
  UiPainter* painter;
  std::vector<UiTarget>* targets;

  void Corners(const Affine2D& m, const RectF& r, Vec2 (&out)[4]) const {
    const Vec2 local[4] = {{r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}, {r.x, r.y}};
    for (int i = 0; i < 4; ++i) out[i] = view.ToScreen(m.Apply(local[i]));
  }

  // `parentPose` is null for a canvas root, which lies wherever its own parent puts it.
  void Visit(Node& node, const Node::WorldPose* parentPose, const RectF& parentRect, float alpha, bool blocks,
             std::optional<RectI> clip) {
    // The whole subtree is skipped, layout included, so its rectangles keep the values of their
    // last layout.
    if (!node.ActiveInHierarchy()) return;
    const bool isCanvasRoot = !parentPose;
    UIRect* uiRect = node.GetComponent<UIRect>();
    // Must come before the pose is taken and the children are visited: it moves the node and sets
    // the rectangle they are laid out against.
    if (uiRect && !isCanvasRoot) uiRect->Layout(parentRect);
    const RectF rect = uiRect ? uiRect->Rect() : isCanvasRoot ? parentRect : RectF{};
    if (const auto* group = node.GetComponent<CanvasGroup>(); group && group->IsActiveAndEnabled()) {
      // Alpha, blocking and clip are by-value parameters, so a change here reaches this node and
      // its descendants but not its siblings.
      alpha *= group->alpha;
      blocks = blocks && group->blocksRaycasts;
    }
    const Node::WorldPose& pose = parentPose ? node.PoseUnder(*parentPose) : node.Pose();
    const Affine2D& m = pose.affine;
    if (const auto* mask = node.GetComponent<RectMask>(); mask && mask->IsActiveAndEnabled()) {
      Vec2 q[4];
      Corners(m, rect, q);
      float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
      // The clip is axis-aligned, so a rotated mask clips to the bounding box of its four corners.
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
    // A sprite inside a canvas (a dialog's own little board) draws in tree order, faded with its group.
    if (const auto* sprite = painter ? node.GetComponent<SpriteRenderer>() : nullptr;
        sprite && sprite->sprite && sprite->IsActiveAndEnabled()) {
      painter->Begin(m, alpha);
      painter->SetClip(clip);
      painter->Quad(*sprite->sprite, sprite->LocalBounds(), UiPainter::SpriteUv(*sprite->sprite), sprite->color);
    }
    // Children come after their parent, so they draw over it and stand later in the target list.
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
      if (Node* child = node.Child(i)) Visit(*child, &pose, rect, alpha, blocks, clip);
  }
};

// A nested canvas is reached through the walk of its outer one; starting at it as well would paint
// and list its graphics twice.
bool UnderAnotherCanvas(const Node& node) {
  for (const Node* p = node.Parent(); p; p = p->Parent())
    if (p->GetComponent<Canvas>()) return true;
  return false;
}
}  // namespace

bool UiTarget::Contains(Vec2 p) const {
  // The far edges are excluded: a clip with x 0 and width 10 takes 9.5 but not 10, and a
  // zero-sized clip takes nothing.
  if (clip && !(p.x >= clip->x && p.x < clip->x + clip->w && p.y >= clip->y && p.y < clip->y + clip->h))
    return false;
  return QuadContains(quad, p);
}

void RunUiPass(Scene& scene, const Camera& camera, Vec2i screen, UiPainter* painter,
               std::vector<UiTarget>* targets) {
  std::vector<Canvas*> canvases;
  for (const Handle<Canvas>& h : EnabledList<Canvas>::All())
    if (Canvas* c = h.Get(); c && c->IsActiveAndEnabled() && &c->GetNode().GetScene() == &scene &&
                             !UnderAnotherCanvas(c->GetNode()))
      canvases.push_back(c);
  // By sorting order, then tree order.
  std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->GetNode().PrecedesInTree(b->GetNode());
  });
  Walker walker{camera.Mapping(), painter, targets};
  for (Canvas* canvas : canvases) {
    canvas->Fit(camera, screen);
    if (painter) painter->SetPixelsPerUnit(canvas->ScaleFactor());
    const Vec2 size = canvas->Size();
    // The root rectangle is centred on the canvas origin: a width of 800 runs from -400 to 400.
    walker.Visit(canvas->GetNode(), nullptr, {-size.x / 2, -size.y / 2, size.x, size.y}, 1, true, std::nullopt);
  }
  if (painter) painter->SetClip(std::nullopt);
}

}  // namespace engine
