#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/board/BoardModel.h"
#include "tests/game/board/BoardWorld.h"

using namespace orv;

namespace {
using ModelTray = Tray<BoardModel::Tile>;

// '+': a tile of icon `value` enters; '-': the tile of order `value` is taken
// back; 'u': the last tile taken and still there is taken back (an undo).
struct Step {
  char op;
  int value;
};
struct Case {
  const char* what;
  int capacity;
  std::vector<Step> steps;
  std::vector<int> icons;
  int matches;
  bool full;
};

// The model's tray through the steps, keeping the undo's records as the board does.
struct ModelPlay {
  explicit ModelPlay(int capacity) : tray(capacity) {}
  void Do(Step s) {
    if (s.op == '+') {
      const int slot = tray.Insert({next++, 0, s.value, {}, {}});
      const std::vector<BoardModel::Tile> out = tray.Match(slot);
      matches += !out.empty();
      taken.push_back(next - 1);
      for (const BoardModel::Tile& t : out) taken.erase(std::find(taken.begin(), taken.end(), t.order));
    } else if (s.op == '-') {
      tray.TakeBack(s.value);
    } else if (!taken.empty()) {
      tray.TakeBack(taken.back());
      taken.pop_back();
    }
  }
  ModelTray tray;
  int next = 0, matches = 0;
  std::vector<int> taken;
};

const int A = 0, B = 1, C = 2, D = 3;
const Case kCases[] = {
    {"a tile enters after its equal", 8, {{'+', A}, {'+', B}, {'+', A}}, {A, A, B}, 0, false},
    {"else at the end", 8, {{'+', B}, {'+', A}, {'+', C}}, {B, A, C}, 0, false},
    {"three alike leave", 8, {{'+', A}, {'+', B}, {'+', A}, {'+', A}}, {B}, 1, false},
    {"three alike leave from the middle", 8, {{'+', A}, {'+', B}, {'+', B}, {'+', C}, {'+', B}}, {A, C}, 1, false},
    {"two are no match", 8, {{'+', A}, {'+', A}}, {A, A}, 0, false},
    {"an undo takes the last tile back", 8, {{'+', A}, {'+', B}, {'+', A}, {'u', 0}}, {A, B}, 0, false},
    {"after an undo the pair waits for its third again", 8, {{'+', A}, {'+', A}, {'u', 0}, {'+', A}}, {A, A}, 0, false},
    {"a matched tile is no undo's", 8, {{'+', B}, {'+', A}, {'+', A}, {'+', A}, {'u', 0}}, {}, 1, false},
    {"full at its capacity", 8,
     {{'+', A}, {'+', A}, {'+', B}, {'+', B}, {'+', C}, {'+', C}, {'+', D}, {'+', D}},
     {A, A, B, B, C, C, D, D}, 0, true},
    {"a match on the last slot leaves room", 3, {{'+', A}, {'+', A}, {'+', A}}, {}, 1, false},
    {"full at a smaller capacity", 3, {{'+', A}, {'+', B}, {'+', C}}, {A, B, C}, 0, true},
    {"a tile taken back by its order", 8, {{'+', A}, {'+', B}, {'+', C}, {'-', 1}}, {A, C}, 0, false},
    {"a tile that is not there is no take", 8, {{'+', A}, {'-', 5}}, {A}, 0, false},
};
}  // namespace

TEST(Tray, InsertsMatchesTakesBackAndFillsUp) {
  for (const Case& c : kCases) {
    ModelPlay play(c.capacity);
    for (Step s : c.steps) play.Do(s);
    EXPECT_EQ(play.tray.Icons(), c.icons) << c.what;
    EXPECT_EQ(play.matches, c.matches) << c.what;
    EXPECT_EQ(play.tray.Full(), c.full) << c.what;
  }
}

// The game screen's tray plays the same steps to the same tray, step by step:
// taps on the board's tiles and the undo prop.
TEST(Tray, TheScreensTrayAgreesWithTheModelsStepByStep) {
  for (const Case& c : kCases) {
    const bool undoOnly = std::none_of(c.steps.begin(), c.steps.end(), [](Step s) { return s.op == '-'; });
    if (c.capacity != 8 || !undoOnly) continue;  // the screen's tray holds eight; its undo is the last tap's
    BoardWorld w;
    std::vector<int> icons;
    for (Step s : c.steps)
      if (s.op == '+') icons.push_back(s.value);
    icons.push_back(7);  // one left on the board: the game goes on
    w.StartIcons(icons);
    w.game->services.gameOverDialog = [] {};
    ModelPlay play(8);
    int tapped = 0;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step s = c.steps[i];
      if (s.op == '+') w.TapTile(w.Tile(tapped++));
      else w.game->PropUndo();
      play.Do(s);
      w.Seconds(0.3);
      ASSERT_EQ(w.TrayIcons(), play.tray.Icons()) << c.what << ", step " << i;
    }
    EXPECT_EQ(w.game->tray->Full(), play.tray.Full()) << c.what;
    EXPECT_EQ(w.game->Model().TrayIcons(), play.tray.Icons()) << c.what;
    w.game->tray->Clear(nullptr);  // without pools its tiles are gone all the same
    w.Frames(1);
    EXPECT_TRUE(w.game->tray->Empty()) << c.what;
    EXPECT_EQ(w.game->tray->GetNode().ChildCount(), 0u) << c.what;
  }
}
