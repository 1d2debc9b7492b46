// Any layout text is read or reported, and what is read instantiates.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/layout/Layout.h"
#include "framework/components/FrameworkComponents.h"

// Treats the fuzzer's bytes as layout text and loads it under the name L; if a template by that
// name comes out, it is instantiated in a fresh engine that then runs a single step.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetStderr(false);
  orv::RegisterFrameworkComponents();
  engine::LayoutLibrary lib;
  lib.LoadText("L", std::string(reinterpret_cast<const char*>(data), size), "L.json");
  if (const engine::NodeTemplate* t = lib.Find("L")) {
    engine::Engine eng;
    eng.GetScene().Instantiate(*t);
    eng.Step(16'667);
  }
  return 0;
}
