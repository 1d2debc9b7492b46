#pragma once

#include <filesystem>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/ImagePrefetch.h"
#include "engine/render/RenderDevice.h"

namespace engine {

struct AtlasPage;

// A region of an atlas texture. UI draws one sprite pixel per canvas unit;
// the world draws pixelsPerUnit sprite pixels per world unit.
struct Sprite {
  std::string name;
  TextureId texture = 0;
  Vec2i textureSize;
  RectI region;
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  // 9-slice borders in sprite pixels: left, bottom, right, top.
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
  bool HasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
  // The atlas image it lives on, decoded while it is drawn; none for textures of their own.
  AtlasPage* page = nullptr;
};

// An atlas image: its texture exists only while something on it is drawn.
struct AtlasPage {
  std::filesystem::path image;
  TextureId texture = 0;
  Vec2i size;
  bool broken = false;          // could not be decoded: its sprites draw the placeholder
  bool late = false;            // not here yet (LateFiles): its sprites draw nothing
  std::uint64_t lastDrawn = 0;  // the frame it was last drawn in
  std::vector<Sprite*> sprites;
};

// Atlases, sprites and fonts by name. A missing one is replaced by a visible
// placeholder and reported once. An atlas image is decoded when it is loaded
// or first drawn and let go once it has not been drawn for kKeepFrames frames,
// so only what the screen shows stays in memory; the sprite records stay.
class Assets {
 public:
  Assets(RenderDevice& device, MediaCodec& codec, std::vector<std::filesystem::path> roots);
  ~Assets();

  // roots/atlases/NAME.json (regions) next to its image, decoded now; once: the records stay.
  bool LoadAtlas(const std::string& name);
  // The regions only, the image sized from its header and decoded when drawn.
  bool Register(const std::string& name);
  // Every atlas of the roots, registered: their images are decoded when drawn.
  void LoadAllAtlases();
  // Decodes a registered atlas's image now; false (reported once) when it cannot be.
  bool MakeResident(const std::string& atlas);
  bool IsResident(const std::string& atlas) const;
  // The atlas's image has not come yet (LateFiles): the caller waits for it, and it is asked
  // for first. False once it is here.
  bool IsLate(const std::string& atlas);
  // The atlas is there but could not be read (said once when it was tried).
  bool IsBroken(const std::string& atlas) const { return broken_.count(atlas) != 0; }
  // The texture to draw a sprite with, decoding its atlas if needed.
  TextureId Use(const Sprite& sprite);
  // After each drawn frame: atlases not drawn for kKeepFrames frames are let go.
  void EndFrame();
  // The last frame drew a sprite whose image has not come yet (drawn as nothing, and asked for first).
  bool DrewLate() const { return drewLate_; }
  static constexpr std::uint64_t kKeepFrames = 120;
  // "atlas/region". Never null: a missing sprite is the placeholder.
  const Sprite* GetSprite(const std::string& name);
  bool HasSprite(const std::string& name) const { return sprites_.count(name) != 0; }
  const Sprite* Placeholder() const { return placeholder_.get(); }
  // A white texel, for flat colour.
  const Sprite* White() const { return white_.get(); }
  // roots/fonts/NAME.ttf or .ttc; empty (reported once) when missing.
  std::string FontPath(const std::string& font);
  bool HasFont(const std::string& font) const;
  std::filesystem::path Find(const std::filesystem::path& relative) const;
  // Takes over the sprite records of the assets this replaces, so the pointers the
  // game holds stay good: each is filled again here, from this device's textures
  // (the placeholder's look until its atlas loads here).
  void Adopt(Assets& previous);
  const std::vector<std::filesystem::path>& Roots() const { return roots_; }
  // Atlas images being decoded ahead: an atlas whose image is among them takes it from there.
  void UsePrefetch(std::unique_ptr<ImagePrefetch> prefetch) { prefetch_ = std::move(prefetch); }

  RenderDevice& Device() { return device_; }
  MediaCodec& Codec() { return codec_; }

 private:
  std::unique_ptr<Sprite> MakeTextureSprite(const Bitmap& bitmap, const std::string& name);
  Sprite& RecordFor(const std::string& name);
  void ReportOnce(const std::string& what);
  void Decode(AtlasPage& page);
  void Release(AtlasPage& page);
  // A late image that has come: its sprites get its size. False while it has not.
  bool Arrived(AtlasPage& page);

  RenderDevice& device_;
  MediaCodec& codec_;
  std::vector<std::filesystem::path> roots_;
  std::map<std::string, std::unique_ptr<Sprite>> sprites_;
  // Handed over by Adopt, not loaded here (yet).
  std::map<std::string, std::unique_ptr<Sprite>> waiting_;
  std::map<std::string, std::unique_ptr<AtlasPage>> pages_;
  std::uint64_t frame_ = 0;
  bool drawingLate_ = false, drewLate_ = false;
  std::vector<TextureId> textures_;
  std::unique_ptr<Sprite> placeholder_, white_, blank_;
  std::set<std::string> reported_, broken_;
  std::unique_ptr<ImagePrefetch> prefetch_;
};

}  // namespace engine
