#pragma once

#include <functional>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Assets.h"
#include "engine/scene2d/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "framework/app/MonoSingleton.h"
#include "framework/screen/ScreenAdapters.h"
#include "framework/ui/Widgets.h"
#include "game/core/BoardModel.h"
#include "game/core/LevelData.h"
#include "game/core/OrvTile.h"

namespace orv {

enum class Status { Waiting = 0, Translation = 1, Start = 2, Moving = 3, Matching = 4, Revive = 5, Over = 6 };

// One accepted tap, for undo: where the tile lived and which tile it was.
struct GTileRecord {
  float x = 0, y = 0;
  int layer = 0;
  int icon = 0;
  int order = 0;
};

// The board controller: builds the board of a level, takes the taps of every
// tile, runs the tray, the matches and the undo history.
class GTileGame : public MonoSingleton<GTileGame>, public ITapEvent {
 public:
  // --- The screen (bound from the layouts) ---
  engine::NodeHandle uiGame, objBoard, objBox, objOther, unlock, btnAddT, trayArt;
  engine::NodeHandle uiGrid, uiBox;
  Handle<engine::CanvasScaler> canvas;
  Handle<engine::Camera> Camera;
  Handle<Label> lblCoin, lblUndo, lblRefresh, lblHint, lblSection;
  Handle<Image> progress;
  std::vector<Handle<ToggleImage>> stars;

  // --- The game being played ---
  GTileLevel lvl;
  Status status = Status::Waiting;
  float TimeTotal = 100;
  std::vector<Handle<OrvTile>> tiles;  // on the board, in creation order
  float DelayBuild = 0;
  board::LayerShifter shifter;  // holds OffsetCurr
  int numMatch = 0;
  std::vector<Handle<OrvTile>> matches;
  std::vector<GTileRecord> history;
  Handle<OrvTile> focus;
  std::vector<const engine::Sprite*> tilesAll, tilesUsed;
  float cvScale = 1;
  bool isAnchorInit = false;

  static constexpr float kFlight = 0.25f, kBeforeRemoval = 0.05f, kAfterRemoval = 0.1f;
  static constexpr float kTraySlide = 0.15f, kUndoFlight = 0.2f, kShrink = 0.25f, kEntry = 0.25f;
  static constexpr float kPressScale = 1.25f, kMatchTime = 2.5f, kEndDelay = 0.5f;
  static constexpr int kMaxUse = 24;

  // Finds every field in the game screen (UI) and the board's world nodes.
  void Bind(engine::Node& screen, engine::Node& world);

  // --- Construction ---
  void ThemeSet(int index);
  void OnAnchorInit();
  void UsedTileSet();
  void BuildBoard();
  float TileSpace() const { return cvScale * board::kItemSpace; }
  static Vec2 GetTilesCenter(GTileLayer& layer) { return board::GetTilesCenter(layer); }

  // --- Taps, tray and matching ---
  void OnTapDown(engine::Node& obj, engine::PointerEventData& eventData) override;
  void OnTapMove(engine::Node& obj, engine::PointerEventData& eventData) override;
  void OnTapUp(engine::Node& obj, engine::PointerEventData& eventData) override;
  // A release of the pressed tile; no event means a tap chosen by code (always accepted).
  void TapUp(const engine::PointerEventData* eventData);
  void CheckMatch(OrvTile& tile, Vec3 target);
  void BoxPosReset();
  void BoxLayerReset();
  void OnRecordTap(const OrvTile& tile);
  void OnRecordMatch(const std::vector<Handle<OrvTile>>& matched);
  // True when a tile went back to the board.
  bool PropUndo();
  void DeSpawn(OrvTile& tile);
  Vec3 SlotPosition(int slot) const;
  std::vector<OrvTile*> TrayTiles() const;

  // --- The life of a game (what the board needs of it) ---
  void GameStart();
  void GameCheckOver();
  void GameCheckVictory();
  void ExitClear();
  void Show();
  void Hide(float delay);
  void OnGUIStart();
  void StarsSync(bool force);
  bool IsPlaying() const { return status == Status::Start || status == Status::Moving || status == Status::Matching; }
  // What a lost or won game leads to; until the dialogs exist, a replay and the next level.
  std::function<void()> onGameOver, onVictory;

  // The board as it stands, with every tile at its home (layers that are
  // still sliding in count as arrived).
  BoardModel Model() const;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void BuildLayer(const PlannedLayer& planned, int index, int layerCount);
  void BuildDirection(engine::Node& layer, int index);
  void Removal(std::vector<Handle<OrvTile>> matched, const engine::AudioClip* clip);
  void Cancel(OrvTile& tile);
  engine::Node* LayerNode(int index) const;
  bool OnBoard(const OrvTile& tile) const;
};

}  // namespace orv
