#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

// Decodes images on threads of their own ahead of need, so the first frame
// does not decode them one after another while the player waits. What comes
// out is the same bitmap a decode at the time of drawing would give.
class ImagePrefetch {
 public:
  using Decoder = std::function<bool(const std::string& path, Bitmap& out)>;

  // `decode` runs on the worker threads: it must not share state with the
  // main thread's decoding.
  ImagePrefetch(const std::vector<std::filesystem::path>& images, Decoder decode);
  ~ImagePrefetch();
  ImagePrefetch(const ImagePrefetch&) = delete;
  ImagePrefetch& operator=(const ImagePrefetch&) = delete;

  // The image of `path`, waiting for it if it is still being decoded. False
  // when it was not asked for, was taken already, or could not be decoded:
  // the caller then decodes it itself, and reports what goes wrong.
  bool Take(const std::filesystem::path& path, Bitmap& out);

 private:
  struct Job {
    std::filesystem::path path;
    std::future<std::optional<Bitmap>> image;
  };
  std::vector<Job> jobs_;
};

}  // namespace engine
