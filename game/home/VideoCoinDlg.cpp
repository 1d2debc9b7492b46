/*
 * Offers coins for watching a video and pays them when the reward callback runs. The callback
 * closes the dialog, then flies the coins to the home counter if there is one, or adds them
 * directly.
 */
#include "game/home/VideoCoinDlg.h"

#include "bridge/CorvexBridge.h"
#include "engine/layout/Binding.h"
#include "game/core/ResTile.h"
#include "game/core/OrvInfo.h"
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
  OrvInfo& info = Services().Get<OrvInfo>();
  // The dialog is held by handle because it may close during the video; the payment doesn't depend
  // on it. OrvInfo is captured by reference and must outlive the callback.
  CorvexBridge::AdRewardShow("", "", [self, &info] {
    if (VideoCoinDlg* d = self.Get()) d->Dismiss();
    OrvHome* home = OrvHome::Ins();
    if (Label* l = home ? home->CoinLanding() : nullptr)
      OrvFlyCoins::OnVideoReward(kCoins, {0, 0, 0}, *l, kUnit);
    else
      info.AddCoin(kCoins);  // nowhere to fly to, paid all the same
  }, nullptr);
  OrvAct::AnalogBtn("BtnVideoVideo");
}

}  // namespace orv
