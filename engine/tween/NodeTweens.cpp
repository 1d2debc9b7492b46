/*
 * Builds tweens by wrapping a property in a getter and a setter and handing the pair to the live
 * TweenManager, which does the animating. Node accessors capture a handle, and the node's id goes
 * along as the target so that the manager can end the tween once the node is gone. Vectors and
 * colours travel as the channels of a TweenValue, packed on the way in and unpacked on the way
 * out.
 */
#include "engine/tween/NodeTweens.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine::tweens {

namespace {
// Tweens are made by free functions, often with no node at hand: the live manager.
TweenManager& Manager() {
  TweenManager* live = TweenManager::Live();
  if (!live) {
    Log::Error("no engine is running");
    std::abort();
  }
  return *live;
}

// The fourth channel stays 0; callers pass a channel count of 3, so it is not animated.
TweenValue Pack(Vec3 v) { return {{v.x, v.y, v.z, 0}}; }
Vec3 Unpack(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2]}; }

// Accessors that resolve the node every time, so a dead node is never touched.
template <class Get, class Set>
TweenRef NodeVec3(Node& node, Vec3 end, double seconds, Get get, Set set) {
  NodeHandle h(node);
  // The getter runs once, at the tween's first render, so the motion starts from where the node is
  // then and not from where it was at this call.
  return Manager().To(
      [h, get] { return Pack(h ? get(*h.Get()) : Vec3{}); },
      [h, set](const TweenValue& v) {
        if (Node* n = h.Get()) set(*n, Unpack(v));
      },
      Pack(end), 3, seconds, node.Id());
}

Tweener::Getter AngleGetter(NodeHandle h) {
  return [h] { return TweenValue{{h ? h->LocalRotation() : 0.f}}; };
}
Tweener::Setter AngleSetter(NodeHandle h) {
  return [h](const TweenValue& v) {
    if (Node* n = h.Get()) n->SetLocalRotation(v.v[0]);
  };
}
}  // namespace

TweenRef Move(Node& node, Vec3 world, double seconds) {
  return NodeVec3(node, world, seconds, [](Node& n) { return n.Position(); },
                  [](Node& n, Vec3 v) { n.SetPosition(v); });
}

TweenRef MoveLocal(Node& node, Vec3 local, double seconds) {
  return NodeVec3(node, local, seconds, [](Node& n) { return n.LocalPosition(); },
                  [](Node& n, Vec3 v) { n.SetLocalPosition(v); });
}

TweenRef Scale(Node& node, Vec3 scale, double seconds) {
  return NodeVec3(node, scale, seconds, [](Node& n) { return n.LocalScale(); },
                  [](Node& n, Vec3 v) { n.SetLocalScale(v); });
}

TweenRef Scale(Node& node, float scale, double seconds) { return Scale(node, {scale, scale, scale}, seconds); }

TweenRef Rotate(Node& node, float degrees, double seconds, RotateMode mode) {
  NodeHandle h(node);
  return Manager().Rotate(AngleGetter(h), AngleSetter(h), degrees, seconds, mode, node.Id());
}

TweenRef RotateBy(Node& node, float degrees, double seconds) {
  // A relative tween takes degrees as the change itself, so 450 makes one and a quarter turns.
  // Setting it after creation works because the change is worked out only at the first render.
  return Rotate(node, degrees, seconds, RotateMode::FullTravel).SetRelative(true);
}

TweenRef ShakePosition(Node& node, double seconds, float strength, int vibrato, float randomness, bool snapping,
                       bool fadeOut) {
  NodeHandle h(node);
  // The shake adds offsets to x and y of the captured local position and ends on a zero offset,
  // which puts the node back where it started.
  return Manager().Shake(
      [h] { return Pack(h ? h->LocalPosition() : Vec3{}); },
      [h](const TweenValue& v) {
        if (Node* n = h.Get()) n->SetLocalPosition(Unpack(v));
      },
      seconds, strength, vibrato, randomness, snapping, fadeOut, node.Id());
}

TweenRef Float(float from, float to, double seconds, std::function<void(float)> onValue, ObjectId target) {
  // With no target, nothing ends the tween early by itself, so whatever onValue captures must
  // outlive it or the caller must kill it.
  return Manager().ToFloat([from] { return TweenValue{{from}}; }, std::move(onValue), to, seconds, target);
}

TweenRef ColorTo(std::function<Color()> get, std::function<void(Color)> set, Color end, double seconds,
                 ObjectId target) {
  return Manager().To(
      [get = std::move(get)] {
        const Color c = get ? get() : Color{};
        return TweenValue{{c.r, c.g, c.b, c.a}};
      },
      [set = std::move(set)](const TweenValue& v) {
        if (set) set({v.v[0], v.v[1], v.v[2], v.v[3]});
      },
      TweenValue{{end.r, end.g, end.b, end.a}}, 4, seconds, target);
}

TweenRef FloatTo(std::function<float()> get, std::function<void(float)> set, float end, double seconds,
                 ObjectId target) {
  // An empty set needs no guard here, since the tweener tests its float setter before calling it.
  return Manager().ToFloat([get = std::move(get)] { return TweenValue{{get ? get() : 0.f}}; }, std::move(set), end,
                           seconds, target);
}

SequenceRef Sequence() { return Manager().NewSequence(); }
int Kill(TweenTag tag, bool complete) { return Manager().Kill(tag, complete); }

}  // namespace engine::tweens
