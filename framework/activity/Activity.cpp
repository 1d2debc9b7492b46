#include "framework/activity/Activity.h"

#include "engine/runtime/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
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
  resolution = engine::Engine::Get().Screen().size;
  OnCreate();
}

void Activity::Update() {
  if (engine::Engine::Get().Input().BackReleasedThisFrame()) CatchBackPressed();
  const engine::Vec2i size = engine::Engine::Get().Screen().size;
  if (size != resolution) {
    resolution = size;
    engine::Engine::Get().StartTask(OnOrientationChange(), Id());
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

void Activity::OnBackPressed(bool sound) {
  if (sound)
    if (ResCorvex* res = ResCorvex::Ins()) SoundMgr::SoundPlay2D(res->sMenu, 1, 1);
  ToastMgr::Cancel();
}

// --- UIDialog --------------------------------------------------------------------

void UIDialog::OnCreate(Activity& context) {
  context_ = engine::Handle<Activity>(context);
  engine::Handle<UIDialog> self(this);
  if (auto* bg = GetComponent<engine::Button>())
    bg->AddListener([self] {
      if (UIDialog* d = self.Get()) d->OnBGClick();
    });
  animator = engine::Handle<engine::Animator>(GetComponent<engine::Animator>());
  if (Node* layer = context.DlgMgr.Get()) ExtScene::AddActor(*layer, GetNode(), false);
}

void UIDialog::Show() {
  isShowing_ = true;
  GetNode().SetActive(true);
  ExtScene::SetZIndex(GetNode(), int(GetNode().Parent() ? GetNode().Parent()->ChildCount() : 1) - 1);
  OnShown();
}

void UIDialog::Dismiss() {
  isShowing_ = false;
  engine::Animator* a = animator.Get();
  if (a && a->controller) {
    a->SetTrigger(AnimExit);
  } else {
    // Without an exit animation the dialog would never hide: close at once.
    OnAnimExit(1);
  }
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

void UIDialog::OnAnimEvent(const std::string& function, int arg) {
  if (function == "OnAnimEnter") OnAnimEnter(arg);
  if (function == "OnAnimExit") OnAnimExit(arg);
}

}  // namespace orv
