#pragma once

#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace engine {

// One pointer's event, passed to handlers unchanged. Positions in screen pixels, y down.
struct PointerEventData {
  int pointerId = 0;
  Vec2 position;
  Vec2 pressPosition;
  Vec2 delta;
  float wheel = 0;  // screen pixels the mouse wheel scrolls, positive: onwards (down the page)
  bool dragging = false;
  bool eligibleForClick = true;  // a drag handler may take a press for itself
  NodeHandle pressTarget;  // the node whose handler took the press
  NodeHandle pressHit;     // what the press landed on, before it went up to a handler
};

// Handlers a component may implement; the input system finds them on the hit
// node or its nearest ancestor that has one.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
  // A press landed on or under this handler, before the press's own handler hears of it.
  virtual void OnInitializePotentialDrag(PointerEventData&) {}
  virtual void OnBeginDrag(PointerEventData&) {}
  virtual void OnEndDrag(PointerEventData&) {}
};
// The mouse wheel turned over it.
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& e) = 0;
};
class IPointerEnterExitHandler {
 public:
  virtual ~IPointerEnterExitHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};

}  // namespace engine
