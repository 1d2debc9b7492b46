/*
 * Passes questions about late files to two host callbacks, kept in one static that is built on
 * first use.
 */
#include "engine/core/LateFiles.h"

namespace engine {

namespace {
struct Host {
  LateFiles::Pending pending;
  LateFiles::Hurry hurry;
};
Host& TheHost() {
  static Host host;
  return host;
}
}  // namespace

void LateFiles::SetHost(Pending pending, Hurry hurry) { TheHost() = {std::move(pending), std::move(hurry)}; }

bool LateFiles::IsPending(const std::filesystem::path& file) {
  const Host& host = TheHost();
  // Normalized so the host sees one spelling: a/./b/../c.png becomes a/c.png.
  return host.pending && host.pending(file.lexically_normal().generic_string());
}

void LateFiles::Ask(const std::filesystem::path& file, bool wait) {
  if (const Host& host = TheHost(); host.hurry) host.hurry(file.lexically_normal().generic_string(), wait);
}

}  // namespace engine
