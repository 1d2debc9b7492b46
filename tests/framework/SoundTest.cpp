/*
 * Checks SoundMgr, which plays effects on a growing set of sources and music on a source of its
 * own. Each test builds a SoundWorld, plays clips of known length and steps the clock to see which
 * sources are still busy. Volumes, sources and callbacks are reached through static members, so a
 * test has to leave them as it found them.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/app/GameApp.h"
#include "framework/prefs/Preference.h"
#include "framework/sound/SoundMgr.h"
#include "tests/TestWorld.h"

using namespace orv;

namespace {
struct SoundWorld : TestWorld {
  explicit SoundWorld(float storedSound = -1) {
    // The volume must be stored before SoundMgr is made, because it's taken from the store then. A
    // negative argument stores nothing.
    if (storedSound >= 0) Preference::SetSoundVol(storedSound);
    Make("GameApp").AddComponent<GameApp>();
    mgr = &Make("SoundMgr").AddComponent<SoundMgr>();
    tap = {"tap", "sound/tap", 0.3, 0};
    song = {"home", "music/home", 60, 0};
    other = {"game", "music/game", 60, 0};
  }
  ~SoundWorld() {
    // This body runs before the TestWorld base is torn down, so the setters still have an engine
    // and a store to work with.
    SoundMgr::SetSoundVol(1);
    SoundMgr::SetMusicVol(1);
  }
  int Playing() const {
    int n = 0;
    // An empty handle adds 0, as does a source that is silent.
    for (const auto& h : SoundMgr::EffectSources()) n += h && h->IsPlaying();
    return n;
  }
  SoundMgr* mgr;
  engine::AudioClip tap, song, other;
};
}  // namespace

TEST(SoundMgr, VolumesClampAndComeFromTheStore) {
  SoundWorld w(0.4f);
  EXPECT_FLOAT_EQ(SoundMgr::SoundVol(), 0.4f);
  SoundMgr::SetSoundVol(1.5f);
  EXPECT_FLOAT_EQ(SoundMgr::SoundVol(), 1);
  SoundMgr::SetSoundVol(-1);
  EXPECT_FLOAT_EQ(SoundMgr::SoundVol(), 0);
  EXPECT_TRUE(SoundMgr::MuteSound());
  SoundMgr::SoundPlay2D(&w.tap, 1, 1);  // muted effects still take a source
  EXPECT_EQ(w.Playing(), 1);
}

TEST(SoundMgr, EffectSourcesGrowByOnePerOverlappingEffect) {
  SoundWorld w;
  const std::size_t made = SoundMgr::EffectSources().size();
  // With made sources at the start, made + 2 overlapping effects need exactly two more.
  for (std::size_t i = 0; i < made + 2; ++i) SoundMgr::SoundPlay2D(&w.tap, 1, 1);
  EXPECT_EQ(SoundMgr::EffectSources().size(), made + 2);
  w.Seconds(0.31);  // all done: the next effects reuse sources
  EXPECT_EQ(w.Playing(), 0);
  SoundMgr::SoundPlay2D(&w.tap, 1, 1);
  EXPECT_EQ(SoundMgr::EffectSources().size(), made + 2);
  SoundMgr::SoundPlay2D(nullptr, 1, 1);  // no clip: nothing
  EXPECT_EQ(w.Playing(), 1);
}

TEST(SoundMgr, AnEffectLastsItsWholeClipWhateverPitchIsPassed) {
  SoundWorld w;
  SoundMgr::SoundPlay2D(&w.tap, 2, 1);
  w.Seconds(0.31);
  SoundMgr::SoundPlay2D(&w.tap, 2, 1);  // the same source again
  // At double pitch the 0.3 s clip would be over after 0.15 s; it still plays at 0.2.
  w.Seconds(0.2);
  EXPECT_EQ(w.Playing(), 1);
}

TEST(SoundMgr, VolumeChangesReachWhatPlays) {
  SoundWorld w;
  SoundMgr::SoundPlay2D(&w.tap, 1, 0.5f);
  SoundMgr::MusicPlay(false, &w.song);
  SoundMgr::SetSoundVol(0.2f);
  SoundMgr::SetMusicVol(0.3f);
  for (const auto& h : SoundMgr::EffectSources()) {
    if (h->IsPlaying()) {
      // The new volume replaces the effect's 0.5 and isn't multiplied with it, which would give
      // 0.1.
      EXPECT_FLOAT_EQ(h->Volume(), 0.2f);
    }
  }
  EXPECT_FLOAT_EQ(SoundMgr::MusicSource()->Volume(), 0.3f);
}

TEST(SoundMgr, MusicPlaySameClipKeepsResetRestartsOtherSwitches) {
  SoundWorld w;
  SoundMgr::MusicPlay(false, &w.song);
  w.Seconds(10);
  // An unchanged end time proves that the clip wasn't started again.
  const double ends = SoundMgr::MusicSource()->EndsAt();
  SoundMgr::MusicPlay(false, &w.song);
  EXPECT_EQ(SoundMgr::MusicSource()->EndsAt(), ends);  // looping: still the same play
  SoundMgr::MusicSource()->Stop();
  SoundMgr::MusicPlay(false, &w.song);  // same clip, stopped: starts again
  EXPECT_TRUE(SoundMgr::isMusicPlaying());
  SoundMgr::MusicPlay(false, &w.other);
  EXPECT_EQ(SoundMgr::MusicSource()->Playing(), &w.other);
  SoundMgr::MusicClear();
  EXPECT_FALSE(SoundMgr::isMusicPlaying());
}

TEST(SoundMgr, DelayedEffectsAndMissingClips) {
  SoundWorld w;
  // A delay of 0 plays within the call, unlike GameApp::PostDelayed, which waits for a frame.
  SoundMgr::SoundPlayDelay(&w.tap, 0);
  EXPECT_EQ(w.Playing(), 1);
  // Lets the first tap run out, so the counts below see only the delayed one.
  w.Seconds(0.4);
  SoundMgr::SoundPlayDelay(&w.tap, 0.5f);
  w.Seconds(0.49);
  EXPECT_EQ(w.Playing(), 0);
  w.Seconds(0.02);
  EXPECT_EQ(w.Playing(), 1);
  engine::LogCapture log;
  EXPECT_EQ(SoundMgr::GetAudioClip("sound/none"), nullptr);
  EXPECT_TRUE(log.Contains("AudioManager GetAudioClip error: sound/noneis not AudioClip ! "));
}

TEST(SoundMgr, AThrowingVolumeCallbackIsLogged) {
  SoundWorld w;
  SoundMgr::OnSoundVolChangeCB = [](SoundType) { throw std::runtime_error("listener broke"); };
  engine::LogCapture log;
  SoundMgr::SetSoundVol(0.5f);
  // Must be cleared before the world goes: its destructor sets the volume again and would call
  // this listener.
  SoundMgr::OnSoundVolChangeCB = nullptr;
  EXPECT_TRUE(log.Contains("listener broke"));
}
