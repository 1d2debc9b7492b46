#include "engine/runtime/Engine.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/scene2d/Camera.h"
#include "engine/ui/UiPass.h"

namespace engine {

namespace {
Engine*& Running() {
  static Engine* running = nullptr;
  return running;
}
}  // namespace

Engine::Engine(std::unique_ptr<PrefStore> prefs)
    : prefs_(prefs ? std::move(prefs) : std::make_unique<MemoryPrefStore>()) {
  Running() = this;
  // What components reach through their scene, so none needs this engine.
  ServiceRegistry& services = scene_.Services();
  services.Provide(&time_);
  services.Provide(&schedule_);
  services.Provide(&screen_);
  services.Provide(&quit_);
  services.Provide(&messages_);
  services.Provide(&tasks_);
  services.Provide(&tweens_);
  services.Provide(&audio_);
  services.Provide(&triggers_);
  services.Provide(&input_);
  services.Provide(prefs_.get());
}

void Engine::SetRenderSystem(std::unique_ptr<RenderSystem> render) {
  if (render && render_) render->GetAssets().Adopt(render_->GetAssets());
  render_ = std::move(render);
  scene_.Services().Provide(render_ ? &render_->GetAssets() : nullptr);
}

Engine::~Engine() {
  // Destroy hooks may still reach the engine, so tear the scene down first.
  scene_.DestroyAll();
  tweens_.KillAll();
  prefs_->SaveIfRequested();
  if (Running() == this) Running() = nullptr;
}

Engine& Engine::Get() {
  if (!Running()) {
    Log::Error("no engine is running");
    std::abort();
  }
  return *Running();
}

void Engine::Step(Micros unscaledDelta) {
  if (unscaledDelta < 0) unscaledDelta = 0;
  ++time_.frame;
  time_.unscaledDelta = unscaledDelta;
  time_.delta = static_cast<Micros>(static_cast<double>(unscaledDelta) * time_.timeScale + 0.5);
  time_.unscaledNow += time_.unscaledDelta;
  time_.now += time_.delta;
  tweens_.BeginFrame(time_.frame);
  schedule_.Clear();

  messages_.Deliver(scene_);
  scene_.RunStarts();
  input_.Dispatch(scene_);
  scene_.RunUpdates();
  tasks_.Run(time_);
  tweens_.Update(time_);
  triggers_.Step();
  // Lay the UI out even when nothing draws, so world positions of UI nodes
  // hold: before the after-frame step (which reads sizes) and after it.
  const Camera* camera = Camera::Main();
  if (camera) RunUiPass(scene_, *camera, screen_.size, nullptr, nullptr);
  scene_.RunLateUpdates();
  if ((camera = Camera::Main())) RunUiPass(scene_, *camera, screen_.size, nullptr, nullptr);
  scene_.EndFrame();
  tasks_.Schedule(time_, schedule_);
  tweens_.Schedule(time_, schedule_);
  if (messages_.Pending()) schedule_.Now();
  prefs_->SaveIfRequested();
}

}  // namespace engine
