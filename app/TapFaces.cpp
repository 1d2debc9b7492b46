/*
 * Measures how much of each button's rect its sprite visibly fills and reports those too small to
 * tap. SmallTapFaces starts a depth-first walk at the layout's root, and parents are reported
 * before their children. The walk keeps no state beyond the list it appends to; sprite margins and
 * exemptions come from the caller's two callbacks.
 */
#include "app/TapFaces.h"

#include <cmath>

namespace orv {

namespace {
const nlohmann::json* Component(const nlohmann::json& node, const char* type) {
  if (!node.contains("components") || !node["components"].is_array()) return nullptr;
  // The first match wins, and the pointer refers into the layout, so it must not outlive it.
  for (const auto& c : node["components"])
    if (c.is_object() && c.value("type", "") == type) return &c;
  return nullptr;
}

// An absent key gives the fallback twice; a malformed one gives nullopt, which leaves the button
// unchecked.
std::optional<std::pair<float, float>> Pair(const nlohmann::json& rect, const char* key, float fallback) {
  if (!rect.contains(key)) return std::pair{fallback, fallback};
  const auto& v = rect[key];
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return std::nullopt;
  return std::pair{v[0].get<float>(), v[1].get<float>()};
}

void Walk(const nlohmann::json& node, const std::string& path,
          const std::function<std::optional<SpriteFace>(const std::string&)>& faceOf,
          const std::function<bool(const std::string&)>& exempt, std::vector<std::string>& out) {
  if (!node.is_object()) return;
  const nlohmann::json* image = Component(node, "Image");
  // The image must sit on the button's own node; one on a child does not count.
  if (Component(node, "UIButton") && image && image->contains("sprite") && (*image)["sprite"].is_string() &&
      !exempt(path)) {
    const nlohmann::json rect = node.value("rect", nlohmann::json::object());
    const auto min = Pair(rect, "anchorMin", 0.5f), max = Pair(rect, "anchorMax", 0.5f);
    const auto size = rect.contains("size") ? Pair(rect, "size", 0) : std::nullopt;
    const std::string sprite = (*image)["sprite"].get<std::string>();
    const std::optional<SpriteFace> face = faceOf(sprite);
    // Equal anchors mean a size that does not follow the parent; positive sprite sizes keep the
    // divisions below defined.
    if (min && max && size && *min == *max && face && face->width > 0 && face->height > 0) {
      const auto [w, h] = *size;
      const bool sliced = image->value("imageType", "") == "sliced";
      const float clearX = face->left + face->right, clearY = face->bottom + face->top;
      // With 40 of 200 sprite pixels clear, a rect 100 wide shows 60 if sliced, 80 if not.
      const float fw = sliced ? w - clearX : w * (1 - clearX / face->width);
      const float fh = sliced ? h - clearY : h * (1 - clearY / face->height);
      // Half a pixel of tolerance: 87.5 passes, so a failing side is never printed as 88.
      if (fw < kSmallestTapFace - 0.5f || fh < kSmallestTapFace - 0.5f)
        out.push_back(path + ": a visible face of " + std::to_string(std::lround(fw)) + " x " +
                      std::to_string(std::lround(fh)) + " canvas px (" + sprite + " in " + std::to_string(std::lround(w)) +
                      " x " + std::to_string(std::lround(h)) + "), under " + std::to_string(int(kSmallestTapFace)) +
                      " for a thumb");
    }
  }
  // Exempt buttons still have their children walked. The root's name stays out of paths.
  if (node.contains("children") && node["children"].is_array())
    for (const auto& child : node["children"])
      if (child.is_object())
        Walk(child, (path.empty() ? "" : path + "/") + child.value("name", "?"), faceOf, exempt, out);
}
}  // namespace

std::vector<std::string> SmallTapFaces(const nlohmann::json& layout,
                                       const std::function<std::optional<SpriteFace>(const std::string&)>& faceOf,
                                       const std::function<bool(const std::string&)>& exempt) {
  std::vector<std::string> out;
  Walk(layout, "", faceOf, exempt, out);
  return out;
}

}  // namespace orv
