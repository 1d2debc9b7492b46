#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/layout/Layout.h"

namespace orv {

// The game's assets, found from the executable: its own assets/ folder (a
// copied game), assets/ beside its folder (the build tree) or share/orvtiles
// under its prefix (installed). Empty when there are none.
std::filesystem::path FindAssetRoot(const std::filesystem::path& executable);
// Where assets are looked up: the root found from this executable; without
// one, the trees it was built from (a development fallback, said in the log).
std::vector<std::filesystem::path> AssetRoots();
// Every component type a layout of the game may name (once a process; again does nothing).
void RegisterGameComponents();
// The term tables from these roots, in place of whatever tables there were,
// with English as the fallback and no language chosen yet.
void LoadTermTables(const std::vector<std::filesystem::path>& roots);
// Controllers, term tables and layouts from these roots; the layout problems
// are in the library's errors.
engine::LayoutLibrary LoadLayouts(const std::vector<std::filesystem::path>& roots);
// The atlas images the home screen draws first (the chosen theme's background,
// the interface, the tiles), to be decoded ahead while the window starts.
std::vector<std::filesystem::path> FirstScreenImages(const std::vector<std::filesystem::path>& roots);
// The text of an asset file from the first root that has it; empty (one log line) when none does.
std::string ReadAssetText(const std::filesystem::path& relative);
// Every layout the game looks up by name (screens, dialogs, pooled templates,
// the desktop's stand-in overlays); the ones layouts name are checked apart.
std::vector<std::string> LayoutsTheGameAsksFor();
// Every layout of every asset root.
engine::LayoutLibrary& Layouts();

}  // namespace orv
