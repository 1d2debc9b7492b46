#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/FrameSchedule.h"
#include "engine/render/Assets.h"
#include "engine/runtime/RenderSystem.h"
#include "game/core/OrvInfo.h"
#include "game/endgame/GameOverDlg.h"
#include "game/endgame/GiftDlg.h"
#include "game/endgame/TreasureDlg.h"
#include "game/shell/CollectDlg.h"
#include "game/home/LangSelectDlg.h"
#include "game/home/LevelDlg.h"
#include "game/home/MarketDlg.h"
#include "game/home/SettingDlg.h"
#include "game/home/SignInDlg.h"
#include "game/home/ThemeDlg.h"
#include "game/home/VideoCoinDlg.h"
#include "game/tutorial/GameGuideDlg.h"
#include "tests/game/MainWorld.h"

using namespace orv;

// A window waits between frames for what the scene asks: a screen at rest
// asks for nothing, an idle board only for its clock's next visible step.
TEST(AtRest, TheHomeScreenAndThePausedBoardAskForNoFrame) {
  struct Case {
    const char* name;
    std::optional<int> level;
    std::function<void(MainWorld&)> reach;
  };
  const Case cases[] = {
      {"the home screen, settled", std::nullopt, [](MainWorld& w) { w.Seconds(6); }},
      {"the pause dialog over a board", 1,
       [](MainWorld& w) {
         w.Seconds(6);
         ASSERT_TRUE(w.TapNode("Canvas/GameScreen/TopBar/BtnPause"));
         w.Seconds(2);
       }},
  };
  for (const Case& c : cases) {
    MainWorld w(c.level);
    w.TutorialSeen();
    w.Boot();
    c.reach(w);
    const engine::FrameSchedule& s = w.engine.Schedule();
    EXPECT_FALSE(s.WantsNow()) << c.name;
    EXPECT_FALSE(s.Due()) << c.name;
  }
}

TEST(AtRest, AnIdleBoardAsksForAFrameWhenItsBarMovesAWholePixel) {
  MainWorld w(1);
  w.TutorialSeen();
  w.Boot();
  w.Seconds(6);
  const engine::FrameSchedule& s = w.engine.Schedule();
  ASSERT_FALSE(s.WantsNow());
  ASSERT_TRUE(s.Due());
  const double in = engine::ToSeconds(*s.Due() - w.engine.Time().unscaledNow);
  // The bar is some 380 canvas pixels wide and drains over 100 s or more.
  EXPECT_GT(in, 0);
  EXPECT_LT(in, 0.5);
}

// The home screen holds the pictures it draws and not the board's, the
// dialogs' or the wheel's, which are megabytes in a window's memory.
TEST(AtRest, TheHomeScreenHoldsOnlyTheAtlasesItDraws) {
  MainWorld w;
  w.TutorialSeen();
  w.Boot();
  w.Seconds(6);
  w.engine.DrawFrame();
  const engine::Assets& assets = w.engine.Render()->GetAssets();
  for (const char* held : {"ui", "hometiles"}) EXPECT_TRUE(assets.IsResident(held)) << held;
  for (const char* left : {"tiles", "board", "dialogs", "wheel", "bgthumbs"}) EXPECT_FALSE(assets.IsResident(left)) << left;
}

// Nothing moves forever: every dialog the home screen opens has stopped asking
// for frames half a minute after it opened. The wheel's dialog is left out:
// its wheel idles round while it is open, as its rules say.
TEST(AtRest, EveryDialogOverTheHomeScreenComesToRest) {
  struct Case {
    const char* name;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"sign-in", [] { SignInDlg::ShowDlg(); }},
      {"settings", [] { SettingDlg::ShowDlg(); }},
      {"language", [] { LangSelectDlg::ShowDlg(*OrvAct::Ins()); }},
      {"market, coins", [] { MarketDlg::ShowDlg(0); }},
      {"market, props", [] { MarketDlg::ShowDlg(1); }},
      {"free coins", [] { VideoCoinDlg::ShowDlg(); }},
      {"themes", [] { ThemeDlg::ShowDlg(); }},
      {"levels", [] { LevelDlg::ShowDlg(); }},
      {"tutorial", [] { GameGuideDlg::ShowDlg(1); }},
  };
  for (const Case& c : cases) {
    MainWorld w;
    w.TutorialSeen();
    w.Boot();
    w.Seconds(6);
    c.open();
    w.Seconds(32);
    const engine::FrameSchedule& s = w.engine.Schedule();
    EXPECT_FALSE(s.WantsNow()) << c.name;
    EXPECT_FALSE(s.Due()) << c.name;
  }
}

// The same over a board: half a minute after it opened, no dialog animates
// (the board's clock behind it may still wake a frame for its bar).
TEST(AtRest, EveryDialogOverTheBoardComesToRest) {
  struct Case {
    const char* name;
    std::function<void(MainWorld&)> open;
  };
  const Case cases[] = {
      {"victory", [](MainWorld& w) { w.game().services.victoryDialog(); }},
      {"game over", [](MainWorld&) { GameOverDlg::ShowDlg(); }},
      {"gift", [](MainWorld&) { GiftDlg::ShowDlg(nullptr); }},
      {"treasure", [](MainWorld&) { TreasureDlg::ShowDlg(nullptr); }},
      {"coins collected", [](MainWorld&) { CollectDlg::ShowDlg({{RewardType::Coin, 100}}, {}, nullptr, 10); }},
  };
  for (const Case& c : cases) {
    MainWorld w(0);
    w.TutorialSeen();
    w.Boot();
    w.Seconds(4);
    c.open(w);
    w.Seconds(32);
    EXPECT_FALSE(w.engine.Schedule().WantsNow()) << c.name;
  }
}
