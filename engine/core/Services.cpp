/*
 * Logs and aborts, so Get never dereferences a null service.
 */
#include "engine/core/Services.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

void ServiceRegistry::Missing() {
  Log::Error("no engine is running");
  std::abort();
}

}  // namespace engine
