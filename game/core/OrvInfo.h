#pragma once

#include <memory>
#include <string>

#include "engine/core/Signal.h"
#include "framework/ext/Json.h"

namespace orv {

// The player's profile: lasting progress mirrored from the store, plus the
// facts of the game being played (the g fields, never stored).
class OrvInfo {
 public:
  static OrvInfo& Ins();
  // Drops the profile so the next Ins() loads it afresh (a new store); only
  // while no scene holds it among its services.
  static void Reset();

  OrvInfo();

  // The one writer of the stock: the store and the profile change together,
  // then `stockChanged` tells whoever shows coins or props. Both return the
  // new count.
  int AddCoin(int delta);
  int AddProp(const std::string& key, int delta);
  static int Prop(const std::string& key);
  engine::Signal<> stockChanged;

  void OnGameStart();
  // Clamped to 0..100.
  void AddGTime(float delta);

  int coin = 0;
  int currLevel = 0;
  int bg = 0;
  int bgUnlockNum = 0;
  JsonData stars = JsonData::array();
  int gMaxBox = 7;
  bool gIsTAdd = false;
  int gLvl = 0;
  int gStar = 0;
  float gTime = 0;

  static constexpr int kTraySlots = 7;
  static constexpr int kTraySlotsWithExtra = 8;
  static constexpr float kMaxTime = 100;
  // Levels a player can reach; `currLevel` equals it once the last is won.
  static constexpr int kLevels = 2000;
  // Background pictures a theme can show; `bg` is one of them.
  static constexpr int kBackgrounds = 12;

 private:
  static std::unique_ptr<OrvInfo>& Instance();
};

}  // namespace orv
