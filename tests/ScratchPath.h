#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

// A scratch path in the temp folder that belongs to this test process, so two
// test runs on one machine (two presets, two checkouts) never share one.
inline std::filesystem::path ScratchPath(const std::string& name) {
  return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}
