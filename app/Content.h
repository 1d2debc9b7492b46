#pragma once

#include <filesystem>
#include <vector>

#include "engine/layout/Layout.h"

namespace orv {

// Where assets are looked up, first match wins: next to the executable,
// then the build's generated assets, then the hand-written sources.
std::vector<std::filesystem::path> AssetRoots();
// Every layout of every asset root.
engine::LayoutLibrary& Layouts();

}  // namespace orv
