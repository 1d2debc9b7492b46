/*
 * Checks the level list against a given profile: where it opens, which cells are locked, which
 * stars they show and what a tap does. LevelWorld boots to the home screen, and Reach then writes
 * the current level and the stars straight into the shared OrvInfo, so the list has to read them
 * when it is opened. Cells exist only for rows on screen, so a test must open the list, and
 * sometimes scroll it, before looking one up.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "framework/ext/Json.h"
#include "framework/sound/SoundMgr.h"
#include "game/core/OrvInfo.h"
#include "game/home/LevelDlg.h"
#include "tests/game/MainWorld.h"

using namespace orv;

namespace {
// The main scene started with a profile at level c, the level list a tap away.
struct LevelWorld : MainWorld {
  explicit LevelWorld(int c, const char* stars = "[]") {
    Boot();
    Reach(c, stars);
  }
  static void Reach(int c, const char* stars = "[]") {
    OrvInfo::Ins().currLevel = c;
    OrvInfo::Ins().stars = JArray::Parse(stars);
  }
  LevelDlg& Open() {
    TapNode(*homeNode().Find("BtnLvl"));
    Seconds(0.4);
    return *DialogInstance<LevelDlg>::Current();
  }
  engine::ListView& List() { return *DialogInstance<LevelDlg>::Current()->grid.Get(); }
  // Rounds to the nearest row: an offset of 2.99 rows gives 3, where plain truncation would give
  // 2.
  int TopRow() { return int(List().GetComponent<engine::ScrollView>()->Offset() / List().rowHeight + 0.5f); }
  // The cell showing a level; its row must be on screen.
  SectionLvlItem& Cell(int lvl) {
    // With five cells to a row, level 33 is cell 3 of row 6. A row that is off screen has no node;
    // the throw below then fails the test with the level's number instead of following a null
    // pointer.
    engine::Node* row = List().RowNode(lvl / LvlDlgItem::kCells);
    auto* item = row ? row->GetComponent<LvlDlgItem>() : nullptr;
    SectionLvlItem* cell = item ? item->items.at(std::size_t(lvl % LvlDlgItem::kCells)).Get() : nullptr;
    if (!cell) throw std::runtime_error("level " + std::to_string(lvl) + " is not on screen");
    return *cell;
  }
  bool OnScreen(int lvl) { return List().RowNode(lvl / LvlDlgItem::kCells) != nullptr; }
  static int Lit(const SectionLvlItem& cell) {
    int n = 0;
    for (const auto& s : cell.stars) n += s->img->sprite == s->open;
    return n;
  }
  // Tells whether a cell is unlocked; the overload without arguments opens the list. Both signs
  // must agree, the number shown and the lock hidden.
  static bool Open(const SectionLvlItem& cell) {
    return cell.lblLvl->GetNode().ActiveSelf() && !cell.icoLock->GetNode().ActiveSelf();
  }
  bool Showing() { return DialogInstance<LevelDlg>::Current()->IsShowing(); }
};
}  // namespace

// At five levels a row, 14 and 15 open on their own rows, 2 and 3. Level 16 is also in row 3 but
// opens two rows higher, on row 1, and from there on the list keeps two rows above the current
// one: 1000 is in row 200 and opens on 198.
TEST(LevelDlg, TheListOpensOnTheCurrentRowOrTwoRowsAboveIt) {
  struct Case {
    int c, top;
  } cases[] = {{0, 0}, {4, 0}, {14, 2}, {15, 3}, {16, 1}, {19, 1}, {40, 6}, {1000, 198}};
  for (const Case& k : cases) {
    LevelWorld w(k.c);
    w.Open();
    EXPECT_EQ(w.TopRow(), k.top) << k.c;
    EXPECT_EQ(w.Cell(k.c).lblLvl->text, std::to_string(k.c + 1));
  }
}

TEST(LevelDlg, WithEveryLevelWonTheListEndsOnItsLastRow) {
  // The current level is one past the last index, so no cell stands for it and the list must stop
  // at its greatest offset.
  LevelWorld w(OrvInfo::kLevels);
  w.Open();
  const auto* view = w.List().GetComponent<engine::ScrollView>();
  EXPECT_FLOAT_EQ(view->Offset(), view->MaxOffset());
  EXPECT_EQ(w.Cell(1999).lblLvl->text, "2000");
  EXPECT_TRUE(LevelWorld::Open(w.Cell(1999)));
}

TEST(LevelDlg, LevelsBeyondTheCurrentOneAreLockedAndIgnoreTaps) {
  for (const int c : {0, 7, 23}) {
    LevelWorld w(c);
    w.Open();
    EXPECT_EQ(w.List().RowCount(), LevelDlg::kRows);
    int seen = 0;
    for (int lvl = 0; lvl < OrvInfo::kLevels; ++lvl)
      if (w.OnScreen(lvl)) {
        ++seen;
        EXPECT_EQ(w.Cell(lvl).lvl, lvl);
        EXPECT_EQ(LevelWorld::Open(w.Cell(lvl)), lvl <= c) << "c " << c << ", level " << lvl;
        // A locked cell still says which level it is, on its lock.
        if (lvl > c) {
          EXPECT_EQ(w.Cell(lvl).lblLocked->text, std::to_string(lvl + 1));
        }
      }
    // Guards the loop above, which skips levels off screen and would otherwise pass without having
    // checked a single cell.
    EXPECT_GE(seen, 30);
    // A locked cell answers with a small shake and a soft sound, and opens nothing.
    engine::Node& locked = w.Cell(c + 1).GetNode();
    const engine::Vec3 rest = locked.LocalPosition();
    w.TapNode(locked);
    // Short enough to catch the cell in mid-shake; after the longer wait below it must be back at
    // exactly its old x, with no drift left over.
    w.Seconds(0.05);
    EXPECT_NE(locked.LocalPosition().x, rest.x) << c;
    bool shaking = false;
    for (const auto& src : SoundMgr::EffectSources())
      shaking |= src && src->IsPlaying() && src->Playing() == ResTile::Ins()->asShake;
    EXPECT_TRUE(shaking) << c;
    w.Seconds(0.5);
    EXPECT_EQ(locked.LocalPosition().x, rest.x) << c;
    EXPECT_TRUE(w.Showing()) << c;
    EXPECT_EQ(w.Events("GameStart"), 0) << c;
  }
}

TEST(LevelDlg, StarsShowTheBestOfEachWonLevelAndNoneOnTheCurrent) {
  // Level 3's entry is no number; level 4, the current one, was played before.
  const char* stars = "[3,1,0,\"x\",2]";
  LevelWorld w(4, stars);
  LevelDlg& d = w.Open();
  // Level 4 has 2 stars in the table but shows none while it is current, and the entry that is no
  // number counts as 0.
  const int want[] = {3, 1, 0, 0, 0};
  for (int lvl = 0; lvl < 5; ++lvl) EXPECT_EQ(LevelWorld::Lit(w.Cell(lvl)), want[lvl]) << lvl;
  // Once it is won, level 4 shows its stars; 5 to 7 lie past the table.
  w.TapNode(*d.GetNode().Find("Content/BtnClose"));
  w.Seconds(0.4);
  LevelWorld::Reach(8, stars);
  w.Open();
  // With level 8 current the list opens on row 1, so row 0, which holds level 4, has to be
  // scrolled into view.
  w.List().ScrollToRow(0);
  w.Frames(1);
  EXPECT_EQ(LevelWorld::Lit(w.Cell(4)), 2);
  for (int lvl = 5; lvl < 8; ++lvl) EXPECT_EQ(LevelWorld::Lit(w.Cell(lvl)), 0) << lvl;
}

TEST(LevelDlg, EveryShowingFollowsTheProfileAsItIsNow) {
  LevelWorld w(40);
  w.Open();
  ASSERT_TRUE(LevelWorld::Open(w.Cell(33)));
  w.engine.Input().BackKeyUp();
  w.Seconds(0.4);
  ASSERT_FALSE(w.Showing());
  // The profile moves back from 40 to 3 while the list is hidden; a list that kept its old cells
  // or offset would fail the checks below.
  LevelWorld::Reach(3);
  w.Open();
  EXPECT_EQ(w.TopRow(), 0);
  EXPECT_TRUE(LevelWorld::Open(w.Cell(3)));
  EXPECT_FALSE(LevelWorld::Open(w.Cell(4)));
}

TEST(LevelDlg, TappingACellClosesTheListAndStartsThatLevel) {
  LevelWorld w(7);
  w.Open();
  w.TapNode(w.Cell(5).GetNode());
  EXPECT_FALSE(w.Showing());
  EXPECT_EQ(OrvInfo::Ins().gLvl, 5);
  EXPECT_EQ(w.Events("BtnSectionItem"), 1);
  // The chosen level is already set by the tap; the board itself needs the list's exit and the
  // deal to finish before its tiles can be counted.
  w.Seconds(0.3);
  w.AwaitDeal();
  EXPECT_TRUE(w.BoardShown());
  EXPECT_EQ(w.Args("AnalysisLog").back(), (MainWorld::Json::array({"GameStart", "{\"lvl\":5}"})));
  EXPECT_EQ(w.game().tiles.size(), w.TilesOfLevel(5));
}
