#pragma once

#include <functional>
#include <string>

namespace orv {

// Where a game start comes from.
enum class ReadyBy { Home = 0, Level = 1, Replay = 2, NextLvl = 3 };

// What the board asks of the world around it: adverts, analytics and the
// dialogs of a game. The main activity fills these; an empty hook logs once
// per call, and the game steps that need an answer take a plain one (a game
// entry starts the game at once, a full tray plays again, a cleared board
// goes on to the next level).
struct GameServices {
  // Runs `ok` only when the video was watched to the end.
  std::function<void(std::function<void()> ok)> rewardVideo;
  std::function<void(const std::string& placement)> interstitial;
  std::function<void(const std::string& category)> buttonEvent;
  std::function<void(int level)> gameStarted;
  std::function<void(int level, bool won)> gameEnded;

  std::function<void(ReadyBy from)> gameEntry;
  std::function<void()> pauseDialog, gameOverDialog, victoryDialog, treasureDialog;
  // The collect dialog for a coin reward.
  std::function<void(int coins)> collectCoins;
};

}  // namespace orv
