#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Node.h"
#include "engine/layout/Layout.h"
#include "engine/render/Assets.h"
#include "framework/app/MonoSingleton.h"
#include "game/core/LevelData.h"
#include "game/core/GuideData.h"

namespace orv {

struct TileList {
  std::vector<const engine::Sprite*> tiles;
};

// Background pictures, their small previews, and icon sets (only the first set is used).
struct OrvTheme {
  std::vector<const engine::Sprite*> bgs;
  std::vector<const engine::Sprite*> thumbs;
  std::vector<TileList> tiles;
};

// Every asset the game refers to: clips, levels, theme (dialogs find their layouts by name).
class ResTile : public MonoSingleton<ResTile> {
 public:
  const engine::AudioClip *amHome = nullptr, *asTap = nullptr, *asMove = nullptr, *asTrans = nullptr,
                          *asUnlock = nullptr, *asVictory = nullptr, *asFail = nullptr, *asCoins = nullptr,
                          *asCoinDui = nullptr, *asStar = nullptr, *asShake = nullptr, *asKeyAdd = nullptr,
                          *asDlgOpen = nullptr, *asDlgClose = nullptr;
  std::vector<const engine::AudioClip*> asMatch;
  std::shared_ptr<const OrvData> data;
  std::shared_ptr<const OrvGuide> guide;  // the tutorial's board and taps
  OrvTheme theme;

  const std::vector<OrvLayer>& layers() const;
  const engine::Sprite* GetBG(int index) const;
  // The preview of a background, drawn from one small atlas rather than the full picture.
  const engine::Sprite* GetBGThumb(int index) const;
  const std::vector<const engine::Sprite*>& GetTile(int index) const;
  GTileLevel GetLvl(int index) const;
  static Vec2 Rotate(Vec2 v, float degrees) { return orv::Rotate(v, degrees); }

  // The level asset from a file; null (and one error line) when it does not load.
  static std::shared_ptr<const OrvData> LoadLevels(const std::filesystem::path& file);
  // The theme from the loaded atlases: backgrounds "bgNN/full", previews
  // "bgthumbs/bgNN", icons "tiles/iconNN".
  static OrvTheme LoadTheme(engine::Assets& assets);
  // Every clip field from its resource path under audio/ (missing ones stay none, said once each).
  void LoadClips();
};

}  // namespace orv
