#pragma once

#include <cstdint>
#include <string>

namespace orv {

// The one way the game reads and writes persistent data. Every put is saved:
// the puts of one frame in one durable write as the frame ends. A read returns
// the default only when the key is absent.
class Preference {
 public:
  static std::string GetString(const std::string& key, const std::string& dv);
  static void PutString(const std::string& key, const std::string& v);
  // Stored as an int: true exactly when it holds 1.
  static bool GetBool(const std::string& key, bool dv);
  static void PutBool(const std::string& key, bool v);
  static int GetInt(const std::string& key, int dv);
  static void PutInt(const std::string& key, int v);
  // Stored as decimal text; text that is not a number reads as 0.
  static std::int64_t GetLong(const std::string& key, std::int64_t dv);
  static void PutLong(const std::string& key, std::int64_t v);
  static float GetFloat(const std::string& key, float dv);
  static void PutFloat(const std::string& key, float v);

  // Every put so far made durable now, not at the frame's end: for a reward
  // that must survive a kill in the same frame.
  static void Save();

  static float GetMusicVol(float def);
  static void SetMusicVol(float value);
  static float GetSoundVol(float def);
  static void SetSoundVol(float value);
  // Muted is a volume below 0.01; an absent volume counts as full.
  static bool GetMusicMute();
  static void SetMusicMute(bool value, float openVol);
  static bool GetSoundMute();
  static void SetSoundMute(bool value);

  static constexpr const char* kMusicVol = "MusicVol";
  static constexpr const char* kSoundVol = "SoundVol";

  // Decimal text to a 64-bit integer, as GetLong reads it; 0 when it does not parse.
  static std::int64_t ParseLong(const std::string& text);
};

}  // namespace orv
