#pragma once

#include "engine/core/Component.h"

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

}  // namespace orv
