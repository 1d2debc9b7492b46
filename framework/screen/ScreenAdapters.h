#pragma once

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"

namespace orv {

// Keeps the full design width visible on screens narrower than 9 : 16.
class CameraAdjustO : public engine::Component {
 public:
  float ManualWidth = 720, ManualHeight = 1280;

 protected:
  void Start() override;

 private:
  float expectedFieldWidth = 3.6f;  // half the visible width, world units
};

// Widens a perspective camera's view on screens taller than the design.
class CameraAdjustP : public engine::Component {
 public:
  float ManualWidth = 720, ManualHeight = 1280;

 protected:
  void Start() override;
};

// Scales the canvas by width on tall screens and by height on the others.
class CanvasAdjustM : public engine::Component {
 protected:
  void Start() override;
};

// On screens taller than the design, keeps its rect clear of the notch and
// the rounded corners: the top edge comes down by `top`, the bottom edge up
// by `bottom` (canvas units). A rect of fixed height moves instead.
class SafeAreaInset : public engine::Component {
 public:
  float top = 0, bottom = 0;
  float ManualWidth = 720, ManualHeight = 1280;

 protected:
  void Start() override;
};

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
