// The solver and the bot on boards whose answers are known, and a found win
// played through the real board.
#include <gtest/gtest.h>

#include "game/bot/Deal.h"
#include "game/bot/PlayBot.h"
#include "game/bot/Solver.h"
#include "game/core/ResTile.h"
#include "tests/game/board/BoardWorld.h"

namespace orv {
namespace {

// Tile i shows icons[i] and lies under the tiles listed in over[i]; orders are indices.
TilePuzzle Hand(const std::vector<int>& icons, const std::vector<std::vector<int>>& over, int capacity) {
  TilePuzzle p;
  p.capacity = capacity;
  for (std::size_t i = 0; i < icons.size(); ++i) {
    p.tiles.push_back({int(i), icons[i], {}, int(over[i].size())});
    p.icons = std::max(p.icons, icons[i] + 1);
  }
  for (std::size_t i = 0; i < over.size(); ++i)
    for (int top : over[i]) p.tiles[std::size_t(top)].under.push_back(int(i));
  return p;
}

// Two icons free twice lure a player into pairing them; only the lone icon 0 first wins.
const TilePuzzle kOneWayIn = Hand({2, 1, 0, 0, 1, 2, 2, 1, 0}, {{}, {}, {}, {2}, {6}, {2}, {}, {6}, {2}}, 3);

TEST(Solver, AnswersHandMadeBoards) {
  // A b lies on an a, which lies on the other two b: a tray of three holds too little.
  const TilePuzzle shut3 = Hand({0, 0, 0, 1, 1, 1}, {{3}, {}, {}, {}, {0}, {0}}, 3);
  const TilePuzzle shut4 = Hand({0, 0, 0, 1, 1, 1}, {{3}, {}, {}, {}, {0}, {0}}, 4);
  struct Case {
    const char* name;
    const TilePuzzle& puzzle;
    SolveResult::Verdict verdict;
    int firstTap;  // of the winning line, -1 when any
  } cases[] = {
      {"one way in", kOneWayIn, SolveResult::Verdict::Won, 2},
      {"shut in, tray of 3", shut3, SolveResult::Verdict::Lost, -1},
      {"shut in, tray of 4", shut4, SolveResult::Verdict::Won, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SolveResult r = Solve(c.puzzle, 100000);
    EXPECT_EQ(r.verdict, c.verdict) << VerdictName(r.verdict);
    EXPECT_GT(r.positions, 0);
    if (c.verdict != SolveResult::Verdict::Won) {
      EXPECT_TRUE(r.line.empty());
      continue;
    }
    ASSERT_EQ(r.line.size(), c.puzzle.tiles.size());
    if (c.firstTap >= 0) {
      EXPECT_EQ(r.line.front(), c.firstTap);
    }
    // The line is legal and clears the board.
    TileState s(c.puzzle);
    for (int id : r.line) {
      ASSERT_TRUE(s.Legal(id)) << id;
      s.Take(id);
    }
    EXPECT_TRUE(s.Won());
  }
}

TEST(Solver, RunsOutOfBudgetAsUnknown) {
  const SolveResult r = Solve(kOneWayIn, 2);
  EXPECT_EQ(r.verdict, SolveResult::Verdict::Unknown);
  EXPECT_EQ(r.positions, 2);
}

TEST(PlayBot, LooksPastTheLureAndKeepsItsProps) {
  engine::Random random(1);
  const BotGame g = BotPlay(kOneWayIn, BotProps::Held(), random);
  EXPECT_TRUE(g.won);
  EXPECT_EQ(g.propsUsed, 0);
  EXPECT_EQ(g.taps, 9);
  EXPECT_EQ(g.trayPeak, 2);
}

// A level's deal on the model is the board the game deals from the same seed,
// and the solver's winning line, tapped through the pointer, clears it.
TEST(Solver, WinningLinePlaysThroughTheRealBoard) {
  for (int level : {3, 40, 1234}) {
    SCOPED_TRACE(level);
    BoardWorld w;
    bool won = false;
    w.game->services.victoryDialog = [&] { won = true; };
    engine::Random::Shared().Seed(7);
    w.Start(level);
    w.Settle();
    const BoardModel real = w.game->Model();
    const BoardModel dealt = DealModel(ResTile::Ins()->GetLvl(level), 7, real.capacity);
    ASSERT_EQ(dealt.board.size(), real.board.size());
    for (const BoardModel::Tile& t : real.board) {
      ASSERT_NE(dealt.Find(t.order), nullptr);
      EXPECT_EQ(dealt.Find(t.order)->icon, t.icon) << t.order;
      EXPECT_EQ(dealt.IsFree(t.order), real.IsFree(t.order)) << t.order;
    }
    if (level > 100) continue;  // the deal is what matters there; its search is long
    const SolveResult r = Solve(real, 2'000'000);
    ASSERT_EQ(r.verdict, SolveResult::Verdict::Won) << VerdictName(r.verdict);
    for (int order : r.line) {
      w.TapTile(w.Tile(order));
      w.Frames(2);
    }
    w.Seconds(2);
    EXPECT_TRUE(won);
    EXPECT_TRUE(w.game->tiles.empty());
  }
}

}  // namespace
}  // namespace orv
