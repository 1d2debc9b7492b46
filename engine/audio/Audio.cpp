/*
 * Times WAV and Ogg files, keeps clips by path and plays them on a voice per source. AudioSystem
 * fills a clip through the current backend when it is first asked for, and its pointers stay good
 * when samples are released or the backend changes. AudioSource reloads released samples before it
 * plays, then works out an end time from the unscaled clock, so IsPlaying never asks the backend.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
const ServiceRegistry& ServicesOf(const Component& c) { return c.GetNode().GetScene().Services(); }

// Without a FrameTime service the clock stands at 0, so a clip of positive length counts as
// playing until Stop.
double Now(const Component& c) {
  const FrameTime* time = ServicesOf(c).Find<FrameTime>();
  return time ? time->UnscaledSeconds() : 0;
}

}  // namespace

double WavSeconds(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char riff[12];
  if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return 0;
  std::uint32_t byteRate = 0;
  for (;;) {
    char head[8];
    if (!in.read(head, 8)) return 0;
    std::uint32_t size;
    std::memcpy(&size, head + 4, 4);
    if (std::memcmp(head, "fmt ", 4) == 0) {
      char fmt[16];
      if (size < 16 || !in.read(fmt, 16)) return 0;
      std::memcpy(&byteRate, fmt + 8, 4);
      // Chunks are padded to an even size, so an odd one has one more byte to skip.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(head, "data", 4) == 0) {
      // 176400 data bytes at 88200 a second give 2 seconds; data ahead of the fmt chunk finds no
      // rate and gives 0.
      return byteRate ? double(size) / byteRate : 0;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
}

double OggSeconds(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string head(64, '\0');
  if (!in.read(head.data(), 64) || head.compare(0, 4, "OggS") != 0) return 0;
  const std::size_t id = head.find("\x01vorbis");
  if (id == std::string::npos || id + 16 > head.size()) return 0;
  std::uint32_t rate;
  // The rate sits 12 bytes into the packet: after 7 of signature, 4 of version and 1 of channel
  // count.
  std::memcpy(&rate, head.data() + id + 12, 4);
  // The last page begins within its largest possible size from the end.
  in.seekg(0, std::ios::end);
  // A page takes at most 27 + 255 + 255 * 255 = 65307 bytes.
  const std::streamoff size = in.tellg(), from = std::max<std::streamoff>(0, size - 65307);
  std::string tail(std::size_t(size - from), '\0');
  in.seekg(from);
  if (!rate || !in.read(tail.data(), std::streamsize(tail.size()))) return 0;
  const std::size_t last = tail.rfind("OggS");
  constexpr char kEndOfStream = 4;
  if (last == std::string::npos || last + 14 > tail.size() || !(tail[last + 5] & kEndOfStream)) return 0;
  std::int64_t samples;
  // The page's end position counts samples from the start: 96000 at a rate of 48000 is 2 seconds.
  std::memcpy(&samples, tail.data() + last + 6, 8);
  return samples > 0 ? double(samples) / rate : 0;
}

bool NullAudioBackend::Load(const std::filesystem::path& file, AudioClip& clip) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return false;
  clip.length = file.extension() == ".ogg" ? OggSeconds(file) : WavSeconds(file);
  if (clip.length <= 0) clip.length = 1;  // unreadable here: one second will do
  clip.data = 0;
  return true;
}

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() {
  for (auto& [path, clip] : clips_) backend_->Unload(*clip);
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // The clips stay (the game holds them); their samples load again in the new backend when played.
  for (auto& [path, clip] : clips_) backend_->Unload(*clip);
  // The old backend may go only now, since the handles unloaded above were its own.
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

// Roots are tried in order, .wav before .ogg. A miss is not remembered, so the next call tries the
// files again.
const AudioClip* AudioSystem::GetClip(const std::string& path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second.get();
  for (const auto& root : roots_)
    for (const char* ext : {".wav", ".ogg"}) {
      const auto file = root / "audio" / (path + ext);
      auto clip = std::make_unique<AudioClip>();
      clip->path = path;
      clip->name = std::filesystem::path(path).filename().string();
      if (backend_->Load(file, *clip)) return (clips_[path] = std::move(clip)).get();
    }
  return nullptr;
}

// Does nothing while the samples are loaded. The cast relies on GetClip having created the clip
// non-const.
void AudioSystem::Reload(const AudioClip& clip) {
  if (clip.data >= 0) return;
  for (const auto& root : roots_)
    for (const char* ext : {".wav", ".ogg"})
      if (backend_->Load(root / "audio" / (clip.path + ext), const_cast<AudioClip&>(clip))) return;
}

// Compares the address as well as the path, so a copy of a clip cannot unload the stored one.
void AudioSystem::Release(const AudioClip& clip) {
  if (auto it = clips_.find(clip.path); it != clips_.end() && it->second.get() == &clip) backend_->Unload(*it->second);
}

// Taken on the first play and kept from then on; until then SetVolume only stores its value, which
// Play passes along.
int AudioSource::Voice() {
  if (voice_ < 0) voice_ = ServicesOf(*this).Get<AudioSystem>().NewVoice();
  return voice_;
}

void AudioSource::SetVolume(float v) {
  volume_ = v;
  if (voice_ >= 0) ServicesOf(*this).Get<AudioSystem>().Backend().SetVolume(voice_, v);
}

void AudioSource::Play() {
  if (!clip) return;
  ServicesOf(*this).Get<AudioSystem>().Reload(*clip);
  playing_ = clip;
  endsAt_ = loop ? std::numeric_limits<double>::infinity() : Now(*this) + clip->length;
  ServicesOf(*this).Get<AudioSystem>().Backend().Play(Voice(), *clip, loop, volume_);
}

void AudioSource::PlayOneShot(const AudioClip& shot, float volumeScale) {
  ServicesOf(*this).Get<AudioSystem>().Reload(shot);
  playing_ = &shot;
  // The later end wins: a play due to end at 12 keeps that when a half-second shot starts at 10.
  endsAt_ = std::max(IsPlaying() ? endsAt_ : 0.0, Now(*this) + shot.length);
  ServicesOf(*this).Get<AudioSystem>().Backend().Play(Voice(), shot, false, volume_ * volumeScale);
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = nullptr;
  endsAt_ = 0;
  if (voice_ >= 0)
    if (AudioSystem* audio = ServicesOf(*this).Find<AudioSystem>()) audio->Backend().Stop(voice_);
}

bool AudioSource::IsPlaying() const { return playing_ && Now(*this) < endsAt_; }

}  // namespace engine
