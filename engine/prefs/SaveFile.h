#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// The file operations under the preference store, one job each, so that a
// backend with another file system can offer the same ones.
namespace engine::savefile {

struct ReadResult {
  enum class Kind { Missing, Read, Unreadable };
  Kind kind = Kind::Missing;
  std::string text;    // what was read
  std::string reason;  // why it could not be read
};

// Reads a regular file of at most `maxBytes`. Anything else (a folder, a pipe,
// a device, a bigger file, a failed read) is unreadable and left as it is.
ReadResult ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

struct MoveResult {
  bool moved = false;
  std::filesystem::path to;
  std::string reason;  // why it was not moved
};

// Moves `file` to FILE.corrupt, shifting the copies set aside before to
// FILE.corrupt.1 and up; only the newest `keep` copies are kept.
MoveResult SetAside(const std::filesystem::path& file, int keep);

// FILE.corrupt, FILE.corrupt.1, ...: where the copy `age` steps old lives.
std::filesystem::path SetAsideName(const std::filesystem::path& file, int age);

// Writes a temporary file, syncs it, renames it over `file` and syncs the
// folder: a crash leaves the old or the new file, never a torn one.
bool WriteDurably(const std::filesystem::path& file, const std::string& data, std::string& reason);

// FILE.tmp, the temporary file of a write.
std::filesystem::path TempName(const std::filesystem::path& file);

// Removes the temporary file of a write that was cut short. True if there was one.
bool RemoveLeftoverTemp(const std::filesystem::path& file);

}  // namespace engine::savefile
