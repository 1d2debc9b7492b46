#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;

// How the canvas scaler fits the reference layout to the screen.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
 public:
  Vec2 referenceResolution{720, 1280};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;  // 0: match width, 1: match height
  // Screen pixels per canvas unit for a screen of this size.
  float ScaleFactor(Vec2i screen) const;
};

// The root of a UI tree, drawn above the world by the main camera. It places
// its node so that one canvas unit covers ScaleFactor screen pixels; its own
// rectangle covers the screen.
class Canvas : public Component {
 public:
  int sortingOrder = 0;
  float ScaleFactor() const { return scaleFactor_; }
  Vec2 Size() const { return size_; }
  // Fits the canvas to the camera and screen; called before each layout.
  void Fit(const Camera& camera, Vec2i screen);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float scaleFactor_ = 1;
  Vec2 size_{720, 1280};
};

// Fades and blocks a whole subtree.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Clips its subtree's drawing and taps to its rectangle.
class RectMask : public Component {};

}  // namespace engine
