/*
 * Implements the deferred call and the application component, which publishes itself on waking and
 * reserves tween room on starting.
 */
#include "framework/app/GameApp.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/tween/Tween.h"

namespace orv {

void GameAppBase::PostDelayed(float delay, Action run) { Invoke(delay, std::move(run)); }

void GameApp::Destroy(engine::Node& node) { node.GetScene().Destroy(node); }

void GameApp::Awake() {
  // If a second instance wakes, it replaces this one as the result of Ins().
  ins_ = engine::Handle<GameApp>(this);
  Services().Get<engine::ScreenState>().keepAwake = true;
}

void GameApp::Start() { Services().Get<engine::TweenManager>().Reserve(kTweenCapacity, kSequenceCapacity); }

void GameApp::OnApplicationFocus(bool focused) {
  engine::Log::Info(std::string("OnApplicationFocus ") + (focused ? "True" : "False"));
}

}  // namespace orv
