#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// A component that takes text messages from the host (the phone's native
// layer, or the desktop's stand-in for it), addressed to its node by handler name.
class IHostMessageReceiver {
 public:
  virtual ~IHostMessageReceiver() = default;
  virtual void OnHostMessage(std::string_view handler, const std::string& text) = 0;
};

// Messages the host sends the game: posted from any thread, delivered by the
// engine on the main thread at the start of a frame, in the order posted, so
// their handlers never run inside game logic.
class HostMessages {
 public:
  // `object` is a path from the scene root to the receiving node.
  void Post(std::string object, std::string handler, std::string text);
  // Everything posted before the call; what the handlers post waits for the next one.
  void Deliver(Scene& scene);
  bool Pending();
  // Called (on the posting thread) for each post: a host that waits between frames wakes.
  void SetWaker(std::function<void()> wake);

 private:
  struct Message {
    std::string object, handler, text;
  };
  std::mutex mutex_;
  std::vector<Message> queue_;
  std::function<void()> wake_;
};

}  // namespace engine
