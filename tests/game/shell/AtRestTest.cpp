#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/FrameSchedule.h"
#include "engine/render/Assets.h"
#include "engine/runtime/RenderSystem.h"
#include "game/core/OrvInfo.h"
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
// dialogs' or the wheel's, which are megabytes each in a window's memory.
TEST(AtRest, TheHomeScreenHoldsOnlyTheAtlasesItDraws) {
  MainWorld w;
  w.TutorialSeen();
  w.Boot();
  w.Seconds(6);
  w.engine.DrawFrame();
  const engine::Assets& assets = w.engine.Render()->GetAssets();
  for (const char* held : {"ui", "hometiles"}) EXPECT_TRUE(assets.IsResident(held)) << held;
  for (const char* left : {"tiles", "dialogs", "wheel", "bgthumbs"}) EXPECT_FALSE(assets.IsResident(left)) << left;
}
