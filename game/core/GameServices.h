#pragma once

#include <functional>
#include <string>

namespace orv {

// Where a game start comes from.
enum class ReadyBy { Home = 0, Level = 1, Replay = 2, NextLvl = 3 };

// What the board asks of the world around it: adverts, analytics and the
// dialogs of a game. The main activity fills these. An empty hook does
// nothing (an advert says so in the log), except where the game needs an
// answer: an empty game entry starts the game at once, a full tray with no
// game-over dialog plays the level again, a cleared board with no victory
// dialog goes on to the next level.
struct GameServices {
  // Runs `ok` only when the video was watched to the end.
  std::function<void(std::function<void()> ok)> rewardVideo;
  std::function<void(const std::string& placement)> interstitial;
  std::function<void(const std::string& category)> buttonEvent;
  std::function<void(int level)> gameStarted;
  std::function<void(int level, bool won)> gameEnded;

  std::function<void(ReadyBy from)> gameEntry;
  // The last layer has come in and taps count from now.
  std::function<void()> boardReady;
  // The tiles' pictures are still on their way (a page fetches them while the home screen plays):
  // the board waits for them rather than show half drawn. Unset: they are there.
  std::function<bool()> tilesLate;
  std::function<void()> pauseDialog, gameOverDialog, victoryDialog, treasureDialog;
  // The collect dialog for a coin reward.
  std::function<void(int coins)> collectCoins;
};

}  // namespace orv
