/*
 * Turns atlas descriptions into sprite records and decodes each atlas image into a texture when it
 * is needed. Register reads the JSON and fills the records; Use decodes a page that has no texture
 * and stamps it with the current frame; EndFrame releases pages left unused for kKeepFrames
 * frames. A page lists its records so that a texture change reaches all of them. An image still
 * being fetched draws as blank until Arrived finds it and settles the sizes. Adopt takes over the
 * records of another Assets, so sprite pointers held elsewhere stay valid.
 */
#include "engine/render/Assets.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <utility>
#include <nlohmann/json.hpp>

#include "engine/core/JsonFiles.h"
#include "engine/core/JsonRead.h"
#include "engine/core/LateFiles.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
// The part of the rectangle inside an image of that size (empty when none is).
RectI Inside(RectI r, Vec2i size) {
  // In 64 bits: a far corner may not fit an int.
  const auto clamp = [](std::int64_t v, int hi) { return int(std::clamp<std::int64_t>(v, 0, std::max(hi, 0))); };
  // Both corners are clamped, not the width: x -10 with width 30 in an image 100 wide gives
  // corners 0 and 20, so 20 columns remain.
  const int x0 = clamp(r.x, size.x), y0 = clamp(r.y, size.y);
  const int x1 = clamp(std::int64_t(r.x) + r.w, size.x), y1 = clamp(std::int64_t(r.y) + r.h, size.y);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

Bitmap Checker() {
  // Magenta and black: impossible to mistake for real art.
  Bitmap b(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      std::uint8_t* p = b.At(x, y);
      const bool on = ((x / 4) + (y / 4)) % 2 == 0;
      p[0] = on ? 255 : 0, p[1] = 0, p[2] = on ? 255 : 0, p[3] = 255;
    }
  return b;
}

// The size of a PNG from its header, without decoding it; false when it is not one.
bool PngSize(const std::filesystem::path& file, Vec2i& size) {
  std::ifstream in(file, std::ios::binary);
  // Enough for the signature (0-7), the first chunk's type (12-15), the width (16-19) and the
  // height (20-23), the numbers with their high byte first.
  unsigned char head[24];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(head, head + 8, kSignature) || !std::equal(head + 12, head + 16, "IHDR")) return false;
  auto big = [&](int at) { return int(head[at]) << 24 | int(head[at + 1]) << 16 | int(head[at + 2]) << 8 | int(head[at + 3]); };
  size = {big(16), big(20)};
  return size.x > 0 && size.y > 0;
}
}  // namespace

Assets::Assets(RenderDevice& device, MediaCodec& codec, std::vector<std::filesystem::path> roots)
    : device_(device), codec_(codec), roots_(std::move(roots)) {
  placeholder_ = MakeTextureSprite(Checker(), "placeholder");
  Bitmap white(4, 4);
  std::fill(white.pixels.begin(), white.pixels.end(), std::uint8_t(255));
  white_ = MakeTextureSprite(white, "white");
  white_->region = {1, 1, 2, 2};  // sample the middle: no filtering at the edge
  blank_ = MakeTextureSprite(Bitmap(4, 4), "blank");
}

Assets::~Assets() {
  // Release skips the texture of a broken page because it is the placeholder's, which the next
  // loop destroys once through textures_.
  for (auto& [name, page] : pages_) Release(*page);
  for (TextureId t : textures_) device_.DestroyTexture(t);
}

std::unique_ptr<Sprite> Assets::MakeTextureSprite(const Bitmap& bitmap, const std::string& name) {
  auto s = std::make_unique<Sprite>();
  s->name = name;
  s->texture = device_.CreateTexture(bitmap);
  // The id stays in this object's list even when Adopt hands the sprite record to another Assets,
  // so the maker of a texture destroys it.
  textures_.push_back(s->texture);
  s->textureSize = {bitmap.width, bitmap.height};
  s->region = {0, 0, bitmap.width, bitmap.height};
  return s;
}

void Assets::ReportOnce(const std::string& what) {
  if (reported_.insert(what).second) Log::Error(what);
}

std::filesystem::path Assets::Find(const std::filesystem::path& relative) const {
  std::error_code ec;
  // The first root that has the file wins, so the order of the roots is their priority. The error
  // code makes an unreadable path count as absent instead of throwing.
  for (const auto& root : roots_)
    if (std::filesystem::exists(root / relative, ec)) return root / relative;
  return {};
}

bool Assets::LoadAtlas(const std::string& name) { return Register(name) && MakeResident(name); }

bool Assets::Register(const std::string& name) {
  // Only a page that was registered in full is found here; after a failure the name is tried again
  // on the next call.
  if (pages_.count(name)) return true;
  const auto meta = Find(std::filesystem::path("atlases") / (name + ".json"));
  if (meta.empty()) {
    ReportOnce("atlas not found: " + name);
    return false;
  }
  std::ifstream in(meta, std::ios::binary);
  const nlohmann::json doc = ParseJson(ReadWhole(in));
  if (doc.is_discarded() || !doc.is_object() || Read(doc, "image", "").empty() || !doc.contains("sprites") ||
      !doc["sprites"].is_object()) {
    ReportOnce("atlas " + meta.string() + " is not a valid atlas description");
    broken_.insert(name);
    return false;
  }
  auto page = std::make_unique<AtlasPage>();
  page->image = meta.parent_path() / Read(doc, "image", "");
  // Counts as drawn now, so a page decoded below gets its full kKeepFrames before EndFrame may
  // release it.
  page->lastDrawn = frame_;
  Vec2i size;
  const bool sized = PngSize(page->image, size);
  page->late = !sized && LateFiles::IsPending(page->image);
  if (!sized && !page->late) {
    // Not a PNG we can size from its header: decode it now to know.
    Decode(*page);
    if (page->broken) {
      // No record points to this page yet and its texture is borrowed, so it can simply be
      // dropped.
      broken_.insert(name);
      return false;
    }
    size = page->size;
  }
  std::string outside;  // sprites whose rectangle is not in the image, said once for the atlas
  for (const auto& [region, def] : doc["sprites"].items()) {
    Sprite s;
    s.name = name + "/" + region;
    s.texture = page->texture;
    s.textureSize = size;
    s.page = page.get();
    s.region = {0, 0, size.x, size.y};
    if (def.is_object() && def.contains("rect")) {
      const auto r = Read(def, "rect", std::vector<int>{});
      // Subtracting from the size cannot overflow once the corner is known not to be negative,
      // while adding corner and width could. In an image 100 wide, x 90 with width 20 fails, as 20
      // is more than 10.
      const bool inside = r.size() == 4 && r[0] >= 0 && r[1] >= 0 && r[2] >= 0 && r[3] >= 0 &&
                          r[2] <= size.x - r[0] && r[3] <= size.y - r[1];
      // What lies outside draws nothing: the sprite keeps the part inside (known once a late image is here).
      if (r.size() == 4) s.region = page->late ? RectI{r[0], r[1], r[2], r[3]} : Inside({r[0], r[1], r[2], r[3]}, size);
      else s.region = {};
      if (!inside && !page->late) outside += (outside.empty() ? "" : ", ") + region;
    }
    const auto b = Read(def, "border", std::vector<float>{});
    if (b.size() == 4) s.borderLeft = b[0], s.borderBottom = b[1], s.borderRight = b[2], s.borderTop = b[3];
    const auto p = Read(def, "pivot", std::vector<float>{0.5f, 0.5f});
    if (p.size() == 2) s.pivot = {p[0], p[1]};
    s.pixelsPerUnit = Read(def, "ppu", 100.f);
    // The record is overwritten in place, so a pointer to it from before this atlas was registered
    // now shows the real sprite.
    Sprite& record = RecordFor(s.name);
    record = s;
    page->sprites.push_back(&record);
  }
  if (!outside.empty())
    ReportOnce("atlas " + meta.string() + ": sprites not inside its " + std::to_string(size.x) + "x" +
               std::to_string(size.y) + " image (a rect of four whole numbers): " + outside);
  pages_[name] = std::move(page);
  return true;
}

bool Assets::Arrived(AtlasPage& page) {
  if (!page.late) return true;
  if (LateFiles::IsPending(page.image)) return false;
  // Cleared first, so the sizes are settled once, on the first call that finds the file here.
  page.late = false;
  Vec2i size;
  if (!PngSize(page.image, size)) {
    Decode(page);
    size = page.size;
  }
  for (Sprite* s : page.sprites) {
    s->textureSize = size;
    // A record without a rect was registered with an empty region, as the size was not known; it
    // now takes the whole image. A given rect is cut to the image only here.
    s->region = s->region.w || s->region.h ? Inside(s->region, size) : RectI{0, 0, size.x, size.y};
  }
  return true;
}

void Assets::Decode(AtlasPage& page) {
  Bitmap image;
  const bool decoded = (prefetch_ && prefetch_->Take(page.image, image)) || codec_.LoadImage(page.image.string(), image);
  if (!decoded) {
    ReportOnce("atlas image could not be loaded: " + page.image.string());
    page.broken = true;
    // The borrowed texture is not zero, so the callers that test for a missing texture do not try
    // the bad image again on each draw.
    page.texture = placeholder_->texture;
  } else {
    page.broken = false;
    page.size = {image.width, image.height};
    page.texture = device_.CreateTexture(image);
  }
  for (Sprite* s : page.sprites) s->texture = page.texture;
}

void Assets::Release(AtlasPage& page) {
  if (page.texture && !page.broken) device_.DestroyTexture(page.texture);
  // Zero is the mark that makes the next Use or MakeResident decode the image again.
  page.texture = 0;
  for (Sprite* s : page.sprites) s->texture = 0;
}

bool Assets::MakeResident(const std::string& atlas) {
  const auto it = pages_.find(atlas);
  if (it == pages_.end()) return false;
  AtlasPage& page = *it->second;
  if (!Arrived(page)) return false;
  if (!page.texture) Decode(page);
  page.lastDrawn = frame_;
  if (page.broken) broken_.insert(atlas);
  return !page.broken;
}

bool Assets::IsResident(const std::string& atlas) const {
  const auto it = pages_.find(atlas);
  // A broken page also has a texture, the placeholder's, so the texture alone does not tell.
  return it != pages_.end() && it->second->texture != 0 && !it->second->broken;
}

bool Assets::IsLate(const std::string& atlas) {
  const auto it = pages_.find(atlas);
  if (it == pages_.end() || Arrived(*it->second)) return false;
  LateFiles::Wait(it->second->image);
  return true;
}

TextureId Assets::Use(const Sprite& sprite) {
  AtlasPage* page = sprite.page;
  // Built-in sprites and records waiting for their atlas have no page; their texture is used as it
  // is.
  if (!page) return sprite.texture;
  if (!Arrived(*page)) {
    LateFiles::Want(page->image);
    drawingLate_ = true;
    return blank_->texture;
  }
  if (!page->texture) Decode(*page);
  page->lastDrawn = frame_;
  return page->texture;
}

void Assets::EndFrame() {
  for (auto& [name, page] : pages_)
    if (page->texture && !page->broken && frame_ - page->lastDrawn >= kKeepFrames) Release(*page);
  // Publishes whether the frame just finished drew a blank for a late image, and starts the next
  // frame with a clear flag.
  drewLate_ = std::exchange(drawingLate_, false);
  ++frame_;
}

Sprite& Assets::RecordFor(const std::string& name) {
  std::unique_ptr<Sprite>& record = sprites_[name];
  if (record) return *record;
  if (auto it = waiting_.find(name); it != waiting_.end()) {
    record = std::move(it->second);
    waiting_.erase(it);
  } else {
    record = std::make_unique<Sprite>();
  }
  return *record;
}

void Assets::Adopt(Assets& previous) {
  // The records change hands: the old pages must not write to them any more.
  for (auto& [name, page] : previous.pages_) page->sprites.clear();
  *previous.placeholder_ = *placeholder_;
  // The new values go into the old record, which is then kept: outside pointers to it stay good,
  // while the record this object made is destroyed. Adopt therefore has to run before anyone holds
  // sprites of this object, and `previous` is not to be drawn from afterwards.
  placeholder_ = std::move(previous.placeholder_);
  *previous.white_ = *white_;
  white_ = std::move(previous.white_);
  for (auto* records : {&previous.sprites_, &previous.waiting_})
    for (auto& [name, record] : *records) {
      if (auto it = sprites_.find(name); it != sprites_.end()) {
        *record = *it->second;
        // Destroys this object's own record, which its page still lists; the lists are rebuilt
        // below for that reason.
        it->second = std::move(record);
      } else {
        *record = *placeholder_;
        // The copy brought the placeholder's name along. The record waits under its own name until
        // RecordFor claims it for an atlas.
        record->name = name;
        waiting_[name] = std::move(record);
      }
    }
  previous.sprites_.clear();
  previous.waiting_.clear();
  // The records now here are listed under this one's pages, before any is decoded.
  for (auto& [name, page] : pages_) page->sprites.clear();
  for (auto& [name, record] : sprites_)
    if (record->page) record->page->sprites.push_back(record.get());
  // What was on screen is decoded again at once; the rest when it is drawn.
  for (const auto& [atlas, page] : previous.pages_)
    page->texture && !page->broken ? LoadAtlas(atlas) : Register(atlas);
}

void Assets::LoadAllAtlases() {
  // A set, so an atlas present under several roots is registered once; Find then picks the root.
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& root : roots_)
    for (const auto& entry : std::filesystem::directory_iterator(root / "atlases", ec))
      if (entry.path().extension() == ".json") names.insert(entry.path().stem().string());
  // Only registers: a PNG's size comes from its header, and its pixels are decoded when first
  // used.
  for (const auto& n : names) Register(n);
}

const Sprite* Assets::GetSprite(const std::string& name) {
  // Loads nothing: a sprite of an atlas not yet registered gives the placeholder. For "ui/button"
  // the part before the slash, "ui", is the atlas looked up among the broken ones.
  const auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second.get();
  // The sprites of an atlas that could not be read are said with it, once.
  if (!IsBroken(name.substr(0, name.find('/')))) ReportOnce("sprite not found: " + name);
  return placeholder_.get();
}

namespace {
// A font file, or its glyphs baked for a platform that draws from an atlas.
constexpr const char* kFontFiles[] = {".ttf", ".ttc", ".glyphs.json"};
}  // namespace

bool Assets::HasFont(const std::string& font) const {
  for (const char* ext : kFontFiles)
    if (!Find(std::filesystem::path("fonts") / (font + ext)).empty()) return true;
  return false;
}

std::string Assets::FontPath(const std::string& font) {
  // The extension counts before the root: a .ttf in the last root is chosen over a .glyphs.json in
  // the first.
  for (const char* ext : kFontFiles) {
    const auto p = Find(std::filesystem::path("fonts") / (font + ext));
    if (!p.empty()) return p.string();
  }
  ReportOnce("font not found: " + font);
  return {};
}

}  // namespace engine
