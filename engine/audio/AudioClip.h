#pragma once

#include <string>

namespace engine {

// A sound the game can play, loaded by its resource path.
struct AudioClip {
  std::string name;
  std::string path;
  double length = 0;  // seconds
  int data = -1;      // the backend's handle of the loaded samples; -1 when released
};

}  // namespace engine
