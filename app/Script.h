#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"

namespace orv {

// Timed input for headless runs, one action a line:
//   wait SECONDS | wait playable | tap NODE/PATH | tap X Y | tap tile K | back
//   | screenshot FILE | # comment
// `tap tile K` taps the K-th free board tile (from 0), counted by the tile's
// order (layer * 100 + drawing rank in the layer), lowest first. `wait playable`
// waits until the board takes taps: playing, no tile moving, no refresh or
// revive under way; the script fails after kPlayableTimeout seconds.
struct ScriptStep {
  enum class Kind { Wait, WaitPlayable, TapNode, TapPoint, TapTile, Back, Screenshot } kind;
  double seconds = 0;
  std::string text;  // node path or file
  engine::Vec2 point;
  int tile = 0;
};
inline constexpr double kPlayableTimeout = 60;

// Where a node is on screen: the middle of its rectangle, or its position;
// false when there is no such node or no camera.
bool NodeScreenPoint(engine::Engine& engine, const std::string& path, engine::Vec2& out);

// False, with the line at fault, when the text is not a script.
bool ParseScript(const std::string& text, std::vector<ScriptStep>& out, std::string& error);
// Reads and parses a script file; false, with the reason, when it is no
// readable file (a folder, say) or no script.
bool LoadScript(const std::filesystem::path& file, std::vector<ScriptStep>& out, std::string& error);
// Plays the steps on the engine's virtual clock; the exit code (1 when a node
// is missing or a screenshot cannot be written).
int RunScript(engine::Engine& engine, const std::vector<ScriptStep>& steps);

}  // namespace orv
