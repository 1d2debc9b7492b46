/*
 * Queues host messages under a lock and hands them to receivers found by node path in the scene.
 */
#include "engine/core/HostMessages.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

void HostMessages::Post(std::string object, std::string handler, std::string text) {
  std::lock_guard lock(mutex_);
  queue_.push_back({std::move(object), std::move(handler), std::move(text)});
  // Runs with the lock held, so the waker must not call back into this object: the mutex is not
  // recursive.
  if (wake_) wake_();
}

bool HostMessages::Pending() {
  std::lock_guard lock(mutex_);
  return !queue_.empty();
}

void HostMessages::SetWaker(std::function<void()> wake) {
  std::lock_guard lock(mutex_);
  wake_ = std::move(wake);
}

void HostMessages::Deliver(Scene& scene) {
  std::vector<Message> due;
  {
    // Swapping the queue out frees the lock before handlers run, so they can post without
    // deadlock.
    std::lock_guard lock(mutex_);
    due.swap(queue_);
  }
  for (const Message& m : due) {
    Node* node = scene.Find(m.object);
    IHostMessageReceiver* receiver = node ? node->GetComponent<IHostMessageReceiver>() : nullptr;
    if (!receiver) {
      Log::Error("host message " + m.handler + ": nothing at '" + m.object + "' takes it");
      continue;
    }
    receiver->OnHostMessage(m.handler, m.text);
  }
}

}  // namespace engine
