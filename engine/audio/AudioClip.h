#pragma once

#include <string>

namespace engine {

// A sound the game can play, named by its resource path.
struct AudioClip {
  std::string path;
};

}  // namespace engine
