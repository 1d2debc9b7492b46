#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Random.h"

namespace orv {

using engine::Color;
using engine::Node;
using engine::Vec3;

class ExtScene {
 public:
  // Re-parents `child` under `parent`; with worldPositionStays false it lands
  // at the parent's origin (depth kept). Its scale ends up 1 either way.
  static void AddActor(Node& parent, Node& child, bool worldPositionStays);
  static void AddActor(engine::Component& parent, Node& child, bool worldPositionStays) {
    AddActor(parent.GetNode(), child, worldPositionStays);
  }
  // Last child first: detach to the scene root, and destroy when cleanUp.
  static void ClearChildren(Node& ui, bool cleanUp);
  static void SetActive(Node& ui, bool visible) { ui.SetActive(visible); }
  // Position among siblings, clamped; the last draws on top.
  static void SetZIndex(Node& ui, int index) { ui.SetSiblingIndex(index); }
  static int GetZIndex(const Node& ui) { return ui.SiblingIndex(); }
};

class ExtSceneColor {
 public:
  // Packed red-green-blue-alpha, red in the highest byte.
  static Color ToColor(std::uint32_t rgba);
  static Color ToColor(std::int32_t rgba) { return ToColor(static_cast<std::uint32_t>(rgba)); }
};

class ExtSceneTransLocal {
 public:
  static Node& SetLocalPos(Node& node, float x, float y);
  static Node& SetLocalPos(Node& node, Vec3 pos);
  static void SetScale(Node& ui, float s) { ui.SetLocalScale({s, s, s}); }
};

// Outside the list (an empty one included) throws: the caller's error, never a read past the end.
class ExtSysList {
 public:
  template <class T>
  static T& Get(std::vector<T>& list, std::size_t index) {
    return list.at(index);
  }
  template <class T>
  static T& Last(std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("ExtSysList::Last of an empty list");
    return list.back();
  }
  template <class T>
  static void RemoveLast(std::vector<T>& list) {
    if (!list.empty()) list.pop_back();
  }
  template <class T>
  static T& Random(std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("ExtSysList::Random of an empty list");
    return list[static_cast<std::size_t>(engine::Random::Shared().Range(0, static_cast<int>(list.size())))];
  }
};

class ExtSysDic {
 public:
  template <class K, class V, class Key, class Val>
  static void Put(std::map<K, V>& dict, Key&& k, Val&& v) {
    dict.insert_or_assign(std::forward<Key>(k), std::forward<Val>(v));
  }
};

}  // namespace orv
