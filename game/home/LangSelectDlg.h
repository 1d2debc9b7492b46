#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/activity/Activity.h"
#include "framework/ui/Widgets.h"
#include "game/localization/MonoLocalize.h"

namespace orv {

class LangSelectDlg;

// One row of the language list: the language's own name and a tick on the current one.
class LangSelectItem : public engine::Component {
 public:
  Handle<Label> label;
  Handle<ToggleImage> check;
  std::optional<LangData> data;
  Handle<LangSelectDlg> dlg;

  // Binds the row's label, tick and button the first time.
  void InitItem(LangSelectDlg& owner);
  void SetData(const LangData& d);
  void Refresh();
  void OnItemClick();

 private:
  bool wired_ = false;
};

// The language list. A tap switches the language at once and leaves the
// list open; the close button, the backdrop or the back key close it.
class LangSelectDlg : public UIDialog {
 public:
  static constexpr const char* kLayout = "LangSelectDlg";
  static void ShowDlg(Activity& ctx);
  static LangSelectDlg* Current() { return DialogInstance<LangSelectDlg>::Current(); }

  engine::NodeHandle gridList;
  std::vector<Handle<LangSelectItem>> items;

  static constexpr float kPanelMargin = 56;  // below the last row

  void OnCreate(Activity& context) override;
  void OnShown() override;
  void SetLang(const std::string& lang);
  void Dismiss() override;

 private:
  void RunOnSelect();
  void FitPanelToRows();
};

// Registers the language screens' component types.
void RegisterLocalizeComponents();

}  // namespace orv
