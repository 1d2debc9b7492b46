#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orv {

// A thumb's worth on the 720-wide canvas (44 CSS px on a phone).
inline constexpr float kSmallestTapFace = 88;

// A sprite's size and the clear rows and columns around what it shows, in its pixels.
struct SpriteFace {
  float width = 0, height = 0;
  float left = 0, right = 0, bottom = 0, top = 0;
};

// Every button of a layout whose visible face is narrower or lower than a
// thumb, one line each ("Content/BtnClose: a visible face of 83 x 83 ...").
// A button's face is its own rect's size (one that stretches with its parent
// is not checked) less its sprite's clear margins: kept as they are by a
// sliced image, scaled with the rect by a simple one. A button that shows no
// sprite, or that `exempt` names by its path, is not checked.
std::vector<std::string> SmallTapFaces(const nlohmann::json& layout,
                                       const std::function<std::optional<SpriteFace>(const std::string&)>& faceOf,
                                       const std::function<bool(const std::string&)>& exempt);

}  // namespace orv
