#include <gtest/gtest.h>

#include <algorithm>

#include "app/MainScene.h"
#include "app/Script.h"
#include "engine/core/Log.h"
#include "game/board/GTileGame.h"
#include "tests/GameWorld.h"

using orv::ParseScript;
using orv::ScriptStep;

TEST(Script, ParsesActionsAndNamesTheBadLine) {
  std::vector<ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(ParseScript("# a walk\nwait 0.5\ntap Canvas/Btn\ntap 360 640\nback\nscreenshot out.png\n", steps, error));
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_EQ(steps[0].kind, ScriptStep::Kind::Wait);
  EXPECT_DOUBLE_EQ(steps[0].seconds, 0.5);
  EXPECT_EQ(steps[1].text, "Canvas/Btn");
  EXPECT_EQ(steps[2].point, (engine::Vec2{360, 640}));
  steps.clear();
  EXPECT_FALSE(ParseScript("wait 1\njump 3\n", steps, error));
  EXPECT_EQ(error, "line 2: unknown action 'jump'");
  EXPECT_FALSE(ParseScript("wait -1\n", steps, error));
  EXPECT_FALSE(ParseScript("wait 1e300\n", steps, error));
  EXPECT_FALSE(ParseScript("wait nan\n", steps, error));
}

TEST(Script, AFolderIsNoScript) {
  std::vector<ScriptStep> steps;
  std::string error;
  EXPECT_FALSE(orv::LoadScript(ORV_SOURCE_DIR, steps, error));
  EXPECT_EQ(error, "is a folder, not a script");
}

TEST(Script, TapsANodeByPathThroughTheRealInput) {
  TestWorld w;
  ASSERT_TRUE(orv::BuildPreviewScene(w.engine, "SampleDialog"));
  std::vector<ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(ParseScript("wait 0.5\ntap Canvas/Activity/DlgMgr/SampleDialog/Content/BtnClose\nback\nwait 0.5\n", steps, error));
  engine::LogCapture log;
  EXPECT_EQ(orv::RunScript(w.engine, steps), 0);
  EXPECT_TRUE(log.Contains("preview: click BtnClose"));
  EXPECT_TRUE(log.Contains("preview: dialog dismissed"));
  ASSERT_TRUE(ParseScript("tap Canvas/Nowhere\n", steps, error));
  EXPECT_EQ(orv::RunScript(w.engine, steps), 1);
}

TEST(Script, APreviewedDialogClosesOnTheBackdropOnly) {
  TestWorld w;
  ASSERT_TRUE(orv::BuildPreviewScene(w.engine, "SampleDialog"));
  std::vector<ScriptStep> steps;
  std::string error;
  engine::LogCapture log;
  ASSERT_TRUE(ParseScript("wait 0.5\ntap 360 500\nwait 0.5\n", steps, error));
  EXPECT_EQ(orv::RunScript(w.engine, steps), 0);
  EXPECT_FALSE(log.Contains("preview: dialog dismissed"));
  ASSERT_TRUE(ParseScript("tap 40 40\nwait 0.5\n", steps, error));
  EXPECT_EQ(orv::RunScript(w.engine, steps), 0);
  EXPECT_TRUE(log.Contains("preview: dialog dismissed"));
}

namespace {
// The main scene opened on a level, for a fresh player: the script agrees
// to the privacy terms first, and the level opens then.
struct ScriptedGame : GameWorld {
  explicit ScriptedGame(int level) { orv::BuildMainScene(engine, level); }
  int Run(const std::string& text) {
    std::vector<ScriptStep> steps;
    std::string error;
    const std::string agree = agreed_ ? "" : "wait 0.1\ntap Canvas/OrvAct/DlgMgr/PrivacyDlg/Content/BtnYes\n";
    agreed_ = true;
    EXPECT_TRUE(ParseScript(agree + text, steps, error)) << error;
    return orv::RunScript(engine, steps);
  }

 private:
  bool agreed_ = false;
};

// Taps that clear the model's board: a tile that completes or extends a run
// in the tray first, else the free tile whose icon is most common on the board.
std::string WinningTaps(orv::BoardModel model) {
  std::string script;
  while (!model.board.empty()) {
    std::vector<int> free = model.FreeOrders();
    std::sort(free.begin(), free.end());
    const auto count = [](const std::vector<orv::BoardModel::Tile>& in, int icon) {
      return std::count_if(in.begin(), in.end(), [&](const auto& t) { return t.icon == icon; });
    };
    std::size_t best = 0;
    long bestScore = -1;
    for (std::size_t k = 0; k < free.size(); ++k) {
      const int icon = model.Find(free[k])->icon;
      const long score = count(model.tray, icon) * 1000 + count(model.board, icon);
      if (score > bestScore) best = k, bestScore = score;
    }
    if (!model.Take(free[best]).accepted) return script;
    script += "tap tile " + std::to_string(best) + "\n";
    script += model.board.empty() ? "wait 0.3\n" : "wait playable\n";
  }
  return script;
}
}  // namespace

TEST(Script, PlaysTheFirstLevelToAWinByTileCounts) {
  ScriptedGame g(0);
  // The tutorial opens over the first level: the player closes it first.
  ASSERT_EQ(g.Run("wait playable\nback\nwait 0.3\n"), 0);
  orv::GTileGame* game = orv::GTileGame::Ins();
  ASSERT_TRUE(game);
  ASSERT_FALSE(game->tiles.empty());
  EXPECT_EQ(g.Run(WinningTaps(game->Model())), 0);
  EXPECT_EQ(game->status, orv::Status::Over);
  EXPECT_TRUE(game->tiles.empty());
  EXPECT_TRUE(game->TrayTiles().empty());
}

TEST(Script, TileTapsAndWaitsFailWithTheirReason) {
  std::vector<ScriptStep> steps;
  std::string error;
  EXPECT_FALSE(ParseScript("tap tile -1\n", steps, error));
  EXPECT_EQ(error, "line 1: tap tile needs a count from 0, not '-1'");
  ScriptedGame g(0);
  engine::LogCapture log;
  EXPECT_EQ(g.Run("wait playable\ntap tile 999\n"), 1);
  EXPECT_TRUE(log.Contains("script: tap tile 999: no free tile 999"));
}

TEST(Script, WaitingForABoardThatNeverComesFails) {
  TestWorld w;
  ASSERT_TRUE(orv::BuildPreviewScene(w.engine, "SampleDialog"));
  std::vector<ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(ParseScript("wait playable\n", steps, error));
  engine::LogCapture log;
  EXPECT_EQ(orv::RunScript(w.engine, steps), 1);
  EXPECT_TRUE(log.Contains("script: the board was not playable within 60 s"));
}
