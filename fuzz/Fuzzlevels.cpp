// A level asset of any text is parsed or refused; one the validator passes builds every level.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/core/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orv::OrvData asset;
  std::string error;
  if (!orv::OrvData::Parse(std::string(reinterpret_cast<const char*>(data), size), asset, error)) return 0;
  orv::LevelRules rules;
  rules.minLevels = 0;
  if (!orv::ValidateLevels(asset, rules).empty()) return 0;
  for (std::size_t i = 0; i < asset.levels.size(); ++i) orv::BuildLevel(asset, int(i));
  return 0;
}
