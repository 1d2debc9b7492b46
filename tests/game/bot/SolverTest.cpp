// The solver and the bot on boards whose answers are known, the solver's
// shortcuts against plain search, and a found win played through the real board.
#include <gtest/gtest.h>

#include "game/bot/Deal.h"
#include "game/bot/DealAhead.h"
#include "game/bot/FairDeal.h"
#include "game/bot/PlayBot.h"
#include "game/bot/Solver.h"
#include "game/core/ResTile.h"
#include "game/core/StorageOrv.h"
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

// Random small boards: tile i may lie on tiles before it.
TilePuzzle RandomBoard(engine::Random& random, int triples, int icons, int capacity) {
  std::vector<int> deck;
  for (int t = 0; t < triples; ++t) deck.insert(deck.end(), 3, random.Range(0, icons));
  for (std::size_t i = deck.size(); i > 1; --i) std::swap(deck[i - 1], deck[std::size_t(random.Range(0, int(i)))]);
  std::vector<std::vector<int>> over(deck.size());
  for (std::size_t top = 1; top < deck.size(); ++top)
    for (int k = random.Range(0, 3); k > 0; --k) {
      const int below = random.Range(0, int(top));
      if (std::find(over[std::size_t(below)].begin(), over[std::size_t(below)].end(), int(top)) ==
          over[std::size_t(below)].end())
        over[std::size_t(below)].push_back(int(top));
    }
  return Hand(deck, over, capacity);
}

void ExpectClears(const TilePuzzle& puzzle, const std::vector<int>& line) {
  TileState s(puzzle);
  for (int id : line) {
    ASSERT_TRUE(s.Legal(id)) << id;
    s.Take(id);
  }
  EXPECT_TRUE(s.Won());
}

// No shortcut changes a verdict: each one alone, and all together, against
// plain search over every legal tap.
TEST(Solver, ShortcutsNeverChangeAVerdict) {
  const std::int64_t kAll = 1'000'000'000;
  struct Rule {
    const char* name;
    bool SolveRules::*flag;
  } rules[] = {{"bot first", &SolveRules::botFirst}, {"forced", &SolveRules::forced},
               {"twins", &SolveRules::twins},        {"commute", &SolveRules::commute},
               {"remember", &SolveRules::remember},  {"restarts", &SolveRules::restarts}};
  engine::Random random(2027);
  int won = 0, lost = 0;
  for (int board = 0; board < 300; ++board) {
    // Plain search is exponential: small boards, small trays.
    const int triples = random.Range(3, 5), capacity = random.Range(3, 5);
    const TilePuzzle p = RandomBoard(random, triples, random.Range(1, 4), capacity);
    SCOPED_TRACE(board);
    const SolveResult plain = Solve(p, kAll, SolveRules::Plain());
    ASSERT_NE(plain.verdict, SolveResult::Verdict::Unknown);
    (plain.verdict == SolveResult::Verdict::Won ? won : lost)++;
    for (const Rule& rule : rules) {
      SolveRules only = SolveRules::Plain();
      only.*rule.flag = true;
      if (rule.flag == &SolveRules::restarts) only.remember = true;  // rounds stand on what earlier ones refuted
      const SolveResult r = Solve(p, kAll, only);
      EXPECT_EQ(r.verdict, plain.verdict) << rule.name;
      if (r.verdict == SolveResult::Verdict::Won) ExpectClears(p, r.line);
    }
    const SolveResult all = Solve(p, kAll);
    EXPECT_EQ(all.verdict, plain.verdict) << "all";
  }
  // The boards test both verdicts.
  EXPECT_GT(won, 30);
  EXPECT_GT(lost, 30);
}

// A board lost in every order, with loose triples beside it that a player
// may take in any order: each shortcut alone searches fewer positions and
// still proves the loss.
TEST(Solver, EachShortcutPaysOnAHandMadeBoard) {
  // Tiles 0-5 are "shut in, tray of 3"; 6-8 and 9-11 lie free on nothing.
  const TilePuzzle p = Hand({0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3},
                            {{3}, {}, {}, {}, {0}, {0}, {}, {}, {}, {}, {}, {}}, 3);
  const SolveResult plain = Solve(p, 1'000'000'000, SolveRules::Plain());
  ASSERT_EQ(plain.verdict, SolveResult::Verdict::Lost);
  struct Case {
    const char* name;
    bool SolveRules::*flag;
  } cases[] = {{"twins", &SolveRules::twins}, {"commute", &SolveRules::commute}, {"remember", &SolveRules::remember}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SolveRules only = SolveRules::Plain();
    only.*c.flag = true;
    const SolveResult r = Solve(p, 1'000'000'000, only);
    EXPECT_EQ(r.verdict, SolveResult::Verdict::Lost);
    EXPECT_LT(r.positions * 2, plain.positions) << r.positions << " of " << plain.positions;
  }
}

TEST(Solver, RunsOutOfBudgetAsUnknown) {
  const SolveResult r = Solve(kOneWayIn, 2);
  EXPECT_EQ(r.verdict, SolveResult::Verdict::Unknown);
  EXPECT_EQ(r.positions, 2);
}

// A search stopped between slices goes on where it stood: the same verdict,
// line and positions as in one go.
TEST(Solver, SlicedSearchIsTheSame) {
  engine::Random random(5);
  for (const TilePuzzle& p : {TilePuzzle::From(DealModel(BuildLevel(*ResTile::LoadLevels(ORV_BUILD_ASSETS "/data/levels.json"), 640), 11)), kOneWayIn,
                              RandomBoard(random, 5, 2, 4)}) {
    const SolveResult whole = Solve(p, 300'000);
    for (std::int64_t slice : {1, 7, 4000}) {
      SCOPED_TRACE(slice);
      SolveStepper stepper(p, 300'000);
      int steps = 0;
      while (!stepper.Step(slice)) ASSERT_LT(++steps, 1'000'000);
      const SolveResult r = stepper.Result();
      EXPECT_EQ(r.verdict, whole.verdict);
      EXPECT_EQ(r.positions, whole.positions);
      EXPECT_EQ(r.line, whole.line);
    }
  }
}

TEST(PlayBot, LooksPastTheLureAndKeepsItsProps) {
  engine::Random random(1);
  const BotGame g = BotPlay(kOneWayIn, BotProps::Held(), random);
  EXPECT_TRUE(g.won);
  EXPECT_EQ(g.propsUsed, 0);
  EXPECT_EQ(g.taps, 9);
  EXPECT_EQ(g.trayPeak, 2);
}

// A level's deal on the model is the board the game deals: as described from
// the same seed, or with "Winnable boards" on, the fair deal of the run's
// seed for that board. The solver's winning line, tapped through the
// pointer, clears it; with the setting on, every board has one.
TEST(Solver, WinningLinePlaysThroughTheRealBoard) {
  for (bool winnable : {false, true})
    for (int level : {3, 40, 1234}) {
      SCOPED_TRACE(testing::Message() << "level " << level << (winnable ? ", winnable boards" : ""));
      BoardWorld w;
      StorageOrv::SetWinnable(winnable);
      bool won = false;
      w.game->services.victoryDialog = [&] { won = true; };
      engine::Random::Shared().Seed(7);
      w.Start(level);
      w.Settle();
      const BoardModel real = w.game->Model();
      const GTileLevel lvl = ResTile::Ins()->GetLvl(level);
      const BoardModel dealt =
          winnable ? FairModel(lvl, DealFair(lvl, level, dynamic_cast<DealAhead&>(*w.game->dealer).DealSeed(level, 0), real.tray.Capacity()), real.tray.Capacity())
                   : DealModel(lvl, 7, real.tray.Capacity());
      ASSERT_EQ(dealt.board.size(), real.board.size());
      for (const BoardModel::Tile& t : real.board) {
        ASSERT_NE(dealt.Find(t.order), nullptr);
        EXPECT_EQ(dealt.Find(t.order)->icon, t.icon) << t.order;
        EXPECT_EQ(dealt.IsFree(t.order), real.IsFree(t.order)) << t.order;
      }
      if (!winnable && level > 100) continue;  // the deal is what matters there; its search is long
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
