/*
 * Reads streams whole and feeds a folder's JSON files to a callback.
 */
#include "engine/core/JsonFiles.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace engine {

std::string ReadWhole(std::istream& in) {
  std::string text;
  // 70000 bytes arrive as 65536 and then 4464; the short last read fails but still has a count to
  // append.
  char block[1 << 16];
  while (in.read(block, sizeof block) || in.gcount() > 0) text.append(block, std::size_t(in.gcount()));
  return text;
}

void ForEachJsonFile(const std::filesystem::path& folder,
                     const std::function<void(const std::filesystem::path& file, const std::string& text)>& use) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory iteration has no set order, so sorting keeps runs alike.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    use(file, ReadWhole(in));
  }
}

}  // namespace engine
