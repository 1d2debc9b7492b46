// A preference file of any bytes either loads or is refused; never a crash.
// What loads is what the player's profile is read from and written back to.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/runtime/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/OrvInfo.h"
#include "game/core/StorageOrv.h"

namespace {
using Values = std::map<std::string, engine::PrefStore::Value>;

void PlayProfile(const Values& values) {
  auto store = std::make_unique<engine::MemoryPrefStore>();
  for (const auto& [key, value] : values) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) store->SetInt(key, *i);
    if (const auto* f = std::get_if<float>(&value)) store->SetFloat(key, *f);
    if (const auto* s = std::get_if<std::string>(&value)) store->SetString(key, *s);
  }
  engine::Engine eng(std::move(store));
  orv::OrvInfo::Reset();
  orv::OrvInfo& info = orv::OrvInfo::Ins();
  info.AddCoin(1);
  info.AddCoin(-2);
  orv::StorageOrv::SetStar(orv::StorageOrv::GetStar());
  for (const char* prop : {orv::keys::kPropUndo, orv::keys::kPropHint, orv::keys::kPropRefresh}) {
    orv::StorageOrv::AddProp(prop, 1);
    orv::StorageOrv::AddProp(prop, -2);
  }
  orv::StorageOrv::SetSignInTime(orv::StorageOrv::GetSignInTime());
  orv::Preference::SetMusicMute(orv::Preference::GetMusicMute(), orv::Preference::GetMusicVol(1));
  orv::Preference::SetSoundMute(orv::Preference::GetSoundMute());
  orv::OrvInfo::Reset();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Values values;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (engine::FilePrefStore::Parse(text, values)) {
    // What loads saves back to the same values, kind for kind.
    Values again;
    if (!engine::FilePrefStore::Parse(engine::FilePrefStore::Serialize(values), again) || again != values)
      __builtin_trap();
    PlayProfile(values);
  }
  return 0;
}
