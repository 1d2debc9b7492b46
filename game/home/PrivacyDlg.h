#pragma once

#include <string>

#include "engine/core/Node.h"
#include "framework/activity/Activity.h"

namespace orv {

class PrivacyDlg;

// Asks for the player's consent once: on a launch before they agreed it opens
// the consent dialog and keeps it above every other dialog until it closes.
class PrivacyMgr : public engine::Component {
 public:
  static constexpr const char* KeyPrivacy = "KeyPrivacy";
  static PrivacyMgr* Ins() { return ins_.Get(); }
  static inline bool IsHide = false;

  std::string urlPrivacy, urlServe;
  engine::Handle<Activity> ctx;
  const engine::NodeTemplate* layout = nullptr;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  static inline engine::Handle<PrivacyMgr> ins_;
  engine::Handle<PrivacyDlg> dlg_;
};

// The consent dialog: the privacy policy, the terms of service, and agreeing.
// The back key does not close it; agreeing does, for good.
class PrivacyDlg : public UIDialog {
 public:
  engine::Handle<PrivacyMgr> mgr;

  static PrivacyDlg* ShowDlg(Activity& ctx, const engine::NodeTemplate* layout, PrivacyMgr& mgr);

  void OnCreate(Activity& context) override;
  void OnBtnYes();
  void OnBtnPrivacy();
  void OnBtnService();
  bool OnBackPressed() override { return true; }
  void Dismiss() override;
  void OnAnimExit(int complete) override;

 private:
  void Open(const std::string& address);
};

}  // namespace orv
