/*
 * Resumes coroutines from the frame loop once their waits are over. Start takes over a task's
 * handle after its first run, and Schedule turns the wait left in the promise into a due frame and
 * time. Run takes due entries off the waiting list, resumes them in order, then destroys each
 * finished coroutine or schedules it again.
 */
#include "engine/core/Tasks.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace engine {

void Task::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("task failed: ") + e.what());
  } catch (...) {
    Log::Error("task failed");
  }
}

Task AfterSeconds(double seconds, std::function<void()> action) {
  co_await WaitSeconds{seconds};
  if (action) action();
}

TaskRunner::~TaskRunner() {
  for (auto& e : waiting_) e.handle.destroy();
  for (auto& e : ready_) e.handle.destroy();
}

// The owned flag keeps a task started without an owner from counting as orphaned.
bool TaskRunner::OwnerGone(const Entry& e) const {
  return e.owned && ObjectRegistry::Resolve(e.owner) == nullptr;
}

void TaskRunner::Start(Task task, ObjectId owner, const FrameTime& time) {
  Task::HandleType h = task.Release();
  if (!h) return;
  // It ended without waiting; final_suspend keeps the coroutine's memory, so it is destroyed by
  // hand.
  if (h.done()) {
    h.destroy();
    return;
  }
  Schedule({h, owner, bool(owner), 0, 0, false, 0}, time);
}

void TaskRunner::Schedule(Entry entry, const FrameTime& time) {
  const TaskWait& wait = entry.handle.promise().wait;
  // Never in the frame that scheduled it.
  entry.dueFrame = time.frame + 1;
  // Zero leaves frame waits to dueFrame alone: WaitFrames{3} awaited in frame 10 resumes in frame
  // 13.
  entry.dueTime = 0;
  entry.unscaled = wait.unscaled;
  if (wait.kind == TaskWait::Kind::Seconds)
    entry.dueTime = (wait.unscaled ? time.unscaledNow : time.now) + wait.amount;
  else if (wait.kind == TaskWait::Kind::Frames)
    entry.dueFrame = time.frame + static_cast<std::uint64_t>(wait.amount);
  entry.order = nextOrder_++;
  waiting_.push_back(entry);
}

void TaskRunner::Schedule(const FrameTime& time, FrameSchedule& schedule) const {
  for (const Entry& e : waiting_) {
    if (e.dueFrame > time.frame + 1) schedule.Now();  // waits frames, not time
    else if (e.unscaled) schedule.At(e.dueTime);
    else if (e.dueTime <= time.now) schedule.Now();
    else schedule.AfterGame(time, ToSeconds(e.dueTime - time.now));
  }
}

void TaskRunner::Run(const FrameTime& time) {
  auto due = [&time](const Entry& e) {
    return e.dueFrame <= time.frame && e.dueTime <= (e.unscaled ? time.unscaledNow : time.now);
  };
  ready_.clear();
  for (auto& e : waiting_)
    if (due(e)) ready_.push_back(e);
  if (ready_.empty()) return;
  // Must precede the resumes, which append to waiting_; an entry left here would run twice.
  std::erase_if(waiting_, due);
  std::stable_sort(ready_.begin(), ready_.end(), [](const Entry& a, const Entry& b) {
    return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.order < b.order;
  });
  // Resumed tasks may start new ones; those land in waiting_ for a later frame.
  std::vector<Entry> batch;
  batch.swap(ready_);
  for (Entry& e : batch) {
    // Checked just before each resume, since an earlier task in this batch may have destroyed the
    // owner.
    if (OwnerGone(e)) {
      e.handle.destroy();
      continue;
    }
    e.handle.resume();
    if (e.handle.done())
      e.handle.destroy();
    else
      Schedule(e, time);
  }
}

}  // namespace engine
