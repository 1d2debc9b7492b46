/*
 * Drives the hint, undo and refresh props through their button handlers on the real board and
 * checks the tiles on the board and in the tray, the stored stock, and what the labels and badges
 * show. A prop is used up only when it acts, so the tests compare the stock, 5 when untouched,
 * with the board around a click. Stock and coins changed through OrvInfo reach the badges, while a
 * direct write to Preference stays unseen until the board starts or is told to update.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "framework/prefs/Preference.h"
#include "game/core/StorageOrv.h"
#include "tests/game/board/BoardWorld.h"

namespace orv {
namespace {

using engine::Vec2;

int Props(const char* key) { return StorageOrv::GetProp(key, keys::kPropDefault); }

std::map<int, int> BoardIcons(BoardWorld& w) {
  std::map<int, int> count;
  for (auto& t : w.game->tiles) ++count[t->icon];
  return count;
}

TEST(Props, APropThatCannotActIsKept) {
  struct Case {
    const char* name;
    const char* key;
    std::function<void(BoardWorld&)> setUp;
  };
  const Case cases[] = {
      {"no hint: seven singles in eight slots, two of one on the board", keys::kPropHint,
       [](BoardWorld& w) {
         // One slot is free, but completing the 0 in the tray takes two tiles: 7 + 2 = 9 is more
         // than 8.
         w.StartIcons({0, 1, 2, 3, 4, 5, 6, 0, 0});
         for (int i = 0; i < 7; ++i) w.TapTile(w.Tile(i));
       }},
      {"no hint: nothing three alike", keys::kPropHint, [](BoardWorld& w) { w.StartIcons({0, 0, 1, 1, 2, 2}); }},
      {"undo with nothing tapped", keys::kPropUndo, [](BoardWorld& w) { w.StartIcons({0, 0, 0, 1, 1, 1}); }},
      {"refresh of five tiles", keys::kPropRefresh,
       [](BoardWorld& w) {
         w.StartIcons({0, 0, 0, 1, 1, 1});
         w.TapTile(w.Tile(0));
       }},
      {"hint while sliding in", keys::kPropHint, [](BoardWorld& w) { w.StartCustom({{{3, 5}, {4, 5}, {5, 5}}}, 1); }},
      {"refresh while sliding in", keys::kPropRefresh,
       [](BoardWorld& w) {
         std::vector<Vec2> cells;
         for (int x = 0; x < 9; ++x) cells.push_back({float(x), 5});
         w.StartCustom({cells}, 3);
       }},
      {"hint once lost", keys::kPropHint,
       [](BoardWorld& w) {
         w.StartIcons({0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4});
         for (int i = 0; i < 8; ++i) w.TapTile(w.Tile(i));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardWorld w;
    w.game->services.gameOverDialog = [] {};
    c.setUp(w);
    const std::size_t tray = w.game->tray->Tiles().size(), history = w.game->history.size();
    const std::map<int, int> icons = BoardIcons(w);
    if (std::string(c.key) == keys::kPropHint) w.game->OnBtnHint();
    if (std::string(c.key) == keys::kPropUndo) w.game->OnBtnUndo();
    if (std::string(c.key) == keys::kPropRefresh) w.game->OnBtnRefresh();
    EXPECT_EQ(Props(c.key), 5);
    EXPECT_EQ(w.game->tray->Tiles().size(), tray);
    EXPECT_EQ(w.game->history.size(), history);
    EXPECT_EQ(BoardIcons(w), icons);
  }
}

TEST(Props, AHintFinishesAPairThenASingleThenStartsAFreshSet) {
  struct Case {
    const char* name;
    std::vector<int> icons;
    std::vector<int> tapFirst;
    std::vector<int> tray;  // after the hint's match has gone
    std::size_t board;
  };
  // In the second row the taps leave 0 0 1 in the tray; the hint adds tile 3, the 0s vanish, and
  // the 1 stays with 6 - 3 - 1 = 2 tiles on the board. In the third row the single 2 in the tray
  // wins over the three 0s that lie free.
  const Case cases[] = {
      {"the pair's third vanishes with it", {0, 0, 0, 1, 1, 1}, {0, 1}, {}, 3},
      {"a pair before a single", {0, 0, 1, 0, 1, 1}, {0, 1, 2}, {1}, 2},
      {"a single when there is no pair", {2, 0, 0, 2, 2, 0}, {0}, {}, 3},
      {"three fresh ones, the first icon with three free", {3, 1, 1, 3, 1, 3}, {}, {}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardWorld w;
    w.StartIcons(c.icons);
    for (int order : c.tapFirst) w.TapTile(w.Tile(order));
    w.game->OnBtnHint();
    w.Seconds(0.6);
    EXPECT_EQ(w.TrayIcons(), c.tray);
    EXPECT_EQ(Props(keys::kPropHint), 4);
    EXPECT_EQ(w.game->tiles.size(), c.board);
  }
}

TEST(Props, AHintTakesTheFirstFreeTilesAndLetsGoOfAHeldOne) {
  BoardWorld w;
  w.StartIcons({0, 1, 1, 0, 0, 1, 0});
  OrvTile& held = w.Tile(1);
  w.Press(w.ScreenOf(held));
  w.game->OnBtnHint();
  // Scale 1 and a sorting order equal to the tile's order are the resting values, so the hint has
  // ended the press; the release below must then tap nothing.
  EXPECT_EQ(held.SpriteNode()->LocalScale().x, 1);
  EXPECT_EQ(held.render->sortingOrder, held.order);
  w.Seconds(0.6);
  EXPECT_TRUE(w.TrayIcons().empty());
  // Icon 0 came first on the board: its first three went, the fourth stays.
  std::vector<int> left;
  for (auto& t : w.game->tiles) left.push_back(t->order);
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<int>{1, 2, 5, 6}));
  w.Release(w.ScreenOf(held));
  EXPECT_TRUE(w.game->tray->Tiles().empty());
}

TEST(Props, ARefreshKeepsEveryTrayIconCompletable) {
  for (int seed = 0; seed < 8; ++seed) {
    SCOPED_TRACE(seed);
    BoardWorld w;
    // Seeded before the deal, so that a failing seed can be run again.
    engine::Random::Shared().Seed(std::uint64_t(seed));
    std::vector<Vec2> bottom, top;
    for (int i = 0; i < 18; ++i) bottom.push_back({float(i % 9), float(3 + i / 9)});
    for (int x = 0; x < 3; ++x) top.push_back({float(x), 3});
    w.StartCustom({bottom, top}, 7);
    w.Settle();
    OrvTile* free = nullptr;
    for (auto& t : w.game->tiles)
      if (!free && t->Collider()->Enabled()) free = t.Get();
    w.TapTile(*free);
    ASSERT_EQ(w.game->tiles.size(), 20u);
    const int c = w.TrayIcons().at(0);
    w.game->OnBtnRefresh();
    EXPECT_EQ(Props(keys::kPropRefresh), 4);
    int total = 0;
    for (const auto& [icon, count] : BoardIcons(w)) {
      total += count;
      // One c is in the tray, so the board must hold 2 more than a multiple of three; the other
      // icons come in full threes, as in 6 * 3 + 2 = 20.
      EXPECT_EQ(count % 3, icon == c ? 2 : 0) << "icon " << icon;
    }
    EXPECT_EQ(total, 20);
    EXPECT_EQ(w.TrayIcons(), std::vector<int>{c});
  }
}

TEST(Props, DuringARefreshTheBoardWaitsForItsLastLayer) {
  BoardWorld w;
  std::vector<Vec2> bottom;
  for (int x = 0; x < 9; ++x) bottom.push_back({float(x), 5});
  w.StartCustom({bottom, {{4, 5}}, {{4, 5}}}, 3);
  w.Settle();
  w.game->OnBtnRefresh();
  const float budget = OrvInfo::Ins().gTime;
  w.AwaitDeal();   // the layers set off once the new icons are proved
  w.Seconds(0.6);  // the top layer comes back 0.4 s late and slides 0.25 s
  // A bottom tile with its collider on could be tapped by itself, so an ignored tap shows that the
  // whole board waits.
  OrvTile* free = nullptr;
  for (auto& t : w.game->tiles)
    if (t->layer == 0 && t->Collider()->Enabled()) free = t.Get();
  ASSERT_NE(free, nullptr);
  w.TapTile(*free);
  w.game->OnBtnHint();
  EXPECT_TRUE(w.game->tray->Tiles().empty());
  EXPECT_EQ(Props(keys::kPropHint), 5);
  EXPECT_EQ(OrvInfo::Ins().gTime, budget);  // the clock waits with the taps
  // Brings the time to 0.7 s, past the 0.4 + 0.25 = 0.65 s at which the last layer is in place.
  w.Seconds(0.1);
  w.TapTile(*free);
  EXPECT_EQ(w.game->tray->Tiles().size(), 1u);
  EXPECT_LT(OrvInfo::Ins().gTime, budget);
}

TEST(Props, LeavingTheBoardMidRefreshStopsTheSlide) {
  BoardWorld w;
  w.Start(349);
  w.Settle();
  w.game->OnBtnRefresh();
  w.Seconds(0.3);
  w.game->Hide(0);
  // Gives leftover steps of the refresh time to fire on the hidden board, where they could upset
  // the next game.
  w.Seconds(3);
  w.Start(2);
  w.Settle();
  EXPECT_EQ(w.game->status, Status::Start);
}

TEST(Props, WithNoneLeftAClickBuysOneForCoinsOrAVideo) {
  BoardWorld w;
  w.StartIcons({0, 0, 0, 1, 1, 1});
  Preference::PutInt(keys::kPropUndo, 0);
  OrvInfo::Ins().coin = StorageOrv::AddCoin(150);
  int videos = 0;
  // Keeps the reward callback, so the test decides when the video has ended.
  std::function<void()> watched;
  w.game->services.rewardVideo = [&](std::function<void()> ok) {
    ++videos;
    watched = std::move(ok);
  };
  // The 0 was written straight to the store, which the badges do not hear, so they are updated by
  // hand.
  w.game->PropNumUpdate();
  GTilePropBtn& undo = *w.game->icoUndo.Get();
  EXPECT_TRUE(undo.objCoin->ActiveSelf());
  EXPECT_FALSE(undo.objVideo->ActiveSelf());
  // Gives undo something to take back, so the tile still in the tray shows that the first click
  // only bought.
  w.TapTile(w.Tile(0));
  w.game->OnBtnUndo();
  // The price is 100: 150 - 100 = 50 in profile and store at once, while the label takes up to
  // half a second to count down.
  EXPECT_EQ(OrvInfo::Ins().coin, 50);
  EXPECT_EQ(StorageOrv::GetCoin(), 50);
  EXPECT_EQ(Props(keys::kPropUndo), 1);
  EXPECT_EQ(w.game->tray->Tiles().size(), 1u);  // bought, not used
  EXPECT_FALSE(undo.icoAdd->ActiveSelf());
  // Seen: the counter counts the price down and the bought prop's count pops.
  engine::Node& badge = *undo.GetNode().Find("Count");
  EXPECT_EQ(w.game->lblCoin->text, "150");
  w.Seconds(0.1);
  EXPECT_GT(badge.LocalScale().x, 1.1f);
  const int midway = std::stoi(w.game->lblCoin->text);
  EXPECT_TRUE(midway < 150 && midway > 50) << midway;
  w.Seconds(0.4);
  EXPECT_EQ(w.game->lblCoin->text, "50");
  EXPECT_FLOAT_EQ(badge.LocalScale().x, 1);

  // The 50 coins left are less than the price of 100, so the badge turns from coins to video.
  OrvInfo::Ins().AddProp(keys::kPropUndo, -1);
  EXPECT_TRUE(undo.objVideo->ActiveSelf());
  w.game->OnBtnUndo();
  EXPECT_EQ(videos, 1);
  EXPECT_EQ(Props(keys::kPropUndo), 0);
  watched();
  EXPECT_EQ(Props(keys::kPropUndo), 1);
  EXPECT_EQ(OrvInfo::Ins().coin, 50);
}

TEST(Props, TheBadgesFollowCoinsGrantedElsewhere) {
  BoardWorld w;
  Preference::PutInt(keys::kPropHint, 0);
  w.StartIcons({0, 0, 0});
  GTilePropBtn& hint = *w.game->icoHint.Get();
  EXPECT_TRUE(hint.objVideo->ActiveSelf());
  // Exactly the price, so a balance equal to it already offers the purchase.
  OrvInfo::Ins().AddCoin(100);  // the game-over dialog's coins, the market's video
  w.Frames(1);
  EXPECT_TRUE(hint.objCoin->ActiveSelf());
  EXPECT_FALSE(hint.objVideo->ActiveSelf());
  EXPECT_EQ(w.game->lblCoin->text, "100");
}

// The counts change when the stock does, in the same frame; the board reads
// no store while it plays.
TEST(Props, TheBadgesHearTheStockAndReadNoStoreWhilePlaying) {
  BoardWorld w;
  w.StartIcons({0, 0, 0});
  const Label& hints = *w.game->lblHint.Get();
  const std::string shown = hints.text;
  Preference::PutInt(keys::kPropHint, 0);  // behind the profile's back
  w.Frames(3);
  EXPECT_EQ(hints.text, shown);
  // Adds to the stored 0, not to the number still shown, and the label is right with no frame in
  // between.
  OrvInfo::Ins().AddProp(keys::kPropHint, 2);  // bought or won
  EXPECT_EQ(hints.text, "2");
  w.game->OnBtnHint();  // used
  EXPECT_EQ(Props(keys::kPropHint), 1);
  EXPECT_EQ(hints.text, "1");
}

}  // namespace
}  // namespace orv
