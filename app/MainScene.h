#pragma once

#include <optional>
#include <string>

#include "engine/runtime/Engine.h"

namespace orv {

// Creates every object of the first scene; they start with the first frame.
// The window opens on the home screen; with `level` the game on that level
// starts from there at once, through the real entry.
// `testers` shows the level-stepping buttons; `dealWorker` as for BuildBoardScene.
void BuildMainScene(engine::Engine& engine, std::optional<int> level = std::nullopt, bool testers = false,
                    bool dealWorker = false);
// A camera and a canvas with one layout alone on it; false if there is no such layout.
bool BuildPreviewScene(engine::Engine& engine, const std::string& layout);

}  // namespace orv
