#include <SDL.h>
#include <SDL_mixer.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlPlatform.h"

namespace engine {

namespace {
constexpr int kRate = 44100;
// Ogg clips longer than this (the music) are decoded as they play, not whole:
// a minute of music is some 11 MB of samples.
constexpr double kStreamSeconds = 10;

// One mixer channel per source; chunks stay loaded until released. A long
// clip streams through the mixer's one music stream instead. When playing
// (not checking), a clip is decoded when it first plays: most never do.
class MixerBackend final : public AudioBackend {
 public:
  // `stream`: long clips stream; else every clip is decoded whole (checking them).
  explicit MixerBackend(bool stream) : stream_(stream) {}
  ~MixerBackend() override {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
    for (auto& [id, music] : streams_) Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Load(const std::filesystem::path& file, AudioClip& clip) override {
    if (stream_ && file.extension() == ".ogg")
      if (const double seconds = OggSeconds(file); seconds > kStreamSeconds) {
        Mix_Music* music = Mix_LoadMUS(file.c_str());
        if (!music) return false;
        clip.length = seconds;
        clip.data = ++next_;
        streams_[clip.data] = music;
        return true;
      }
    if (stream_) {
      const double seconds = file.extension() == ".ogg" ? OggSeconds(file) : WavSeconds(file);
      if (seconds <= 0) return false;
      clip.length = seconds;
      clip.data = ++next_;
      later_[clip.data] = file;
      return true;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) return false;
    int freq = kRate, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(&freq, &format, &channels);
    const int bytesPerFrame = channels * int(SDL_AUDIO_BITSIZE(format) / 8);
    clip.length = bytesPerFrame > 0 ? double(chunk->alen) / (double(freq) * bytesPerFrame) : 0;
    clip.data = ++next_;
    chunks_[clip.data] = chunk;
    return true;
  }

  void Unload(AudioClip& clip) override {
    later_.erase(clip.data);
    if (const auto s = streams_.find(clip.data); s != streams_.end()) {
      if (streaming_ == clip.data) {
        Mix_HaltMusic();
        streaming_ = -1, streamVoice_ = -1;
      }
      Mix_FreeMusic(s->second);
      streams_.erase(s);
      clip.data = -1;
      return;
    }
    const auto it = chunks_.find(clip.data);
    if (it != chunks_.end()) {
      // A chunk still playing must not be freed under the mixer.
      for (auto& [voice, playing] : playingOn_)
        if (playing == it->second) Mix_HaltChannel(voice);
      Mix_FreeChunk(it->second);
      chunks_.erase(it);
    }
    clip.data = -1;
  }

  void Play(int voice, const AudioClip& clip, bool loop, float volume) override {
    if (const auto s = streams_.find(clip.data); s != streams_.end()) {
      if (streamVoice_ >= 0 && streamVoice_ != voice) Log::Info("audio: a second stream replaces the first");
      Mix_VolumeMusic(int(volume * MIX_MAX_VOLUME));
      if (Mix_PlayMusic(s->second, loop ? -1 : 1) != 0) Log::Error(std::string("music could not play: ") + Mix_GetError());
      streaming_ = clip.data, streamVoice_ = voice;
      return;
    }
    auto it = chunks_.find(clip.data);
    if (const auto l = later_.find(clip.data); it == chunks_.end() && l != later_.end()) {
      Mix_Chunk* chunk = Mix_LoadWAV(l->second.c_str());
      if (!chunk) Log::Error("audio: " + l->second.string() + " could not be decoded: " + Mix_GetError());
      later_.erase(l);
      if (!chunk) return;
      it = chunks_.emplace(clip.data, chunk).first;
    }
    if (it == chunks_.end()) return;
    if (voice >= Mix_AllocateChannels(-1)) Mix_AllocateChannels(voice + 8);
    Mix_Volume(voice, int(volume * MIX_MAX_VOLUME));
    Mix_PlayChannel(voice, it->second, loop ? -1 : 0);
    playingOn_[voice] = it->second;
  }

  void SetVolume(int voice, float volume) override {
    if (voice == streamVoice_) Mix_VolumeMusic(int(volume * MIX_MAX_VOLUME));
    if (voice < Mix_AllocateChannels(-1)) Mix_Volume(voice, int(volume * MIX_MAX_VOLUME));
  }

  void Stop(int voice) override {
    if (voice == streamVoice_) {
      Mix_HaltMusic();
      streaming_ = -1, streamVoice_ = -1;
    }
    if (voice < Mix_AllocateChannels(-1)) Mix_HaltChannel(voice);
    playingOn_.erase(voice);
  }

 private:
  bool stream_;
  std::map<int, Mix_Music*> streams_;
  int streaming_ = -1, streamVoice_ = -1;  // the clip on the music stream, and its voice
  std::map<int, Mix_Chunk*> chunks_;
  std::map<int, std::filesystem::path> later_;  // loaded, not yet decoded
  std::map<int, Mix_Chunk*> playingOn_;
  int next_ = 0;
};

std::unique_ptr<AudioBackend> OpenMixer(bool stream);

// The mixer, refusing Ogg files cut short: their decoder stops quietly where the file does.
class StrictBackend final : public AudioBackend {
 public:
  explicit StrictBackend(std::unique_ptr<AudioBackend> mixer) : mixer_(std::move(mixer)) {}
  bool Load(const std::filesystem::path& file, AudioClip& clip) override {
    if (file.extension() == ".ogg" && OggSeconds(file) <= 0) return false;
    return mixer_->Load(file, clip);
  }
  void Unload(AudioClip& clip) override { mixer_->Unload(clip); }
  void Play(int voice, const AudioClip& clip, bool loop, float volume) override { mixer_->Play(voice, clip, loop, volume); }
  void SetVolume(int voice, float volume) override { mixer_->SetVolume(voice, volume); }
  void Stop(int voice) override { mixer_->Stop(voice); }

 private:
  std::unique_ptr<AudioBackend> mixer_;
};
}  // namespace

std::unique_ptr<AudioBackend> MakeDecodingAudioBackend() {
  // No speaker needed to decode; and a WAV cut short is refused, not played in part.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
  return std::make_unique<StrictBackend>(OpenMixer(false));
}

std::unique_ptr<AudioBackend> MakeMixerAudioBackend() { return OpenMixer(true); }

namespace {
std::unique_ptr<AudioBackend> OpenMixer(bool stream) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Error(std::string("no audio device, playing silently: ") + SDL_GetError());
    // Not quit here: that waits for SDL's device-watching thread, a tenth of a
    // second of the start-up; SDL_Quit lets it go as the game ends.
    return std::make_unique<NullAudioBackend>();
  }
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(16);
  return std::make_unique<MixerBackend>(stream);
}
}  // namespace

}  // namespace engine
