/*
 * Drains the input queue once per frame and turns each entry into calls on the handler components
 * of nodes. A press picks a node, finds its handlers up the tree and records them under the
 * pointer id; moves and the release then go to those recorded nodes, wherever the pointer is by
 * then. Wheel and hover pick afresh each time. Targets are kept as handles and resolved just
 * before a call, because game code run by one handler may destroy the next target.
 */
#include "engine/runtime/InputSystem.h"

#include <cmath>

#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/UiPass.h"

namespace engine {

namespace {
// The hit node or its nearest ancestor with a live handler of that kind.
template <class H>
Node* HandlerFor(Node* hit) {
  // The walk stops at the node without a parent, so a handler on the root itself is not found.
  for (Node* n = hit; n && n->Parent(); n = n->Parent())
    for (Component* c : n->GetComponents<Component>())
      if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) return n;
  return nullptr;
}

template <class H, class F>
void Send(NodeHandle target, F&& call) {
  Node* n = target.Get();
  if (!n) return;
  // Collect first: a handler may change the node's components.
  std::vector<Handle<Component>> handlers;
  for (Component* c : n->GetComponents<Component>())
    if (dynamic_cast<H*>(c)) handlers.emplace_back(c);
  // Each handle is resolved again here: an earlier handler may have destroyed or disabled this
  // component.
  for (auto& h : handlers)
    if (Component* c = h.Get(); c && c->IsActiveAndEnabled()) call(*dynamic_cast<H*>(c));
}
}  // namespace

Node* InputSystem::Pick(Scene& scene, Vec2 screen) {
  const Camera* camera = Camera::Main();
  if (!camera) return nullptr;
  // With no painter the UI pass only collects its targets; they are searched from the back, so the
  // one added last wins.
  std::vector<UiTarget> targets;
  RunUiPass(scene, *camera, camera->ScreenSize(), nullptr, &targets);
  for (auto it = targets.rbegin(); it != targets.rend(); ++it)
    if (it->Contains(screen)) return it->node.Get();
  // No UI under it: the world's colliders, highest sorting order first,
  // later in the tree on ties (drawn on top).
  const Vec2 world = camera->ScreenToWorld(screen);
  Node* best = nullptr;
  int bestOrder = 0;
  for (BoxCollider2D* c : scene.Root().GetComponentsInChildren<BoxCollider2D>()) {
    if (!c->IsActiveAndEnabled() || !c->OverlapPoint(world)) continue;
    const int order = c->SortingOrder();
    // The >= lets a later collider win a tie: orders 0, 5, 5 pick the third.
    if (!best || order >= bestOrder) best = &c->GetNode(), bestOrder = order;
  }
  return best;
}

void InputSystem::AddBackTaker(NodeHandle owner, std::function<bool()> take) {
  backTakers_.push_back({std::move(owner), std::move(take)});
}

bool InputSystem::TakeBack() {
  // Takers whose owner has died are dropped here, before the rest are asked.
  std::erase_if(backTakers_, [](const BackTaker& t) { return !t.owner.Get(); });
  // From a copy: a taker may add another as it takes the key.
  const std::vector<BackTaker> takers = backTakers_;
  for (auto it = takers.rbegin(); it != takers.rend(); ++it)
    if (it->owner.Get() && it->take()) return true;
  return false;
}

void InputSystem::Dispatch(Scene& scene) {
  backReleased_ = false;
  while (!queue_.empty()) {
    // Copied and popped before it is handled, so input queued by a handler joins the end and is
    // still delivered in this loop.
    const Raw raw = queue_.front();
    queue_.pop_front();
    switch (raw.kind) {
      case Kind::Down: Down(scene, raw); break;
      case Kind::Move: Move(scene, raw); break;
      case Kind::Up: Up(scene, raw); break;
      // Once one release has gone untaken this frame, later ones no longer ask the takers.
      case Kind::BackUp: backReleased_ = backReleased_ || !TakeBack(); break;
      case Kind::Wheel: Scroll(scene, raw); break;
    }
  }
}

void InputSystem::Down(Scene& scene, const Raw& raw) {
  Press p;
  p.data.pointerId = raw.id;
  p.data.position = p.data.pressPosition = raw.position;
  Node* hit = Pick(scene, raw.position);
  p.downHandler = NodeHandle(HandlerFor<IPointerDownHandler>(hit));
  p.clickHandler = NodeHandle(HandlerFor<IPointerClickHandler>(hit));
  p.dragHandler = NodeHandle(HandlerFor<IDragHandler>(hit));
  // The release goes to the node that got the press, or to the click node when nothing handles the
  // press.
  p.upHandler = p.downHandler ? p.downHandler : p.clickHandler;
  p.data.pressTarget = p.upHandler;
  p.data.pressHit = NodeHandle(hit);
  presses_[raw.id] = p;
  Press& live = presses_[raw.id];
  Send<IDragHandler>(live.dragHandler, [&](IDragHandler& h) { h.OnInitializePotentialDrag(live.data); });
  Send<IPointerDownHandler>(live.downHandler, [&](IPointerDownHandler& h) { h.OnPointerDown(live.data); });
}

void InputSystem::Move(Scene& scene, const Raw& raw) {
  if (raw.id == kMouse) Hover(scene, raw.position);
  auto it = presses_.find(raw.id);
  if (it == presses_.end()) return;
  Press& p = it->second;
  // The delta counts from the last move, even below the threshold: moves to 6 and then 12 pixels
  // begin the drag at 12 with a delta of 6.
  p.data.delta = {raw.position.x - p.data.position.x, raw.position.y - p.data.position.y};
  p.data.position = raw.position;
  if (!p.data.dragging) {
    const float dx = raw.position.x - p.data.pressPosition.x, dy = raw.position.y - p.data.pressPosition.y;
    if (std::hypot(dx, dy) < kDragThreshold) return;
    p.data.dragging = true;
    Send<IDragHandler>(p.dragHandler, [&](IDragHandler& h) { h.OnBeginDrag(p.data); });
  }
  Send<IDragHandler>(p.dragHandler, [&](IDragHandler& h) { h.OnDrag(p.data); });
}

void InputSystem::Up(Scene& scene, const Raw& raw) {
  auto it = presses_.find(raw.id);
  if (it == presses_.end()) return;
  // The press is copied and forgotten first, so it is no longer tracked while the release handlers
  // run.
  Press p = it->second;
  presses_.erase(it);
  p.data.delta = {raw.position.x - p.data.position.x, raw.position.y - p.data.position.y};
  p.data.position = raw.position;
  Send<IPointerUpHandler>(p.upHandler, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
  // A click: released over what was pressed, unless the press became a drag
  // or its drag handler took it.
  Node* hit = Pick(scene, raw.position);
  // A press that moved past the threshold with no drag handler under it can still click.
  const bool dragged = p.data.dragging && p.dragHandler;
  if (!dragged && p.data.eligibleForClick && p.clickHandler && HandlerFor<IPointerClickHandler>(hit) == p.clickHandler.Get())
    Send<IPointerClickHandler>(p.clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
  if (p.data.dragging) Send<IDragHandler>(p.dragHandler, [&](IDragHandler& h) { h.OnEndDrag(p.data); });
}

void InputSystem::Scroll(Scene& scene, const Raw& raw) {
  PointerEventData e;
  e.pointerId = kMouse;
  e.position = raw.position;
  e.wheel = raw.wheel;
  Send<IScrollHandler>(NodeHandle(HandlerFor<IScrollHandler>(Pick(scene, raw.position))),
                       [&](IScrollHandler& h) { h.OnScroll(e); });
}

void InputSystem::Hover(Scene& scene, Vec2 screen) {
  Node* hit = Pick(scene, screen);
  // Set before the early return below: the clickable node can change while the enter/exit node
  // stays the same.
  overClickable_ = HandlerFor<IPointerClickHandler>(hit) != nullptr;
  NodeHandle now(HandlerFor<IPointerEnterExitHandler>(hit));
  if (now == hovered_) return;
  PointerEventData e;
  e.pointerId = kMouse;
  e.position = screen;
  Send<IPointerEnterExitHandler>(hovered_, [&](IPointerEnterExitHandler& h) { h.OnPointerExit(e); });
  // Updated between the two sends, so the old node hears its exit before the new one hears its
  // enter.
  hovered_ = now;
  Send<IPointerEnterExitHandler>(hovered_, [&](IPointerEnterExitHandler& h) { h.OnPointerEnter(e); });
}

}  // namespace engine
