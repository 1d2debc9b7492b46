#pragma once

#include <string>

#include "engine/runtime/Engine.h"

namespace orv {

// The game as a driver outside the process reads it (the browser test's page),
// as JSON text in screen pixels:
//   {"state":"playing","playable":true,"level":0,"coins":120,"tray":2,
//    "free":[{"order":104,"x":310,"y":520,"left":280,"top":480,"right":340,"bottom":560}],
//    "pick":104,"dialogs":["GameGuideDlg"]}
// `state` is "idle" (no game), "starting" (layers sliding in), "playing", "won"
// or "lost" (the tray is full); `free` lists the free tiles lowest order first,
// each tapped at x, y; `pick` is the play bot's next tap (-1: only a prop would
// do); `dialogs` the dialogs on screen, the top one last.
std::string GameReport();
// Where a finger taps a node that is on screen ({"x":..,"y":..}), or null.
std::string NodeReport(engine::Engine& engine, const std::string& path);

}  // namespace orv
