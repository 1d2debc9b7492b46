#include "app/Content.h"

#include <unistd.h>

#include <set>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "framework/ui/FrameworkComponents.h"
#include "game/core/OrvTile.h"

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
    RegisterFrameworkComponents();
    RegisterBoardComponents();
    // Controllers first: layouts name them.
    std::set<std::filesystem::path> animSeen;
    for (const auto& root : AssetRoots()) {
      std::error_code ec;
      const auto folder = std::filesystem::weakly_canonical(root / "anim", ec);
      if (!ec && animSeen.insert(folder).second) engine::AnimControllers::LoadFolder(folder);
    }
    // Term tables, for the localized labels of the layouts.
    std::set<std::filesystem::path> langSeen;
    for (const auto& root : AssetRoots()) {
      std::error_code ec;
      const auto folder = std::filesystem::weakly_canonical(root / "lang", ec);
      if (!ec && langSeen.insert(folder).second) engine::Localization::LoadFolder(folder);
    }
    engine::LayoutLibrary lib;
    std::set<std::filesystem::path> seen;
    for (const auto& root : AssetRoots()) {
      std::error_code ec;
      const auto folder = std::filesystem::weakly_canonical(root / "layouts", ec);
      if (ec || !seen.insert(folder).second) continue;
      lib.LoadFolder(folder);
    }
    // Playing goes on without the broken parts; each is said once.
    for (const auto& e : lib.Errors()) engine::Log::Error("layout: " + e.Text());
    return lib;
  }();
  return library;
}

}  // namespace orv
