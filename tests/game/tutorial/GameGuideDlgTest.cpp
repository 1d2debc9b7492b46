#include <gtest/gtest.h>

#include "framework/prefs/Preference.h"
#include "game/core/OrvInfo.h"
#include "game/core/StorageOrv.h"
#include "game/tutorial/GameGuideDlg.h"
#include "tests/game/SceneWorld.h"

using namespace orv;

namespace {
// A launch straight into a level, as its play button starts it.
struct GuideWorld : SceneWorld {
  explicit GuideWorld(int level) : SceneWorld(true, level) {}
  static GameGuideDlg* Guide() {
    GameGuideDlg* d = DialogInstance<GameGuideDlg>::Current();
    return d && d->IsShowing() ? d : nullptr;
  }
  // Until the board takes taps, then the tutorial's entry.
  void ToTheBoard() {
    Boot();
    Seconds(3);
  }
};

std::vector<engine::Vec3> Where(const GameGuideDlg& g) {
  std::vector<engine::Vec3> out;
  for (const auto* layer : {&g.layer0, &g.layer1})
    for (const auto& t : *layer) out.push_back(t->GetNode().Position());
  return out;
}
}  // namespace

TEST(GameGuideDlg, OpensByItselfOnlyOverTheFirstLevelOfANewInstallation) {
  struct Case {
    int level;
    bool seenBefore, shown;
  } cases[] = {{0, false, true}, {0, true, false}, {1, false, false}, {5, false, false}};
  for (const Case& c : cases) {
    GuideWorld w(c.level);
    if (c.seenBefore) Preference::PutBool(StorageOrv::GuideKey(1), true);
    w.ToTheBoard();
    ASSERT_EQ(OrvInfo::Ins().gLvl, c.level);
    EXPECT_EQ(GuideWorld::Guide() != nullptr, c.shown) << c.level << c.seenBefore;
    EXPECT_EQ(w.Events("Guide1Show"), c.shown ? 1 : 0) << c.level << c.seenBefore;
    EXPECT_EQ(Preference::GetBool(StorageOrv::GuideKey(1), false), c.level == 0) << c.level << c.seenBefore;
  }
}

TEST(GameGuideDlg, IsRememberedAsSoonAsItOpensAndNotShownAgainOnReplay) {
  GuideWorld w(0);
  w.Boot();
  for (int frame = 0; frame < 600 && !GuideWorld::Guide(); ++frame) w.Frames(1);
  // Opened with the last layer in, before any of it could be seen.
  ASSERT_TRUE(GuideWorld::Guide());
  EXPECT_EQ(w.act().game->status, Status::Start);
  EXPECT_TRUE(Preference::GetBool(StorageOrv::GuideKey(1), false));
  w.TapNode(*GuideWorld::Guide()->GetNode().Find("Content/BtnOk"));
  w.Seconds(0.3);
  EXPECT_FALSE(GuideWorld::Guide());
  EXPECT_EQ(w.Events("Guide1Hide"), 1);
  w.act().game->GameReplay();
  w.Seconds(3);
  EXPECT_FALSE(GuideWorld::Guide());
}

TEST(GameGuideDlg, TheDemonstrationTapsItsStepsIntoTheTrayAndStartsOver) {
  GuideWorld w(0);
  w.ToTheBoard();
  GameGuideDlg& g = *GuideWorld::Guide();
  const std::vector<engine::Vec3> home = Where(g);
  ASSERT_EQ(g.layer0.size(), 8u);
  ASSERT_EQ(g.layer1.size(), 4u);
  // Back to a run's first moment: hand away, every tile at home.
  g.OnShown();
  g.LoopForGuide();
  EXPECT_EQ(Where(g), home);
  EXPECT_FALSE(g.hand->GetNode().ActiveSelf());
  const engine::Vec3 box = g.objBox->Position();
  w.Seconds(0.5 + 0.75 + 0.2 + 0.05);  // the first tap has flown
  EXPECT_TRUE(g.hand->GetNode().ActiveSelf());
  OrvGuideTile& first = *g.layer1[0].Get();
  EXPECT_EQ(first.GetNode().Parent(), g.objBox.Get());
  EXPECT_NEAR(first.GetNode().Position().x, box.x - GameGuideDlg::FirstSlotOffset({720, 1280}), 1e-3f);
  EXPECT_NEAR(first.GetNode().Position().y, box.y, 1e-3f);
  w.Seconds(1.2 * 2);  // two more: a match, cleared
  EXPECT_EQ(g.objBox->ChildCount(), 0u);
  EXPECT_EQ(g.objOther->ChildCount(), 3u);
  w.Seconds(1.2 * 9 + 0.5);  // the rest, then a new run begins
  EXPECT_EQ(Where(g), home);
  EXPECT_EQ(g.objOther->ChildCount(), 0u);
}

TEST(GameGuideDlg, ALowerTileStaysGreyUntilEveryTileOnItHasGone) {
  GuideWorld w(0);
  w.ToTheBoard();
  GameGuideDlg& g = *GuideWorld::Guide();
  g.OnShown();
  g.LoopForGuide();
  w.Frames(1);
  // The banana at the top of the lower layer lies under the first two upper tiles, tapped first.
  auto colour = [&] { return g.layer0[1]->render->color.r; };
  EXPECT_FLOAT_EQ(colour(), 0.5f);
  w.Seconds(0.5 + 0.95 + 0.05);  // the first has flown
  EXPECT_FLOAT_EQ(colour(), 0.5f);
  w.Seconds(1.2);  // and the second
  EXPECT_FLOAT_EQ(colour(), 1);
}

TEST(GameGuideDlg, DismissStopsTheDemonstrationForGood) {
  GuideWorld w(0);
  w.ToTheBoard();
  GameGuideDlg& g = *GuideWorld::Guide();
  w.Seconds(2);
  w.Back();
  w.Seconds(0.3);
  ASSERT_FALSE(GuideWorld::Guide());
  const std::vector<engine::Vec3> left = Where(g);
  const std::size_t inTray = g.objBox->ChildCount();
  w.Seconds(40);  // two whole runs and more
  EXPECT_EQ(Where(g), left);
  EXPECT_EQ(g.objBox->ChildCount(), inTray);
}

TEST(GameGuideDlg, ShownAgainItStartsFromItsFirstStep) {
  GuideWorld w(0);
  w.ToTheBoard();
  GameGuideDlg& g = *GuideWorld::Guide();
  const std::vector<engine::Vec3> home = Where(g);
  w.Seconds(5);
  g.Dismiss();
  w.Seconds(0.3);
  GameGuideDlg::ShowDlg(1);
  EXPECT_EQ(Where(g), home);
  EXPECT_EQ(g.objBox->ChildCount(), 0u);
  EXPECT_FALSE(g.hand->GetNode().ActiveSelf());
  w.Seconds(0.3 + 0.5 + 0.75 + 0.25);  // its entry, then the first tap
  EXPECT_EQ(g.layer1[0]->GetNode().Parent(), g.objBox.Get());
}

TEST(GameGuideDlg, AfterItsRunsItRestsOnItsFirstPictureUntilTouched) {
  GuideWorld w(0);
  w.ToTheBoard();
  GameGuideDlg& g = *GuideWorld::Guide();
  const std::vector<engine::Vec3> home = Where(g);
  const double run = GameGuideDlg::kFirstTap + GameGuideDlg::kTapEvery * double(g.data.steps.size() - 1) +
                     GameGuideDlg::kRestart;
  g.OnShown();  // a run's first moment, as when it is shown
  g.LoopForGuide();
  w.Seconds(run * GameGuideDlg::kRuns - 0.1);
  EXPECT_FALSE(g.Resting());
  w.Seconds(0.2);
  ASSERT_TRUE(g.Resting());
  EXPECT_EQ(Where(g), home);
  EXPECT_FALSE(g.hand->GetNode().ActiveSelf());
  w.Seconds(run);
  EXPECT_EQ(Where(g), home);  // still
  w.TapNode(*g.GetNode().Find("Content/Board"));
  EXPECT_FALSE(g.Resting());
  w.Seconds(0.5 + 0.75 + 0.25);  // the first tap of a new run
  EXPECT_EQ(g.layer1[0]->GetNode().Parent(), g.objBox.Get());
}
