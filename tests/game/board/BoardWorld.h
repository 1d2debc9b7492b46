#pragma once

#include <memory>
#include <vector>

#include "app/BoardScene.h"
#include "app/Content.h"
#include "engine/ui/Canvas.h"
#include "game/board/GTileGame.h"
#include "game/core/ResTile.h"
#include "tests/GameWorld.h"

// The real game screen and board on virtual time.
struct BoardWorld : GameWorld {
  explicit BoardWorld(engine::Vec2i screen = {720, 1280}) : GameWorld(screen) {
    engine.Audio().SetRoots(orv::AssetRoots());
    game = orv::BuildBoardScene(engine);
    Frames(1);  // the first anchoring, which hides the empty board
  }

  // Plays a level of the shipped asset, or of `levels` when given.
  void Start(int level, bool extraSlot = true) {
    orv::OrvInfo& info = orv::OrvInfo::Ins();
    info.gLvl = level;
    info.gIsTAdd = extraSlot;
    game->Show();
    game->GameStart();
  }
  // Plays one level made of layers of tiles given at runtime cell positions.
  void StartCustom(const std::vector<std::vector<engine::Vec2>>& layers, int use, bool extraSlot = true) {
    auto data = std::make_shared<orv::OrvData>();
    orv::OrvLevel level;
    level.use = use;
    for (const auto& cells : layers) {
      orv::OrvLayer t;
      // Stored layouts turn a quarter: runtime (x, y) is stored (9 - y, x).
      for (engine::Vec2 c : cells) t.tiles.push_back({9 - c.y, c.x});
      data->layers.push_back(t);
      level.layers.push_back(int(data->layers.size()));
    }
    data->levels.push_back(level);
    orv::ResTile::Ins()->data = data;
    Start(0, extraSlot);
  }
  // One layer in rows of nine from the third row, with the given icons by
  // order, settled.
  void StartIcons(const std::vector<int>& icons, int use = 8) {
    std::vector<engine::Vec2> cells;
    for (std::size_t i = 0; i < icons.size(); ++i) cells.push_back({float(i % 9), float(2 + i / 9)});
    StartCustom({cells}, use);
    Settle();
    for (std::size_t i = 0; i < icons.size(); ++i) SetIcon(int(i), icons[i]);
  }
  // Until the dealer has handed the board its deal (or a refresh its icons); the seconds that took.
  double AwaitDeal() {
    const double from = Now();
    for (int i = 0; i < 6000 && game->DealPending(); ++i) Frames(1);
    return Now() - from;
  }
  double Now() { return engine.GetScene().Services().Get<engine::FrameTime>().Seconds(); }
  // Until every layer has slid in and the covers have settled.
  void Settle() {
    for (int i = 0; i < 600 && game->status == orv::Status::Translation; ++i) Frames(1);
    Seconds(0.2);
  }
  orv::OrvTile& Tile(int order) {
    for (auto& h : game->tiles)
      if (h->order == order) return *h.Get();
    for (orv::OrvTile* t : game->tray->Tiles())
      if (t->order == order) return *t;
    throw std::runtime_error("no tile of order " + std::to_string(order));
  }
  engine::Vec2 ScreenOf(const orv::OrvTile& t) {
    const engine::Vec3 p = t.GetNode().Position();
    return game->Camera->WorldToScreen({p.x, p.y});
  }
  void Press(engine::Vec2 at, int pointer = 0) {
    engine.Input().PointerDown(pointer, at);
    Frames(1);
  }
  void Release(engine::Vec2 at, int pointer = 0) {
    engine.Input().PointerUp(pointer, at);
    Frames(1);
  }
  // A press and release on the tile within one frame.
  void TapTile(const orv::OrvTile& t) {
    const engine::Vec2 at = ScreenOf(t);
    engine.Input().PointerDown(0, at);
    engine.Input().PointerUp(0, at);
    Frames(1);
  }
  std::vector<int> TrayIcons() {
    std::vector<int> icons;
    for (orv::OrvTile* t : game->tray->Tiles()) icons.push_back(t->icon);
    return icons;
  }
  // Sets a board tile's icon (sprite included), to lay out a tray by hand.
  void SetIcon(int order, int icon) {
    orv::OrvTile& t = Tile(order);
    t.OnRefresh(icon);
    t.render->sprite = game->tilesUsed.at(std::size_t(icon));
  }
  // World units per canvas unit (0.01 on every screen shape).
  float canvasScale() {
    for (auto* c : scene().Root().GetComponentsInChildren<engine::Canvas>()) return c->GetNode().LossyScale().x;
    return 0.01f;
  }
  static bool Grey(const orv::OrvTile& t) { return t.render->color.r < 0.75f; }
  static int CoverCount(const orv::OrvTile& t) { return t.box->GetComponent<orv::OrvTileBox>()->triggerCount; }

  orv::GTileGame* game = nullptr;
};
