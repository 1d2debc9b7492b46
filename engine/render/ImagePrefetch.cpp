/*
 * Starts one asynchronous decode per image on construction and hands each result out once through
 * Take, matched by normalized path.
 */
#include "engine/render/ImagePrefetch.h"

namespace engine {

ImagePrefetch::ImagePrefetch(const std::vector<std::filesystem::path>& images, Decoder decode) {
  for (const auto& path : images) {
    // Decoder and path are copied in, so the thread does not depend on the caller's arguments.
    auto work = [decode, file = path.string()]() -> std::optional<Bitmap> {
      Bitmap out;
      if (!decode(file, out)) return std::nullopt;
      return out;
    };
    jobs_.push_back({path.lexically_normal(), std::async(std::launch::async, std::move(work))});
  }
}

ImagePrefetch::~ImagePrefetch() {
  for (auto& job : jobs_)
    if (job.image.valid()) job.image.wait();
}

bool ImagePrefetch::Take(const std::filesystem::path& path, Bitmap& out) {
  const auto wanted = path.lexically_normal();
  for (auto& job : jobs_) {
    if (job.path != wanted || !job.image.valid()) continue;
    // get() leaves the future invalid, which marks the job as taken, even after a failed decode.
    std::optional<Bitmap> image = job.image.get();
    if (!image) return false;
    out = std::move(*image);
    return true;
  }
  return false;
}

}  // namespace engine
