#include <gtest/gtest.h>

#include "app/MainScene.h"
#include "app/Script.h"
#include "engine/core/Log.h"
#include "tests/TestWorld.h"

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
