#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

// Small bitmaps packed into shared textures (pages), row by row, so that what
// they draw batches together. A bitmap keeps its place until released; an
// emptied page starts over (one empty page is kept, the rest are destroyed).
class TexturePages {
 public:
  struct Place {
    TextureId texture = 0;
    RectI region;  // pixels in the page
    Vec2i pageSize;
    std::uint32_t page = 0;
  };

  TexturePages(RenderDevice& device, Vec2i pageSize);
  ~TexturePages();
  TexturePages(const TexturePages&) = delete;
  TexturePages& operator=(const TexturePages&) = delete;

  // Nothing when the bitmap is too large for a page, or no page can be made.
  std::optional<Place> Add(const Bitmap& bitmap);
  void Release(const Place& place);
  std::size_t PageCount() const { return pages_.size(); }

 private:
  struct Row {
    int y = 0, height = 0, x = 0;
  };
  struct Page {
    TextureId texture = 0;
    std::uint32_t id = 0;
    std::vector<Row> rows;
    int nextY = 0;
    int live = 0;
  };
  std::optional<RectI> Fit(Page& page, Vec2i size);

  RenderDevice& device_;
  Vec2i pageSize_;
  std::vector<Page> pages_;
  std::uint32_t nextId_ = 0;
};

}  // namespace engine
