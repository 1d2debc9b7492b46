// Any script text parses or names its bad line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<orv::ScriptStep> steps;
  std::string error;
  if (!orv::ParseScript(std::string(reinterpret_cast<const char*>(data), size), steps, error) && error.empty())
    __builtin_trap();
  return 0;
}
