#include "engine/render/Assets.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/JsonRead.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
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
}  // namespace

Assets::Assets(RenderDevice& device, MediaCodec& codec, std::vector<std::filesystem::path> roots)
    : device_(device), codec_(codec), roots_(std::move(roots)) {
  placeholder_ = MakeTextureSprite(Checker(), "placeholder");
  Bitmap white(4, 4);
  std::fill(white.pixels.begin(), white.pixels.end(), std::uint8_t(255));
  white_ = MakeTextureSprite(white, "white");
  white_->region = {1, 1, 2, 2};  // sample the middle: no filtering at the edge
}

Assets::~Assets() {
  for (TextureId t : textures_) device_.DestroyTexture(t);
}

std::unique_ptr<Sprite> Assets::MakeTextureSprite(const Bitmap& bitmap, const std::string& name) {
  auto s = std::make_unique<Sprite>();
  s->name = name;
  s->texture = device_.CreateTexture(bitmap);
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
  for (const auto& root : roots_)
    if (std::filesystem::exists(root / relative, ec)) return root / relative;
  return {};
}

bool Assets::LoadAtlas(const std::string& name) {
  if (atlases_.count(name)) return true;
  const auto meta = Find(std::filesystem::path("atlases") / (name + ".json"));
  if (meta.empty()) {
    ReportOnce("atlas not found: " + name);
    return false;
  }
  std::ifstream in(meta);
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || Read(doc, "image", "").empty() || !doc.contains("sprites") ||
      !doc["sprites"].is_object()) {
    ReportOnce("atlas " + meta.string() + " is not a valid atlas description");
    return false;
  }
  Bitmap image;
  const auto imagePath = meta.parent_path() / Read(doc, "image", "");
  if (!codec_.LoadImage(imagePath.string(), image)) {
    ReportOnce("atlas image could not be loaded: " + imagePath.string());
    return false;
  }
  const TextureId texture = device_.CreateTexture(image);
  textures_.push_back(texture);
  for (const auto& [region, def] : doc["sprites"].items()) {
    Sprite s;
    s.name = name + "/" + region;
    s.texture = texture;
    s.textureSize = {image.width, image.height};
    const auto r = Read(def, "rect", std::vector<int>{0, 0, image.width, image.height});
    if (r.size() == 4) s.region = {r[0], r[1], r[2], r[3]};
    const auto b = Read(def, "border", std::vector<float>{});
    if (b.size() == 4) s.borderLeft = b[0], s.borderBottom = b[1], s.borderRight = b[2], s.borderTop = b[3];
    const auto p = Read(def, "pivot", std::vector<float>{0.5f, 0.5f});
    if (p.size() == 2) s.pivot = {p[0], p[1]};
    s.pixelsPerUnit = Read(def, "ppu", 100.f);
    RecordFor(s.name) = s;
  }
  atlases_.insert(name);
  return true;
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
  *previous.placeholder_ = *placeholder_;
  placeholder_ = std::move(previous.placeholder_);
  *previous.white_ = *white_;
  white_ = std::move(previous.white_);
  for (auto* records : {&previous.sprites_, &previous.waiting_})
    for (auto& [name, record] : *records) {
      if (auto it = sprites_.find(name); it != sprites_.end()) {
        *record = *it->second;
        it->second = std::move(record);
      } else {
        *record = *placeholder_;
        record->name = name;
        waiting_[name] = std::move(record);
      }
    }
  previous.sprites_.clear();
  previous.waiting_.clear();
  for (const std::string& atlas : previous.atlases_) LoadAtlas(atlas);
}

void Assets::LoadAllAtlases() {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& root : roots_)
    for (const auto& entry : std::filesystem::directory_iterator(root / "atlases", ec))
      if (entry.path().extension() == ".json") names.insert(entry.path().stem().string());
  for (const auto& n : names) LoadAtlas(n);
}

const Sprite* Assets::GetSprite(const std::string& name) {
  const auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second.get();
  ReportOnce("sprite not found: " + name);
  return placeholder_.get();
}

bool Assets::HasFont(const std::string& font) const {
  return !Find(std::filesystem::path("fonts") / (font + ".ttf")).empty() ||
         !Find(std::filesystem::path("fonts") / (font + ".ttc")).empty();
}

std::string Assets::FontPath(const std::string& font) {
  for (const char* ext : {".ttf", ".ttc"}) {
    const auto p = Find(std::filesystem::path("fonts") / (font + ext));
    if (!p.empty()) return p.string();
  }
  ReportOnce("font not found: " + font);
  return {};
}

}  // namespace engine
