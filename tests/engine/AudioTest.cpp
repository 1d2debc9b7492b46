#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/platform/sdl/SdlPlatform.h"
#include "tests/TestWorld.h"
#include "tests/ScratchPath.h"

using namespace engine;

namespace {
// Loads anything as a two-second sound and remembers what it was asked to play.
class RecordingBackend final : public AudioBackend {
 public:
  bool Load(const std::filesystem::path&, AudioClip& clip) override {
    clip.length = 2;
    clip.data = 700 + loads++;
    return true;
  }
  void Unload(AudioClip& clip) override { clip.data = -1; }
  void Play(int, const AudioClip& clip, bool, float) override { played.push_back(clip.data); }
  void SetVolume(int, float) override {}
  void Stop(int) override {}
  int loads = 0;
  std::vector<int> played;
};
}  // namespace

TEST(Audio, ClipsTheGameHoldsOutliveABackendChange) {
  const auto root = ScratchPath("orv-audio-root");
  std::filesystem::create_directories(root / "audio" / "sound");
  std::ofstream(root / "audio" / "sound" / "tap.wav") << "stand-in";
  TestWorld w;
  AudioSystem& audio = w.engine.Audio();
  audio.SetRoots({root});
  const AudioClip* tap = audio.GetClip("sound/tap");
  ASSERT_NE(tap, nullptr);

  auto backend = std::make_unique<RecordingBackend>();
  RecordingBackend& mixer = *backend;
  audio.SetBackend(std::move(backend));
  // The same record, its samples loaded again by the new backend when it plays.
  ASSERT_EQ(audio.GetClip("sound/tap"), tap);
  EXPECT_EQ(mixer.loads, 0);
  auto& source = w.Make("Source").AddComponent<AudioSource>();
  source.clip = tap;
  source.Play();
  EXPECT_EQ(mixer.played, std::vector<int>{700});
  EXPECT_DOUBLE_EQ(tap->length, 2);
  std::filesystem::remove_all(root);
}

// The music loops seamlessly only if decoding gives back exactly the 64 s
// that were encoded: no priming or padding samples at the seam.
TEST(Audio, EncodedMusicDecodesToItsExactLength) {
  const std::filesystem::path music = ORV_BUILD_ASSETS "/audio/music/home.ogg";
  const auto mixer = MakeDecodingAudioBackend();
  AudioClip decoded, measured;
  ASSERT_TRUE(mixer->Load(music, decoded));
  EXPECT_DOUBLE_EQ(decoded.length, 64.0);
  mixer->Unload(decoded);
  // Without a mixer the length comes from the stream's last page.
  NullAudioBackend silent;
  ASSERT_TRUE(silent.Load(music, measured));
  EXPECT_DOUBLE_EQ(measured.length, 64.0);
}
