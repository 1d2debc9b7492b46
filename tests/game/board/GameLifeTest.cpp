/*
 * Plays the real board on virtual time to check the course of a game: clock and stars, revive, win
 * and loss, adverts, pause, level steps and the stored history. The helpers give icons by tile
 * order, so that taps in order either clear triples or fill the tray. Tests put counters or empty
 * functions in the board's service callbacks, move time forward and look at what was called. When
 * a check runs matters, because end steps, later undos and adverts come a fraction of a second
 * after their cause.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "framework/prefs/Preference.h"
#include "game/core/StorageOrv.h"
#include "tests/game/board/BoardWorld.h"

namespace orv {
namespace {

using engine::Vec2;

std::vector<Vec2> Row(int y, int from = 0, int to = 9) {
  std::vector<Vec2> cells;
  for (int x = from; x < to; ++x) cells.push_back({float(x), float(y)});
  return cells;
}

// One layer of `count` tiles in rows of nine, icon = order / 3 (so taps in
// order match in threes).
void StartTriples(BoardWorld& w, int count) {
  std::vector<int> icons;
  for (int i = 0; i < count; ++i) icons.push_back(i / 3);
  // Adding 2 rounds the division up, so the icon count covers the largest icon laid out: 21 tiles
  // use 7 icons, 0 to 6.
  w.StartIcons(icons, (count + 2) / 3);
}

// Nine tiles in pairs: eight taps fill the tray with no three alike.
void FillTray(BoardWorld& w) {
  w.game->ExitClear();
  w.StartCustom({Row(5)}, 5);
  w.Settle();
  // i / 2 gives 0 0 1 1 2 2 3 3 4: the eight tapped tiles are four pairs, and the lone 4 stays on
  // the board as tile 8.
  for (int i = 0; i < 9; ++i) w.SetIcon(i, i / 2);
  for (int i = 0; i < 8; ++i) w.TapTile(w.Tile(i));
  // A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_EQ(w.game->status, Status::Revive);
}

int OpenStars(BoardWorld& w) {
  int open = 0;
  for (auto& s : w.game->stars) open += s->GetComponent<Image>()->sprite == s->open;
  return open;
}

TEST(GameLife, TheStarBarScalesWithTheLevelAskedFor) {
  struct Case {
    int level;
    float total, fill;
    int played;
  };
  // The bar starts at 100 / total. Level 2000 is played as 1999, but its total is 120, which gives
  // a fill of about 0.83.
  for (const Case c : {Case{0, 100, 1, 0}, Case{250, 102, 100.f / 102, 250}, Case{2000, 120, 100.f / 120, 1999}}) {
    SCOPED_TRACE(c.level);
    BoardWorld w;
    w.Start(c.level);
    EXPECT_EQ(w.game->TimeTotal, c.total);
    EXPECT_NEAR(w.game->progress->fillAmount, c.fill, 1e-4);
    EXPECT_EQ(OrvInfo::Ins().gLvl, c.played);
    EXPECT_EQ(OrvInfo::Ins().gStar, 3);
    EXPECT_EQ(OpenStars(w), 3);
  }
}

TEST(GameLife, StarsFallAsTheClockRuns) {
  BoardWorld w;
  w.Start(0);
  w.Settle();  // 0.2 s of play
  // With the settling time, play adds up to 19.9, 20.1, 49.9, 50.1, 80.1 and 180.1 s: both sides
  // of the star limits at 20 s and 50 s, then far past the 100 s of level 0.
  const std::pair<double, int> steps[] = {{19.7, 3}, {0.2, 2}, {29.8, 2}, {0.2, 1}, {30, 0}, {100, 0}};
  for (const auto& [seconds, stars] : steps) {
    w.Seconds(seconds);
    EXPECT_EQ(OrvInfo::Ins().gStar, stars) << OrvInfo::Ins().gTime;
    EXPECT_EQ(OpenStars(w), stars);
  }
  EXPECT_EQ(OrvInfo::Ins().gTime, 0);
  EXPECT_EQ(w.game->status, Status::Start);  // no time left ends nothing
}

TEST(GameLife, AnOpenDialogStopsTheClock) {
  BoardWorld w;
  engine::Node& dialogs = w.Make("DlgMgr");
  engine::Node& pause = w.Make("DlgPause", &dialogs);
  w.game->dialogRoot = engine::NodeHandle(dialogs);
  w.Start(0);
  w.Settle();
  const float before = OrvInfo::Ins().gTime;
  w.Seconds(5);
  EXPECT_EQ(OrvInfo::Ins().gTime, before);
  pause.SetActive(false);
  w.Seconds(5);
  EXPECT_NEAR(OrvInfo::Ins().gTime, before - 5, 0.05);
}

TEST(GameLife, ReviveTakesBackThreeTilesATenthOfASecondApartAndTapsWaitForTheLast) {
  BoardWorld w;
  // The empty dialog is needed: with none set, a lost game is replayed by itself and there would
  // be nothing to revive.
  w.game->services.gameOverDialog = [] {};
  FillTray(w);
  w.Seconds(0.6);  // the game-over dialog offers the revive
  const float budget = OrvInfo::Ins().gTime;
  w.game->OnReviveOk();
  EXPECT_EQ(w.game->status, Status::Start);
  // The first undo comes with the call itself, 8 - 1 = 7; the other two follow in steps of 0.1 s.
  EXPECT_EQ(w.game->tray->Tiles().size(), 7u);
  w.TapTile(w.Tile(8));  // between the undos a tap would fill the tray again
  EXPECT_EQ(w.game->tray->Tiles().size(), 7u);
  w.Seconds(0.1);
  EXPECT_EQ(w.game->tray->Tiles().size(), 6u);
  EXPECT_EQ(OrvInfo::Ins().gTime, budget);  // the clock waits with the taps
  w.Seconds(0.1);
  EXPECT_EQ(w.game->tray->Tiles().size(), 5u);
  EXPECT_EQ(w.game->tiles.size(), 4u);
  w.Seconds(0.3);
  w.TapTile(w.Tile(8));
  EXPECT_EQ(w.game->tray->Tiles().size(), 6u);
  EXPECT_LT(OrvInfo::Ins().gTime, budget);
}

TEST(GameLife, ALateReviveFindsNothingToRevive) {
  BoardWorld w;
  FillTray(w);
  w.game->GameReplay();  // the player gave up before the video ended
  w.game->OnReviveOk();
  // The replay has left the Revive status, so the late call must not switch the new deal to Start
  // while it slides in.
  EXPECT_EQ(w.game->status, Status::Translation);
  w.Settle();
  w.Seconds(0.5);
  EXPECT_TRUE(w.game->tray->Tiles().empty());
}

TEST(GameLife, AnEndStepDoesNothingOnceItsGameIsLeftOrReplaced) {
  for (const bool leave : {true, false}) {
    for (const bool won : {true, false}) {
      SCOPED_TRACE(std::string(leave ? "left" : "replaced") + (won ? ", won" : ", lost"));
      BoardWorld w;
      int dialogs = 0, ends = 0;
      w.game->services.victoryDialog = w.game->services.gameOverDialog = [&] { ++dialogs; };
      w.game->services.gameEnded = [&](int, bool) { ++ends; };
      if (won) {
        StartTriples(w, 3);
        for (int i = 0; i < 3; ++i) w.TapTile(w.Tile(i));
        ASSERT_EQ(w.game->status, Status::Over);
      } else {
        FillTray(w);
      }
      // Stops short of the end step, which other tests see done after 0.6 s, so it is still
      // pending when the game is left or replaced.
      w.Seconds(0.2);
      if (leave) w.game->Hide(0);
      else w.Start(0);
      w.Seconds(1);
      EXPECT_EQ(dialogs, 0);
      EXPECT_EQ(ends, 0);
    }
  }
}

TEST(GameLife, WithoutDialogsALostGameIsPlayedAgainAndAWonOneGoesOn) {
  BoardWorld w;
  FillTray(w);
  w.Seconds(0.6);
  EXPECT_EQ(w.game->status, Status::Translation);
  EXPECT_TRUE(w.game->tray->Tiles().empty());
  EXPECT_EQ(OrvInfo::Ins().gLvl, 0);
  w.game->ExitClear();
  StartTriples(w, 3);
  for (int i = 0; i < 3; ++i) w.TapTile(w.Tile(i));
  w.Seconds(0.6);
  EXPECT_EQ(OrvInfo::Ins().gLvl, 1);
}

TEST(GameLife, TheInterstitialWaitsForNinetySecondsOfPlayAndABoardOfMoreThanNineTiles) {
  BoardWorld w;
  w.game->ads = AdPacing(-5);  // a long run before this game
  int ads = 0;
  w.game->services.interstitial = [&](const std::string& placement) {
    EXPECT_EQ(placement, "Eliminate");
    ++ads;
  };
  StartTriples(w, 21);
  // Starting a game lifts a shorter wait to 20 s; settling has already used 0.2 s of it.
  EXPECT_NEAR(w.game->ads.SecondsLeft(), 20 - 0.2, 0.01);  // never in a game's first 20 s
  w.game->ads = AdPacing(90);
  auto match = [&](int first) {
    for (int i = first; i < first + 3; ++i) w.TapTile(w.Tile(i));
    w.Seconds(0.6);
  };
  w.Seconds(88.5);
  match(0);  // 89 s played
  EXPECT_EQ(ads, 0);
  w.Seconds(1);
  match(3);  // 15 left
  EXPECT_EQ(ads, 1);
  // About 80 s after the advert, with 12 tiles left, only the wait holds the next one back. At the
  // last match about 101 s have passed, so only the tile count does.
  w.Seconds(80);
  match(6);  // the next one waits another 90 s
  EXPECT_EQ(ads, 1);
  w.Seconds(20);
  match(9);  // 9 left: too few
  EXPECT_EQ(ads, 1);
}

// An advert due a moment after a match is dropped when the board is left
// meanwhile; the next match asks again, as no advert was shown.
TEST(GameLife, AnInterstitialDroppedWithItsGameLeavesTheWaitRunOut) {
  BoardWorld w;
  int ads = 0;
  w.game->services.interstitial = [&](const std::string&) { ++ads; };
  StartTriples(w, 21);
  w.Seconds(21);
  w.game->ads = AdPacing(-1);
  for (int i = 0; i < 3; ++i) w.TapTile(w.Tile(i));
  w.Seconds(0.35);  // matched; the advert is due 0.2 s later
  w.game->ExitClear();
  w.Seconds(1);
  EXPECT_EQ(ads, 0);
  EXPECT_LT(w.game->ads.SecondsLeft(), 0);
  StartTriples(w, 21);
  w.Seconds(21);
  for (int i = 0; i < 3; ++i) w.TapTile(w.Tile(i));
  w.Seconds(0.6);
  EXPECT_EQ(ads, 1);
}

TEST(GameLife, ThePauseButtonWaitsOutAnEndingGame) {
  BoardWorld w;
  int pauses = 0, events = 0;
  w.game->services.pauseDialog = [&] { ++pauses; };
  w.game->services.buttonEvent = [&](const std::string& c) { events += c == "BtnGamePause"; };
  StartTriples(w, 6);
  w.game->OnBtnPause();
  EXPECT_EQ(pauses, 1);
  for (int i = 0; i < 3; ++i) w.TapTile(w.Tile(i));
  w.Seconds(0.6);
  for (int i = 3; i < 6; ++i) w.TapTile(w.Tile(i));
  ASSERT_EQ(w.game->status, Status::Over);
  // Called before the end step is due: with no victory dialog set, the game would otherwise go on
  // to the next level and leave Over.
  w.game->OnBtnPause();
  FillTray(w);
  w.game->OnBtnPause();
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(events, 1);
}

TEST(GameLife, TheLevelStepsActOnlyInPlay) {
  BoardWorld w;
  w.Start(5);
  w.game->OnTestDown();  // still sliding in
  EXPECT_EQ(OrvInfo::Ins().gLvl, 5);
  w.Settle();
  // OnTestDown raises the level and OnTestUp lowers it. A step leaves the board sliding in, so
  // Settle has to run before the next one counts.
  w.game->OnTestDown();
  EXPECT_EQ(OrvInfo::Ins().gLvl, 6);
  EXPECT_EQ(w.game->status, Status::Translation);
  w.Settle();
  w.game->OnTestUp();
  w.Settle();
  EXPECT_EQ(OrvInfo::Ins().gLvl, 5);
  OrvInfo::Ins().gLvl = 0;
  w.game->OnTestUp();
  EXPECT_EQ(OrvInfo::Ins().gLvl, 0);
}

TEST(GameLife, TheHistorySnapshotKeepsWhereEachTileLived) {
  BoardWorld w;
  w.game->DataRestore();  // nothing stored
  EXPECT_TRUE(w.game->history.empty());
  // The stored text holds x, y and layer of each record; the last two values are lost, as the
  // order of 0 after the restore shows.
  w.game->history = {{1.5f, -2.25f, 2, 7, 9}, {0, 3, 0, 1, 1}};
  w.game->DataSave();
  EXPECT_EQ(Preference::GetString("KeyPlayData", ""),
            R"({"history":[{"layer":2,"x":1.5,"y":-2.25},{"layer":0,"x":0.0,"y":3.0}]})");
  w.game->history.clear();
  w.game->DataRestore();
  ASSERT_EQ(w.game->history.size(), 2u);
  EXPECT_EQ(w.game->history[0].x, 1.5f);
  EXPECT_EQ(w.game->history[0].y, -2.25f);
  EXPECT_EQ(w.game->history[0].layer, 2);
  EXPECT_EQ(w.game->history[0].order, 0);  // restored records find no tile

  w.game->history.clear();
  engine::LogCapture log;
  int said = 0;
  for (const char* bad : {"[1]", "{\"history\":3}", "not json"}) {
    Preference::PutString("KeyPlayData", bad);
    w.game->DataRestore();
    // ++said asks for exactly one more error per bad text: a wrong top type, a wrong history type
    // and text that does not parse.
    EXPECT_EQ(log.ErrorCount(), ++said) << bad;
  }
  EXPECT_TRUE(log.Contains("KeyPlayData holds no history"));
  EXPECT_TRUE(w.game->history.empty());

  // Fields of the wrong kind read as their defaults, one by one.
  Preference::PutString("KeyPlayData", R"({"history":[{"x":"left","y":[1],"layer":null},{"x":2,"y":true,"layer":"3"}]})");
  w.game->DataRestore();
  ASSERT_EQ(w.game->history.size(), 2u);
  EXPECT_EQ(w.game->history[0].x, 0);
  EXPECT_EQ(w.game->history[0].y, 0);
  EXPECT_EQ(w.game->history[0].layer, 0);
  // A good field survives beside bad ones, and neither record is dropped.
  EXPECT_EQ(w.game->history[1].x, 2);
}

}  // namespace
}  // namespace orv
