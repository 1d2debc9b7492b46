#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "framework/app/MonoSingleton.h"

namespace orv {

using engine::AudioClip;
using engine::AudioSource;

enum class SoundType { Sound = 0, Music = 1 };
using AudioCallBack = std::function<void(SoundType)>;

// All of the game's audio: one music source and a growing set of effect
// sources, so effects overlap. Volumes apply at once to what plays.
class SoundMgr : public MonoSingleton<SoundMgr> {
 public:
  int count = 5;  // effect sources made at creation

  static float GlobalVol() { return globalVol_; }
  static void SetGlobalVol(float v);
  static float MusicVol() { return musicVol_ * globalVol_; }
  static void SetMusicVol(float v);
  static float SoundVol() { return soundVol_ * globalVol_; }
  static void SetSoundVol(float v);
  static bool MuteSound() { return SoundVol() < 0.01f; }
  static bool isMusicPlaying();

  // Every effect plays at its recorded pitch: the game passes 1 throughout.
  static void SoundPlay2D(const AudioClip* clip, float pitch, float volMul);
  static void SoundPlay(const AudioClip* clip, float pitch, float volMul) { SoundPlay2D(clip, pitch, volMul); }
  static void SoundPlayDelay(const AudioClip* clip, float delay);
  static void MusicPlay2D(const AudioClip* clip, bool isLoop, float volMul);
  static void MusicPlay(bool isReset, const AudioClip* clip);
  static void MusicPlay(bool isReset, const std::string& path) { MusicPlay(isReset, GetAudioClip(path)); }
  static void MusicClear();
  // Null, with "AudioManager GetAudioClip error: ", the path and "is not AudioClip ! ", when missing.
  static const AudioClip* GetAudioClip(const std::string& sResName);
  static AudioSource* GetAudioSource2D(SoundType type);

  static inline AudioCallBack OnMusicVolChangeCB;
  static inline AudioCallBack OnSoundVolChangeCB;
  static const std::vector<engine::Handle<AudioSource>>& EffectSources() { return sPlayer2D_; }
  static AudioSource* MusicSource() { return sMusic2D_.Get(); }

 protected:
  void Awake() override;

 private:
  static void OnMusicVolChange();
  static void OnSoundVolChange();
  static void Tell(const AudioCallBack& cb, SoundType type);

  static inline engine::Handle<AudioSource> sMusic2D_;
  static inline std::vector<engine::Handle<AudioSource>> sPlayer2D_;
  static inline float globalVol_ = 1, musicVol_ = 1, soundVol_ = 1;
};

// Plays one clip or one source when created (playOnCreate) or when asked, after a delay.
class MonoAudio : public engine::Component {
 public:
  engine::Handle<AudioSource> audioSrc;
  const AudioClip* audioClip = nullptr;
  float delay = 0;
  bool playOnCreate = false;
  void PlayAudio(float after);

 protected:
  void Awake() override;

 private:
  void PlayAudioNow();
};

}  // namespace orv
