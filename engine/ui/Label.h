#pragma once

#include <map>
#include <string>
#include <tuple>

#include "engine/render/Assets.h"
#include "engine/render/TexturePages.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Rasterized texts by font, style and content; a text unused for a while is
// dropped. Texts share atlas pages, so a screen's labels batch together; one
// too large for a page has a texture of its own.
class TextCache {
 public:
  struct Entry {
    TextureId texture = 0;
    Vec2i size;
    RectF uv{0, 0, 1, 1};
    std::uint64_t lastUsed = 0;
    std::optional<TexturePages::Place> place;  // none: the texture is the entry's own
  };
  explicit TextCache(Assets& assets) : assets_(assets), pages_(assets.Device(), {512, 512}) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Null when the text cannot be drawn (no font): the caller draws a placeholder.
  const Entry* Get(const std::string& font, const TextStyle& style, const std::string& text);
  void EndFrame();
  // Every text is rasterized again when next drawn.
  void Clear();
  std::size_t Size() const { return entries_.size(); }
  std::size_t Rasterized() const { return rasterized_; }
  std::size_t PageCount() const { return pages_.PageCount(); }

 private:
  void Drop(const Entry& e);
  using Key = std::tuple<std::string, std::string, int, bool, int, int, int, int, int, int, float, float,
                         std::string>;
  Assets& assets_;
  TexturePages pages_;
  std::map<Key, Entry> entries_;
  std::uint64_t frame_ = 0;
  std::size_t rasterized_ = 0;
};

class Label : public Graphic {
 public:
  std::string text;  // a LocalizedLabel on the node keeps it in the current language
  std::string font = "ui";
  float fontSize = 28;  // canvas units
  TextAlign alignment = TextAlign::MiddleCenter;
  bool wrap = true;  // at the rectangle's width
  // A text too wide (unwrapped) or too tall (wrapped) for its rectangle is
  // drawn smaller until it fits: one layout serves every language. It stops
  // at the smallest text a player reads comfortably; a layout whose text
  // needs less must wrap or reword instead.
  bool shrinkToFit = true;
  static constexpr float kSmallestText = 22;  // canvas units
  float outline = 0;  // canvas units
  Color outlineColor{0, 0, 0, 1};
  Vec2 shadowOffset;  // canvas units; zero for none
  Color shadowColor{0, 0, 0, 0.5f};

  void SetText(std::string t) { text = std::move(t); }
  void Paint(UiPainter& painter, const RectF& rect) override;
  // The height of the text as last drawn, in canvas units (0 before it is drawn).
  float DrawnHeight() const { return drawnHeight_; }

 private:
  struct Fit {
    std::string text;
    int pixelSize = 0, width = 0, height = 0;
    bool wrap = false;
    int fitted = 0;
    int lineWidth = 0;  // wrapped: the width its lines were balanced to
  };
  const TextCache::Entry* Balance(UiPainter& painter, TextStyle& style, const TextCache::Entry* e);
  Fit fit_;  // the last text fitted, and at what size
  float drawnHeight_ = 0;
};

}  // namespace engine
