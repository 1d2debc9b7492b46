// "Winnable boards": what the fair deal gives is clearable and the same
// however and wherever it was worked out.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "game/bot/DealAhead.h"
#include "game/bot/Deal.h"
#include "game/board/BoardRules.h"
#include "game/bot/FairDeal.h"
#include "game/core/ResTile.h"

namespace orv {
namespace {

const OrvData& Levels() {
  static const auto data = ResTile::LoadLevels(ORV_BUILD_ASSETS "/data/levels.json");
  return *data;
}

void ExpectLineClears(const TilePuzzle& p, const std::vector<int>& orders) {
  TileState s(p);
  for (int order : orders) {
    const auto it = std::find_if(p.tiles.begin(), p.tiles.end(), [&](const TilePuzzle::Tile& t) { return t.order == order; });
    ASSERT_NE(it, p.tiles.end()) << order;
    const int id = int(it - p.tiles.begin());
    ASSERT_TRUE(s.Legal(id)) << order;
    s.Take(id);
  }
  EXPECT_TRUE(s.Won());
}

std::vector<int> Sorted(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Proved or laid backwards, the deal's line clears its board, and the board
// keeps the level's mix of icons.
TEST(FairDeal, ItsLineClearsTheBoard) {
  struct Case {
    const char* name;
    int level;
    FairBudget budget;
    bool backwards;
  } cases[] = {
      {"proved", 700, {}, false},
      {"laid backwards: no proof in one position", 700, {1, 2}, true},
      {"laid backwards, deepest level", 384, {1, 1}, true},
      {"laid backwards, tray of 7", 1500, {1, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GTileLevel lvl = BuildLevel(Levels(), c.level);
    const int capacity = c.level == 1500 ? 7 : 8;
    const FairDeal d = DealFair(lvl, c.level, 99, capacity, c.budget);
    EXPECT_EQ(d.backwards, c.backwards);
    const BoardModel fair = FairModel(lvl, d, capacity);
    ExpectLineClears(TilePuzzle::From(fair), d.line);
    // The last deal tried: proved as it was dealt, or its icons laid anew.
    std::vector<int> dealt, kept;
    for (const auto& t : DealModel(lvl, d.seed, capacity).board) dealt.push_back(t.icon);
    for (const auto& t : fair.board) kept.push_back(t.icon);
    if (c.backwards) {
      EXPECT_EQ(d.attempts, c.budget.attempts);
      EXPECT_EQ(Sorted(kept), Sorted(dealt));
    } else {
      EXPECT_EQ(kept, dealt);
    }
  }
}

// A position after some taps, its board's icons drawn afresh as a refresh
// draws them, and what "Winnable boards" makes of that refresh.
struct Refreshed {
  BoardModel position;
  std::vector<int> icons;
};
Refreshed RefreshAfter(int level, std::uint64_t seed, int taps) {
  Refreshed r;
  r.position = DealModel(BuildLevel(Levels(), level), seed);
  // Tiles of as many icons as there are taps: the tray keeps them all.
  for (int t = 0; t < taps; ++t)
    for (int order : r.position.FreeOrders()) {
      const auto tray = r.position.TrayIcons();
      if (std::find(tray.begin(), tray.end(), r.position.Find(order)->icon) != tray.end()) continue;
      r.position.Take(order);
      break;
    }
  engine::Random random(seed);
  board::IconDeal deal = board::RefreshDeal(r.position.TrayIcons(), int(r.position.board.size()), 24, random);
  for (auto& t : r.position.board) t.icon = board::DrawIcon(deal, random);
  r.icons = FairRefresh(r.position, 24, seed);
  return r;
}

// A refresh leaves a position the solver wins, with the refresh's mix of
// icons; a tray no deal can save keeps what was drawn.
TEST(FairDeal, ARefreshLeavesAWinnablePosition) {
  for (int taps : {0, 3, 6}) {
    SCOPED_TRACE(taps);
    Refreshed r = RefreshAfter(1300, 8, taps);
    std::vector<int> drawn;
    for (const auto& t : r.position.board) drawn.push_back(t.icon);
    ASSERT_EQ(r.icons.size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) r.position.board[i].icon = r.icons[i];
    EXPECT_EQ(Solve(r.position, 2'000'000).verdict, SolveResult::Verdict::Won);
    EXPECT_EQ(Sorted(r.icons), Sorted(drawn));
  }
  // Drawn so that no order wins (a tray of three, an icon shut in under the
  // other): drawn again, or laid backwards, it can be won.
  BoardModel shut;
  shut.tray.SetCapacity(3);
  const Vec2 one{1, 1};
  shut.board = {{0, 1, 0, {0.25f, 0}, one}, {1, 0, 0, {5, 0}, one},     {2, 0, 0, {7, 0}, one},
                {200, 2, 1, {0.25f, 0}, one}, {3, 0, 1, {0, 0}, one}, {4, 0, 1, {0.5f, 0}, one}};
  ASSERT_EQ(Solve(shut, 1'000'000).verdict, SolveResult::Verdict::Lost);
  for (std::uint64_t seed : {1, 2, 3}) {
    BoardModel fixed = shut;
    const std::vector<int> icons = FairRefresh(shut, 2, seed);
    ASSERT_EQ(icons.size(), fixed.board.size());
    for (std::size_t i = 0; i < icons.size(); ++i) fixed.board[i].icon = icons[i];
    EXPECT_EQ(Solve(fixed, 1'000'000).verdict, SolveResult::Verdict::Won) << seed;
  }
  // Seven singles in a tray of eight: the next tap fills it, whatever the icons.
  Refreshed stuck = RefreshAfter(1300, 8, 7);
  ASSERT_EQ(stuck.position.tray.size(), 7u);
  std::vector<int> drawn;
  for (const auto& t : stuck.position.board) drawn.push_back(t.icon);
  EXPECT_EQ(stuck.icons, drawn);
}

// Laid backwards, the line finishes the tray's runs and clears the board.
TEST(FairDeal, LaidBackwardsWithATray) {
  Refreshed r = RefreshAfter(500, 3, 5);
  TilePuzzle p = TilePuzzle::From(r.position);
  engine::Random random(1);
  std::vector<int> line;
  ASSERT_TRUE(LayBackwards(p, random, line));
  ExpectLineClears(p, line);
}

// A deal tried again comes from a seed of the level, the deal and the attempt.
TEST(FairDeal, AttemptsHaveTheirOwnSeeds) {
  EXPECT_EQ(FairSeed(5, 10, 0), 5u);
  EXPECT_NE(FairSeed(5, 10, 1), FairSeed(5, 10, 2));
  EXPECT_NE(FairSeed(5, 10, 1), FairSeed(5, 11, 1));
  EXPECT_NE(FairSeed(5, 10, 1), FairSeed(6, 10, 1));
}

// What a ticket asked for, worked on by the frame's slices or the worker.
PreparedDeal Await(DealAhead& ahead, int ticket) {
  for (;;) {
    if (std::optional<PreparedDeal> d = ahead.Collect(ticket)) return *d;
    if (!ahead.Slice()) std::this_thread::yield();
  }
}

// The same board whether a worker prepared it, a frame's slices did, only
// part of it was done, or nobody saw it coming; a ticket dropped on the way
// changes nothing after it.
TEST(FairDeal, AheadOrNotTheSameDeal) {
  const int level = 950;
  const GTileLevel lvl = BuildLevel(Levels(), level);
  const FairDeal expected = DealFair(lvl, level, DealAhead(42, false).DealSeed(level, 0), 8);
  const FairDeal second = DealFair(lvl, level, DealAhead(42, false).DealSeed(level, 1), 8);
  struct Case {
    const char* name;
    bool worker, prepare;
    int slices;
    bool dropFirst;
  } cases[] = {
      {"worker", true, true, 0, false},
      {"sliced to the end", false, true, 100000, false},
      {"sliced in part", false, true, 3, false},
      {"not prepared", false, false, 0, false},
      {"not prepared, a slice in", false, false, 1, false},
      {"worker, not prepared", true, false, 0, false},
      {"sliced, the first board left before its deal", false, false, 0, true},
      {"worker, the first board left before its deal", true, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DealAhead ahead(42, c.worker);
    if (c.prepare) {
      ahead.Prepare(level + 1, BuildLevel(Levels(), level + 1), 8);  // another level's too, first
      ahead.Prepare(level, lvl, 8);
    }
    for (int i = 0; i < c.slices && ahead.Slice(); ++i) {
    }
    const int first = ahead.Order(level, lvl, 8);
    EXPECT_EQ(ahead.Dealt(), 1);
    if (c.dropFirst) {
      for (int i = 0; i < c.slices && ahead.Slice(); ++i) {
      }
      ahead.Drop(first);
      EXPECT_FALSE(ahead.Collect(first));
    } else {
      const PreparedDeal d = Await(ahead, first);
      EXPECT_EQ(d.icons, expected.icons);
      EXPECT_EQ(d.seed, expected.seed);
      EXPECT_FALSE(ahead.Collect(first)) << "a ticket is spent once collected";
    }
    // The next board of the run is another deal.
    const PreparedDeal next = Await(ahead, ahead.Order(level, lvl, 8));
    EXPECT_EQ(next.icons, second.icons);
    EXPECT_NE(next.icons, expected.icons);
  }
}

// A refresh's icons are those of the whole search, sliced or on the worker.
TEST(FairDeal, ARefreshAheadIsTheSameRefresh) {
  const Refreshed r = RefreshAfter(1300, 8, 3);
  for (bool worker : {false, true}) {
    SCOPED_TRACE(worker);
    DealAhead ahead(7, worker);
    const std::uint64_t seed = ahead.RefreshSeed(1300, 0, 1);
    EXPECT_EQ(Await(ahead, ahead.OrderRefresh(1300, r.position, 24)).icons, FairRefresh(r.position, 24, seed));
    EXPECT_NE(ahead.RefreshSeed(1300, 0, 2), seed);
  }
  FairRefresher sliced(r.position, 24, 5);
  while (!sliced.Step(DealAhead::kSlice)) {
  }
  EXPECT_EQ(sliced.Result(), FairRefresh(r.position, 24, 5));
}

// A slice a frame stays a slice: the frame's share is bounded by positions.
TEST(FairDeal, ASliceIsBoundedByPositions) {
  const GTileLevel lvl = BuildLevel(Levels(), 1234);
  FairDealer dealer(lvl, 1234, 3, 8);
  std::int64_t before = 0;
  for (int i = 0; i < 100000 && !dealer.Step(DealAhead::kSlice); ++i) {
    const std::int64_t now = dealer.Result().positions;
    EXPECT_LE(now - before, DealAhead::kSlice);
    before = now;
  }
  EXPECT_TRUE(dealer.Done());
}

}  // namespace
}  // namespace orv
