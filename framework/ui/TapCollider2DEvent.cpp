/*
 * Passes pointer events on to the receiver together with this node. The receiver is looked up for
 * each event, so one that is gone or does not implement ITapEvent is skipped.
 */
#include "framework/ui/TapCollider2DEvent.h"

#include "engine/core/Node.h"

namespace orv {

void TapCollider2DEvent::OnPointerDown(engine::PointerEventData& e) {
  if (ITapEvent* tap = Tap()) tap->OnTapDown(GetNode(), e);
}

void TapCollider2DEvent::OnDrag(engine::PointerEventData& e) {
  if (ITapEvent* tap = Tap()) tap->OnTapMove(GetNode(), e);
}

void TapCollider2DEvent::OnPointerUp(engine::PointerEventData& e) {
  if (ITapEvent* tap = Tap()) tap->OnTapUp(GetNode(), e);
}

}  // namespace orv
