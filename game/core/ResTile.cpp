/*
 * Loads the level asset, the theme's sprites and the sound clips, and answers lookups into them.
 * Levels and theme are returned by static loaders for the caller to assign, while LoadClips fills
 * the object's own fields. The lookups read what has been assigned so far: layers copes with
 * absent data, whereas GetLvl dereferences it and needs the levels loaded first.
 */
#include "game/core/ResTile.h"

#include <cstdio>
#include <fstream>

#include "engine/core/JsonFiles.h"
#include "engine/core/Log.h"
#include "framework/sound/SoundMgr.h"
#include "game/core/OrvInfo.h"

namespace orv {

const std::vector<OrvLayer>& ResTile::layers() const {
  // Shared empty list, so that a reference can be returned even while no levels are loaded.
  static const std::vector<OrvLayer> none;
  return data ? data->layers : none;
}

const engine::Sprite* ResTile::GetBG(int index) const { return theme.bgs.at(std::size_t(index)); }

const engine::Sprite* ResTile::GetBGThumb(int index) const {
  // A negative index turns into a huge unsigned one and fails both range checks, ending in null.
  const std::size_t i = std::size_t(index);
  if (i < theme.thumbs.size() && theme.thumbs[i]) return theme.thumbs[i];
  return i < theme.bgs.size() ? theme.bgs[i] : nullptr;
}

const std::vector<const engine::Sprite*>& ResTile::GetTile(int) const { return theme.tiles.at(0).tiles; }

GTileLevel ResTile::GetLvl(int index) const { return BuildLevel(*data, index); }

OrvTheme ResTile::LoadTheme(engine::Assets& assets) {
  OrvTheme theme;
  char name[32];
  if (!assets.HasSprite("bgthumbs/bg00")) assets.Register("bgthumbs");
  // Both lists grow in the same pass, so one index finds a picture and its preview.
  for (int i = 0; i < OrvInfo::kBackgrounds; ++i) {
    std::snprintf(name, sizeof name, "bg%02d", i);
    if (!assets.HasSprite(std::string(name) + "/full")) assets.Register(name);
    theme.bgs.push_back(assets.GetSprite(std::string(name) + "/full"));
    theme.thumbs.push_back(assets.GetSprite(std::string("bgthumbs/") + name));
  }
  TileList icons;
  // The set ends at the first missing number: with icon00 to icon04 and icon06 present, five icons
  // are loaded.
  for (int i = 0;; ++i) {
    std::snprintf(name, sizeof name, "tiles/icon%02d", i);
    if (!assets.HasSprite(name)) break;
    icons.tiles.push_back(assets.GetSprite(name));
  }
  theme.tiles.push_back(std::move(icons));
  return theme;
}

void ResTile::LoadClips() {
  struct Slot {
    const engine::AudioClip** field;
    const char* path;
  };
  const Slot slots[] = {{&amHome, "music/home"}, {&asTap, "sound/tap"},       {&asMove, "sound/move"},
                        {&asTrans, "sound/trans"}, {&asUnlock, "sound/unlock"}, {&asVictory, "sound/victory"},
                        {&asFail, "sound/fail"},   {&asCoins, "sound/coins"},   {&asCoinDui, "sound/coindui"},
                        {&asStar, "sound/star"},   {&asShake, "sound/shake"},   {&asKeyAdd, "sound/keyadd"},
                        {&asDlgOpen, "sound/dlgopen"}, {&asDlgClose, "sound/dlgclose"}};
  for (const Slot& s : slots) *s.field = SoundMgr::GetAudioClip(s.path);
  // Emptied first so that a second load doesn't double the list. Missing clips are left out, so it
  // may hold fewer than four but never a null.
  asMatch.clear();
  for (const char* path : {"sound/match1", "sound/match2", "sound/match3", "sound/match4"})
    if (const engine::AudioClip* c = SoundMgr::GetAudioClip(path)) asMatch.push_back(c);
}

std::shared_ptr<const OrvData> ResTile::LoadLevels(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    engine::Log::Error("level asset not found: " + file.string());
    return nullptr;
  }
  auto data = std::make_shared<OrvData>();
  std::string error;
  if (!OrvData::Parse(engine::ReadWhole(in), *data, error)) {
    engine::Log::Error(file.string() + ": " + error);
    return nullptr;
  }
  return data;
}

}  // namespace orv
