#pragma once

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"

namespace orv {

// The receiver of a tile's taps (the board controller).
class ITapEvent {
 public:
  virtual ~ITapEvent() = default;
  virtual void OnTapDown(engine::Node& obj, engine::PointerEventData& eventData) = 0;
  virtual void OnTapMove(engine::Node& obj, engine::PointerEventData& eventData) = 0;
  virtual void OnTapUp(engine::Node& obj, engine::PointerEventData& eventData) = 0;
};

// Forwards pointer down, drag and up on its node's collider to its receiver.
class TapCollider2DEvent : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IDragHandler,
                           public engine::IPointerUpHandler {
 public:
  // The receiver is a component implementing ITapEvent, held weakly.
  template <class T>
  void SetTap(T* receiver) {
    iTap_ = engine::Handle<engine::Component>(receiver);
  }
  ITapEvent* Tap() const { return dynamic_cast<ITapEvent*>(iTap_.Get()); }

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 private:
  engine::Handle<engine::Component> iTap_;
};

}  // namespace orv
