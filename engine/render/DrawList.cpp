#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

namespace {
// How far back a primitive looks for a batch to join, and how many pieces of
// an overlapping batch it checks one by one before it gives up and starts a
// new batch: bounded work per primitive, whatever the frame holds.
constexpr std::size_t kLookBack = 8;
constexpr std::size_t kPiecesChecked = 64;
// Closer than this counts as touching: rounding to pixels must not make two
// primitives meet that were apart.
constexpr float kMargin = 1;

inline RectF BoundsOf(const Vertex* v, std::size_t n) {
  float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
  for (std::size_t i = 1; i < n; ++i) {
    x0 = std::min(x0, v[i].x), x1 = std::max(x1, v[i].x);
    y0 = std::min(y0, v[i].y), y1 = std::max(y1, v[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Meet(const RectF& a, const RectF& b) {
  return a.x < b.x + b.w + kMargin && b.x < a.x + a.w + kMargin && a.y < b.y + b.h + kMargin &&
         b.y < a.y + a.h + kMargin;
}

RectF Union(const RectF& a, const RectF& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  clip_.reset();
}

bool DrawList::Overlaps(const Cover& cover, const RectF& bounds) const {
  if (!Meet(cover.all, bounds)) return false;
  if (cover.pieces.size() > kPiecesChecked) return true;
  return std::any_of(cover.pieces.begin(), cover.pieces.end(), [&](const RectF& p) { return Meet(p, bounds); });
}

std::size_t DrawList::BatchFor(TextureId texture, const RectF& bounds) {
  const std::size_t stop = batches_.size() > kLookBack ? batches_.size() - kLookBack : 0;
  for (std::size_t k = batches_.size(); k > stop; --k) {
    const Batch& b = batches_[k - 1];
    if (b.texture == texture && b.clip == clip_) return k - 1;
    if (Overlaps(covers_[k - 1], bounds)) break;
  }
  batches_.push_back({texture, clip_, static_cast<std::uint32_t>(indices_.size()), 0});
  if (covers_.size() < batches_.size()) covers_.emplace_back();
  Cover& cover = covers_[batches_.size() - 1];
  cover.all = bounds;
  cover.pieces.clear();
  return batches_.size() - 1;
}

void DrawList::Append(std::size_t batch, const RectF& bounds, const std::uint32_t* indices, std::size_t count) {
  Batch& b = batches_[batch];
  if (batch + 1 == batches_.size()) {
    for (std::size_t i = 0; i < count; ++i) indices_.push_back(indices[i]);
  } else {
    indices_.insert(indices_.begin() + b.firstIndex + b.indexCount, indices, indices + count);
    for (std::size_t k = batch + 1; k < batches_.size(); ++k)
      batches_[k].firstIndex += static_cast<std::uint32_t>(count);
  }
  b.indexCount += static_cast<std::uint32_t>(count);
  Cover& cover = covers_[batch];
  cover.all = Union(cover.all, bounds);
  // Past the number checked one by one, only the whole is ever looked at.
  if (cover.pieces.size() <= kPiecesChecked) cover.pieces.push_back(bounds);
}

void DrawList::AddQuad(TextureId texture, const Vertex (&corners)[4]) {
  const RectF bounds = BoundsOf(corners, 4);
  const std::size_t batch = BatchFor(texture, bounds);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), corners, corners + 4);
  const std::uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
  Append(batch, bounds, quad, 6);
}

void DrawList::AddFan(TextureId texture, const std::vector<Vertex>& fan) {
  if (fan.size() < 3) return;
  const RectF bounds = BoundsOf(fan.data(), fan.size());
  const std::size_t batch = BatchFor(texture, bounds);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), fan.begin(), fan.end());
  std::vector<std::uint32_t> triangles;
  triangles.reserve((fan.size() - 2) * 3);
  for (std::uint32_t i = 1; i + 1 < fan.size(); ++i) triangles.insert(triangles.end(), {base, base + i, base + i + 1});
  Append(batch, bounds, triangles.data(), triangles.size());
}

}  // namespace engine
