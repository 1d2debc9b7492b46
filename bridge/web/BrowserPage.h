#pragma once

#include <memory>
#include <string>

#include "bridge/web/PageOverlays.h"

namespace orv {

// The page the game runs in: the native layer's overlays as HTML over the
// canvas, placed and scaled as the game's own canvas is.
std::shared_ptr<BridgePage> MakeBrowserPage();
// One line in the browser's console, as information.
void PageConsoleLine(const std::string& line);
// A parameter of the page's address (`ads` of "?ads=cancel"), or empty.
std::string PageParameter(const std::string& name);

}  // namespace orv
