#include "game/home/VideoCoinDlg.h"

#include "bridge/CorvexBridge.h"
#include "engine/layout/Binding.h"
#include "game/board/GTileGame.h"
#include "game/core/ResTile.h"
#include "game/core/OrvInfo.h"
#include "game/core/StorageOrv.h"
#include "game/shell/OrvFlyCoins.h"
#include "game/shell/OrvAct.h"
#include "game/home/OrvHome.h"
#include "game/home/SignInDlg.h"

namespace orv {

void VideoCoinDlg::ShowDlg() {
  SignInDlg::isAutoJump = false;  // the greeting ends here
  ShowDialog<VideoCoinDlg>(OrvAct::Ins());
}

void VideoCoinDlg::OnCreate(Activity& context) {
  UIDialog::OnCreate(context);
  engine::Node& root = GetNode();
  engine::OnClicks(root, *this, {{"BtnVideo", &VideoCoinDlg::OnBtnVideo},
                                 {"BtnClose", &VideoCoinDlg::Dismiss}});
}

void VideoCoinDlg::OnBtnVideo() {
  const Handle<VideoCoinDlg> self(this);
  CorvexBridge::AdRewardShow("", "", [self] {
    if (VideoCoinDlg* d = self.Get()) d->Dismiss();
    OrvHome* home = OrvHome::Ins();
    if (Label* l = home ? home->lblCoin.Get() : nullptr)
      OrvFlyCoins::OnVideoReward(kCoins, {0, 0, 0}, *l, kUnit);
    else
      OrvInfo::Ins().coin = StorageOrv::AddCoin(kCoins);  // nowhere to fly to, paid all the same
    if (GTileGame* g = GTileGame::Ins()) g->PropNumUpdate();
  }, nullptr);
  OrvAct::AnalogBtn("BtnVideoVideo");
}

}  // namespace orv
