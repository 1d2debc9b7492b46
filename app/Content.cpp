#include "app/Content.h"

#include <unistd.h>

#include <set>

namespace orv {

std::vector<std::filesystem::path> AssetRoots() {
  std::vector<std::filesystem::path> roots;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) roots.push_back(exe.parent_path() / "assets");
  roots.emplace_back(ORV_BUILD_ASSETS);
  roots.emplace_back(ORV_SOURCE_ASSETS);
  return roots;
}

engine::LayoutLibrary& Layouts() {
  static engine::LayoutLibrary library = [] {
    engine::LayoutLibrary lib;
    std::set<std::filesystem::path> seen;
    for (const auto& root : AssetRoots()) {
      std::error_code ec;
      const auto folder = std::filesystem::weakly_canonical(root / "layouts", ec);
      if (ec || !seen.insert(folder).second) continue;
      lib.LoadFolder(folder);
    }
    return lib;
  }();
  return library;
}

}  // namespace orv
