// Test helper: counts up in a preference file, one frame per count, and prints
// each value once its frame has ended. Runs until killed.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  engine::Log::SetStderr(false);
  engine::Engine eng(std::make_unique<engine::FilePrefStore>(argv[1]));
  engine::PrefStore& store = eng.Prefs();
  long counter = store.HasKey("counter") ? std::stol(store.GetString("counter")) : 0;
  const std::string padding(2000, 'p');  // a bigger file makes a torn write likelier
  store.SetString("padding", padding);
  for (;;) {
    ++counter;
    // Two puts of one frame, as the game makes them: they land together.
    store.SetString("counter", std::to_string(counter));
    store.RequestSave();
    store.SetInt("mirror", int(counter % 1000));
    store.RequestSave();
    const int saves = store.SaveCount();
    eng.Step(16667);
    if (store.SaveCount() != saves + 1) return 1;
    std::printf("%ld\n", counter);
    std::fflush(stdout);
  }
}
