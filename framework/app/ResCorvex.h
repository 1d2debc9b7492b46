#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Node.h"
#include "framework/app/MonoSingleton.h"

namespace orv {

// The framework's own resources, set in the scene.
class ResCorvex : public MonoSingleton<ResCorvex> {
 public:
  const engine::NodeTemplate* layToast = nullptr;  // the toast template
  const engine::AudioClip* sMenu = nullptr;         // the menu click
};

}  // namespace orv
