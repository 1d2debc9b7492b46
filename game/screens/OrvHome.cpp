/*
 * Fills the title screen and starts a game from it. OnCreate binds the labels and the play button
 * once, Show redraws coins and level from OrvInfo at each call, and a tap copies the current level
 * into gLvl before the game is asked for.
 */
#include "game/screens/OrvHome.h"

#include "engine/layout/Binding.h"
#include "engine/layout/Layout.h"
#include "engine/localization/Localization.h"
#include "framework/prefs/Preference.h"
#include "game/core/OrvInfo.h"
#include "game/screens/CollectDlg.h"
#include "game/screens/GameReadyDlg.h"
#include "game/screens/OrvAct.h"

namespace orv {

void OrvHome::OnCreate(OrvAct& owner) {
  ctx = engine::Handle<OrvAct>(&owner);
  engine::Node& root = GetNode();
  lblCoin = engine::Handle<engine::Label>(engine::Bind<engine::Label>(root, "TopBar/Coin/Label"));
  lblLevel = engine::Handle<engine::Label>(engine::Bind<engine::Label>(root, "BtnPlay/Level"));
  isFirstOpen = Preference::GetBool(KeyFirstOpen, true);
  // The click holds a handle instead of this, so a tap that outlives the component finds null and
  // does nothing.
  const engine::Handle<OrvHome> self(this);
  engine::OnClick(root, "BtnPlay", [self] {
    if (OrvHome* h = self.Get()) h->OnBtnPlay();
  });
}

void OrvHome::Show() {
  GetNode().SetActive(true);
  InfoUpdate();
  // The play button names the level it opens.
  if (engine::Label* l = lblLevel.Get())
    if (auto* loc = l->GetNode().GetComponent<engine::LocalizedLabel>()) {
      // currLevel counts from zero, so a stored 4 reads as level 5. Refresh has to follow, since
      // the suffix is only a field.
      loc->suffix = " " + std::to_string(OrvInfo::Ins().currLevel + 1);
      loc->Refresh();
    }
}

void OrvHome::Hide() { GetNode().SetActive(false); }

void OrvHome::InfoUpdate() {
  if (engine::Label* l = lblCoin.Get()) l->SetText(std::to_string(OrvInfo::Ins().coin));
}

void OrvHome::OnBtnPlay() {
  OrvInfo& info = OrvInfo::Ins();
  info.gLvl = info.currLevel;
  GameReadyDlg::ShowDlg(ReadyBy::Home);
  OrvAct::AnalogBtn("BtnHomePlay");
}

void RegisterScreenComponents() {
  RegisterRewardComponents();
  engine::ComponentTypes::Register("OrvHome", [](engine::FieldReader&) -> engine::ComponentFactory {
    return {[](engine::Node& n) { n.AddComponent<OrvHome>(); }, nullptr};
  });
}

}  // namespace orv
