#pragma once

namespace engine {

// The game asking to end the run (its exit button, the back key on the last
// screen). The host stops before the next frame.
struct QuitRequest {
  bool requested = false;
  void Request() { requested = true; }
};

}  // namespace engine
