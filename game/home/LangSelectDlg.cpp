/*
 * Fills the rows of the language list from MonoLocalize's data and switches the language on a tap.
 * OnCreate matches rows to languages and sizes the panel; a tap goes from
 * LangSelectItem::OnItemClick to LangSelectDlg::SetLang, which changes and stores the language,
 * moves the tick and runs onSelect. The same callback runs again when the open list is dismissed,
 * so it has to bear repeated calls.
 */
#include "game/home/LangSelectDlg.h"

#include <algorithm>

#include "engine/layout/Binding.h"
#include "engine/layout/Layout.h"
#include "engine/localization/Localization.h"
#include "engine/ui/UIRect.h"
#include "framework/app/ResCorvex.h"
#include "framework/sound/SoundMgr.h"

namespace orv {

void LangSelectItem::InitItem(LangSelectDlg& owner) {
  dlg = Handle<LangSelectDlg>(&owner);
  // The owner is renewed on each call, but the rest runs once: a second listener would handle each
  // tap twice.
  if (wired_) return;
  wired_ = true;
  if (Node* n = GetNode().Find("Label")) label = Handle<Label>(n->GetComponent<Label>());
  if (Node* n = GetNode().Find("Check")) check = Handle<ToggleImage>(n->GetComponent<ToggleImage>());
  const Handle<LangSelectItem> self(this);
  if (auto* button = GetComponent<engine::Button>())
    button->AddListener([self] {
      if (LangSelectItem* item = self.Get()) item->OnItemClick();
    });
}

void LangSelectItem::SetData(const LangData& d) {
  data = d;
  if (Label* l = label.Get()) l->SetText(d.text);
  Refresh();
}

void LangSelectItem::Refresh() {
  // Rows past the end of the language data were given none, so they have nothing to compare.
  if (!data) return;
  if (ToggleImage* t = check.Get()) t->SetOpen(engine::Localization::CurrentLanguage() == data->lang);
}

void LangSelectItem::OnItemClick() {
  if (!data) return;
  if (ResCorvex* res = ResCorvex::Ins()) SoundMgr::SoundPlay(res->sMenu, 1, 1);
  MonoLocalize::currentLang = data->text;
  if (LangSelectDlg* d = dlg.Get()) d->SetLang(data->lang);
}

void LangSelectDlg::ShowDlg(Activity& ctx) {
  MonoLocalize* loc = MonoLocalize::Ins();
  ShowDialog<LangSelectDlg>(&ctx, loc ? loc->layLang : nullptr);
}

void LangSelectDlg::OnCreate(Activity& context) {
  UIDialog::OnCreate(context);
  canceledOnOutside = true;
  if (Node* grid = GetNode().Find("Content/Grid")) gridList = engine::NodeHandle(*grid);
  items.clear();
  Node* grid = gridList.Get();
  if (!grid) {
    engine::Log::Error("LangSelectDlg: no Content/Grid");
    return;
  }
  const std::vector<LangData>* data = MonoLocalize::Ins() ? &MonoLocalize::Ins()->data : nullptr;
  for (std::size_t i = 0; i < grid->ChildCount(); ++i) {
    Node& row = *grid->Child(i);
    LangSelectItem* item = row.GetComponent<LangSelectItem>();
    if (!item) continue;
    items.emplace_back(item);
    item->InitItem(*this);
    // The index counts rows that carry a LangSelectItem, not grid children, so other children use
    // up no language. With 10 such rows and 8 languages, rows 9 and 10 are hidden; without
    // MonoLocalize all of them are.
    if (data && items.size() <= data->size())
      item->SetData((*data)[items.size() - 1]);
    else
      row.SetActive(false);
  }
  // Has to follow the loop, since hidden rows are left out of the measuring.
  FitPanelToRows();
  const Handle<LangSelectDlg> self(this);
  engine::OnClick(GetNode(), "BtnClose", [self] {
    if (LangSelectDlg* d = self.Get()) d->Dismiss();
  });
}

void LangSelectDlg::OnShown() {
  UIDialog::OnShown();
  // The language may have changed elsewhere since the rows were last ticked.
  for (const auto& item : items)
    if (LangSelectItem* i = item.Get()) i->Refresh();
}

void LangSelectDlg::FitPanelToRows() {
  // The panel ends below the lowest row shown, however many the list has.
  Node* grid = gridList.Get();
  Node* panel = grid ? grid->Parent() : nullptr;
  auto* gridRect = grid ? grid->GetComponent<engine::UIRect>() : nullptr;
  auto* panelRect = panel ? panel->GetComponent<engine::UIRect>() : nullptr;
  if (!gridRect || !panelRect) return;
  // With no row shown this stays 0, and the panel's height is the grid's offset plus the margin of
  // 56.
  float lowest = 0;  // below the grid's top edge
  for (const auto& item : items)
    if (LangSelectItem* i = item.Get(); i && i->GetNode().ActiveSelf())
      if (auto* r = i->GetComponent<engine::UIRect>())
        lowest = std::max(lowest, -r->anchoredPosition.y + r->sizeDelta.y * (1 - r->pivot.y));
  const float top = -gridRect->anchoredPosition.y;
  panelRect->sizeDelta.y = top + lowest + kPanelMargin;
}

void LangSelectDlg::SetLang(const std::string& lang) {
  MonoLocalize::SetLanguage(lang);
  MonoLocalize::RememberLanguage(lang);
  // Each row is refreshed, not just the tapped one, so that the old tick goes as the new one
  // comes.
  for (const auto& item : items)
    if (LangSelectItem* i = item.Get()) i->Refresh();
  RunOnSelect();
}

void LangSelectDlg::Dismiss() {
  // Read before the base call ends the showing; a Dismiss on a list already closed then does not
  // run onSelect.
  const bool wasShowing = IsShowing();
  UIDialog::Dismiss();
  if (wasShowing) RunOnSelect();
}

void LangSelectDlg::RunOnSelect() {
  if (MonoLocalize* loc = MonoLocalize::Ins())
    if (loc->onSelect) loc->onSelect();
}

void RegisterLocalizeComponents() {
  // The field reader goes unused: the rows get their data through InitItem and SetData.
  engine::ComponentTypes::Register("LangSelectDlg", [](engine::FieldReader&) -> engine::ComponentFactory {
    return {[](engine::Node& n) { n.AddComponent<LangSelectDlg>(); }, nullptr};
  });
  engine::ComponentTypes::Register("LangSelectItem", [](engine::FieldReader&) -> engine::ComponentFactory {
    return {[](engine::Node& n) { n.AddComponent<LangSelectItem>(); }, nullptr};
  });
}

}  // namespace orv
