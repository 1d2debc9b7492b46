#include "game/endgame/EffectStar.h"

#include <cmath>

#include "engine/core/FrameSchedule.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/UIRect.h"

namespace orv {

namespace {
// Towards `to` by at most `step`; true once there.
bool MoveTowards(engine::Vec3& at, engine::Vec3 to, float step) {
  const engine::Vec3 d{to.x - at.x, to.y - at.y, to.z - at.z};
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (length <= step || length == 0) {
    at = to;
    return true;
  }
  const float k = step / length;
  at = {at.x + d.x * k, at.y + d.y * k, at.z + d.z * k};
  return false;
}
}  // namespace

engine::Image* EffectStar::Picture() {
  if (!img) img = engine::Handle<engine::Image>(GetComponent<engine::Image>());
  return img.Get();
}

// A star on a canvas keeps its place as its rectangle's anchored position,
// which holds before the first layout pass as well as after it.
engine::Vec3 EffectStar::Place() const {
  if (const auto* r = GetComponent<engine::UIRect>()) return {r->anchoredPosition.x, r->anchoredPosition.y, 0};
  return GetNode().LocalPosition();
}

void EffectStar::Place(engine::Vec3 at) {
  if (auto* r = GetComponent<engine::UIRect>()) r->anchoredPosition = {at.x, at.y};
  else GetNode().SetLocalPosition(at);
}

void EffectStar::Start() {
  startPos = Place();
  endPos = {startPos.x, startPos.y + kRise, startPos.z};
  rotation = GetNode().Rotation();
  captured_ = true;
}

void EffectStar::OnEnable() {
  isPlayed = false;
  end1 = end2 = true;
  if (engine::Image* i = Picture()) i->sprite = starOff;
  if (captured_) {
    Place(startPos);
    GetNode().SetRotation(rotation);
  }
}

void EffectStar::PlayWin() {
  // Played before its first frame: its rest is where it stands now.
  if (!captured_) Start();
  isPlayed = true;
  end1 = end2 = false;
  if (engine::Image* i = Picture()) i->sprite = starOn;
}

void EffectStar::Update() {
  if (end2) return;
  Services().Get<engine::FrameSchedule>().Now();
  Step(Services().Get<engine::FrameTime>().DeltaTime());
}

void EffectStar::Step(float dt) {
  engine::Node& node = GetNode();
  node.SetLocalRotation(node.LocalRotation() + kSpinPerFrame);
  engine::Vec3 at = Place();
  if (!end1) {
    end1 = MoveTowards(at, endPos, kSpeed * dt);
    Place(at);
    if (!end1) return;
  }
  if (MoveTowards(at, startPos, kSpeed * dt)) {
    end2 = true;
    node.SetRotation(rotation);
  }
  Place(at);
}

}  // namespace orv
