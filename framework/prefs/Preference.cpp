/*
 * Keeps typed values in the running engine's key-value store. The typed getters check for the key
 * first, and each put ends in a save request, directly or through another put. Bools share the int
 * form and 64-bit values the string form, so a key has to be read back in the form it was written.
 * Mute has no key of its own and is derived from the volume.
 */
#include "framework/prefs/Preference.h"

#include <charconv>

#include "engine/runtime/Engine.h"
#include "framework/ext/TextNumbers.h"

namespace orv {

namespace {
// Settings are read from anywhere, with no node at hand, so the running engine's store.
engine::PrefStore& Store() { return engine::Engine::Get().Prefs(); }
// Puts ask for a save; the engine saves the puts of a frame together when it ends.
}  // namespace

std::string Preference::GetString(const std::string& key, const std::string& dv) {
  return Store().HasKey(key) ? Store().GetString(key) : dv;
}

void Preference::PutString(const std::string& key, const std::string& v) {
  Store().SetString(key, v);
  Store().RequestSave();
}

bool Preference::GetBool(const std::string& key, bool dv) {
  // A stored 2 reads as false even when the default is true.
  return Store().HasKey(key) ? Store().GetInt(key) == 1 : dv;
}

void Preference::PutBool(const std::string& key, bool v) { PutInt(key, v ? 1 : 0); }

int Preference::GetInt(const std::string& key, int dv) {
  return Store().HasKey(key) ? Store().GetInt(key) : dv;
}

void Preference::PutInt(const std::string& key, int v) {
  Store().SetInt(key, v);
  Store().RequestSave();
}

// Unreadable text under an existing key therefore gives 0, not the caller's default.
std::int64_t Preference::ParseLong(const std::string& text) { return ParseDecimal<std::int64_t>(text).value_or(0); }

std::int64_t Preference::GetLong(const std::string& key, std::int64_t dv) {
  return Store().HasKey(key) ? ParseLong(Store().GetString(key)) : dv;
}

// Text holds values an int cannot, such as 9000000000.
void Preference::PutLong(const std::string& key, std::int64_t v) { PutString(key, std::to_string(v)); }

float Preference::GetFloat(const std::string& key, float dv) {
  return Store().HasKey(key) ? Store().GetFloat(key) : dv;
}

void Preference::PutFloat(const std::string& key, float v) {
  Store().SetFloat(key, v);
  Store().RequestSave();
}

void Preference::Save() { Store().SaveIfRequested(); }

float Preference::GetMusicVol(float def) { return GetFloat(kMusicVol, def); }
void Preference::SetMusicVol(float value) { PutFloat(kMusicVol, value); }
float Preference::GetSoundVol(float def) { return GetFloat(kSoundVol, def); }
void Preference::SetSoundVol(float value) { PutFloat(kSoundVol, value); }
bool Preference::GetMusicMute() { return GetMusicVol(1) < 0.01f; }
// Muting overwrites the stored volume with 0, so the level to return to has to come from the
// caller.
void Preference::SetMusicMute(bool value, float openVol) { SetMusicVol(value ? 0 : openVol); }
bool Preference::GetSoundMute() { return GetSoundVol(1) < 0.01f; }
// Unmuting goes to full volume, whatever was set before the mute.
void Preference::SetSoundMute(bool value) { SetSoundVol(value ? 0 : 1); }

}  // namespace orv
