#pragma once

#include <functional>

#include "engine/core/Node.h"
#include "engine/tween/Tween.h"

// Ready-made tweens on nodes and plain values. Each holds its target weakly:
// once the node is destroyed the tween ends without touching it.
namespace engine::tweens {

TweenRef Move(Node& node, Vec3 world, double seconds);
TweenRef MoveLocal(Node& node, Vec3 local, double seconds);
TweenRef Scale(Node& node, Vec3 scale, double seconds);
TweenRef Scale(Node& node, float scale, double seconds);
// Absolute local angle; Shortest turns the short way, FullTravel the whole difference.
TweenRef Rotate(Node& node, float degrees, double seconds, RotateMode mode = RotateMode::Shortest);
// Turns by `degrees` from wherever the node stands.
TweenRef RotateBy(Node& node, float degrees, double seconds);
TweenRef ShakePosition(Node& node, double seconds, float strength, int vibrato = 10, float randomness = 90,
                       bool snapping = false, bool fadeOut = true);
// Counts from `from` to `to`, handing each value to `onValue`.
TweenRef Float(float from, float to, double seconds, std::function<void(float)> onValue,
               ObjectId target = {});
// Animates any colour through its accessors (sprites, images, labels).
TweenRef ColorTo(std::function<Color()> get, std::function<void(Color)> set, Color end, double seconds,
                 ObjectId target = {});
// Animates any float property (alpha, fill amount).
TweenRef FloatTo(std::function<float()> get, std::function<void(float)> set, float end, double seconds,
                 ObjectId target = {});
SequenceRef Sequence();
int Kill(TweenTag tag, bool complete = false);

}  // namespace engine::tweens
