#include "engine/render/TexturePages.h"

#include <algorithm>

namespace engine {

namespace {
// Transparent texels around each bitmap, so that filtering at its edges never
// reaches a neighbour.
constexpr int kGutter = 2;
}  // namespace

TexturePages::TexturePages(RenderDevice& device, Vec2i pageSize) : device_(device), pageSize_(pageSize) {}

TexturePages::~TexturePages() {
  for (const Page& p : pages_) device_.DestroyTexture(p.texture);
}

std::optional<RectI> TexturePages::Fit(Page& page, Vec2i size) {
  // The shortest row it fits in, else a new row below the others.
  Row* best = nullptr;
  for (Row& r : page.rows)
    if (r.height >= size.y && pageSize_.x - r.x >= size.x && (!best || r.height < best->height)) best = &r;
  if (!best) {
    if (page.nextY + size.y > pageSize_.y) return std::nullopt;
    page.rows.push_back({page.nextY, size.y, 0});
    page.nextY += size.y;
    best = &page.rows.back();
  }
  const RectI at{best->x, best->y, size.x, size.y};
  best->x += size.x;
  return at;
}

std::optional<TexturePages::Place> TexturePages::Add(const Bitmap& bitmap) {
  const Vec2i padded{bitmap.width + 2 * kGutter, bitmap.height + 2 * kGutter};
  if (bitmap.Empty() || padded.x > pageSize_.x || padded.y > pageSize_.y) return std::nullopt;
  std::optional<RectI> at;
  Page* page = nullptr;
  for (Page& p : pages_)
    if ((at = Fit(p, padded))) {
      page = &p;
      break;
    }
  if (!page) {
    // Blank: every texel drawn is uploaded with its bitmap and gutter below.
    const TextureId texture = device_.CreateBlankTexture(pageSize_);
    if (!texture) return std::nullopt;
    pages_.push_back({texture, nextId_++, {}, 0, 0});
    page = &pages_.back();
    at = Fit(*page, padded);
  }
  // The gutter goes up with the bitmap: an emptied page may hold old texels there.
  Bitmap framed(padded.x, padded.y);
  for (int y = 0; y < bitmap.height; ++y)
    std::copy_n(bitmap.At(0, y), std::size_t(bitmap.width) * 4, framed.At(kGutter, y + kGutter));
  device_.UpdateTexture(page->texture, {at->x, at->y}, framed);
  ++page->live;
  return Place{page->texture, {at->x + kGutter, at->y + kGutter, bitmap.width, bitmap.height}, pageSize_, page->id};
}

void TexturePages::Release(const Place& place) {
  const auto it = std::find_if(pages_.begin(), pages_.end(), [&](const Page& p) { return p.id == place.page; });
  if (it == pages_.end() || --it->live > 0) return;
  const bool anotherEmpty =
      std::any_of(pages_.begin(), pages_.end(), [&](const Page& p) { return &p != &*it && p.live == 0; });
  if (anotherEmpty) {
    device_.DestroyTexture(it->texture);
    pages_.erase(it);
    return;
  }
  it->rows.clear();
  it->nextY = 0;
}

}  // namespace engine
