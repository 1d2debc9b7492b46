/*
 * Reads a folder's JSON files and passes them on in sorted order.
 */
#include "engine/core/JsonFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

namespace engine {

void ForEachJsonFile(const std::filesystem::path& folder,
                     const std::function<void(const std::filesystem::path& file, const std::string& text)>& use) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // With the error code, a missing folder yields an empty range instead of throwing. A file that
  // cannot be opened still reaches `use`, with empty text.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    use(file, text.str());
  }
}

}  // namespace engine
