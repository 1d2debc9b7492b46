/*
 * Checks the text scripts that drive the app without a player. ParseScript turns lines into
 * ScriptStep values or an error that names the line, LoadScript does the same from a file, and
 * RunScript plays the steps on an engine, giving 0 when they all work and 1 when one fails, with
 * the reason in the log. The tests build a single previewed layout or the whole main scene, run
 * steps there, then look at the log and the scene. A LogCapture has to exist before the run whose
 * lines it is asked about.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/Content.h"
#include "app/MainScene.h"
#include "app/Script.h"
#include "engine/core/Log.h"
#include "engine/scene2d/Camera.h"
#include "game/board/GTileGame.h"
#include "tests/GameWorld.h"
#include "tests/ScratchPath.h"

using orv::ParseScript;
using orv::ScriptStep;

TEST(Script, ParsesActionsAndNamesTheBadLine) {
  std::vector<ScriptStep> steps;
  std::string error;
  // A tap followed by one word keeps it as a node path in text, while two numbers become a screen
  // point. The comment line makes no step, so six lines give five steps.
  ASSERT_TRUE(ParseScript("# a walk\nwait 0.5\ntap Canvas/Btn\ntap 360 640\nback\nscreenshot out.png\n", steps, error));
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_EQ(steps[0].kind, ScriptStep::Kind::Wait);
  EXPECT_DOUBLE_EQ(steps[0].seconds, 0.5);
  EXPECT_EQ(steps[1].text, "Canvas/Btn");
  EXPECT_EQ(steps[2].point, (engine::Vec2{360, 640}));
  steps.clear();
  EXPECT_FALSE(ParseScript("wait 1\njump 3\n", steps, error));
  EXPECT_EQ(error, "line 2: unknown action 'jump'");
  // The bad waits go beyond the sign: 1e300 is a valid double that would never end, and nan
  // compares false with every bound, so a plain "less than zero" check would let it through.
  EXPECT_FALSE(ParseScript("wait -1\n", steps, error));
  EXPECT_FALSE(ParseScript("wait 1e300\n", steps, error));
  EXPECT_FALSE(ParseScript("wait nan\n", steps, error));
}

TEST(Script, EveryWordOfALineCounts) {
  struct Case {
    const char* text;
    const char* error;  // none: the script reads
  } cases[] = {
      {"tap 1 2 3\n", "line 1: too many words for 'tap': '3'"},
      {"back now\n", "line 1: too many words for 'back': 'now'"},
      {"wait 1 2\n", "line 1: too many words for 'wait': '2'"},
      {"wait playable now\n", "line 1: too many words for 'wait': 'now'"},
      {"tap tile 1 2\n", "line 1: too many words for 'tap': '2'"},
      {"tap Canvas/Btn now\n", "line 1: too many words for 'tap': 'now'"},
      {"screenshot a.png b.png\n", "line 1: too many words for 'screenshot': 'b.png'"},
      {"\xEF\xBB\xBFwait 1\r\nback\n", nullptr},  // an editor's byte-order mark and line ends
      {"", nullptr},
  };
  for (const Case& c : cases) {
    std::vector<ScriptStep> steps;
    std::string error;
    // A null error means the script must parse, so !c.error is the expected result.
    EXPECT_EQ(ParseScript(c.text, steps, error), !c.error) << c.text;
    if (c.error) {
      EXPECT_EQ(error, c.error);
    }
  }
}

// A folder and an empty file both yield no text to read, yet the first must be an error and the
// second a script of no steps.
TEST(Script, AFolderIsNoScriptAndAnEmptyFileRunsNothing) {
  std::vector<ScriptStep> steps;
  std::string error;
  EXPECT_FALSE(orv::LoadScript(ORV_SOURCE_DIR, steps, error));
  EXPECT_EQ(error, "is a folder, not a script");
  const auto empty = ScratchPath("orv-empty-script");
  // The temporary stream creates the file and closes it at the end of the statement, so zero bytes
  // are on disk before LoadScript opens it.
  std::ofstream{empty};
  EXPECT_TRUE(orv::LoadScript(empty, steps, error)) << error;
  EXPECT_TRUE(steps.empty());
  std::filesystem::remove(empty);
}

// A reviewer may preview any layout: each builds and runs a second on its own.
TEST(Script, EveryLayoutPreviewsOnItsOwn) {
  const std::vector<std::string> names = orv::Layouts().Names();
  // Without this check an empty list of names would skip the loop and the test would pass having
  // built nothing.
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    TestWorld w;
    ASSERT_TRUE(orv::BuildPreviewScene(w.engine, name)) << name;
    w.Seconds(1);
  }
}

// A hidden button is not there to press: the tap would land on whatever is drawn where it was.
TEST(Script, TappingAHiddenNodeFailsWithTheReason) {
  TestWorld w;
  ASSERT_TRUE(orv::BuildPreviewScene(w.engine, "SampleDialog"));
  const std::string close = "Canvas/Activity/DlgMgr/SampleDialog/Content/BtnClose";
  std::vector<ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(ParseScript("wait 0.5\ntap " + close + "\n", steps, error));
  struct Case {
    const char* hide;
    const char* why;
  } cases[] = {{"", "it is inactive"}, {"/..", "a node above it is inactive"}};
  // The same steps run twice in one world. That works because the refused tap never closes the
  // dialog, and each pass switches its node on again at the end.
  for (const Case& c : cases) {
    engine::Node* hidden = w.engine.GetScene().Find(close);
    ASSERT_TRUE(hidden);
    // A non-empty hide only means "go up to the parent"; its text is not read as a path. The
    // button itself then stays active under an inactive node, which needs a different reason in
    // the log.
    if (*c.hide) hidden = hidden->Parent();
    hidden->SetActive(false);
    engine::LogCapture log;
    EXPECT_EQ(orv::RunScript(w.engine, steps), 1) << c.why;
    EXPECT_TRUE(log.Contains("script: '" + close + "' is hidden now (" + c.why + ")")) << log.Text();
    EXPECT_FALSE(log.Contains("preview: click BtnClose"));
    hidden->SetActive(true);
  }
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
  // A path to no node still parses, since paths are looked up when the step runs, so the failure
  // shows as RunScript's 1.
  ASSERT_TRUE(ParseScript("tap Canvas/Nowhere\n", steps, error));
  EXPECT_EQ(orv::RunScript(w.engine, steps), 1);
}

TEST(Script, APreviewedDialogClosesOnTheBackdropOnly) {
  TestWorld w;
  ASSERT_TRUE(orv::BuildPreviewScene(w.engine, "SampleDialog"));
  std::vector<ScriptStep> steps;
  std::string error;
  // One capture spans both runs, so the check that nothing was dismissed has to come before the
  // second tap. The point 360 500 lands on the dialog, and 40 40 near the corner lands on the
  // backdrop.
  engine::LogCapture log;
  ASSERT_TRUE(ParseScript("wait 0.5\ntap 360 500\nwait 0.5\n", steps, error));
  EXPECT_EQ(orv::RunScript(w.engine, steps), 0);
  EXPECT_FALSE(log.Contains("preview: dialog dismissed"));
  ASSERT_TRUE(ParseScript("tap 40 40\nwait 0.5\n", steps, error));
  EXPECT_EQ(orv::RunScript(w.engine, steps), 0);
  EXPECT_TRUE(log.Contains("preview: dialog dismissed"));
}

// A world template (no rect) is reviewed on its own through the default camera,
// not laid out on the canvas where nothing draws it.
TEST(Script, AWorldTemplatePreviewsInTheMiddleOfTheScreen) {
  for (const char* name : {"TileItem", "TileLayer", "FxTileBlast", "GuideItem"}) {
    TestWorld w;
    // The expected point below is half of this size: 720 / 2 = 360 and 1280 / 2 = 640.
    w.engine.Screen().size = {720, 1280};
    ASSERT_TRUE(orv::BuildPreviewScene(w.engine, name));
    w.Frames(2);
    const engine::Node* shown = w.engine.GetScene().Find(name);
    ASSERT_TRUE(shown) << name << " is not in the world";
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_TRUE(camera);
    const engine::Vec3 at = shown->Position();
    EXPECT_EQ(camera->WorldToScreen({at.x, at.y}), (engine::Vec2{360, 640})) << name;
  }
}

namespace {
// The main scene opened on a level, for a fresh player: the script agrees
// to the privacy terms first, and the level opens then.
struct ScriptedGame : GameWorld {
  explicit ScriptedGame(int level) { orv::BuildMainScene(engine, level); }
  int Run(const std::string& text) {
    std::vector<ScriptStep> steps;
    std::string error;
    // Only the first Run agrees to the terms. On a later one the dialog is gone, and a tap on its
    // button would fail the whole script.
    const std::string agree = agreed_ ? "" : "wait 0.1\ntap Canvas/OrvAct/DlgMgr/PrivacyDlg/Content/BtnYes\n";
    agreed_ = true;
    // EXPECT, as gtest's ASSERT macros return without a value and cannot stand in a function that
    // returns int.
    EXPECT_TRUE(ParseScript(agree + text, steps, error)) << error;
    return orv::RunScript(engine, steps);
  }

 private:
  bool agreed_ = false;
};

// Taps that clear the model's board: a tile that completes or extends a run
// in the tray first, else the free tile whose icon is most common on the board.
std::string WinningTaps(orv::BoardModel model) {
  // The model comes by value, so the plan is played out on a copy and the running game keeps its
  // tiles.
  std::string script;
  while (!model.board.empty()) {
    std::vector<int> free = model.FreeOrders();
    // "tap tile N" counts free tiles in ascending order, so the index is taken after sorting. With
    // free orders 7, 2 and 5, the list becomes 2, 5, 7 and choosing order 5 writes "tap tile 1".
    std::sort(free.begin(), free.end());
    const auto count = [](const std::vector<orv::BoardModel::Tile>& in, int icon) {
      return std::count_if(in.begin(), in.end(), [&](const auto& t) { return t.icon == icon; });
    };
    std::size_t best = 0;
    long bestScore = -1;
    for (std::size_t k = 0; k < free.size(); ++k) {
      const int icon = model.Find(free[k])->icon;
      // The factor 1000 lets one match in the tray outweigh the board count: one in the tray and 3
      // on the board score 1003, none in the tray and 12 on the board score 12. On a tie the
      // lowest order stays, as only a higher score replaces it.
      const long score = count(model.tray.Tiles(), icon) * 1000 + count(model.board, icon);
      if (score > bestScore) best = k, bestScore = score;
    }
    // A refused tile ends the plan early. The script so far is returned, and the caller's checks
    // for a cleared board then fail.
    if (!model.Take(free[best]).accepted) return script;
    script += "tap tile " + std::to_string(best) + "\n";
    // After the last tile no board is left to become playable, so a short fixed wait takes the
    // place of "wait playable".
    script += model.board.empty() ? "wait 0.3\n" : "wait playable\n";
  }
  return script;
}
}  // namespace

TEST(Script, PlaysTheFirstLevelToAWinByTileCounts) {
  ScriptedGame g(0);
  // The tutorial opens over the first level: the player closes it first.
  ASSERT_EQ(g.Run("wait playable\nback\nwait 0.3\n"), 0);
  // Fetched after the first Run, because the level opens only once that script has agreed to the
  // terms.
  orv::GTileGame* game = orv::GTileGame::Ins();
  ASSERT_TRUE(game);
  ASSERT_FALSE(game->tiles.empty());
  EXPECT_EQ(g.Run(WinningTaps(game->Model())), 0);
  EXPECT_EQ(game->status, orv::Status::Over);
  EXPECT_TRUE(game->tiles.empty());
  EXPECT_TRUE(game->tray->Tiles().empty());
}

TEST(Script, TileTapsAndWaitsFailWithTheirReason) {
  std::vector<ScriptStep> steps;
  std::string error;
  // A negative count is refused while parsing, but 999 parses and fails only when run, since how
  // many tiles are free depends on the board at that moment.
  EXPECT_FALSE(ParseScript("tap tile -1\n", steps, error));
  EXPECT_EQ(error, "line 1: tap tile needs a count from 0, not '-1'");
  ScriptedGame g(0);
  engine::LogCapture log;
  EXPECT_EQ(g.Run("wait playable\ntap tile 999\n"), 1);
  EXPECT_TRUE(log.Contains("script: tap tile 999: no free tile 999"));
}

// A previewed dialog has no board, so the wait must give up by itself instead of hanging the
// script.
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
