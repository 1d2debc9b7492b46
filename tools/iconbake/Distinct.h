#pragma once

#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace orv::tools {

struct ClosePair {
  std::size_t a, b;
  std::string view;  // "in greyscale", "to red-green colour blindness", ...
  double distance;
};

// Pairs among the first `count` icons that look too alike on a tile at the
// smallest size, in any of the views.
std::vector<ClosePair> TooClose(const std::vector<engine::Bitmap>& icons, std::size_t count,
                                double threshold = 0.045);

// How different two icons look in one view (0 same, 1 opposite); for tests.
double Difference(const engine::Bitmap& a, const engine::Bitmap& b, int view);

}  // namespace orv::tools
