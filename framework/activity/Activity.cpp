#include "framework/activity/Activity.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/runtime/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/app/ResCorvex.h"
#include "framework/ext/ExtScene.h"
#include "framework/sound/SoundMgr.h"
#include "framework/ui/Toast.h"

namespace orv {

// --- Activity ------------------------------------------------------------------

void Activity::AddDlg(Node& dlg) {
  if (Node* layer = DlgMgr.Get()) ExtScene::AddActor(*layer, dlg, false);
}

void Activity::Start() {
  resolution = Services().Get<engine::ScreenState>().size;
  OnCreate();
}

void Activity::Update() {
  if (Services().Get<engine::InputSystem>().BackReleasedThisFrame()) CatchBackPressed();
  const engine::Vec2i size = Services().Get<engine::ScreenState>().size;
  if (size != resolution) {
    resolution = size;
    StartTask(OnOrientationChange());
  }
}

engine::Task Activity::OnOrientationChange() { co_await engine::WaitFrames{1}; }

void Activity::CatchBackPressed() {
  Node* layer = DlgMgr.Get();
  if (layer) {
    // Walk a snapshot: a dialog's handler may reorder or add dialogs.
    std::vector<engine::Handle<UIDialog>> dialogs;
    for (std::size_t i = layer->ChildCount(); i-- > 0;)
      if (UIDialog* d = layer->Child(i)->GetComponent<UIDialog>()) dialogs.emplace_back(d);
    for (auto& h : dialogs) {
      UIDialog* d = h.Get();
      if (!d || !d->IsShowing() || !d->GetNode().ActiveInHierarchy()) continue;
      if (d->OnBackPressed()) return;
    }
  }
  OnBackPressed(true);
}

void Activity::OnBackPressed(bool /*sound*/) {
  // The click plays whatever the flag says: callers pass it, nothing reads it.
  if (ResCorvex* res = ResCorvex::Ins()) SoundMgr::SoundPlay2D(res->sMenu, 1, 1);
  ToastMgr::Cancel();
}

// --- UIDialog --------------------------------------------------------------------

void UIDialog::OnCreate(Activity& context) {
  context_ = engine::Handle<Activity>(context);
  animator = engine::Handle<engine::Animator>(GetComponent<engine::Animator>());
  if (auto* image = GetComponent<engine::Image>()) backdrop_ = image->color;
  if (Node* layer = context.DlgMgr.Get()) ExtScene::AddActor(*layer, GetNode(), false);
}

void UIDialog::DimOnce() {
  Node* layer = GetNode().Parent();
  if (!layer) return;
  // The topmost open dialog dims everything beneath it; one still coming in
  // leaves the dim where it was until it is in. The panels under the one
  // holding the dim wait unseen, so only one panel shows at a time.
  std::vector<UIDialog*> dialogs;
  UIDialog *top = nullptr, *topIn = nullptr;
  for (std::size_t i = 0; i < layer->ChildCount(); ++i)
    if (UIDialog* d = layer->Child(i)->GetComponent<UIDialog>()) {
      dialogs.push_back(d);
      if (!d->isShowing_ || !d->GetNode().ActiveSelf()) continue;
      top = d;
      if (d->entered_) topIn = d;
    }
  UIDialog* holder = topIn ? topIn : top;
  // With none open, the closing ones fade out with their own dim.
  if (!holder) return;
  bool beneath = true;
  for (UIDialog* d : dialogs) {
    if (d == holder) beneath = false;
    if (auto* image = d->GetComponent<engine::Image>()) {
      image->color = d->backdrop_;
      if (d != holder) image->color.a = 0;
    }
    if (Node* content = d->GetNode().Find("Content")) {
      auto* group = content->GetComponent<engine::CanvasGroup>();
      if (!group && beneath) group = &content->AddComponent<engine::CanvasGroup>();
      if (group) group->alpha = beneath && d != holder ? 0.f : 1.f;
    }
  }
}

void UIDialog::SetButtonsLive(bool live) {
  auto* group = GetComponent<engine::CanvasGroup>();
  if (!group) group = &GetNode().AddComponent<engine::CanvasGroup>();
  group->interactable = live;
}

void UIDialog::Show() {
  // Shown again while its exit plays: the exit must not hide it, so the
  // entry starts over from the animator's first state.
  engine::Animator* a = animator.Get();
  if (!isShowing_ && a && a->Enabled() && GetNode().ActiveSelf()) {
    a->SetEnabled(false);
    a->SetEnabled(true);
  }
  if (!isShowing_) entered_ = !(a && a->controller);
  isShowing_ = true;
  SetButtonsLive(true);
  GetNode().SetActive(true);
  ExtScene::SetZIndex(GetNode(), int(GetNode().Parent() ? GetNode().Parent()->ChildCount() : 1) - 1);
  DimOnce();
  OnShown();
}

void UIDialog::Dismiss() {
  const bool wasShowing = isShowing_;
  isShowing_ = false;
  entered_ = false;
  SetButtonsLive(false);
  DimOnce();
  engine::Animator* a = animator.Get();
  if (a && a->controller) {
    a->SetTrigger(AnimExit);
    return;
  }
  // Without an exit animation the dialog would never hide: close it in the
  // next frame, once, after the class's own Dismiss has run.
  if (!wasShowing || closePending_) return;
  closePending_ = true;
  Invoke(0, [this] {
    closePending_ = false;
    if (!isShowing_) OnAnimExit(1);
  });
}

bool UIDialog::OnBackPressed() {
  Dismiss();
  return true;
}

void UIDialog::OnAnimExit(int complete) {
  if (complete != 1) return;
  GetNode().SetActive(false);
  if (OnDismiss) {
    auto listener = OnDismiss;  // it may replace itself
    listener();
  }
}

UIDialog& UIDialog::SetOnDismissListener(std::function<void()> action) {
  OnDismiss = std::move(action);
  return *this;
}

void UIDialog::OnBGClick() {
  if (canceledOnOutside) Dismiss();
}

void UIDialog::OnPointerClick(engine::PointerEventData& e) {
  // Taps on the panel come up to the dialog's node too: only the backdrop counts.
  if (isShowing_ && e.pressHit.Get() == &GetNode()) OnBGClick();
}

void UIDialog::OnAnimEvent(const std::string& function, int arg) {
  if (function == "OnAnimEnter" && arg == 1 && isShowing_) {
    entered_ = true;
    DimOnce();
  }
  if (function == "OnAnimEnter") OnAnimEnter(arg);
  if (function == "OnAnimExit") OnAnimExit(arg);
}

}  // namespace orv
