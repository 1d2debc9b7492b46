/*
 * Raises gIsTAdd before asking the activity to start, because a replay starts the board within
 * that very call.
 */
#include "game/shell/GameReadyDlg.h"

#include "engine/core/Log.h"
#include "game/core/OrvInfo.h"
#include "game/shell/OrvAct.h"

namespace orv {

void GameReadyDlg::ShowDlg(ReadyBy from) {
  OrvInfo::Ins().gIsTAdd = true;
  if (OrvAct* act = OrvAct::Ins())
    act->EnterGByFrom(from);
  else
    engine::Log::Error("GameReadyDlg: no activity to start the game on");
}

}  // namespace orv
