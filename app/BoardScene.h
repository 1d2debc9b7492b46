#pragma once

#include <memory>

#include "engine/runtime/Engine.h"
#include "game/board/GTileGame.h"

namespace orv {

// The game screen and its board: camera and canvas fitted to the screen, the
// application singleton, sound, pools, resources and the board controller,
// bound to the "GameScreen" and "GameBoard" layouts. Null when a layout is missing.
// "Winnable boards" deals are worked out on a worker thread with `dealWorker`
// (frames on the wall clock), else a slice a frame, so that a run on virtual
// time shows its boards on the same frames however fast the machine is.
GTileGame* BuildBoardScene(engine::Engine& engine, bool dealWorker = false);

// The level asset from the first asset root that has one; null when none loads.
std::shared_ptr<const OrvData> LoadLevelAsset();

// Starts a game on a level from the home screen, as the play button does,
// once the scene has started and the player has agreed to the privacy terms
// (a player cannot press play beneath the consent dialog either).
class LevelShortcut : public engine::Component {
 public:
  int level = 0;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Go();
  bool asked_ = false;
};

}  // namespace orv
