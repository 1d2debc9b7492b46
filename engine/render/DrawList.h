#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

// One frame's geometry. Primitives with the same texture and clip share a
// batch: one batch is one draw call. A primitive joins an earlier batch of its
// kind when nothing drawn since then overlaps it, so that the picture is the
// same as drawing everything in order.
class DrawList {
 public:
  struct Batch {
    TextureId texture = 0;
    std::optional<RectI> clip;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    friend bool operator==(const Batch&, const Batch&) = default;
  };

  void Clear();
  // Corners in order: top-left, top-right, bottom-right, bottom-left.
  void AddQuad(TextureId texture, const Vertex (&corners)[4]);
  // A fan around vertices[0].
  void AddFan(TextureId texture, const std::vector<Vertex>& fan);
  void SetClip(std::optional<RectI> clip) { clip_ = clip; }

  const std::vector<Vertex>& Vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }
  const std::vector<Batch>& Batches() const { return batches_; }
  std::size_t DrawCalls() const { return batches_.size(); }
  // The same picture: the same geometry in the same batches.
  bool SamePicture(const DrawList& other) const {
    return batches_ == other.batches_ && indices_ == other.indices_ && vertices_ == other.vertices_;
  }
  // Copies the geometry only (what drawing needs), into storage kept from before.
  void CopyPicture(const DrawList& other) {
    vertices_ = other.vertices_;
    indices_ = other.indices_;
    batches_ = other.batches_;
  }

 private:
  // Screen bounds of what a batch drew: all of it, and piece by piece.
  struct Cover {
    RectF all;
    std::vector<RectF> pieces;
  };
  // The batch the next primitive goes to, and where its indices go.
  std::size_t BatchFor(TextureId texture, const RectF& bounds);
  void Append(std::size_t batch, const RectF& bounds, const std::uint32_t* indices, std::size_t count);
  bool Overlaps(const Cover& cover, const RectF& bounds) const;

  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Batch> batches_;
  std::vector<Cover> covers_;  // one a batch; kept past Clear for their storage
  std::optional<RectI> clip_;
};

}  // namespace engine
