#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Assets.h"
#include "engine/ui/Image.h"

namespace orv {

// One result star of the victory dialog: lit, it rises while spinning, falls
// back and stops as it stood. Enabled again, it is unlit and at rest, so every
// showing of the dialog starts dark.
class EffectStar : public engine::Component {
 public:
  static constexpr float kRise = 80, kSpeed = 200, kSpinPerFrame = -10;

  bool isPlayed = false;
  engine::Handle<engine::Image> img;  // none: the image on this node
  const engine::Sprite* starOn = nullptr;
  const engine::Sprite* starOff = nullptr;
  engine::Vec3 startPos, endPos;
  float rotation = 0;  // rest world rotation
  bool end1 = true, end2 = true;

  void PlayWin();
  bool Moving() const { return !end2; }

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Image* Picture();
  engine::Vec3 Place() const;
  void Place(engine::Vec3 at);
  void Step(float dt);
  bool captured_ = false;
};

}  // namespace orv
