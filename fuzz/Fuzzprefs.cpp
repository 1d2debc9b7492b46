// A preference file of any bytes either loads or is refused; never a crash.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/prefs/PrefStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::map<std::string, engine::PrefStore::Value> values;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (engine::FilePrefStore::Parse(text, values)) {
    // What loads saves back to the same values, kind for kind.
    std::map<std::string, engine::PrefStore::Value> again;
    if (!engine::FilePrefStore::Parse(engine::FilePrefStore::Serialize(values), again) || again != values)
      __builtin_trap();
  }
  return 0;
}
