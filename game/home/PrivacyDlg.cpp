/*
 * Asks the player for consent and remembers the answer. PrivacyMgr opens the dialog in Start
 * unless an agreement is stored, and keeps it in front from Update. The two meet in the static
 * IsHide: the dialog raises it in Dismiss, and the manager then removes its own node, while the
 * dialog removes its node after the exit animation. The policy and the terms both go through Open,
 * which uses the browser when there is an address and otherwise shows the text in the dialog's
 * Page panel.
 */
#include "game/home/PrivacyDlg.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/layout/Binding.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIRect.h"
#include "engine/platform/WebBrowser.h"
#include "framework/prefs/Preference.h"
#include "game/shell/OrvAct.h"

namespace orv {

// --- PrivacyMgr ----------------------------------------------------------------------

void PrivacyMgr::Awake() {
  ins_ = engine::Handle<PrivacyMgr>(this);
  // The flag is static and outlives the manager. Left true by an earlier dialog, it would make the
  // first Update remove this manager.
  IsHide = false;  // a new scene asks afresh
}

bool PrivacyMgr::Agreed() {
  // A save from a build that agreed for the player holds "KeyPrivacy" but no
  // answer of their own: elsewhere they are asked once.
  return Preference::GetBool(KeyAgreed, false) || (OrvAct::IsChina() && Preference::GetBool(KeyPrivacy, false));
}

void PrivacyMgr::Start() {
  if (Agreed()) {
    GetNode().GetScene().Destroy(GetNode());
    return;
  }
  // Whoever adds this component has to set ctx, and layout with it, before Start runs.
  Activity* activity = ctx.Get();
  if (!activity) {
    engine::Log::Error("PrivacyMgr: no activity to ask for consent on");
    return;
  }
  dlg_ = engine::Handle<PrivacyDlg>(PrivacyDlg::ShowDlg(*activity, layout, *this));
}

// Repeated each frame, since a dialog opened later lands behind the others in sibling order and so
// on top. With four children in the layer, the consent moves to index 3.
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
  // The dialog needs the manager for the page addresses and texts; without it the two page buttons
  // do nothing.
  return ShowDialog<PrivacyDlg>(&ctx, layout, [&mgr](PrivacyDlg& d) { d.mgr = engine::Handle<PrivacyMgr>(&mgr); });
}

void PrivacyDlg::OnCreate(Activity& context) {
  UIDialog::OnCreate(context);
  canceledOnOutside = false;
  Node& root = GetNode();
  engine::OnClicks(root, *this, {{"BtnYes", &PrivacyDlg::OnBtnYes},
                                 {"BtnPrivacy", &PrivacyDlg::OnBtnPrivacy},
                                 {"BtnService", &PrivacyDlg::OnBtnService},
                                 {"BtnPageClose", &PrivacyDlg::ClosePage}});
}

void PrivacyDlg::OnBtnYes() {
  // Saved before the dialog closes, so Agreed() is already true when the manager goes away.
  Preference::PutBool(PrivacyMgr::KeyAgreed, true);
  Dismiss();
}

void PrivacyDlg::OnBtnPrivacy() {
  if (PrivacyMgr* m = mgr.Get()) Open(m->urlPrivacy, "privacy", "PrivacyPolicy");
}

void PrivacyDlg::OnBtnService() {
  if (PrivacyMgr* m = mgr.Get()) Open(m->urlServe, "terms", "PrivacyTerms");
}

// An empty address selects the shipped text, looked up by page; titleTerm is used only in that
// case.
void PrivacyDlg::Open(const std::string& address, const char* page, const char* titleTerm) {
  if (address.empty()) {
    // No page host: the text shipped with the game, over the dialog's own panel.
    PrivacyMgr* m = mgr.Get();
    const std::string text = m && m->readPage ? m->readPage(page) : std::string();
    Node* content = GetNode().Find("Content");
    Node* shown = GetNode().Find("Page");
    // Everything is checked before anything changes, so a missing text or panel leaves the dialog
    // as it was.
    if (text.empty() || !content || !shown) {
      engine::Log::Error(std::string("PrivacyDlg: no text of the ") + page + " page to show");
      return;
    }
    if (auto* l = engine::Bind<engine::Label>(*shown, "Ribbon/Title")) l->SetText(engine::Localization::GetTerm(titleTerm));
    if (auto* l = engine::Bind<engine::Label>(*shown, "Scroll/Text")) l->SetText(PlainText(text));
    // One scroll view serves both pages, so the place reached in the last one is reset.
    if (auto* view = engine::Bind<engine::ScrollView>(*shown, "Scroll")) view->SetOffset(0);
    content->SetActive(false);
    shown->SetActive(true);
    return;
  }
  // The browser refuses anything but a plain web address, and says so.
  if (auto* browser = Services().Find<engine::WebBrowser>())
    browser->Open(address);
  else
    engine::Log::Error("PrivacyDlg: no browser to open " + address);
}

bool PrivacyDlg::PageShown() const {
  const Node* page = GetNode().Find("Page");
  return page && page->ActiveSelf();
}

void PrivacyDlg::ClosePage() {
  if (Node* page = GetNode().Find("Page")) page->SetActive(false);
  if (Node* content = GetNode().Find("Content")) content->SetActive(true);
}

// True with or without a page open: the key counts as handled and the consent stays.
bool PrivacyDlg::OnBackPressed() {
  if (PageShown()) ClosePage();
  return true;
}

void PrivacyDlg::LateUpdate() {
  if (!PageShown()) return;
  // The text's box is as tall as the text drawn, so the scroll ends with it.
  Node* text = GetNode().Find("Page/Scroll/Text");
  auto* label = text ? text->GetComponent<engine::Label>() : nullptr;
  auto* rect = text ? text->GetComponent<engine::UIRect>() : nullptr;
  // A height of 0 is skipped, so the box keeps its size until there is drawn text to measure.
  if (label && rect && label->DrawnHeight() > 0) rect->sizeDelta.y = label->DrawnHeight();
}

// Joins the lines of a paragraph with spaces and sets a blank line between blocks. The lines "#
// Title", "One", "two", an empty one and "Three" become the blocks Title, One two and Three.
std::string PrivacyDlg::PlainText(const std::string& markdown) {
  std::string out, paragraph;
  // Does nothing for an empty paragraph, so several empty lines in a row still give a single gap,
  // and the text never starts with one.
  const auto flush = [&] {
    if (paragraph.empty()) return;
    if (!out.empty()) out += "\n\n";
    out += paragraph;
    paragraph.clear();
  };
  std::size_t start = 0;
  // The limit is inclusive, so an empty text still takes one pass. After the last line start is
  // size plus one, which ends the loop.
  while (start <= markdown.size()) {
    std::size_t end = markdown.find('\n', start);
    if (end == std::string::npos) end = markdown.size();
    std::string line = markdown.substr(start, end - start);
    start = end + 1;
    // Trailing spaces and carriage returns go as well, so a blank line in a file with Windows line
    // ends still splits paragraphs.
    std::erase(line, '`');
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    std::size_t hashes = 0;
    while (hashes < line.size() && line[hashes] == '#') ++hashes;
    if (line.empty()) {
      flush();
    } else if (hashes > 0) {
      flush();
      // "## 2. Data" gives "2. Data". For a line of hashes alone the search finds nothing, and min
      // turns that into the line's length; substr would throw on the raw result.
      paragraph = line.substr(std::min(line.find_first_not_of("# "), line.size()));
      flush();
    } else {
      paragraph += (paragraph.empty() ? "" : " ") + line;
    }
  }
  // The last paragraph may have no empty line after it to push it out.
  flush();
  return out;
}

void PrivacyDlg::Dismiss() {
  UIDialog::Dismiss();
  // Raised as the dialog starts to close, so the manager can leave before the exit animation is
  // over.
  PrivacyMgr::IsHide = true;
}

void PrivacyDlg::OnAnimExit(int complete) {
  // The base class does its part first, since the node may be destroyed right after.
  UIDialog::OnAnimExit(complete);
  // Asked once: nothing keeps the consent dialog for later.
  if (complete == 1) GetNode().GetScene().Destroy(GetNode());
}

}  // namespace orv
