/*
 * Loads animation controllers from JSON and plays their clips on a node and its descendants. Parse
 * turns text into states, curves, events and hashed triggers, and AnimControllers keeps the
 * results by name in one shared registry. An Animator starts the default state when enabled;
 * SetTrigger switches through Play, and Update advances the time, poses nodes through Apply and
 * calls receivers through Fire. Receivers may switch the state or disable the animator during
 * Fire, so the code around it checks state_ again or stores its own results first.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/JsonFiles.h"
#include "engine/core/JsonRead.h"
#include <sstream>

#include "engine/core/FrameSchedule.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Needs keys sorted by time, as ParseClip leaves them. No keys gives 0; outside the keys the
// nearest value holds.
float AnimCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The loop ends on the first key at or after t. The returns above guarantee that one exists and
  // that the key before it is earlier than t.
  std::size_t i = 1;
  while (i < keys.size() && keys[i].time < t) ++i;
  const AnimKey& a = keys[i - 1];
  const AnimKey& b = keys[i];
  const float span = b.time - a.time;
  const float u = span > 0 ? (t - a.time) / span : 1;
  // Smooth in and out of every key: overshoots are keys of their own.
  const float s = u * u * (3 - 2 * u);
  // From value 0 at 0 s to 10 at 1 s, t = 0.25 gives s = 0.0625 * 2.5 = 0.15625, and so 1.5625.
  return a.value + (b.value - a.value) * s;
}

// --- Parsing -------------------------------------------------------------------

namespace {
// A member that is a list (or object), or an empty one.
const nlohmann::json& Member(const nlohmann::json& j, const char* key, bool object) {
  // Static, because a reference to them is returned. A member of the wrong type reads as empty
  // too.
  static const nlohmann::json emptyArray = nlohmann::json::array(), emptyObject = nlohmann::json::object();
  const auto it = j.find(key);
  if (it != j.end() && (object ? it->is_object() : it->is_array())) return *it;
  return object ? emptyObject : emptyArray;
}

bool ParseClip(const std::string& state, const nlohmann::json& j, AnimClip& clip, std::string& error) {
  clip.name = state;
  clip.length = Read(j, "length", 0.f);
  clip.loop = Read(j, "loop", false);
  static const std::map<std::string, AnimProperty> kProps = {{"alpha", AnimProperty::Alpha},
                                                             {"scale", AnimProperty::Scale},
                                                             {"x", AnimProperty::PositionX},
                                                             {"y", AnimProperty::PositionY},
                                                             {"rotation", AnimProperty::Rotation}};
  for (const auto& c : Member(j, "curves", false)) {
    AnimCurve curve;
    curve.path = Read(c, "path", "");
    const auto prop = kProps.find(Read(c, "property", ""));
    if (prop == kProps.end()) {
      error = "state '" + state + "': unknown property '" + Read(c, "property", "") + "'";
      return false;
    }
    curve.property = prop->second;
    for (const auto& k : Member(c, "keys", false)) {
      if (!k.is_array() || k.size() != 2 || !Fits<float>(k[0]) || !Fits<float>(k[1])) {
        error = "state '" + state + "': a key is [time, value]";
        return false;
      }
      curve.keys.push_back({k[0].get<float>(), k[1].get<float>()});
    }
    // Evaluate relies on this order. Keys with equal times end up in no promised order.
    std::sort(curve.keys.begin(), curve.keys.end(), [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
    clip.curves.push_back(std::move(curve));
  }
  // Events are not sorted: Fire calls those that fall in one step in file order.
  for (const auto& e : Member(j, "events", false))
    clip.events.push_back({Read(e, "time", 0.f), Read(e, "function", ""), Read(e, "arg", 0)});
  return true;
}

std::map<std::string, AnimController>& Registry() {
  static std::map<std::string, AnimController> registry;
  return registry;
}
}  // namespace

bool AnimController::Parse(const std::string& text, AnimController& out, std::string& error) {
  const auto j = ParseJson(text);
  if (j.is_discarded() || !j.is_object()) {
    error = "not valid JSON";
    return false;
  }
  // Filled aside and moved to out only at the end, so a failed parse leaves out untouched.
  AnimController c;
  c.name = Read(j, "name", "");
  c.defaultState = Read(j, "default", "");
  for (const auto& [state, clip] : Member(j, "states", true).items())
    if (!ParseClip(state, clip, c.states[state], error)) return false;
  for (const auto& [trigger, state] : Member(j, "triggers", true).items()) {
    if (!state.is_string() || !c.states.count(state.get<std::string>())) {
      error = "trigger '" + trigger + "' names no state";
      return false;
    }
    c.triggers[Animator::StringToHash(trigger)] = state.get<std::string>();
  }
  if (c.name.empty() || !c.states.count(c.defaultState)) {
    error = "a controller needs a name and a default state that exists";
    return false;
  }
  out = std::move(c);
  return true;
}

void AnimControllers::Add(AnimController controller) {
  const std::string name = controller.name;
  // A name added again is overwritten in place: pointers from Find stay valid, references to its
  // old clips do not.
  Registry()[name] = std::move(controller);
}

const AnimController* AnimControllers::Find(const std::string& name) {
  const auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : &it->second;
}

// One bad file does not stop the others; its message goes to errors when given, else to the log.
void AnimControllers::LoadFolder(const std::filesystem::path& folder, std::vector<std::string>* errors) {
  ForEachJsonFile(folder, [errors](const std::filesystem::path& file, const std::string& text) {
    AnimController c;
    std::string error;
    if (AnimController::Parse(text, c, error))
      Add(std::move(c));
    else if (errors)
      errors->push_back(file.filename().string() + ": " + error);
    else
      Log::Error("animation " + file.filename().string() + ": " + error);
  });
}

// --- Animator --------------------------------------------------------------------

std::uint32_t Animator::StringToHash(const std::string& name) {
  std::uint32_t h = 2166136261u;  // FNV-1a: the same id on every run and platform
  // The unsigned type matters: a signed byte above 127 would sign-extend and give another id.
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

void Animator::OnEnable() {
  if (controller) Play(controller->defaultState);
}

void Animator::SetTrigger(std::uint32_t id) {
  if (!controller) return;
  const auto it = controller->triggers.find(id);
  if (it != controller->triggers.end()) Play(it->second);
}

// Needs a controller, which OnEnable and SetTrigger check first. An unknown state changes nothing;
// naming the current one restarts it from 0.
void Animator::Play(const std::string& state) {
  const auto it = controller->states.find(state);
  if (it == controller->states.end()) return;
  state_ = state;
  time_ = 0;
  // Posed before the events fire, so receivers find the nodes already at the state's start.
  Apply(it->second, 0);
  // Events at a state's start may trigger another state whose start triggers
  // back: such a ring stops here, in this state.
  if (nestedPlays_ >= kMaxNestedPlays) {
    Log::Error("animator on '" + GetNode().Name() + "': states trigger each other at their start; stopped in '" +
               state + "'");
    return;
  }
  ++nestedPlays_;
  // Fires just the events at time 0. Update's first range leaves out its start, so they do not
  // fire again on the next frame.
  Fire(it->second, 0, 0, true);
  --nestedPlays_;
}

void Animator::Update() {
  if (!controller || state_.empty()) return;
  const auto it = controller->states.find(state_);
  if (it == controller->states.end()) return;
  const AnimClip& clip = it->second;
  const std::string playing = state_;
  const float from = time_;
  const FrameTime& time = Services().Get<FrameTime>();
  float to = time_ + time.DeltaTime();
  if (!clip.loop && from >= clip.length) return;  // finished: holds its last pose
  // With the time scale at 0 the clip does not move, so no further frame is asked for.
  if (time.timeScale > 0) Services().Get<FrameSchedule>().Now();
  // Length 1, from 0.9, step 0.2: fires (0.9, 1], then [0, 0.1] for the new round, and goes on at
  // 0.1. Landing exactly on 1 wraps only in the next Update.
  if (clip.loop && clip.length > 0 && to > clip.length) {
    Fire(clip, from, clip.length, false);
    if (state_ != playing || !IsActiveAndEnabled()) return;
    to -= clip.length;
    Fire(clip, 0, to, true);
  } else {
    to = std::min(to, std::max(clip.length, 0.f));
    // Pose and time are stored before Fire: a receiver may Play another state, and storing
    // afterwards would overwrite that state's time.
    Apply(clip, to);
    time_ = to;
    Fire(clip, from, to, false);
    return;
  }
  if (state_ != playing) return;
  time_ = to;
  Apply(clip, to);
}

void Animator::Apply(const AnimClip& clip, float t) {
  Node& self = GetNode();
  for (const AnimCurve& c : clip.curves) {
    Node* n = c.path.empty() ? &self : self.Find(c.path);
    if (!n) continue;
    const float v = c.Evaluate(t);
    switch (c.property) {
      case AnimProperty::Alpha:
        if (auto* g = n->GetComponent<CanvasGroup>()) g->alpha = v;
        break;
      case AnimProperty::Scale: n->SetLocalScale({v, v, 1}); break;
      // The other axes are read back, so an x and a y curve can move the same node.
      case AnimProperty::PositionX: n->SetLocalPosition({v, n->LocalPosition().y, n->LocalPosition().z}); break;
      case AnimProperty::PositionY: n->SetLocalPosition({n->LocalPosition().x, v, n->LocalPosition().z}); break;
      case AnimProperty::Rotation: n->SetLocalRotation(v); break;
    }
  }
}

// Events whose time lies in (from, to], or [from, to] at the start of a play.
void Animator::Fire(const AnimClip& clip, float from, float to, bool includeFrom) {
  const std::string playing = state_;
  for (const AnimEvent& e : clip.events) {
    // Leaving out the start keeps an event at 0.5 that fired in (0.4, 0.5] from firing again in
    // (0.5, 0.6].
    const bool inside = (includeFrom ? e.time >= from : e.time > from) && e.time <= to;
    if (!inside) continue;
    // Receivers may dismiss, hide or re-trigger: stop once the state changed.
    std::vector<Handle<Component>> receivers;
    // Gathered as handles before any call: a receiver may destroy another, whose handle then gives
    // null.
    for (Component* c : GetNode().GetComponents<Component>())
      if (dynamic_cast<IAnimEventReceiver*>(c)) receivers.emplace_back(c);
    for (auto& h : receivers)
      if (Component* c = h.Get()) dynamic_cast<IAnimEventReceiver*>(c)->OnAnimEvent(e.function, e.arg);
    if (state_ != playing || !IsActiveAndEnabled()) return;
  }
}

}  // namespace engine
