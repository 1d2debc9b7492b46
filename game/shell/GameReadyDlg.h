#pragma once

#include "game/core/GameServices.h"

namespace orv {

// The door every game goes through: the extra tray slot, then the activity
// switches to the board (or restarts it there).
class GameReadyDlg {
 public:
  static void ShowDlg(ReadyBy from);
};

}  // namespace orv
