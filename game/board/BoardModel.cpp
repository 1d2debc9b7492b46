/*
 * Turns a level into a plan of tile icons, places and drawing orders, and answers coverage
 * questions on a plain model of a board. PlanBoard deals once for the whole level, then walks the
 * layers upward because each layer's shift reads the one below. HalfExtent and ScalePlan work on
 * the finished plan. In the model, Find and Covers feed IsFree, which Take consults before it
 * moves a tile from board to tray.
 */
#include "game/board/BoardModel.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace orv {

Vec2 HalfExtent(const BoardPlan& plan) {
  Vec2 half;
  bool any = false;
  for (const PlannedLayer& l : plan.layers)
    for (const PlannedTile& t : l.tiles) {
      half.x = std::max(half.x, std::abs(t.local.x));
      half.y = std::max(half.y, std::abs(t.local.y));
      any = true;
    }
  if (!any) return {};
  // Tile positions are centres, so half a face is added beyond the farthest one: about 0.362 at
  // scale 1.
  const float face = board::kTileFace * plan.cvScale;
  return {half.x + face / 2, half.y + face / 2};
}

void ScalePlan(BoardPlan& plan, float scale) {
  plan.cvScale *= scale;
  for (PlannedLayer& l : plan.layers)
    for (PlannedTile& t : l.tiles) t.local = t.local * scale;
}

BoardPlan PlanBoard(GTileLevel& lvl, int icons, float cvScale, engine::Random& random) {
  BoardPlan plan;
  plan.cvScale = cvScale;
  int total = 0;
  for (const GTileLayer& l : lvl.layers) total += int(l.items.size());
  board::IconDeal deal = board::DealIcons(total, icons, random);
  board::LayerShifter shifter;
  const float ts = cvScale * board::kItemSpace;
  for (std::size_t index = 0; index < lvl.layers.size(); ++index) {
    GTileLayer& layer = lvl.layers[index];
    const Vec2 center = board::GetTilesCenter(layer);
    const Vec2 c = shifter.ModifyTileCenter1(lvl.layers, {center.x, center.y, 0}, int(index));
    const Vec2 shift = c * ts;
    PlannedLayer out;
    for (std::size_t e = 0; e < layer.items.size(); ++e) {
      PlannedTile t;
      t.item = int(e);
      // Levels short of tiles for every icon deal what they have.
      t.icon = deal.keys.empty() ? 0 : board::DrawIcon(deal, random);
      const Vec2 p = layer.items[e].position;
      t.local = {p.x * ts - shift.x, p.y * ts - shift.y};
      out.tiles.push_back(t);
    }
    // Ranks are sorted through indexes, so out.tiles stays in item order, which ApplyIcons counts
    // on.
    std::vector<std::size_t> rank(out.tiles.size());
    std::iota(rank.begin(), rank.end(), 0);
    std::stable_sort(rank.begin(), rank.end(), [&](std::size_t a, std::size_t b) {
      const Vec2 pa = out.tiles[a].local, pb = out.tiles[b].local;
      return board::DrawsBefore({pa.x, pa.y, 0}, {pb.x, pb.y, 0});
    });
    // The tile ranked 5 in layer 2 gets 2 * 100 + 5 = 205. Orders stay unique across layers while
    // a layer holds at most 100 tiles.
    for (std::size_t i = 0; i < rank.size(); ++i)
      out.tiles[rank[i]].order = int(index) * board::kOrdersPerLayer + int(i);
    plan.layers.push_back(std::move(out));
  }
  return plan;
}

// A list shorter than the plan leaves the remaining tiles with the icons they had; surplus icons
// are ignored.
void ApplyIcons(BoardPlan& plan, const std::vector<int>& icons) {
  std::size_t i = 0;
  for (PlannedLayer& layer : plan.layers)
    for (PlannedTile& t : layer.tiles)
      if (i < icons.size()) t.icon = icons[i++];
}

bool BoardModel::Covers(const Tile& upper, const Tile& lower) {
  if (upper.layer <= lower.layer) return false;
  // The trigger world's test: open intervals on both axes.
  const float ax = upper.center.x - upper.size.x / 2, ay = upper.center.y - upper.size.y / 2;
  const float bx = lower.center.x - lower.size.x / 2, by = lower.center.y - lower.size.y / 2;
  return ax < bx + lower.size.x && bx < ax + upper.size.x && ay < by + lower.size.y && by < ay + upper.size.y;
}

const BoardModel::Tile* BoardModel::Find(int order) const {
  for (const Tile& t : board)
    if (t.order == order) return &t;
  return nullptr;
}

std::vector<int> BoardModel::CoveredBy(int order) const {
  std::vector<int> out;
  const Tile* me = Find(order);
  if (!me) return out;
  for (const Tile& t : board)
    if (Covers(t, *me)) out.push_back(t.order);
  return out;
}

bool BoardModel::IsFree(int order) const {
  const Tile* me = Find(order);
  if (!me) return false;
  // The tile itself is in the list too, but never counts, since Covers wants a strictly higher
  // layer.
  return std::none_of(board.begin(), board.end(), [&](const Tile& t) { return Covers(t, *me); });
}

std::vector<int> BoardModel::FreeOrders() const {
  std::vector<int> out;
  for (const Tile& t : board)
    if (IsFree(t.order)) out.push_back(t.order);
  return out;
}

BoardModel::Move BoardModel::Take(int order) {
  Move move;
  if (tray.Full() || !IsFree(order)) return move;
  const auto it = std::find_if(board.begin(), board.end(), [&](const Tile& t) { return t.order == order; });
  // Copied out before the erase, which ends the life of the element the iterator points to.
  const Tile tile = *it;
  board.erase(it);
  move.accepted = true;
  move.slot = tray.Insert(tile);
  move.matched = !tray.Match(move.slot).empty();
  // Asked after Match, so the answer counts what the match did to the tray.
  move.full = tray.Full();
  return move;
}

}  // namespace orv
