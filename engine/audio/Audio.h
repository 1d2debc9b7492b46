#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// Where samples are decoded and mixed: SDL_mixer, or nothing at all.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Fills the clip's length and data; false when the file holds no sound.
  virtual bool Load(const std::filesystem::path& file, AudioClip& clip) = 0;
  virtual void Unload(AudioClip& clip) = 0;
  virtual void Play(int voice, const AudioClip& clip, bool loop, float volume) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void Stop(int voice) = 0;
};

// The length of an Ogg Vorbis file from its pages; 0 when it is none or ends
// without its final page (cut short).
double OggSeconds(const std::filesystem::path& file);
// The length of a PCM WAV file from its header; 0 when it is not one.
double WavSeconds(const std::filesystem::path& file);

// Mixes nothing; knows the length of WAV and Ogg files so playing times hold.
class NullAudioBackend final : public AudioBackend {
 public:
  bool Load(const std::filesystem::path& file, AudioClip& clip) override;
  void Unload(AudioClip& clip) override { clip.data = -1; }
  void Play(int, const AudioClip&, bool, float) override {}
  void SetVolume(int, float) override {}
  void Stop(int) override {}
};

// Clips by resource path (roots/audio/PATH.wav or .ogg) and the voices of sources.
class AudioSystem {
 public:
  AudioSystem();
  ~AudioSystem();
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  void SetRoots(std::vector<std::filesystem::path> roots) { roots_ = std::move(roots); }
  AudioBackend& Backend() { return *backend_; }
  // Null when there is no such sound. A clip lives as long as the audio system, across backends.
  const AudioClip* GetClip(const std::string& path);
  // Loads the samples of a released clip again.
  void Reload(const AudioClip& clip);
  void Release(const AudioClip& clip);
  int NewVoice() { return nextVoice_++; }

 private:
  std::unique_ptr<AudioBackend> backend_;
  std::vector<std::filesystem::path> roots_;
  std::map<std::string, std::unique_ptr<AudioClip>> clips_;
  int nextVoice_ = 0;
};

// Plays one clip at a time (or one-shots); whether it still plays follows the
// engine's unscaled clock, so it is the same with or without a mixer.
class AudioSource : public Component {
 public:
  const AudioClip* clip = nullptr;
  bool loop = false;

  float Volume() const { return volume_; }
  void SetVolume(float v);
  void Play();
  void PlayOneShot(const AudioClip& shot, float volumeScale = 1);
  void Stop();
  bool IsPlaying() const;
  // When the current play ends (unscaled seconds); infinite while looping.
  double EndsAt() const { return endsAt_; }
  const AudioClip* Playing() const { return playing_; }

 protected:
  void OnDisable() override { Stop(); }

 private:
  int Voice();
  int voice_ = -1;
  float volume_ = 1;
  const AudioClip* playing_ = nullptr;
  double endsAt_ = 0;
};

}  // namespace engine
