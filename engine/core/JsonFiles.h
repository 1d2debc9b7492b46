#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// Hands every *.json file of a folder, in name order, with its text to `use`.
// A missing folder has no files.
void ForEachJsonFile(const std::filesystem::path& folder,
                     const std::function<void(const std::filesystem::path& file, const std::string& text)>& use);

}  // namespace engine
