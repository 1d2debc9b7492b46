#include "game/shell/OrvAct.h"

#include <algorithm>

#include "bridge/CorvexBridge.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Canvas.h"
#include "framework/app/Later.h"
#include "framework/prefs/DateUtil.h"
#include "framework/prefs/Preference.h"
#include "framework/sound/SoundMgr.h"
#include "game/core/OrvInfo.h"
#include "game/core/ResTile.h"
#include "game/core/StorageOrv.h"

namespace orv {

const std::uint32_t OrvAct::GEnter = engine::Animator::StringToHash("GEnter");
const std::uint32_t OrvAct::GExit = engine::Animator::StringToHash("GExit");
const std::uint32_t OrvAct::HEnter = engine::Animator::StringToHash("HEnter");
const std::uint32_t OrvAct::HExit = engine::Animator::StringToHash("HExit");

void OrvAct::Awake() {
  ins_ = engine::Handle<OrvAct>(this);
  CheckEnv();
  // These builds take the privacy terms as accepted before anything reads them.
  if (isChina_) Preference::PutBool(keys::kPrivacy, true);
}

void OrvAct::OnCreate() {
  Activity::OnCreate();
  if (HomeScreen* h = home.Get()) h->OnCreate(*this);
  if (GTileGame* g = game.Get()) {
    g->dialogRoot = DlgMgr;
    g->services.buttonEvent = [](const std::string& category) { AnalogBtn(category); };
    g->services.gameStarted = [](int lvl) { AnalogGameStart(lvl); };
    g->services.gameEnded = [](int lvl, bool won) { AnalogGameOver(lvl, won); };
    // The board's videos and its interstitial name no portal and want no failure word.
    g->services.rewardVideo = [](std::function<void()> ok) { CorvexBridge::AdRewardShow("", "", std::move(ok), nullptr); };
    g->services.interstitial = [](const std::string& portal) { CorvexBridge::AdInterstitialShow(portal, nullptr, nullptr); };
    // Ready but unseen until a game starts.
    if (Node* ui = g->uiGame.Get()) {
      if (auto* group = ui->GetComponent<engine::CanvasGroup>()) group->alpha = 0;
      ui->SetActive(true);
    }
  }
  ThemeSet();
  DayStart();
  if (HomeScreen* h = home.Get()) h->Show();
  Later(*this, kAfterStart, [](OrvAct& act) { act.AfterStart(); });
  CorvexBridge::AdBannerHide();
}

void OrvAct::DayStart() {
  day_ = StorageOrv::GetGameDay();
  if (Preference::GetInt(keys::kWheelDay, 0) == day_) return;
  Preference::PutInt(keys::kWheelDay, day_);
  // The free spins come first, so a day the clock comes back to has spent its own.
  Preference::PutInt(keys::kWheelNum, std::max(0, keys::kWheelDailySpins - StorageOrv::GetWheelTap()));
}

void OrvAct::DayCheck() {
  if (StorageOrv::GetGameDay() == day_) return;
  DayStart();
  if (HomeScreen* h = home.Get()) h->OnNewDay();
}

void OrvAct::OnAppResume() { DayCheck(); }
void OrvAct::OnAppFocus() { DayCheck(); }

void OrvAct::AfterStart() {
  CorvexBridge::AdRewardNoFillCB = [] { CorvexBridge::AppToast(engine::Localization::GetTerm("ToastAdNoFill"), 0); };
  SoundMgr::SetMusicVol(Preference::GetMusicVol(kMusicVolDefault));
  if (ResTile* res = ResTile::Ins()) SoundMgr::MusicPlay2D(res->amHome, true, 1);
}

void OrvAct::ThemeSet() {
  ResTile* res = ResTile::Ins();
  // A run without a screen has no pictures to choose from.
  if (engine::SpriteRenderer* r = bg.Get(); r && res && !res->theme.bgs.empty()) {
    const int index = OrvInfo::Ins().bg;  // a stored one past the list shows the first
    r->sprite = res->GetBG(index >= 0 && std::size_t(index) < res->theme.bgs.size() ? index : 0);
  }
  if (GTileGame* g = game.Get()) g->ThemeSet(0);
}

void OrvAct::EnterGByFrom(ReadyBy from) {
  // A second tap on play must never lay a second board over the first.
  if (switching_) {
    engine::Log::Info("a game is already on its way; this start waits for nothing");
    return;
  }
  GTileGame* g = game.Get();
  if (!g) return;
  if (from == ReadyBy::Replay || from == ReadyBy::NextLvl) {
    g->GameStart();
    return;
  }
  switching_ = true;
  tilesLooks_ = 0;
  if (HomeScreen* h = home.Get()) Trigger(&h->GetNode(), HExit);
  Later(*this, kHomeExit, [](OrvAct& act) { act.ShowBoard(); });
}

void OrvAct::ShowBoard() {
  GTileGame* board = game.Get();
  if (board && board->services.tilesLate && board->services.tilesLate()) {
    if (++tilesLooks_ * kTilesWait < kTilesGiveUp) {
      // The page shows its loading look meanwhile; the switch stays under way.
      Later(*this, kTilesWait, [](OrvAct& act) { act.ShowBoard(); });
      return;
    }
    engine::Log::Info("the board's tiles did not come; back to the home screen");
    switching_ = false;
    if (HomeScreen* h = home.Get()) Trigger(&h->GetNode(), HEnter);
    CorvexBridge::AppToast(engine::Localization::GetTerm("ToastLoadFailed"), 1);
    return;
  }
  switching_ = false;
  if (HomeScreen* h = home.Get()) h->Hide();
  if (!board) return;
  board->Show();
  board->GameStart();
  Trigger(board->uiGame.Get(), GEnter);
}

void OrvAct::ExitHByGame() {
  if (switching_) {
    engine::Log::Info("the screen is already switching; this exit waits for nothing");
    return;
  }
  GTileGame* g = game.Get();
  if (!g) return;
  switching_ = true;
  g->Hide(kGameExit);
  Trigger(g->uiGame.Get(), GExit);
  Later(*this, kGameExit, [](OrvAct& act) {
    act.switching_ = false;
    HomeScreen* h = act.home.Get();
    if (!h) return;
    h->Show();
    act.Trigger(&h->GetNode(), HEnter);
    act.DayCheck();
    h->OnReturn();
  });
}

void OrvAct::OnBackPressed(bool sound) {
  Activity::OnBackPressed(sound);
  CorvexBridge::AppGameExit();
}

void OrvAct::Trigger(engine::Node* node, std::uint32_t id) {
  if (!node) return;
  if (auto* animator = node->GetComponent<engine::Animator>()) animator->SetTrigger(id);
}

void OrvAct::ApplyStoredVolumes() {
  SoundMgr::SetSoundVol(Preference::GetSoundVol(1));
  // Unset, music plays at the level the game starts it with, whichever switch was touched.
  SoundMgr::SetMusicVol(Preference::GetMusicVol(kMusicVolDefault));
}

bool OrvAct::ToggleMusic() {
  const bool on = Preference::GetMusicMute();
  // Back on, music comes in at its quiet level, not at whatever it was before.
  Preference::SetMusicMute(!on, kMusicVolDefault);
  ApplyStoredVolumes();
  return on;
}

bool OrvAct::ToggleSound() {
  const bool on = Preference::GetSoundMute();
  Preference::SetSoundMute(!on);
  ApplyStoredVolumes();
  return on;
}

void OrvAct::AnalogBtn(const std::string& category) { CorvexBridge::AnalysisLog(category); }

void OrvAct::AnalogGameStart(int lvl) {
  CorvexBridge::AnalysisLog("GameStart", "{\"lvl\":" + std::to_string(lvl) + "}");
}

void OrvAct::AnalogGameOver(int lvl, bool isWin) {
  CorvexBridge::AnalysisLog("GameOver",
                            "{\"lvl\":" + std::to_string(lvl) + ",\"win\":" + std::string(isWin ? "1" : "0") + "}");
}

}  // namespace orv
