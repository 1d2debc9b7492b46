#pragma once

#include <memory>

#include "engine/audio/Audio.h"

namespace engine {

// Clips and music through the page's Web Audio. The browser decodes each clip
// while the game goes on: a clip asked for before it is ready is skipped,
// a looping one (music) starts once it is. Pages stay silent until the
// player's first tap or key, as browsers require.
std::unique_ptr<AudioBackend> MakeWebAudioBackend();

}  // namespace engine
