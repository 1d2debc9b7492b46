#include "app/AutoPlay.h"

#include <algorithm>
#include <cstdio>

#include "app/BoardTaps.h"
#include "app/Script.h"
#include "engine/core/FrameSchedule.h"
#include "engine/core/Component.h"
#include "engine/core/QuitRequest.h"
#include "engine/core/Time.h"
#include "game/bot/PlayBot.h"
#include "game/board/GTileGame.h"
#include "game/board/GTilePropBtn.h"
#include "game/core/OrvInfo.h"

namespace orv {

namespace {

// A person watching should see each tap land; the board's own pace is kept.
constexpr double kTapGap = 0.12;
constexpr double kEndGap = 1.0;  // after the last level, before the run ends
constexpr double kDialogGap = 1.0;  // between presses on a dialog
constexpr double kDialogWait = 3.0;  // for the game-over dialog to show its buttons
constexpr double kVideoWait = 5.0;   // a revive's video, then its tiles flying back
constexpr const char* kDialogs = "Canvas/OrvAct/DlgMgr/";

std::string PathOf(const engine::Node& node) {
  std::string path = node.Name();
  for (const engine::Node* p = node.Parent(); p && p->Parent(); p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

class AutoPlayer : public engine::Component {
 public:
  int from = 0, to = 0;
  std::FILE* out = stdout;
  std::FILE* progress = stderr;

 protected:
  void Update() override {
    Services().Get<engine::FrameSchedule>().Now();  // it taps on time
    const double dt = Services().Get<engine::FrameTime>().DeltaTime();
    dt_ = dt;
    levelTime_ += dt;
    wait_ -= dt;
    engine::InputSystem& input = engine::Engine::Get().Input();
    if (down_) {
      input.PointerUp(0, at_);
      down_ = false;
      return;
    }
    if (finished_) {
      if (wait_ <= 0) Services().Get<engine::QuitRequest>().Request();
      return;
    }
    // A fresh profile meets the consent dialog first: the bot agrees, as a player must.
    if (wait_ <= 0 && PressPath(kDialogs + std::string("PrivacyDlg/Content/BtnYes"))) return;
    GTileGame* g = GTileGame::Ins();
    if (!g) return;
    Watch(*g);
    if (!started_ || wait_ > 0) return;  // the level shortcut starts the first game
    if (g->status == Status::Over || g->status == Status::Revive) return Answer(*g);
    // The first level's tutorial stands over the board until it is closed, as a player would.
    if (PressPath(kDialogs + std::string("GameGuideDlg/Content/BtnOk"))) return;
    if (ended_ || g->status != Status::Start || !g->CanPlay()) return;
    Act(*g);
  }

  // The end-of-game dialogs' buttons; without those dialogs the board goes on by itself.
  void Answer(const GTileGame& g) {
    if (g.status == Status::Over) {
      if (!finished_) PressPath(kDialogs + std::string("GameVictoryDlg/Content/Buttons/BtnNext"));
      return;
    }
    if (!ended_ && held_.revive > 0) {
      if (PressPath(kDialogs + std::string("GameOverDlg/Content/Buttons/BtnRevive"))) {
        --held_.revive;
        ++props_;
        wait_ = kVideoWait;
        return;
      }
      if (overFor_ < kDialogWait) return;  // the dialog comes a moment after the tray fills
    }
    if (!ended_) {
      ended_ = true;
      OnEnd(level_, false);
    }
    if (!finished_) PressPath(kDialogs + std::string("GameOverDlg/Content/Buttons/BtnReplay"));
  }

  // Presses a node shown on screen; false when there is none.
  bool PressPath(const std::string& path) {
    engine::Engine& engine = engine::Engine::Get();
    const engine::Node* n = engine.GetScene().Find(path);
    engine::Vec2 at;
    if (!n || !n->ActiveInHierarchy() || !NodeScreenPoint(engine, path, at)) return false;
    Down(at);
    wait_ = kDialogGap;  // the dialog's own animations run meanwhile
    return true;
  }

  // A game's start and end, seen from the board: the activity owns the board's hooks.
  void Watch(GTileGame& g) {
    // Every game starts with its layers sliding in.
    if (g.status == Status::Translation && last_ != Status::Translation) {
      ended_ = false;
      OnStart(OrvInfo::Ins().gLvl);
    }
    overFor_ = g.status == Status::Revive && last_ == Status::Revive ? overFor_ + dt_ : 0;
    last_ = g.status;
    if (!ended_ && started_ && g.status == Status::Over) {
      ended_ = true;
      OnEnd(level_, true);
    }
  }

  void OnStart(int level) {
    started_ = true;
    level_ = level;
    held_ = BotProps::Held();
    taps_ = props_ = peak_ = 0;
    levelTime_ = 0;
    wait_ = kTapGap;
  }

  void OnEnd(int level, bool won) {
    OrvInfo& info = OrvInfo::Ins();
    std::fprintf(out, "{\"level\":%d,\"won\":%s,\"stars\":%d,\"taps\":%d,\"props\":%d,\"seconds\":%.2f,\"trayPeak\":%d}\n",
                level, won ? "true" : "false", won ? info.gStar : 0, taps_, props_, levelTime_, peak_);
    std::fflush(out);
    wins_ += won;
    ++played_;
    if (progress) std::fprintf(progress, "autoplay: level %d of %d-%d %s, %d of %d won\n", level, from, to, won ? "won" : "lost",
                 wins_, played_);
    if (level >= to) {
      finished_ = true;
      wait_ = kEndGap;
      return;
    }
    // A lost level is not played again: its replay button starts the next one.
    if (!won) info.gLvl = level + 1;
  }

  void Act(GTileGame& g) {
    const TileState state = BotState(g);
    if (const BotTap tap = BotTapFor(state, avoid_); tap.order >= 0) return TapTile(g, tap.order, tap.trayAfter);
    switch (BotRescueFor(state, held_, false, !g.history.empty())) {
      case BotRescue::Refresh:
        --held_.refresh;
        return Press(g.icoRefresh.Get());
      case BotRescue::Undo:
        --held_.undo;
        avoid_ = g.history.back().order;
        return Press(g.icoUndo.Get());
      default: break;
    }
    for (int i = 0; i < state.Size(); ++i)
      if (state.Free(i)) return TapTile(g, state.Puzzle().tiles[std::size_t(i)].order, state.TraySize() + 1);
  }

  void TapTile(const GTileGame& g, int order, int trayAfter) {
    engine::Vec2 at;
    if (!TileTapPoint(g, order, at)) return;
    Down(at);
    avoid_ = -1;
    ++taps_;
    peak_ = std::max(peak_, trayAfter);
  }

  void Press(const GTilePropBtn* button) {
    engine::Vec2 at;
    if (!button || !NodeScreenPoint(engine::Engine::Get(), PathOf(button->GetNode()), at)) return;
    ++props_;
    Down(at);
  }

  void Down(engine::Vec2 at) {
    at_ = at;
    engine::Engine::Get().Input().PointerDown(0, at);
    down_ = true;
    wait_ = kTapGap;
  }

  int avoid_ = -1;
  int level_ = 0, taps_ = 0, props_ = 0, peak_ = 0, wins_ = 0, played_ = 0;
  double levelTime_ = 0, wait_ = 0, dt_ = 0, overFor_ = 0;
  BotProps held_;
  Status last_ = Status::Waiting;
  bool ended_ = false, started_ = false, down_ = false, finished_ = false;
  engine::Vec2 at_;
};

}  // namespace

void AddAutoPlayer(engine::Engine& engine, int from, int to, std::FILE* out, std::FILE* progress) {
  AutoPlayer& a = engine.GetScene().CreateNode("AutoPlayer").AddComponent<AutoPlayer>();
  a.from = from;
  a.to = to;
  a.out = out;
  a.progress = progress;
}

}  // namespace orv
