/*
 * Runs the settings panel: it shows the stored music, sound, winnable and language choices, and
 * changes them as rows are tapped. Creation binds the switches by path, hides the rating row where
 * it can't be used and closes the gap. Each showing then reads the stored values again, so changes
 * made elsewhere appear. The button handlers change the setting first and then set the switch from
 * the result. Bound widgets are held as handles and tested at each use, so a layout without one of
 * them still works.
 */
#include "game/home/SettingDlg.h"

#include "bridge/CorvexBridge.h"
#include "engine/layout/Binding.h"
#include "engine/ui/UIRect.h"
#include "framework/prefs/Preference.h"
#include "framework/sound/SoundMgr.h"
#include "game/core/ResTile.h"
#include "game/core/StorageOrv.h"
#include "game/home/ThemeDlg.h"
#include "game/home/LangSelectDlg.h"
#include "game/localization/MonoLocalize.h"
#include "game/tutorial/GameGuideDlg.h"
#include "game/shell/OrvAct.h"

namespace orv {

SettingDlg* SettingDlg::ShowDlg() {
  // Sampled before ShowDialog, which may create the instance and make the answer useless. The
  // language callback is then set only for a new dialog, not again for one already there.
  const bool created = !DialogInstance<SettingDlg>::Current();
  return ShowDialog<SettingDlg>(OrvAct::Ins(), [created](SettingDlg& dlg) {
    // A language picked in the language dialog shows here at once.
    if (MonoLocalize* loc = MonoLocalize::Ins(); loc && created)
      loc->onSelect = [self = Handle<SettingDlg>(dlg)] {
        if (SettingDlg* d = self.Get())
          if (Label* l = d->language.Get()) l->SetText(MonoLocalize::currentLang);
      };
  });
}

void SettingDlg::OnCreate(Activity& context) {
  UIDialog::OnCreate(context);
  Node& root = GetNode();
  tgMusic = engine::BindHandle<ToggleImage>(root, "Content/Buttons/BtnMusic/Switch");
  tgSound = engine::BindHandle<ToggleImage>(root, "Content/Buttons/BtnSound/Switch");
  tgWinnable = engine::BindHandle<ToggleImage>(root, "Content/Buttons/BtnWinnable/Switch");
  // The language value is a plain label; OnShown fills it, and the callback set in ShowDlg keeps
  // it current while the panel stays open.
  if (Node* n = root.Find("Content/Buttons/BtnLanguage/Value")) language = Handle<Label>(n->GetComponent<Label>());
  // Rating needs a store page to open; these builds offer none.
  if (OrvAct::IsChina() || !CorvexBridge::AppCanRate())
    if (Node* rate = root.Find("Content/Buttons/BtnRate")) rate->SetActive(false);
  // Must follow the hiding of the rating row, or that row would still be counted and leave a gap.
  Restack();
  engine::OnClicks(root, *this, {{"BtnMusic", &SettingDlg::OnBtnMusic},
                                 {"BtnSound", &SettingDlg::OnBtnSound},
                                 {"BtnWinnable", &SettingDlg::OnBtnWinnable},
                                 {"BtnLanguage", &SettingDlg::OnBtnLanguage},
                                 {"BtnTheme", &SettingDlg::OnBtnTheme},
                                 {"BtnHelp", &SettingDlg::OnBtnHelp},
                                 {"BtnRate", &SettingDlg::OnBtnRate},
                                 {"BtnClose", &SettingDlg::OnBtnClose}});
}

// With three rows showing, they sit at -56, -176 and -296, and the panel becomes 160 + 3 * 120 =
// 520 high.
void SettingDlg::Restack() {
  // Rows this build hides take no room: the rest close up and the panel fits them.
  Node* rows = GetNode().Find("Content/Buttons");
  if (!rows) return;
  int shown = 0;
  for (std::size_t i = 0; i < rows->ChildCount(); ++i) {
    Node* row = rows->Child(i);
    // Asks for the row's own flag, so the result doesn't depend on whether the dialog above it is
    // active yet.
    if (!row->ActiveSelf()) continue;
    if (auto* r = row->GetComponent<engine::UIRect>()) r->anchoredPosition = {0, -kRowTop - kRowStep * float(shown)};
    ++shown;
  }
  if (auto* panel = GetNode().Find("Content") ? GetNode().Find("Content")->GetComponent<engine::UIRect>() : nullptr)
    panel->sizeDelta.y = kPanelFrame + kRowStep * float(shown);
}

void SettingDlg::OnShown() {
  UIDialog::OnShown();
  if (Label* l = language.Get()) l->SetText(MonoLocalize::currentLang);
  // The store keeps mutes while the switches show "on", hence the negation here and for sound;
  // winnable is stored the same way round as it is shown.
  if (ToggleImage* t = tgMusic.Get()) t->SetOpen(!Preference::GetMusicMute());
  if (ToggleImage* t = tgSound.Get()) t->SetOpen(!Preference::GetSoundMute());
  if (ToggleImage* t = tgWinnable.Get()) t->SetOpen(StorageOrv::GetWinnable());
}

void SettingDlg::OnBtnMusic() {
  // The toggle returns the state after the change, so the switch shows what was really set and not
  // a guess from its old picture.
  const bool on = OrvAct::ToggleMusic();
  if (ToggleImage* t = tgMusic.Get()) t->SetOpen(on);
  OrvAct::AnalogBtn("BtnSetMusic");
}

void SettingDlg::OnBtnSound() {
  const bool on = OrvAct::ToggleSound();
  if (ToggleImage* t = tgSound.Get()) t->SetOpen(on);
  OrvAct::AnalogBtn("BtnSetSound");
}

void SettingDlg::OnBtnWinnable() {
  // Nothing toggles this setting for us, so the new value is worked out from the stored one, not
  // from the switch.
  const bool on = !StorageOrv::GetWinnable();
  StorageOrv::SetWinnable(on);
  if (ToggleImage* t = tgWinnable.Get()) t->SetOpen(on);
  OrvAct::AnalogBtn("BtnSetWinnable");
}

void SettingDlg::OnBtnLanguage() {
  if (Activity* ctx = Context()) LangSelectDlg::ShowDlg(*ctx);
}

void SettingDlg::OnBtnTheme() {
  // Unlike the language and help rows, this one closes the settings before the next dialog opens.
  Dismiss();
  ThemeDlg::ShowDlg();
  OrvAct::AnalogBtn("BtnSetTheme");
}

void SettingDlg::OnBtnHelp() { GameGuideDlg::ShowDlg(1); }

void SettingDlg::OnBtnRate() {
  CorvexBridge::AppStar();
  OrvAct::AnalogBtn("BtnSetRate");
}


}  // namespace orv
