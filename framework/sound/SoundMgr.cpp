#include "framework/sound/SoundMgr.h"

namespace orv {

namespace {
std::vector<const AudioClip*>& PlayedList() {
  static std::vector<const AudioClip*> played;
  return played;
}
}  // namespace

void SoundMgr::SoundPlay2D(const AudioClip* clip, float, float) {
  if (clip) PlayedList().push_back(clip);
}

const std::vector<const AudioClip*>& SoundMgr::Played() { return PlayedList(); }
void SoundMgr::ClearPlayed() { PlayedList().clear(); }

}  // namespace orv
