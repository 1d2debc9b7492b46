#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Utf8.h"
#include "engine/render/LineBreak.h"

namespace engine {

namespace {
int Byte(float channel) { return int(std::lround(std::clamp(channel, 0.f, 1.f) * 255)); }
// Eight bits per channel, so colours that round to the same bytes share a cache entry; 0.5 becomes
// 128.
int Pack(Color c) { return (Byte(c.r) << 24) | (Byte(c.g) << 16) | (Byte(c.b) << 8) | Byte(c.a); }
}  // namespace

TextCache::~TextCache() {
  for (auto& [key, e] : entries_) Drop(e);
}

// Gives back only the texture space; the entry itself stays in the map until the caller erases it.
void TextCache::Drop(const Entry& e) {
  if (e.place)
    pages_.Release(*e.place);
  else
    assets_.Device().DestroyTexture(e.texture);
}

const TextCache::Entry* TextCache::Get(const std::string& font, const TextStyle& style, const std::string& text) {
  Key key{font,
          "",
          style.pixelSize,
          style.wrap,
          style.wrapWidth,
          int(style.align),
          style.outline,
          Pack(style.color),
          Pack(style.outlineColor),
          Pack(style.shadowColor),
          style.shadowOffset.x,
          style.shadowOffset.y,
          text};
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    const std::string path = assets_.FontPath(font);
    if (path.empty()) return nullptr;
    Bitmap bitmap;
    // Failures are not cached: the caller gets null and the next call tries again.
    if (!assets_.Codec().RasterizeText(path, style, text, bitmap) || bitmap.Empty()) return nullptr;
    ++rasterized_;
    Entry e;
    e.size = {bitmap.width, bitmap.height};
    // Prefers a spot on a shared page. When Add gives none, the text gets a texture of its own and
    // uv keeps its default.
    if ((e.place = pages_.Add(bitmap))) {
      const RectI& r = e.place->region;
      const float pw = float(e.place->pageSize.x), ph = float(e.place->pageSize.y);
      e.texture = e.place->texture;
      e.uv = {float(r.x) / pw, float(r.y) / ph, float(r.w) / pw, float(r.h) / ph};
    } else {
      e.texture = assets_.Device().CreateTexture(bitmap);
    }
    it = entries_.emplace(std::move(key), std::move(e)).first;
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

void TextCache::Clear() {
  for (auto& [key, e] : entries_) Drop(e);
  entries_.clear();
}

void TextCache::EndFrame() {
  ++frame_;
  constexpr std::uint64_t kKeepFrames = 300;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry last used in frame 10 survives while frame_ is 310 and goes at 311.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      Drop(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

// Text that wraps is drawn as narrow as its line count allows, so its lines
// come out about even and no last word stands alone on a line of its own.
const TextCache::Entry* Label::Balance(UiPainter& painter, TextStyle& style, const TextCache::Entry* e) {
  const int tall = e->size.y;
  // One line is not much taller than its letters: nothing to balance.
  if (tall < style.pixelSize * 8 / 5 + 2 * style.outline + int(std::abs(style.shadowOffset.y))) return e;
  int lo = style.wrapWidth / 2, hi = style.wrapWidth;
  // Never so narrow that a word no longer fits a line and is cut in two
  // (the longest ones by their letters stand for them all).
  TextStyle alone = style;
  alone.wrap = false;
  for (const std::u32string& word : LongestWords(DecodeUtf8(text), 2)) {
    if (const TextCache::Entry* w = painter.Text().Get(font, alone, EncodeUtf8(word)))
      lo = std::max(lo, w->size.x - int(std::lround(std::abs(style.shadowOffset.x))) - 1);
  }
  const int step = std::max(2, style.pixelSize / 2);
  const TextCache::Entry* best = e;
  while (hi - lo > step) {
    style.wrapWidth = (lo + hi) / 2;
    const TextCache::Entry* m = painter.Text().Get(font, style, text);
    if (m && m->size.y <= tall) {
      hi = style.wrapWidth, best = m;
    } else {
      lo = style.wrapWidth;
    }
  }
  style.wrapWidth = hi;
  return best;
}

void Label::Paint(UiPainter& painter, const RectF& rect) {
  if (text.empty()) return;
  const float ppu = painter.PixelsPerUnit();
  TextStyle style;
  style.pixelSize = std::max(1, int(std::lround(fontSize * ppu)));
  const Color c = DrawColor();
  style.color = {c.r, c.g, c.b, 1};  // alpha fades at draw time, without re-rasterizing
  style.wrap = wrap && rect.w > 0;  // a label without a width has nothing to wrap at
  style.wrapWidth = std::max(1, int(std::lround(rect.w * ppu)));
  style.align = alignment;
  style.outline = int(std::lround(outline * ppu));
  style.outlineColor = outlineColor;
  style.shadowOffset = {std::round(shadowOffset.x * ppu), std::round(shadowOffset.y * ppu)};
  style.shadowColor = shadowColor;
  // The size a text was fitted at is kept, so the too-large one is drawn only
  // while fitting and leaves the cache.
  const Fit asked{text, style.pixelSize, style.wrapWidth, int(std::lround(rect.h * ppu)), style.wrap, 0, 0};
  const bool known = fit_.text == asked.text && fit_.pixelSize == asked.pixelSize && fit_.width == asked.width &&
                     fit_.height == asked.height && fit_.wrap == asked.wrap;
  if (known) {
    if (shrinkToFit) {
      style.pixelSize = fit_.fitted;
      style.outline = int(std::lround(outline * style.pixelSize / fontSize));
    }
    style.wrapWidth = fit_.lineWidth;
  }
  const TextCache::Entry* e = painter.Text().Get(font, style, text);
  // A few smaller tries, each cached, never below the smallest text.
  const int smallest = std::max(1, int(std::lround(std::min(fontSize, kSmallestText) * ppu)));
  const bool fits = known || !shrinkToFit || rect.w <= 0 || rect.h <= 0 || fontSize <= 0;
  for (int tries = 0; e && !fits && tries < 8 && style.pixelSize > smallest; ++tries) {
    const float over = style.wrap ? e->size.y / (rect.h * ppu) : e->size.x / (rect.w * ppu);
    if (!(over > 1.001f)) break;
    // Wrapped text gains lines as it narrows: its height falls about with the square of the size.
    const float factor = style.wrap ? std::sqrt(1 / over) : 1 / over;
    style.pixelSize = std::max(smallest, std::min(style.pixelSize - 1, int(style.pixelSize * factor)));
    style.outline = int(std::lround(outline * style.pixelSize / fontSize));
    e = painter.Text().Get(font, style, text);
  }
  if (e && !known && style.wrap) e = Balance(painter, style, e);
  // Still too large at the smallest size: the layout needs a wider box or other words.
  if (e && !known && shrinkToFit && rect.w > 0 && rect.h > 0 &&
      (style.wrap ? e->size.y > rect.h * ppu + 1 : e->size.x > rect.w * ppu + 1))
    Log::Info("label '" + GetNode().Name() + "' spills its box at the smallest text: " + text);
  if (e && !known) {
    fit_ = asked;
    fit_.fitted = style.pixelSize;
    fit_.lineWidth = style.wrapWidth;
  }
  if (!e) {
    painter.Quad(*painter.GetAssets().Placeholder(), rect, {0, 0, 1, 1}, {1, 1, 1, c.a});
    return;
  }
  const float w = float(e->size.x) / ppu, h = float(e->size.y) / ppu;
  drawnHeight_ = h;
  const int a = int(alignment);
  const int column = a % 3, row = a / 3;  // row 0 is the top
  const float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.w - w) / 2 : rect.x + rect.w - w;
  const float y = row == 0 ? rect.y + rect.h - h : row == 1 ? rect.y + (rect.h - h) / 2 : rect.y;
  Sprite glyphs;
  glyphs.texture = e->texture;
  glyphs.textureSize = e->size;
  painter.PixelQuad(glyphs, {x, y, w, h}, e->uv, {1, 1, 1, c.a}, e->size);
}

}  // namespace engine
