/*
 * Ends the process after logging the type name, so Get never dereferences a null service.
 */
#include "engine/core/Services.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

void ServiceRegistry::Missing(const std::string& type) {
  Log::Error("the scene's services have no " + type + ": whoever runs the scene provides it");
  std::abort();
}

}  // namespace engine
