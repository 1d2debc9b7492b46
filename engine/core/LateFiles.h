#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// Files that come after the start: a page fetches its larger files while the
// game already plays. Until one is here, what it holds draws or plays nothing
// and is not reported missing; asking for it hurries it. A host that has such
// files says which; nothing is late otherwise (the desktop has all at start).
class LateFiles {
 public:
  using Pending = std::function<bool(const std::string& file)>;
  // wait: the game stops for it (a host may show that it loads).
  using Hurry = std::function<void(const std::string& file, bool wait)>;
  // Empty functions: nothing is late.
  static void SetHost(Pending pending, Hurry hurry);
  static bool IsPending(const std::filesystem::path& file);
  // The game draws it: it comes before the others.
  static void Want(const std::filesystem::path& file) { Ask(file, false); }
  // The game waits for it to go on.
  static void Wait(const std::filesystem::path& file) { Ask(file, true); }

 private:
  static void Ask(const std::filesystem::path& file, bool wait);
};

}  // namespace engine
