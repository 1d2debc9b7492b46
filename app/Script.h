#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"

namespace orv {

// Timed input for headless runs, one action a line:
//   wait SECONDS | tap NODE/PATH | tap X Y | back | screenshot FILE | # comment
struct ScriptStep {
  enum class Kind { Wait, TapNode, TapPoint, Back, Screenshot } kind;
  double seconds = 0;
  std::string text;  // node path or file
  engine::Vec2 point;
};

// False, with the line at fault, when the text is not a script.
bool ParseScript(const std::string& text, std::vector<ScriptStep>& out, std::string& error);
// Reads and parses a script file; false, with the reason, when it is no
// readable file (a folder, say) or no script.
bool LoadScript(const std::filesystem::path& file, std::vector<ScriptStep>& out, std::string& error);
// Plays the steps on the engine's virtual clock; the exit code (1 when a node
// is missing or a screenshot cannot be written).
int RunScript(engine::Engine& engine, const std::vector<ScriptStep>& steps);

}  // namespace orv
