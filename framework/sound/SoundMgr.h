#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "framework/app/MonoSingleton.h"

namespace orv {

using engine::AudioClip;

// Plays the game's sounds. Until the mixer is wired in, effects are only
// remembered (tests read them), so callers already go through here.
class SoundMgr : public MonoSingleton<SoundMgr> {
 public:
  static void SoundPlay2D(const AudioClip* clip, float pitch, float volMul);
  static void SoundPlay(const AudioClip* clip, float pitch, float volMul) { SoundPlay2D(clip, pitch, volMul); }
  // Every effect asked for so far, oldest first.
  static const std::vector<const AudioClip*>& Played();
  static void ClearPlayed();
};

}  // namespace orv
