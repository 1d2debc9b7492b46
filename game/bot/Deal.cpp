#include "game/bot/Deal.h"

#include <algorithm>

#include "game/board/GTileGame.h"

namespace orv {

BoardModel DealModel(GTileLevel lvl, std::uint64_t seed, int capacity) {
  engine::Random random(seed);
  const int icons = std::clamp(lvl.use, 0, GTileGame::kMaxUse);
  const BoardPlan plan = PlanBoard(lvl, icons, 1, random);
  BoardModel m;
  m.tray.SetCapacity(capacity);
  // The cover box is the tile's face box, scaled with the tile.
  const Vec2 size{board::kTileScale, board::kTileScale};
  for (std::size_t layer = 0; layer < plan.layers.size(); ++layer)
    for (const PlannedTile& t : plan.layers[layer].tiles) m.board.push_back({t.order, int(layer), t.icon, t.local, size});
  return m;
}

}  // namespace orv
