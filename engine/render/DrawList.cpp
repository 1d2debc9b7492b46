#include "engine/render/DrawList.h"

namespace engine {

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  clip_.reset();
}

DrawList::Batch& DrawList::BatchFor(TextureId texture) {
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().clip != clip_)
    batches_.push_back({texture, clip_, static_cast<std::uint32_t>(indices_.size()), 0});
  return batches_.back();
}

void DrawList::AddQuad(TextureId texture, const Vertex (&corners)[4]) {
  Batch& batch = BatchFor(texture);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), corners, corners + 4);
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
  batch.indexCount += 6;
}

void DrawList::AddFan(TextureId texture, const std::vector<Vertex>& fan) {
  if (fan.size() < 3) return;
  Batch& batch = BatchFor(texture);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), fan.begin(), fan.end());
  for (std::uint32_t i = 1; i + 1 < fan.size(); ++i) {
    indices_.push_back(base);
    indices_.push_back(base + i);
    indices_.push_back(base + i + 1);
  }
  batch.indexCount += static_cast<std::uint32_t>((fan.size() - 2) * 3);
}

}  // namespace engine
