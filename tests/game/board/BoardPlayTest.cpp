// The board against its model: the coverage both compute, and random fast play.
#include <gtest/gtest.h>

#include <cmath>

#include "app/BoardCheck.h"
#include "game/bot/PlayBot.h"
#include "tests/game/board/BoardWorld.h"

namespace orv {
namespace {

TEST(BoardPlay, ModelAndTriggersAgreeOnShippedLevels) {
  BoardWorld w;
  for (int level : {0, 1, 57, 349, 1234, 1999}) EXPECT_EQ(CheckBoards(w.engine, *w.game, level, level), 0) << level;
}

// Taps free tiles as fast as a player can (often several in one frame, rarely
// a pause), the ones a strong player would, and keeps the model in step.
TEST(BoardPlay, FastTapsNeverShareASlotLoseATileOrLeaveOneGrey) {
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    BoardWorld w;
    engine::Random::Shared().Seed(seed);
    w.game->services.gameOverDialog = [] {};  // keep the lost board to look at
    w.Start(349);
    w.Settle();
    BoardModel model = w.game->Model();
    const std::size_t total = model.board.size();
    engine::Random pick(seed);
    int taps = 0, matches = 0;
    while (w.game->IsPlaying() && !model.board.empty()) {
      // One frame's worth of taps: 1 to 3, each on a tile free at that moment.
      const int burst = 1 + pick.Range(0, 3);
      for (int b = 0; b < burst && !model.board.empty(); ++b) {
        std::vector<int> free = model.FreeOrders();
        ASSERT_FALSE(free.empty());
        // A strong player's tap; any free tile once the tray is past saving.
        const TilePuzzle puzzle = TilePuzzle::From(model);
        const int best = BotMove(TileState(puzzle));
        const int order = best >= 0 ? puzzle.tiles[std::size_t(best)].order
                                    : free[std::size_t(pick.Range(0, int(free.size())))];
        const engine::Vec2 at = w.ScreenOf(w.Tile(order));
        w.engine.Input().PointerDown(0, at);
        w.engine.Input().PointerUp(0, at);
        const BoardModel::Move move = model.Take(order);
        ASSERT_TRUE(move.accepted);
        matches += move.matched;
        ++taps;
        if (move.full) break;
      }
      w.Frames(1 + (pick.Value() < 0.1f ? std::uint64_t(pick.Range(5, 30)) : 0));
      ASSERT_EQ(w.TrayIcons(), model.TrayIcons()) << "after tap " << taps;
    }
    w.Seconds(1);
    EXPECT_GT(matches, 5);
    // Settled: every tray tile in its own slot, every tile accounted for, no wrong greys.
    const auto tray = w.game->tray->Tiles();
    for (std::size_t i = 0; i < tray.size(); ++i) {
      const engine::Vec3 p = tray[i]->GetNode().Position(), slot = w.game->tray->SlotPosition(int(i));
      EXPECT_NEAR(p.x, slot.x, 1e-3f) << i;
      EXPECT_NEAR(p.y, slot.y, 1e-3f) << i;
    }
    EXPECT_EQ(w.game->tiles.size() + tray.size() + 3 * std::size_t(matches), total);
    EXPECT_EQ(w.game->tiles.size(), model.board.size());
    EXPECT_EQ(w.game->objOther->ChildCount(), 0u);
    EXPECT_EQ(CoverageProblems(*w.game), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace orv
