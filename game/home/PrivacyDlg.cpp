#include "game/home/PrivacyDlg.h"

#include "engine/core/Log.h"
#include "engine/layout/Binding.h"
#include "engine/platform/WebBrowser.h"
#include "framework/prefs/Preference.h"

namespace orv {

// --- PrivacyMgr ----------------------------------------------------------------------

void PrivacyMgr::Awake() {
  ins_ = engine::Handle<PrivacyMgr>(this);
  IsHide = false;  // a new scene asks afresh
}

void PrivacyMgr::Start() {
  if (Preference::GetBool(KeyPrivacy, false)) {
    GetNode().GetScene().Destroy(GetNode());
    return;
  }
  Activity* activity = ctx.Get();
  if (!activity) {
    engine::Log::Error("PrivacyMgr: no activity to ask for consent on");
    return;
  }
  dlg_ = engine::Handle<PrivacyDlg>(PrivacyDlg::ShowDlg(*activity, layout, *this));
}

void PrivacyMgr::Update() {
  if (IsHide) {
    GetNode().GetScene().Destroy(GetNode());
    return;
  }
  // Whatever opened since, the consent stays on top (and first for the back key).
  if (PrivacyDlg* d = dlg_.Get())
    if (Node* layer = d->GetNode().Parent()) d->GetNode().SetSiblingIndex(int(layer->ChildCount()) - 1);
}

// --- PrivacyDlg ----------------------------------------------------------------------

PrivacyDlg* PrivacyDlg::ShowDlg(Activity& ctx, const engine::NodeTemplate* layout, PrivacyMgr& mgr) {
  PrivacyDlg* dlg = DialogInstance<PrivacyDlg>::Get(layout, ctx);
  if (!dlg) return nullptr;
  dlg->mgr = engine::Handle<PrivacyMgr>(&mgr);
  dlg->Show();
  return dlg;
}

void PrivacyDlg::OnCreate(Activity& context) {
  UIDialog::OnCreate(context);
  canceledOnOutside = false;
  Node& root = GetNode();
  engine::OnClicks(root, *this, {{"BtnYes", &PrivacyDlg::OnBtnYes},
                                 {"BtnPrivacy", &PrivacyDlg::OnBtnPrivacy},
                                 {"BtnService", &PrivacyDlg::OnBtnService}});
}

void PrivacyDlg::OnBtnYes() {
  Preference::PutBool(PrivacyMgr::KeyPrivacy, true);
  Dismiss();
}

void PrivacyDlg::OnBtnPrivacy() {
  if (PrivacyMgr* m = mgr.Get()) Open(m->urlPrivacy);
}

void PrivacyDlg::OnBtnService() {
  if (PrivacyMgr* m = mgr.Get()) Open(m->urlServe);
}

void PrivacyDlg::Open(const std::string& address) {
  // The browser refuses anything but a plain web address, and says so.
  if (auto* browser = Services().Find<engine::WebBrowser>())
    browser->Open(address);
  else
    engine::Log::Error("PrivacyDlg: no browser to open " + address);
}

void PrivacyDlg::Dismiss() {
  UIDialog::Dismiss();
  PrivacyMgr::IsHide = true;
}

void PrivacyDlg::OnAnimExit(int complete) {
  UIDialog::OnAnimExit(complete);
  // Asked once: nothing keeps the consent dialog for later.
  if (complete == 1) GetNode().GetScene().Destroy(GetNode());
}

}  // namespace orv
