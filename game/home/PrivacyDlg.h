#pragma once

#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "framework/activity/Activity.h"
#include "game/core/StorageOrv.h"

namespace orv {

class PrivacyDlg;

// Asks for the player's consent once: on a launch before they agreed it opens
// the consent dialog and keeps it above every other dialog until it closes.
class PrivacyMgr : public engine::Component {
 public:
  static constexpr const char* KeyPrivacy = keys::kPrivacy;
  static constexpr const char* KeyAgreed = keys::kPrivacyAgreed;
  static bool Agreed();
  static PrivacyMgr* Ins() { return ins_.Get(); }
  static inline bool IsHide = false;

  // Full web addresses of the two pages; empty: the page's text is read in the game.
  std::string urlPrivacy, urlServe;
  // The text of a page shipped with the game ("privacy", "terms"), in the
  // player's language where there is one; empty when there is none.
  std::function<std::string(const std::string& page)> readPage;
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
  static constexpr const char* kLayout = "PrivacyDlg";
  engine::Handle<PrivacyMgr> mgr;

  static PrivacyDlg* ShowDlg(Activity& ctx, const engine::NodeTemplate* layout, PrivacyMgr& mgr);

  void OnCreate(Activity& context) override;
  void OnBtnYes();
  void OnBtnPrivacy();
  void OnBtnService();
  // The back key closes a page read in the game, never the dialog.
  bool OnBackPressed() override;
  void Dismiss() override;
  void OnAnimExit(int complete) override;
  void ClosePage();
  bool PageShown() const;

  // A page's markdown as a player reads it: headings and paragraphs, no marks.
  static std::string PlainText(const std::string& markdown);

 protected:
  void LateUpdate() override;

 private:
  void Open(const std::string& address, const char* page, const char* titleTerm);
};

}  // namespace orv
