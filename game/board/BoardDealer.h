#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/board/BoardModel.h"
#include "game/core/LevelData.h"

namespace orv {

// A board's icons worked out before it is shown: the seed its plan is dealt
// from, and each tile's icon, layer by layer in item order.
struct PreparedDeal {
  std::uint64_t seed = 0;
  std::vector<int> icons;
};

// Where "Winnable boards" deals come from: prepared ahead while other
// screens show, handed over as a board is built. Nothing here holds up a
// frame: what is asked for is collected by its ticket once worked out.
class BoardDealer {
 public:
  virtual ~BoardDealer() = default;
  // Starts on the deal the next board gets if it is of `level`.
  virtual void Prepare(int level, const GTileLevel& lvl, int capacity) = 0;
  // One frame's share of the work where nothing else does it; true while work is left.
  virtual bool Slice() = 0;
  // The next board's deal, first in line; its ticket.
  virtual int Order(int level, const GTileLevel& lvl, int capacity) = 0;
  // The icons a refresh gives the board tiles of `position` (by its order),
  // which shows the ones drawn as described, so that it can still be won.
  virtual int OrderRefresh(int level, const BoardModel& position, int icons) = 0;
  // What a ticket asked for, once worked out (a refresh's has no seed); the ticket is spent then.
  virtual std::optional<PreparedDeal> Collect(int ticket) = 0;
  // A ticket nobody will collect: its work stops.
  virtual void Drop(int ticket) = 0;
};

}  // namespace orv
