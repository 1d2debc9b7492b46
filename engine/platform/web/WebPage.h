#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/WebBrowser.h"
#include "engine/runtime/Engine.h"

namespace engine {

// The game in a browser page: WebGL on the page's canvas, its pointer, touch
// and key events (Escape is the back key), the browser's clock, and frames on
// the browser's animation frame.
namespace webpage {

// Gives the engine a renderer drawing into the page's canvas; false, with the
// reason, when the browser offers no WebGL there.
bool Attach(Engine& engine, std::vector<std::filesystem::path> assetRoots, std::string& error);
// From now on the browser calls the engine's frames; returns at once. The
// engine must outlive the page. No frame runs before the fonts have settled.
void Run(Engine& engine);
// Opens http(s) pages in a new tab.
std::unique_ptr<WebBrowser> MakeTabBrowser();
// Copies the save folder to the browser's lasting storage; a copy asked for
// while one runs follows it.
void PersistSaves();

}  // namespace webpage
}  // namespace engine
