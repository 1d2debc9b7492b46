// "Winnable boards" on the real board: a board waits for its deal with no
// tiles showing, then shows the deal it would have had prepared, and what a
// board asked for is used by that board only.
#include <gtest/gtest.h>

#include <map>

#include "game/bot/DealAhead.h"
#include "game/bot/FairDeal.h"
#include "game/bot/Solver.h"
#include "game/core/ResTile.h"
#include "game/core/StorageOrv.h"
#include "game/home/LevelDlg.h"
#include "tests/game/MainWorld.h"
#include "tests/game/board/BoardWorld.h"

namespace orv {
namespace {

std::map<int, int> IconsByOrder(const BoardModel& m) {
  std::map<int, int> out;
  for (const BoardModel::Tile& t : m.board) out[t.order] = t.icon;
  return out;
}

// The board a run's n-th deal of `level` gives, as the dealer works it out.
std::map<int, int> FairBoard(GTileGame& game, int level, int n) {
  const GTileLevel lvl = ResTile::Ins()->GetLvl(level);
  const int capacity = OrvInfo::Ins().gMaxBox;
  const FairDeal d = DealFair(lvl, level, dynamic_cast<DealAhead&>(*game.dealer).DealSeed(level, n), capacity);
  return IconsByOrder(FairModel(lvl, d, capacity));
}

// Picked from the level list, prepared or not, a plateau board shows its
// fair deal; until then it shows no tiles, and once shown they never change.
TEST(FairBoard, APickedLevelShowsItsDealOnceAndForAll) {
  const int level = 612;
  for (bool prepared : {false, true}) {
    SCOPED_TRACE(prepared ? "prepared" : "not prepared");
    MainWorld w;
    w.Boot();
    OrvInfo::Ins().currLevel = level + 2;
    if (prepared) {
      w.game().PrepareAfter(level - 1);
      w.Seconds(3);  // as the home screen shows
    }
    w.TapNode(*w.homeNode().Find("BtnLvl"));
    w.Seconds(0.4);
    engine::ListView& list = *DialogInstance<LevelDlg>::Current()->grid.Get();
    auto* row = list.RowNode(level / LvlDlgItem::kCells)->GetComponent<LvlDlgItem>();
    w.TapNode(row->items.at(level % LvlDlgItem::kCells)->GetNode());
    ASSERT_EQ(OrvInfo::Ins().gLvl, level);
    std::map<int, int> shown;
    int waiting = 0;  // frames the board waited for its deal
    for (int i = 0; i < 3000 && w.game().status != Status::Start; ++i) {
      const std::map<int, int> now = IconsByOrder(w.game().Model());
      if (w.game().DealPending()) {
        ++waiting;
        ASSERT_TRUE(now.empty()) << "frame " << i;
      } else if (shown.empty()) {
        shown = now;
      } else {
        ASSERT_EQ(now, shown) << "frame " << i;
      }
      w.Frames(1);
    }
    ASSERT_EQ(w.game().status, Status::Start);
    EXPECT_EQ(IconsByOrder(w.game().Model()), shown);
    EXPECT_EQ(shown, FairBoard(w.game(), level, 0));
    // A prepared board shows at once; a plateau deal takes the frames' slices a while.
    if (prepared) {
      EXPECT_EQ(waiting, 0);
    } else {
      EXPECT_GE(waiting, 1);
    }
  }
}

// With the setting on, a refresh leaves a position the solver wins; while
// its icons are worked out the board takes no taps and no props, the clock
// waits, and the tiles come back showing the icons they keep.
TEST(FairBoard, ARefreshIsProvedWhileTheBoardWaits) {
  BoardWorld w;
  w.Start(120);
  w.Settle();
  for (int i = 0; i < 4; ++i) {
    for (auto& h : w.game->tiles)
      if (h->Collider()->Enabled()) {
        w.TapTile(*h.Get());
        break;
      }
    w.Seconds(0.5);
  }
  const std::size_t tray = w.game->tray->Tiles().size();
  const float clock = OrvInfo::Ins().gTime;
  w.game->OnBtnRefresh();
  ASSERT_TRUE(w.game->DealPending());
  int waited = 0;
  while (w.game->DealPending() && waited < 2000) {
    w.game->OnBtnHint();
    for (auto& h : w.game->tiles)
      if (h->Collider()->Enabled()) {
        w.TapTile(*h.Get());
        break;
      }
    ++waited;
  }
  ASSERT_FALSE(w.game->DealPending());
  EXPECT_EQ(w.game->tray->Tiles().size(), tray);
  EXPECT_EQ(OrvInfo::Ins().gTime, clock);
  const std::map<int, int> back = IconsByOrder(w.game->Model());
  w.Seconds(0.05);
  EXPECT_FALSE(w.game->CanPlay()) << "the layers are still on their way back";
  w.Seconds(3);
  EXPECT_TRUE(w.game->CanPlay());
  EXPECT_EQ(IconsByOrder(w.game->Model()), back);
  EXPECT_EQ(Solve(w.game->Model(), 2'000'000).verdict, SolveResult::Verdict::Won);
}

// On the worker: a board left before its deal came drops it, the next board
// gets its own; a refresh left halfway changes nothing afterwards; and a
// worker still busy as the game goes away touches nothing of it.
TEST(FairBoard, OnlyTheBoardThatAskedUsesTheAnswer) {
  {
    BoardWorld w;
    w.game->dealer = std::make_unique<DealAhead>(5, true);
    w.Start(1500);
    w.game->Hide(0);
    w.Start(3);
    for (int i = 0; i < 100000 && w.game->DealPending(); ++i) w.Frames(1);
    w.Settle();
    EXPECT_EQ(IconsByOrder(w.game->Model()), FairBoard(*w.game, 3, 1));
    w.game->OnBtnRefresh();
    w.game->Hide(0);
    EXPECT_FALSE(w.game->DealPending());
    w.Start(3);
    for (int i = 0; i < 100000 && w.game->DealPending(); ++i) w.Frames(1);
    w.Settle();
    EXPECT_EQ(IconsByOrder(w.game->Model()), FairBoard(*w.game, 3, 2));
    EXPECT_TRUE(w.game->CanPlay());
  }
  BoardWorld w;
  w.game->dealer = std::make_unique<DealAhead>(5, true);
  w.Start(1500);
  w.Frames(1);
}

}  // namespace
}  // namespace orv
