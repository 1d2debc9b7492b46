// Any script text parses or names its bad line, and what parses plays on a
// dialog for a few frames.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/MainScene.h"
#include "app/Script.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<orv::ScriptStep> steps;
  std::string error;
  if (!orv::ParseScript(std::string(reinterpret_cast<const char*>(data), size), steps, error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  // A few frames: long waits are cut short and long scripts cut off.
  if (steps.size() > 32) steps.resize(32);
  for (orv::ScriptStep& s : steps) s.seconds = std::min(s.seconds, 0.1);
  engine::Log::SetStderr(false);
  engine::Engine eng;  // nothing draws, so a screenshot ends the run without writing
  if (orv::BuildPreviewScene(eng, "SampleDialog")) orv::RunScript(eng, steps);
  return 0;
}
