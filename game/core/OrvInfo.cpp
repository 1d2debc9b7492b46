/*
 * Loads the player's progress from the store into one profile, created on first use, and keeps the
 * two in step while coins and props change. A saved level or background outside its range is
 * corrected in memory, with the stored value left as it was. OnGameStart sets up the facts of a
 * new game, so gIsTAdd has to be set before it runs.
 */
#include "game/core/OrvInfo.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/core/StorageOrv.h"

namespace orv {

std::unique_ptr<OrvInfo>& OrvInfo::Instance() {
  static std::unique_ptr<OrvInfo> instance;
  return instance;
}

OrvInfo& OrvInfo::Ins() {
  auto& instance = Instance();
  if (!instance) instance = std::make_unique<OrvInfo>();
  return *instance;
}

void OrvInfo::Reset() { Instance().reset(); }

OrvInfo::OrvInfo() {
  gMaxBox = kTraySlots;
  coin = StorageOrv::GetCoin();
  currLevel = Preference::GetInt(keys::kCurrLevel, 0);
  if (currLevel < 0) {
    // Only a damaged save holds one: it would deal no board at all.
    engine::Log::Error("saved level " + std::to_string(currLevel) + " comes before the first; playing the first");
    currLevel = 0;
  }
  if (currLevel > kLevels) {
    // Past every level won: a hand-edited save; the lists index by it.
    engine::Log::Error("saved level " + std::to_string(currLevel) + " lies past the last; taking every level as won");
    currLevel = kLevels;
  }
  stars = StorageOrv::GetStar();
  bg = Preference::GetInt(keys::kThemeBG, 0);
  if (bg < 0 || bg >= kBackgrounds) {
    engine::Log::Error("saved background " + std::to_string(bg) + " is not one of ours; showing the first");
    bg = 0;
  }
  gLvl = currLevel;
}

int OrvInfo::AddCoin(int delta) {
  // The field takes the store's clamped result before the signal goes out, so a listener that
  // reads coin sees the new balance.
  coin = StorageOrv::AddCoin(delta);
  stockChanged.Emit();
  return coin;
}

int OrvInfo::AddProp(const std::string& key, int delta) {
  const int count = StorageOrv::AddProp(key, delta);
  stockChanged.Emit();
  return count;
}

int OrvInfo::Prop(const std::string& key) { return StorageOrv::GetProp(key, keys::kPropDefault); }

void OrvInfo::OnGameStart() {
  gStar = 3;
  gTime = kMaxTime;
  gMaxBox = gIsTAdd ? kTraySlotsWithExtra : kTraySlots;
}

// From 95, a delta of 10 stops at 100.
void OrvInfo::AddGTime(float delta) { gTime = std::clamp(gTime + delta, 0.f, kMaxTime); }

}  // namespace orv
