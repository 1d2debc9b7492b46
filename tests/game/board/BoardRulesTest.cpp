#include <gtest/gtest.h>

#include <numeric>

#include "game/board/BoardModel.h"
#include "game/board/BoardRules.h"

namespace orv {
namespace {

using board::DealIcons;

TEST(BoardRules, DealCounts) {
  struct Case {
    int total, icons, passes;
    std::vector<int> atLeast;  // per icon; empty = every icon 3 * passes
    int randomTriples;
  };
  const Case cases[] = {
      {90, 10, 2, {}, 10},  // 6 each, then 10 random triples
      {30, 10, 1, {}, 0},   // 0.75 truncates to 0, raised to 1: 3 each, nothing random
      {60, 24, 1, std::vector<int>(20, 3), 0},  // icons 20..23 get none
  };
  for (const Case& c : cases) {
    engine::Random random(7);
    const board::IconDeal deal = DealIcons(c.total, c.icons, random);
    SCOPED_TRACE(c.total);
    EXPECT_EQ(deal.passes, c.passes);
    int sum = 0, beyond = 0;
    for (const auto& [icon, count] : deal.ration) {
      EXPECT_EQ(count % 3, 0);
      const int floor = c.atLeast.empty() ? 3 * c.passes : c.atLeast.at(std::size_t(icon));
      EXPECT_GE(count, floor);
      beyond += (count - floor) / 3;
      sum += count;
    }
    EXPECT_EQ(sum, c.total);
    EXPECT_EQ(beyond, c.randomTriples);
    EXPECT_EQ(int(deal.keys.size()), c.atLeast.empty() ? c.icons : int(c.atLeast.size()));
  }
}

GTileLayer Layer(std::vector<Vec2> cells) {
  GTileLayer l;
  for (Vec2 c : cells) l.items.push_back({0, c});
  return l;
}

TEST(BoardRules, StackedLayersOfOneParityShiftHalfACellInTurn) {
  // Four 3x1 rows of equal width: x shifts -0.5, 0, +0.5; y (same height) -0.5, 0, -0.5.
  std::vector<GTileLayer> layers(4, Layer({{0, 0}, {1, 0}, {2, 0}}));
  board::LayerShifter shifter;
  std::vector<Vec3> offsets;
  for (int i = 0; i < 4; ++i) {
    const Vec2 c = board::GetTilesCenter(layers[std::size_t(i)]);
    shifter.ModifyTileCenter1(layers, {c.x, c.y, 0}, i);
    offsets.push_back(layers[std::size_t(i)].offset);
  }
  EXPECT_EQ(layers[0].grid, (Vec2i{2, 0}));
  EXPECT_EQ(offsets, (std::vector<Vec3>{{0, 0}, {-0.5f, -0.5f}, {0, 0}, {0.5f, -0.5f}}));

  GTileLayer single = Layer({{3, 7}});
  EXPECT_EQ(board::GetTilesCenter(single), (Vec2{3, 7}));
  EXPECT_EQ(single.grid, (Vec2i{0, 0}));
}

TEST(BoardRules, DrawingOrderGoesRowByRowFromTheTop) {
  // A 2 x 2 layer; the turn of stored layouts leaves y noise far below 0.1.
  GTileLevel lvl;
  lvl.layers.push_back(Layer({{1, 0}, {0, 1.0000001f}, {1, 1}, {0, 0}}));
  engine::Random random(1);
  const BoardPlan plan = PlanBoard(lvl, 1, 1, random);
  std::vector<int> orders;
  for (const PlannedTile& t : plan.layers[0].tiles) orders.push_back(t.order);
  EXPECT_EQ(orders, (std::vector<int>{3, 0, 1, 2}));  // bottom right, top left, top right, bottom left
}

TEST(BoardRules, TheBoardFillsItsAreaUpToTheLargestTileAndNeverShrinksBelowScaleOne) {
  const Vec2 phone{7.2f, 8.56f};  // the area between the bars at 9:16, world units
  const float margin = 0.24f, largest = 1.2f;
  struct Case {
    Vec2 half;
    float want;
  } cases[] = {
      {{1, 1}, largest / board::kTileFace},  // a small first level: capped, no toy tiles
      {{2.5f, 2}, (7.2f - 0.48f) / 5},       // wide: the width decides
      {{2, 3.5f}, (8.56f - 0.48f) / 7},      // tall: the height decides
      {{4, 5}, 1},                           // larger than the area: the description's spacing
      {{0, 0}, 1},                           // nothing to fit
  };
  for (const Case& c : cases)
    EXPECT_NEAR(board::FitScale(c.half, phone, margin, largest), c.want, 1e-4f) << c.half.x << " " << c.half.y;
  // A uniform scale keeps the plan's shape: its extent grows by the same factor.
  GTileLevel lvl;
  lvl.layers.push_back(Layer({{1, 0}, {0, 1}, {1, 1}, {0, 0}}));
  lvl.layers.push_back(Layer({{0, 0}}));
  engine::Random random(1);
  BoardPlan plan = PlanBoard(lvl, 1, 1, random);
  const Vec2 half = HalfExtent(plan);
  ScalePlan(plan, 1.5f);
  EXPECT_NEAR(HalfExtent(plan).x, 1.5f * half.x, 1e-4f);
  EXPECT_NEAR(HalfExtent(plan).y, 1.5f * half.y, 1e-4f);
}

TEST(BoardRules, InsertionAndRuns) {
  EXPECT_EQ(board::InsertionSlot({0, 1}, 0), 1);  // [A, B] + A -> [A, A, B]
  EXPECT_EQ(board::InsertionSlot({0, 1}, 2), 2);
  EXPECT_EQ(board::InsertionSlot({}, 2), 0);
  EXPECT_EQ(board::RunLength({1, 0, 0, 0}, 3), 3);
  EXPECT_EQ(board::RunLength({0, 0, 1}, 2), 1);
}

TEST(BoardModel, TakesFreeTilesMatchesTriplesAndFillsUp) {
  BoardModel m;
  m.tray.SetCapacity(4);
  const Vec2 box{0.5f, 0.5f};
  m.board = {{0, 0, 7, {0, 0}, box}, {100, 1, 7, {0.3f, 0.3f}, box}, {1, 0, 7, {3, 0}, box},
             {2, 0, 8, {6, 0}, box}, {3, 0, 9, {9, 0}, box}, {4, 0, 9, {12, 0}, box}};
  EXPECT_FALSE(m.IsFree(0));
  EXPECT_EQ(m.CoveredBy(0), (std::vector<int>{100}));
  EXPECT_FALSE(m.Take(0).accepted);
  EXPECT_TRUE(m.Take(100).accepted);
  EXPECT_TRUE(m.IsFree(0));
  EXPECT_TRUE(m.Take(2).accepted);
  EXPECT_EQ(m.Take(0).slot, 1);  // next to its equal, before the other icon
  const BoardModel::Move third = m.Take(1);
  EXPECT_TRUE(third.matched);
  EXPECT_EQ(m.TrayIcons(), (std::vector<int>{8}));
  m.Take(3), m.Take(4);
  EXPECT_EQ(m.TrayIcons(), (std::vector<int>{8, 9, 9}));
}

}  // namespace
}  // namespace orv
