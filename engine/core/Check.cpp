#include "engine/core/Check.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void CheckFailed(std::string_view message, const char* file, int line) {
  std::string where(file);
  // The file's name is enough to find it.
  if (const auto at = where.rfind('/'); at != std::string::npos) where.erase(0, at + 1);
  Log::Error(std::string(message) + " (" + where + ":" + std::to_string(line) + ")");
#ifndef NDEBUG
  std::abort();
#endif
}

}  // namespace engine
