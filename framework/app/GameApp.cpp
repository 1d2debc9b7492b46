#include "framework/app/GameApp.h"

#include "engine/runtime/Engine.h"
#include "engine/core/Log.h"

namespace orv {

void GameAppBase::PostDelayed(float delay, Action run) { Invoke(delay, std::move(run)); }

void GameApp::Destroy(engine::Node& node) { node.GetScene().Destroy(node); }

void GameApp::Awake() {
  ins_ = engine::Handle<GameApp>(this);
  engine::Engine::Get().Screen().keepAwake = true;
}

void GameApp::Start() { engine::Engine::Get().Tweens().Reserve(kTweenCapacity, kSequenceCapacity); }

void GameApp::OnApplicationFocus(bool focused) {
  engine::Log::Info(std::string("OnApplicationFocus ") + (focused ? "True" : "False"));
}

}  // namespace orv
