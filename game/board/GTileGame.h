#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Assets.h"
#include "engine/scene2d/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "framework/app/Later.h"
#include "framework/app/MonoSingleton.h"
#include "framework/ui/TapCollider2DEvent.h"
#include "framework/ui/Widgets.h"
#include "game/board/AdPacing.h"
#include "game/board/BoardModel.h"
#include "game/board/BoardDealer.h"
#include "game/board/GTilePropBtn.h"
#include "game/core/GameServices.h"
#include "game/core/LevelData.h"
#include "game/board/OrvTile.h"
#include "game/board/TileTray.h"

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
// tile into the tray (TileTray keeps it by the tray's rules), plays the
// matches, keeps the undo history.
class GTileGame : public MonoSingleton<GTileGame>, public ITapEvent {
 public:
  // --- The screen (bound from the layouts) ---
  engine::NodeHandle uiGame, objBoard, objOther, unlock, btnAddT, trayArt;
  Handle<TileTray> tray;  // on the world's Box
  engine::NodeHandle uiGrid, uiBox;
  Handle<engine::CanvasScaler> canvas;
  Handle<engine::Camera> Camera;
  Handle<Label> lblCoin, lblUndo, lblRefresh, lblHint, lblSection;
  Handle<GTilePropBtn> icoUndo, icoRefresh, icoHint;
  Handle<Image> progress;
  std::vector<Handle<ToggleImage>> stars;

  // --- The game being played ---
  GTileLevel lvl;
  Status status = Status::Waiting;
  float TimeTotal = 100;
  std::vector<Handle<OrvTile>> tiles;  // on the board, in creation order
  board::LayerShifter shifter;  // holds OffsetCurr
  int numMatch = 0;
  std::vector<GTileRecord> history;
  Handle<OrvTile> focus;
  std::vector<const engine::Sprite*> tilesUsed;  // the level's icons
  // The board's: its tiles fill the space between the top bar and the tray.
  float boardScale = 1;

  // What the board asks of the world around it (adverts, analytics, dialogs).
  GameServices services;
  // The activity's dialog layer: the clock stops while any dialog in it shows.
  engine::NodeHandle dialogRoot;

  // When a match may bring an interstitial.
  AdPacing ads;
  static constexpr const char* KeyPlayData = "KeyPlayData";

  static constexpr float kFlight = 0.25f, kBeforeRemoval = 0.05f, kAfterRemoval = 0.1f;
  static constexpr float kUndoFlight = 0.2f, kShrink = 0.25f, kEntry = 0.25f;
  static constexpr float kPressScale = 1.25f, kMatchTime = 2.5f, kEndDelay = 0.5f;
  static constexpr int kMaxUse = 24;
  static constexpr float kNudge = 0.3f, kNudgeStrength = 0.12f, kNudgeVolume = 0.5f;
  // Around the board inside its area; its largest tile, as a share of the view's width.
  static constexpr float kBoardMargin = 0.24f, kLargestTileShare = 1.f / 6;
  static constexpr float kReviveStep = 0.1f, kAdDelay = 0.2f, kRefreshStep = 0.2f;

  // Finds every field in the game screen (UI) and the board's world nodes.
  void Bind(engine::Node& screen, engine::Node& world);

  // --- Construction ---
  void ThemeSet(int index);
  float TileSpace() const { return boardScale * board::kItemSpace; }
  static Vec2 GetTilesCenter(GTileLayer& layer) { return board::GetTilesCenter(layer); }

  // --- Taps, tray and matching ---
  void OnTapDown(engine::Node& obj, engine::PointerEventData& eventData) override;
  void OnTapMove(engine::Node& obj, engine::PointerEventData& eventData) override;
  void OnTapUp(engine::Node& obj, engine::PointerEventData& eventData) override;
  // A release of the pressed tile; no event means a tap chosen by code (always accepted).
  void TapUp(const engine::PointerEventData* eventData);
  // True when a tile went back to the board.
  bool PropUndo();

  // --- The life of a game ---
  void GameStart();
  void GameCheckOver();
  void OnReviveOk();
  void GameReplay();
  void GameNext();
  void ExitClear();
  void Show();
  void Hide(float delay);
  // Level steps for testers, straight to the board.
  void OnTestUp();
  void OnTestDown();
  void DataSave();
  void DataRestore();
  bool IsPlaying() const { return status == Status::Start || status == Status::Moving || status == Status::Matching; }
  // Playing, and the board is not moving on its own (a refresh's slide, a revive's undos).
  bool CanPlay() const { return IsPlaying() && !settling; }

  // --- Buttons of the game screen ---
  void OnBtnPause();
  void OnBtnTreasure();
  void OnBtnVideo();
  void OnBtnUndo();
  void OnBtnHint();
  void OnBtnRefresh();

  // --- Props ---
  void PropNumUpdate();
  bool PropHint();
  void PropRefresh();
  // An icon's count, in the order of first appearance.
  using Ration = std::vector<std::pair<int, int>>;
  void HintTapIcon(const std::vector<Handle<OrvTile>>& canTap, int icon, int n);
  bool HintBoxX(const Ration& ration, const std::vector<Handle<OrvTile>>& canTap, const Ration& canNum, int x);
  bool HintBox0(const Ration& ration, const std::vector<Handle<OrvTile>>& canTap, const Ration& canNum);
  // Brings a layer sent away back with its tiles showing their new icons (by tile order).
  void RefreshLayer(const std::map<int, int>& icons, int index, int layerCount);
  // A rewarded video; `ok` runs when it was watched.
  void RewardVideo(std::function<void()> ok);
  // Shows coins already credited in the game's collect dialog.
  void ShowCollected(int coins);

  // Where "Winnable boards" deals come from; none: every board is dealt as described.
  std::unique_ptr<BoardDealer> dealer;
  // Starts on the deals the boards after this one may need: the next level's and this one's again.
  void PrepareAfter(int level);
  // Waiting for the dealer: the board shows no tiles yet, or a refresh is away.
  bool DealPending() const { return waiting.ticket != 0; }

  // The board as it stands, with every tile at its home (layers that are
  // still sliding in count as arrived).
  BoardModel Model() const;

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  // A frame when the clock next changes what the bar or the stars show.
  void ScheduleBar();

 private:
  void OnAnchorInit();
  // The board's area between the top bar and the tray, and the view's width, world units.
  Vec2 BoardArea() const;
  float ViewWidth() const;
  void UsedTileSet();
  void BuildBoard();
  // The sprite of a dealt icon, or none for an icon outside the level's set.
  const engine::Sprite* IconSprite(int icon) const;
  // A press that found no free tile (the board's tap catcher): a covered tile
  // under the finger shakes, with a soft sound.
  void NudgeCovered(engine::Vec2 screen);
  void GameCheckVictory();
  void OnGUIStart();
  void StarsSync(bool force);
  // The board of a plan at scale 1, its layers sliding in `waited` seconds late.
  void BuildPlan(BoardPlan plan, float waited);
  void BuildLayer(const PlannedLayer& planned, int index, int layerCount);
  // What the dealer was asked for, taken when ready and only by the game that asked.
  void CollectDeal();
  void DropDeal();
  void BuildDirection(engine::Node& layer, int index);
  // The tile flies to its slot in the tray; three alike leave it.
  void Land(OrvTile& tile, int slot);
  void Removal(std::vector<Handle<OrvTile>> matched, const engine::AudioClip* clip);
  void OnRecordTap(const OrvTile& tile);
  void OnRecordMatch(const std::vector<Handle<OrvTile>>& matched);
  void Cancel(OrvTile& tile);
  // A finger holding a tile lets go of it: its release takes nothing.
  void DropPress();
  bool DialogShowing() const;
  engine::Node* LayerNode(int index) const;
  bool OnBoard(const OrvTile& tile) const;
  // A match brings an interstitial when one is due, a moment later.
  void AdAfterMatch();
  void Event(const std::string& category);
  void HintTap(OrvTile& tile);
  void WatchStock();

  std::vector<const engine::Sprite*> tilesAll;  // the theme's
  float DelayBuild = 0;
  bool isAnchorInit = false;
  // A new one for every game and every leaving of the board: the steps of a
  // game that is over do nothing.
  Epoch game_;
  struct DealWait {
    int ticket = 0, game = 0;
    bool refresh = false;
    double since = 0;  // game time asked at
    std::map<int, int> drawn;  // a refresh's icons as drawn, by tile order
    std::vector<int> orders;   // the tiles it asked about, in the dealer's order
  } waiting;
  bool settling = false;  // taps and props wait
};

}  // namespace orv
