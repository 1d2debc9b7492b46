/*
 * Shows short messages by instantiating the toast template from ResCorvex and handing it to the
 * manager's node. Each toast then runs its own sequence of fade, hold, fade and removal, started
 * in Start. The manager remembers the latest toast through a weak handle, which reads as null once
 * that toast is gone.
 */
#include "framework/ui/Toast.h"

#include <exception>

#include "engine/core/Scene.h"
#include "engine/core/Log.h"
#include "engine/tween/NodeTweens.h"
#include "framework/app/GameApp.h"
#include "framework/app/ResCorvex.h"
#include "framework/ext/ExtScene.h"

namespace orv {

namespace {
// The tween holds a handle, so if the group dies mid-fade, reads give 0 and writes are skipped.
engine::TweenRef FadeGroup(engine::CanvasGroup& group, float to, float seconds) {
  engine::Handle<engine::CanvasGroup> h(group);
  return engine::tweens::FloatTo([h] { return h ? h->alpha : 0.f; },
                                 [h](float a) {
                                   if (auto* g = h.Get()) g->alpha = a;
                                 },
                                 to, seconds, group.Id());
}
}  // namespace

void UIToast::SetLabel(const std::string& text) {
  if (auto* l = label.Get()) l->text = text;
}

void UIToast::Start() {
  // With a canvas group the toast lasts 0.3 + 1.5 + 0.3 = 2.1 seconds. SetUpdate(true) runs it in
  // unscaled time, so a paused game still clears it.
  engine::Handle<UIToast> self(this);
  auto seq = engine::tweens::Sequence();
  if (auto* group = canvas.Get()) seq.Append(FadeGroup(*group, 1, kFadeSeconds));
  seq.AppendInterval(kHoldSeconds);
  if (auto* group = canvas.Get()) seq.Append(FadeGroup(*group, 0, kFadeSeconds));
  else seq.AppendInterval(kFadeSeconds);
  seq.AppendCallback([self] {
       if (UIToast* t = self.Get()) GameApp::Destroy(t->GetNode());
     })
      .SetUpdate(true);
  tween = seq;
}

void UIToast::Destroy() {
  GameApp::Destroy(GetNode());
  tween.Kill(false);
}

void ToastMgr::Show(const std::string& msg) {
  if (msg.empty()) return;
  ToastMgr* mgr = Ins();
  ResCorvex* res = ResCorvex::Ins();
  if (!mgr || !res || !res->layToast) {
    engine::Log::Error("ToastMgr: no toast template");
    return;
  }
  engine::Node& node = mgr->GetNode().GetScene().Instantiate(*res->layToast);
  UIToast* toast = node.GetComponent<UIToast>();
  if (!toast) {
    engine::Log::Error("ToastMgr: the toast template has no UIToast");
    GameApp::Destroy(node);
    return;
  }
  toast->SetLabel(msg);
  // An earlier toast is not cancelled; it runs out by itself, but Cancel no longer reaches it.
  current_ = engine::Handle<UIToast>(toast);
  ExtScene::AddActor(mgr->GetNode(), node, true);
  node.SetLocalPosition({0, kOffsetY, 0});
}

void ToastMgr::Cancel() {
  try {
    if (UIToast* t = current_.Get()) t->Destroy();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("ToastMgr.Cancel: ") + e.what());
  }
}

}  // namespace orv
