#pragma once

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/FrameSchedule.h"
#include "engine/core/HostMessages.h"
#include "engine/core/Math.h"
#include "engine/core/QuitRequest.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "engine/physics/Triggers.h"
#include "engine/prefs/PrefStore.h"
#include "engine/runtime/InputSystem.h"
#include "engine/runtime/RenderSystem.h"
#include "engine/tween/Tween.h"

namespace engine {

// The running engine: one scene, its clock, tasks, tweens and preferences.
// The backend steps it; nothing in here reads a clock.
class Engine {
 public:
  explicit Engine(std::unique_ptr<PrefStore> prefs = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that is running (one at a time). Fatal when there is none.
  // Only for code with no node at hand; a component asks its Services().
  static Engine& Get();

  Scene& GetScene() { return scene_; }
  TaskRunner& Tasks() { return tasks_; }
  TweenManager& Tweens() { return tweens_; }
  PrefStore& Prefs() { return *prefs_; }
  ScreenState& Screen() { return screen_; }
  InputSystem& Input() { return input_; }
  TriggerWorld& Triggers() { return triggers_; }
  AudioSystem& Audio() { return audio_; }
  // What the host posts to the game, from any thread; delivered as a step begins.
  HostMessages& Messages() { return messages_; }
  bool QuitRequested() const { return quit_.requested; }
  // Null when nothing is drawn (logic-only runs and tests).
  RenderSystem* Render() { return render_.get(); }
  // The sprites the game holds pass to the new one.
  void SetRenderSystem(std::unique_ptr<RenderSystem> render);
  // Draws the current state of the scene, if anything draws; true when that
  // changed the picture (then the host presents it). A changed picture asks
  // for the next frame: what changed may be moving.
  bool DrawFrame() {
    if (!render_ || !render_->RenderFrame(scene_, screen_.size)) return false;
    schedule_.Now();
    return true;
  }
  // The host lost its picture (a resize, an expose, a resume): the next frame draws.
  void Redraw() {
    if (render_) render_->Invalidate();
    schedule_.Now();
  }
  // When the frame after this one is wanted (as this frame's step and draw asked).
  const FrameSchedule& Schedule() const { return schedule_; }
  const FrameTime& Time() const { return time_; }

  void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  // Starts a task owned by `owner` (dropped unrun once the owner dies).
  void StartTask(Task task, ObjectId owner = {}) { tasks_.Start(std::move(task), owner, time_); }

  // One frame of `unscaledDelta` microseconds of real (or virtual) time. The
  // preference puts of the frame are durable when it returns.
  void Step(Micros unscaledDelta);
  // Losing focus or pausing may be the last the game hears: puts are saved then.
  void SetFocus(bool focused) {
    scene_.BroadcastFocus(focused);
    if (!focused) prefs_->SaveIfRequested();
  }
  void SetPause(bool paused) {
    scene_.BroadcastPause(paused);
    if (paused) prefs_->SaveIfRequested();
  }

 private:
  FrameTime time_;
  FrameSchedule schedule_;
  ScreenState screen_;
  QuitRequest quit_;
  HostMessages messages_;
  std::unique_ptr<PrefStore> prefs_;
  std::unique_ptr<RenderSystem> render_;
  AudioSystem audio_;
  InputSystem input_;
  TriggerWorld triggers_;
  // Declared last: destroyed first, while the services it uses still exist.
  TweenManager tweens_;
  TaskRunner tasks_;
  Scene scene_;
};

}  // namespace engine
