// Test helper: counts up in a preference file, one save per write, and prints
// each value once its save has returned. Runs until killed.
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  engine::Log::SetStderr(false);
  engine::FilePrefStore store(argv[1]);
  long counter = store.HasKey("counter") ? std::stol(store.GetString("counter")) : 0;
  const std::string padding(2000, 'p');  // a bigger file makes a torn write likelier
  store.SetString("padding", padding);
  for (;;) {
    ++counter;
    store.SetString("counter", std::to_string(counter));
    store.SetInt("mirror", int(counter % 1000));
    if (!store.Save()) return 1;
    std::printf("%ld\n", counter);
    std::fflush(stdout);
  }
}
