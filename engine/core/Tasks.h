#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/FrameSchedule.h"
#include "engine/core/Time.h"

namespace engine {

// What a task waits for before it runs on.
struct TaskWait {
  enum class Kind { None, Seconds, Frames } kind = Kind::None;
  Micros amount = 0;  // microseconds, or frames
  bool unscaled = false;
};

// A coroutine run by the engine on the main thread. It runs at once up to its
// first wait; the engine resumes it from the frame loop, never sooner than the
// next frame.
class Task {
 public:
  struct promise_type {
    TaskWait wait;
    Task get_return_object() { return Task(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_never initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using HandleType = coro::coroutine_handle<promise_type>;

  Task(Task&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Task& operator=(Task&&) = delete;
  ~Task() {
    if (handle_) handle_.destroy();
  }
  HandleType Release() {
    HandleType h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Task(HandleType h) : handle_(h) {}
  HandleType handle_;
};

struct WaitSeconds {
  double seconds;
  bool unscaled = false;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::HandleType h) const noexcept {
    h.promise().wait = {TaskWait::Kind::Seconds, ToMicros(seconds), unscaled};
  }
  void await_resume() const noexcept {}
};

struct WaitFrames {
  int frames = 1;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::HandleType h) const noexcept {
    h.promise().wait = {TaskWait::Kind::Frames, frames < 1 ? 1 : frames, false};
  }
  void await_resume() const noexcept {}
};

// Runs `action` once after `seconds` of game time (the common deferred call).
Task AfterSeconds(double seconds, std::function<void()> action);

// Owns waiting tasks and resumes them in order of due time, first come first
// served for equal times. A task whose owner died is dropped unrun.
class TaskRunner {
 public:
  TaskRunner() = default;
  ~TaskRunner();
  TaskRunner(const TaskRunner&) = delete;
  TaskRunner& operator=(const TaskRunner&) = delete;

  // `owner` may be empty: then the task lives as long as the engine.
  void Start(Task task, ObjectId owner, const FrameTime& time);
  void Run(const FrameTime& time);
  std::size_t PendingCount() const { return waiting_.size(); }
  // Asks for a frame when the first waiting task is due.
  void Schedule(const FrameTime& time, FrameSchedule& schedule) const;

 private:
  struct Entry {
    Task::HandleType handle;
    ObjectId owner;
    bool owned = false;
    std::uint64_t dueFrame = 0;
    Micros dueTime = 0;
    bool unscaled = false;
    std::uint64_t order = 0;
  };
  void Schedule(Entry entry, const FrameTime& time);
  bool OwnerGone(const Entry& e) const;

  std::vector<Entry> waiting_;
  std::vector<Entry> ready_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
