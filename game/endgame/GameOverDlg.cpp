/*
 * Shows the lost game's level and carries out the player's choice: revive, earn coins, replay or
 * go home. Each showing restarts its timed steps and hides the replay button for a while. Revive
 * acts on the board when its video pays out, whereas replay clears the board and asks for a new
 * start at once. Closing hides the dialog first and goes home a moment later.
 */
#include "game/endgame/GameOverDlg.h"

#include "bridge/CorvexBridge.h"
#include "engine/layout/Binding.h"
#include "engine/localization/Localization.h"
#include "engine/tween/NodeTweens.h"
#include "framework/sound/SoundMgr.h"
#include "game/board/GTileGame.h"
#include "game/core/OrvInfo.h"
#include "game/core/ResTile.h"
#include "game/core/StorageOrv.h"
#include "game/shell/GameReadyDlg.h"
#include "game/shell/OrvAct.h"

namespace orv {

namespace tw = engine::tweens;

void GameOverDlg::ShowDlg() {
  ShowDialog<GameOverDlg>(OrvAct::Ins(), [](GameOverDlg&) {
    if (ResTile* res = ResTile::Ins()) SoundMgr::SoundPlay2D(res->asFail, 1, 1);
  });
}

void GameOverDlg::OnCreate(Activity& context) {
  UIDialog::OnCreate(context);
  Node& root = GetNode();
  lblSection = engine::BindHandle<engine::Label>(root, "Content/Level");
  btnReplay = engine::NodeHandle(root.Find("Content/Buttons/BtnReplay"));
  engine::OnClicks(root, *this, {{"BtnRevive", &GameOverDlg::OnBtnRevive},
                                 {"BtnCoin", &GameOverDlg::OnBtnCoin},
                                 {"BtnReplay", &GameOverDlg::OnBtnRePlay},
                                 {"BtnClose", &GameOverDlg::OnBtnClose}});
}

void GameOverDlg::OnShown() {
  UIDialog::OnShown();
  steps_.Begin();
  if (engine::Label* l = lblSection.Get()) {
    // gLvl counts from 0 and players count from 1, so level index 11 shows as 12.
    const std::string number = std::to_string(OrvInfo::Ins().gLvl + 1);
    if (auto* loc = l->GetComponent<engine::LocalizedLabel>()) {
      // The number goes in as a suffix, so the localized text in front of it stays in the label's
      // own hands.
      loc->suffix = " " + number;
      loc->Refresh();
    } else {
      l->SetText(number);
    }
  }
  Node* replay = btnReplay.Get();
  if (!replay) return;
  replay->SetActive(false);
  const engine::TweenTag tag = engine::TagOf(*replay);
  // A sequence left from an earlier showing would otherwise bring the button back too early.
  tw::Kill(tag);
  const engine::NodeHandle h(*replay);
  tw::Sequence()
      .AppendInterval(kReplayReveal)
      .AppendCallback([h] {
        // Two seconds have passed by now, so the node is looked up again through its handle in
        // case it has gone.
        Node* n = h.Get();
        if (!n) return;
        n->SetActive(true);
        // Starts flat so that the pop grows from nothing to full size in 0.3 seconds.
        n->SetLocalScale({0, 0, 1});
        tw::Scale(*n, 1, kReplayPop).SetEase(engine::Ease::OutBack);
      })
      .SetId(tag);
}

bool GameOverDlg::OnBackPressed() {
  OnBtnClose();
  return true;
}

void GameOverDlg::OnBtnRevive() {
  // A handle rather than a bare pointer, since the dialog may be destroyed while the video plays.
  const engine::Handle<GameOverDlg> self(this);
  CorvexBridge::AdRewardShow("", "", [self] {
    // The video belongs to this showing: a late one after closing revives nothing.
    GameOverDlg* d = self.Get();
    if (!d || !d->IsShowing()) return;
    d->Dismiss();
    if (GTileGame* g = GTileGame::Ins()) g->OnReviveOk();
  }, nullptr);
  OrvAct::AnalogBtn("BtnGOverRevive");
}

void GameOverDlg::OnBtnCoin() {
  // The board's counter follows by itself.
  OrvInfo& info = Services().Get<OrvInfo>();
  // The callback holds the profile and not the dialog, so the coins are paid even if the dialog
  // has closed meanwhile. The profile must outlive the video.
  CorvexBridge::AdRewardShow("", "", [&info] { info.AddCoin(kVideoCoins); }, nullptr);
}

void GameOverDlg::OnBtnRePlay() {
  Dismiss();
  // The old board is cleared before the ready dialog comes up for the replay.
  if (GTileGame* g = GTileGame::Ins()) g->ExitClear();
  GameReadyDlg::ShowDlg(ReadyBy::Replay);
  CorvexBridge::AdInterstitialShow("", nullptr, nullptr);
  OrvAct::AnalogBtn("BtnGOverReplay");
}

void GameOverDlg::OnBtnClose() {
  Dismiss();
  GetNode().SetActive(false);
  // The way home belongs to this showing: one shown since keeps the board.
  steps_.Later(*this, kCloseHome, [] {
    if (OrvAct* act = OrvAct::Ins()) act->ExitHByGame();
    CorvexBridge::AdInterstitialShow("", nullptr, nullptr);
  }, false);
  OrvAct::AnalogBtn("BtnGOverClose");
}

}  // namespace orv
