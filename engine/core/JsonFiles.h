#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <string>

namespace engine {

// The rest of a stream's bytes, read in blocks (a stream copied character by
// character costs a browser page a tenth of a second of its start).
std::string ReadWhole(std::istream& in);

// Hands every *.json file of a folder, in name order, with its text to `use`.
// A missing folder has no files.
void ForEachJsonFile(const std::filesystem::path& folder,
                     const std::function<void(const std::filesystem::path& file, const std::string& text)>& use);

}  // namespace engine
