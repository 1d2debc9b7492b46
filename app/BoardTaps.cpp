/*
 * Translates between the board and the screen: tiles are looked up by order, and their world
 * positions and colliders are passed through the board's camera to get screen points. It also
 * reduces the board to the state the bot weighs, and turns the bot's answer, an index into that
 * state, back into a tile order.
 */
#include "app/BoardTaps.h"

#include <algorithm>

#include "game/bot/PlayBot.h"
#include "game/board/OrvTile.h"

namespace orv {

std::vector<TileSpot> FreeTileSpots(const GTileGame& game) {
  std::vector<TileSpot> spots;
  const engine::Camera* camera = game.Camera.Get();
  if (!camera) return spots;
  const BoardModel model = game.Model();
  std::vector<int> free = model.FreeOrders();
  // Sorting gives callers the same sequence however the model lists its free tiles.
  std::sort(free.begin(), free.end());
  for (const int order : free) {
    TileSpot spot{order, {}, {}, {}};
    // A tile without a tap point or a collider is left out, so there can be fewer spots than free
    // orders.
    if (!TileTapPoint(game, order, spot.tap)) continue;
    // The box a finger meets: the tile's tap collider (its whole face).
    engine::Vec2 center, size;
    if (!TileTapBox(game, order, center, size)) continue;
    const engine::Vec2 a = camera->WorldToScreen({center.x - size.x / 2, center.y - size.y / 2});
    const engine::Vec2 b = camera->WorldToScreen({center.x + size.x / 2, center.y + size.y / 2});
    // The screen's y runs down where the world's runs up.
    spot.min = {std::min(a.x, b.x), std::min(a.y, b.y)};
    // Corners a (280,560) and b (340,480) become min (280,480) and max (340,560).
    spot.max = {std::max(a.x, b.x), std::max(a.y, b.y)};
    spots.push_back(spot);
  }
  return spots;
}

bool TileTapBox(const GTileGame& game, int order, engine::Vec2& center, engine::Vec2& size) {
  for (const auto& h : game.tiles)
    if (const OrvTile* t = h.Get(); t && t->order == order) {
      const auto* c = t->GetNode().GetComponent<engine::BoxCollider2D>();
      if (!c) return false;
      // Offset and size are in the node's own units, so both are scaled to world units: a width of
      // 2 at scale 0.5 is 1.
      const engine::Vec3 s = t->GetNode().LossyScale(), p = t->GetNode().Position();
      center = {p.x + c->offset.x * s.x, p.y + c->offset.y * s.y};
      size = {c->size.x * s.x, c->size.y * s.y};
      return true;
    }
  return false;
}

bool TileTapPoint(const GTileGame& game, int order, engine::Vec2& out) {
  const engine::Camera* camera = game.Camera.Get();
  if (!camera) return false;
  for (const auto& h : game.tiles)
    if (const OrvTile* t = h.Get(); t && t->order == order) {
      const engine::Vec3 p = t->GetNode().Position();
      out = camera->WorldToScreen({p.x, p.y});
      return true;
    }
  return false;
}

bool BoardPlayable() {
  const GTileGame* game = GTileGame::Ins();
  return game && game->status == Status::Start && game->CanPlay();
}

TileState BotState(const GTileGame& game) {
  TilePuzzle puzzle = TilePuzzle::From(game.Model());
  // The icon count is raised to at least the size of tilesUsed, and never lowered.
  puzzle.icons = std::max(puzzle.icons, int(game.tilesUsed.size()));
  return TileState(std::move(puzzle));
}

BotTap BotTapFor(const TileState& state, int avoidOrder) {
  const auto& tiles = state.Puzzle().tiles;
  // Stays -1 when no tile has avoidOrder, as with the default -1 if no tile carries that order.
  int avoid = -1;
  for (int i = 0; i < state.Size(); ++i)
    if (tiles[std::size_t(i)].order == avoidOrder) avoid = i;
  const int id = BotMove(state, avoid);
  if (id < 0) return {};
  // A tap adds one tile, and completing a set removes three, a net -2: from 5 in the tray it
  // leaves 3, otherwise 6.
  return {tiles[std::size_t(id)].order, state.TraySize() + (state.Completes(id) ? -2 : 1)};
}

}  // namespace orv
