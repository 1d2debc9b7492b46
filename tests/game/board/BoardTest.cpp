#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "framework/sound/SoundMgr.h"
#include "tests/game/board/BoardWorld.h"

namespace orv {
namespace {

using engine::Vec2;

// Runtime cells: one bottom tile under two top tiles half a cell off it.
const std::vector<std::vector<Vec2>> kUnderTwo = {{{4, 5}}, {{3, 5}, {4, 5}}};

bool Near(engine::Vec3 a, engine::Vec3 b, float eps = 1e-3f) {
  return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps;
}

// Every tile's drawn face on screen, in pixels: (min x, min y, max x, max y).
engine::RectF ScreenFace(BoardWorld& w, const OrvTile& t) {
  const engine::RectF b = t.render->LocalBounds();
  const engine::Vec3 a = t.render->GetNode().TransformPoint({b.x, b.y, 0});
  const engine::Vec3 c = t.render->GetNode().TransformPoint({b.x + b.w, b.y + b.h, 0});
  const Vec2 p = w.game->Camera->WorldToScreen({a.x, a.y}), q = w.game->Camera->WorldToScreen({c.x, c.y});
  return {std::min(p.x, q.x), std::min(p.y, q.y), std::abs(q.x - p.x), std::abs(q.y - p.y)};
}

TEST(Board, TheBoardFillsItsAreaAndATallPhoneShowsItNoSmaller) {
  struct Shape {
    engine::Vec2i screen;
    float tile = 0, span = 0;  // widths as shares of the screen's
  } shapes[] = {{{720, 1280}}, {{720, 1560}}, {{768, 1024}}, {{1080, 2340}}};
  for (Shape& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.screen.x) + "x" + std::to_string(shape.screen.y));
    BoardWorld w(shape.screen);
    w.Start(0);
    w.Settle();
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const auto& h : w.game->tiles) {
      const engine::RectF f = ScreenFace(w, *h.Get());
      shape.tile = f.w / float(shape.screen.x);
      left = std::min(left, f.x), right = std::max(right, f.x + f.w);
      top = std::min(top, f.y), bottom = std::max(bottom, f.y + f.h);
    }
    shape.span = (right - left) / float(shape.screen.x);
    // A thumb's 44 of a 390 px wide phone, and at least half the width for the first level.
    EXPECT_GE(shape.tile, 44.f / 390);
    EXPECT_LE(shape.tile, 1.f / 6 + 1e-3f);
    EXPECT_GE(shape.span, 0.5f);
    // Inside the area between the top bar and the tray.
    const auto* grid = w.game->uiGrid->GetComponent<engine::UIRect>();
    const engine::RectF r = grid->Rect();
    const engine::Vec3 ga = w.game->uiGrid->TransformPoint({r.x, r.y, 0}), gb = w.game->uiGrid->TransformPoint({r.x + r.w, r.y + r.h, 0});
    const Vec2 sa = w.game->Camera->WorldToScreen({ga.x, ga.y}), sb = w.game->Camera->WorldToScreen({gb.x, gb.y});
    EXPECT_GE(left, std::min(sa.x, sb.x));
    EXPECT_LE(right, std::max(sa.x, sb.x));
    EXPECT_GE(top, std::min(sa.y, sb.y));
    EXPECT_LE(bottom, std::max(sa.y, sb.y));
  }
  EXPECT_GE(shapes[1].tile, shapes[0].tile - 1e-4f) << "a tall phone shrinks nothing";
  EXPECT_GE(shapes[3].tile, shapes[0].tile - 1e-4f);
}

TEST(Board, ATileFliesToTheTraysSizeAndAnUndoBringsItBackAtTheBoards) {
  BoardWorld w;
  w.Start(0);
  w.Settle();
  ASSERT_GT(w.game->boardScale, 1.f) << "the first level is drawn larger than scale 1";
  OrvTile* free = nullptr;
  for (const auto& h : w.game->tiles)
    if (h->Collider()->Enabled()) free = h.Get();
  ASSERT_TRUE(free);
  const float onBoard = free->GetNode().LossyScale().x;
  w.TapTile(*free);
  w.Seconds(0.5);
  EXPECT_NEAR(free->GetNode().LossyScale().x, board::kTileScale * w.game->tray->scale, 1e-4f);
  ASSERT_TRUE(w.game->PropUndo());
  w.Seconds(0.5);
  EXPECT_NEAR(free->GetNode().LossyScale().x, onBoard, 1e-4f);
}

TEST(Board, UsesAtMost24Icons) {
  BoardWorld w;
  std::vector<Vec2> row;
  for (int x = 0; x < 9; ++x) row.push_back({float(x), 0});
  w.StartCustom({row}, 30);
  EXPECT_EQ(w.game->tilesUsed.size(), 24u);
}

TEST(Board, LayersSlideInFromTheirSidesInTurn) {
  for (const bool extra : {false, true}) {
    SCOPED_TRACE(extra);
    BoardWorld w;
    std::vector<std::vector<Vec2>> layers(5, std::vector<Vec2>{{4, 5}, {5, 5}, {6, 5}});
    w.StartCustom(layers, 5, extra);
    // A deal that takes a few frames is not seen: the layers set off when they would have.
    const double waited = w.AwaitDeal();
    ASSERT_EQ(w.game->objBoard->ChildCount(), 5u);
    const engine::Vec3 home = w.game->objBoard->Position();
    const double first = (extra ? 0.9 : 0.3) - waited;
    ASSERT_GT(first, 0);
    const engine::Vec3 from[] = {{0, 16}, {16, 0}, {0, -16}, {-16, 0}, {0, 16}};
    for (int i = 0; i < 5; ++i)
      EXPECT_TRUE(Near(w.game->objBoard->Child(std::size_t(i))->Position(), home + from[i])) << i;
    w.Seconds(first + 0.01);  // layer 0 has just set off, layer 1 waits 0.2 s more
    EXPECT_FALSE(Near(w.game->objBoard->Child(0)->Position(), home + from[0]));
    EXPECT_TRUE(Near(w.game->objBoard->Child(1)->Position(), home + from[1]));
    EXPECT_EQ(w.game->status, Status::Translation);
    w.Seconds(0.8 + 0.25);  // the last one has arrived
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Near(w.game->objBoard->Child(std::size_t(i))->Position(), home)) << i;
    EXPECT_EQ(w.game->status, Status::Start);
  }
}

TEST(Board, StackedLayersSitHalfACellOff) {
  BoardWorld w;
  w.StartCustom({{{3, 5}, {4, 5}, {5, 5}}, {{3, 5}, {4, 5}, {5, 5}}, {{3, 5}, {4, 5}, {5, 5}}}, 3);
  w.Settle();
  const float ts = w.game->TileSpace();
  // Equal widths: the second layer half a cell right and up, the third back in line.
  EXPECT_NEAR(w.Tile(100).original.x - w.Tile(0).original.x, 0.5f * ts, 1e-4f);
  EXPECT_NEAR(w.Tile(100).original.y - w.Tile(0).original.y, 0.5f * ts, 1e-4f);
  EXPECT_NEAR(w.Tile(200).original.x - w.Tile(0).original.x, 0, 1e-4f);
}

TEST(Board, CoverageFollowsTheTilesAbove) {
  BoardWorld w;
  w.StartCustom(kUnderTwo, 1);
  w.Settle();
  OrvTile& bottom = w.Tile(0);
  EXPECT_EQ(BoardWorld::CoverCount(bottom), 2);
  EXPECT_TRUE(BoardWorld::Grey(bottom));
  EXPECT_FALSE(bottom.Collider()->Enabled());
  // Neighbours of one layer never cover each other.
  for (int order : {100, 101}) {
    EXPECT_EQ(BoardWorld::CoverCount(w.Tile(order)), 0);
    EXPECT_FALSE(BoardWorld::Grey(w.Tile(order)));
  }
  w.TapTile(w.Tile(100));
  w.Seconds(0.3);
  EXPECT_TRUE(BoardWorld::Grey(bottom));
  EXPECT_EQ(BoardWorld::CoverCount(bottom), 1);
  // Undo covers it again; taking both lights it within 0.15 s.
  EXPECT_TRUE(w.game->PropUndo());
  w.Seconds(0.3);
  EXPECT_EQ(BoardWorld::CoverCount(bottom), 2);
  w.TapTile(w.Tile(100));
  w.TapTile(w.Tile(101));
  w.Seconds(OrvTileBox::kWhiteIn + 1.0 / 60);
  EXPECT_EQ(BoardWorld::CoverCount(bottom), 0);
  EXPECT_FALSE(BoardWorld::Grey(bottom));
  EXPECT_TRUE(bottom.Collider()->Enabled());
  w.TapTile(bottom);
  EXPECT_EQ(w.game->history.size(), 0u);  // the third made a match
}

TEST(Board, AReusedTileIsWhiteAndAnswersTaps) {
  BoardWorld w;
  w.StartCustom(kUnderTwo, 1);
  w.Settle();
  w.TapTile(w.Tile(100));
  w.game->PropUndo();
  w.Frames(2);  // the bottom tile is greying and the undone one still flying home
  w.game->ExitClear();
  // The same copies come back, the old bottom tile now on top of nothing.
  w.StartCustom({{{4, 5}, {5, 5}, {6, 5}}}, 1);
  w.Settle();
  for (const auto& h : w.game->tiles) {
    EXPECT_FALSE(BoardWorld::Grey(*h.Get()));
    EXPECT_EQ(h->GetNode().LocalScale().x, h->scale.x);
  }
  w.TapTile(w.Tile(1));
  EXPECT_EQ(w.game->tray->Tiles().size(), 1u);
}

TEST(Board, ATileGoesRightAfterItsEquals) {
  BoardWorld w;
  w.StartCustom({{{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}}}, 2);
  w.Settle();
  for (int order : {0, 2, 3}) w.SetIcon(order, 0);
  for (int order : {1, 4, 5}) w.SetIcon(order, 1);
  w.TapTile(w.Tile(0));
  w.TapTile(w.Tile(1));
  w.TapTile(w.Tile(2));
  EXPECT_EQ(w.TrayIcons(), (std::vector<int>{0, 0, 1}));
  w.Seconds(0.5);
  // The third A matches: B alone slides to slot 0, starting 0.4 s after the tap.
  w.TapTile(w.Tile(3));
  OrvTile& b = w.Tile(1);
  EXPECT_EQ(w.TrayIcons(), (std::vector<int>{1}));
  w.Seconds(0.39);
  EXPECT_FALSE(Near(b.GetNode().Position(), w.game->tray->SlotPosition(0)));
  w.Seconds(0.01 + TileTray::kSlide + 0.02);
  EXPECT_TRUE(Near(b.GetNode().Position(), w.game->tray->SlotPosition(0)));
  EXPECT_EQ(w.game->objOther->ChildCount(), 0u);  // shrunk and back in the pool by 0.55 s
}

TEST(Board, AMatchBlastsEachTileAndTheBlastGoesBack) {
  BoardWorld w;
  w.StartCustom({{{3, 5}, {4, 5}, {5, 5}}}, 1);
  w.Settle();
  for (int order : {0, 1, 2}) w.TapTile(w.Tile(order));
  auto blasts = [&] { return w.scene().Root().GetComponentsInChildren<FxTileBlast>().size(); };
  w.Seconds(0.29);
  EXPECT_EQ(blasts(), 0u);
  w.Seconds(0.02);
  EXPECT_EQ(blasts(), 3u);
  w.Seconds(2);
  EXPECT_EQ(blasts(), 0u);
  EXPECT_EQ(w.game->status, Status::Over);  // board and tray empty
}

TEST(Board, MatchClipsFollowTheStreak) {
  BoardWorld w;
  std::vector<Vec2> cells;
  for (int x = 0; x < 6; ++x) cells.push_back({float(x), 6});  // top row: orders 0..5
  for (int x = 0; x < 9; ++x) cells.push_back({float(x), 4});  // orders 6..14
  w.StartCustom({cells}, 5);
  w.Settle();
  // Pairs of four icons in the tray, then one more of each: four matches in a row.
  const int icons[15] = {0, 0, 1, 1, 2, 2, 3, 3, 0, 1, 2, 3, 4, 4, 4};
  for (int i = 0; i < 15; ++i) w.SetIcon(i, icons[i]);
  w.game->tray->SetCapacity(9);  // room for the four pairs without losing
  const auto& clips = ResTile::Ins()->asMatch;
  ASSERT_GE(clips.size(), 3u);
  auto playing = [&](const engine::AudioClip* clip) {
    for (const auto& s : SoundMgr::EffectSources())
      if (s && s->IsPlaying() && s->Playing() == clip) return true;
    return false;
  };
  for (int i = 0; i < 8; ++i) w.TapTile(w.Tile(i));
  w.Seconds(3);
  const int expected[] = {0, 1, 2, 2};
  for (int m = 0; m < 4; ++m) {
    w.TapTile(w.Tile(8 + m));
    w.Seconds(0.3);
    EXPECT_TRUE(playing(clips[std::size_t(expected[m])])) << m;
    w.Seconds(3);  // quiet again before the next
  }
  EXPECT_EQ(w.game->numMatch, 4);
  w.TapTile(w.Tile(12));
  EXPECT_EQ(w.game->numMatch, 0);
}

TEST(Board, ATileTakesTapsOnItsWholeFace) {
  BoardWorld w;
  w.StartCustom(kUnderTwo, 1);
  w.Settle();
  OrvTile& t = w.Tile(100);
  // Near the face's corner, outside the coverage box and the old, smaller collider.
  const engine::RectF b = t.render->LocalBounds();
  const engine::Vec3 corner = t.render->GetNode().TransformPoint({b.x + 0.01f * b.w, b.y + 0.01f * b.h, 0});
  const Vec2 at = w.game->Camera->WorldToScreen({corner.x, corner.y});
  w.Press(at);
  w.Release(at);
  EXPECT_EQ(w.game->tray->Tiles().size(), 1u);
}

TEST(Board, APressOnACoveredTileShakesItWithASoftSoundAndTakesNothing) {
  BoardWorld w;
  w.StartCustom(kUnderTwo, 1);
  w.Settle();
  OrvTile& bottom = w.Tile(0);
  ASSERT_FALSE(bottom.Collider()->Enabled());
  // A point of the bottom tile's face that no top tile's face hides.
  const engine::RectF b = bottom.render->LocalBounds();
  std::optional<engine::Vec3> seen;
  for (float fx = 0.05f; fx < 1 && !seen; fx += 0.1f)
    for (float fy = 0.05f; fy < 1 && !seen; fy += 0.1f) {
      const engine::Vec3 p = bottom.render->GetNode().TransformPoint({b.x + fx * b.w, b.y + fy * b.h, 0});
      if (!w.Tile(100).render->Contains({p.x, p.y}) && !w.Tile(101).render->Contains({p.x, p.y})) seen = p;
    }
  ASSERT_TRUE(seen);
  const Vec2 at = w.game->Camera->WorldToScreen({seen->x, seen->y});
  auto playing = [](const engine::AudioClip* clip) {
    for (const auto& s : SoundMgr::EffectSources())
      if (s && s->IsPlaying() && s->Playing() == clip) return true;
    return false;
  };
  w.Press(at);
  w.Seconds(0.05);
  EXPECT_NE(bottom.SpriteNode()->LocalPosition().x, 0.f) << "it shakes";
  EXPECT_TRUE(playing(ResTile::Ins()->asShake));
  w.Release(at);
  w.Seconds(0.5);
  EXPECT_EQ(bottom.SpriteNode()->LocalPosition().x, 0.f) << "and settles back in place";
  EXPECT_EQ(bottom.SpriteNode()->LocalPosition().y, 0.f);
  EXPECT_TRUE(w.game->tray->Tiles().empty());
  EXPECT_TRUE(w.game->history.empty());
}

TEST(Board, AReleaseAwayFromTheTileCancels) {
  BoardWorld w;
  w.StartCustom(kUnderTwo, 1);
  w.Settle();
  OrvTile& t = w.Tile(100);
  w.Press(w.ScreenOf(t));
  EXPECT_GT(t.SpriteNode()->LocalScale().x, 1.2f);
  w.Release(w.ScreenOf(t) + Vec2{0, 120});
  EXPECT_EQ(t.SpriteNode()->LocalScale().x, 1);
  EXPECT_EQ(t.render->sortingOrder, t.order);
  EXPECT_TRUE(w.game->history.empty());
  EXPECT_TRUE(w.game->tray->Tiles().empty());
}

TEST(Board, APressTakenOverOrClearedAwayLeavesNothingBehind) {
  BoardWorld w;
  w.StartCustom(kUnderTwo, 1);
  w.Settle();
  OrvTile& first = w.Tile(100);
  OrvTile& second = w.Tile(101);
  w.Press(w.ScreenOf(first), 0);
  w.Press(w.ScreenOf(second), 1);  // a second finger
  EXPECT_EQ(first.SpriteNode()->LocalScale().x, 1);
  EXPECT_EQ(first.render->sortingOrder, first.order);
  w.Release(w.ScreenOf(first), 0);  // the first finger's release takes nothing
  EXPECT_TRUE(w.game->tray->Tiles().empty());
  w.Release(w.ScreenOf(second), 1);
  EXPECT_EQ(w.game->tray->Tiles(), std::vector<OrvTile*>{&second});
  // A board cleared under a held press: its release must not pull a pooled tile in.
  w.Press(w.ScreenOf(first), 0);
  w.game->ExitClear();
  w.Release(w.ScreenOf(first), 0);
  EXPECT_TRUE(w.game->tray->Tiles().empty());
  EXPECT_EQ(w.game->history.size(), 1u);
}

// A held tile is taken on release only while it is still free and nothing
// stands over the board: undo, a dialog, a hint or a refresh let go of it.
TEST(Board, AHeldPressIsDroppedByWhatChangesTheBoardUnderIt) {
  struct Case {
    const char* name;
    std::function<void(BoardWorld&, engine::Node& dialog)> meanwhile;
  };
  const Case cases[] = {
      {"an undo covers it again", [](BoardWorld& w, engine::Node&) { w.game->OnBtnUndo(); }},
      {"a dialog opens", [](BoardWorld&, engine::Node& dialog) { dialog.SetActive(true); }},
      {"a dialog opens and closes", [](BoardWorld& w, engine::Node& dialog) {
         dialog.SetActive(true);
         w.Frames(1);
         dialog.SetActive(false);
       }},
      {"a hint", [](BoardWorld& w, engine::Node&) { w.game->OnBtnHint(); }},
      {"a refresh", [](BoardWorld& w, engine::Node&) { w.game->OnBtnRefresh(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardWorld w;
    engine::Node& dialogs = w.Make("DlgMgr");
    engine::Node& dialog = w.Make("Dlg", &dialogs);
    dialog.SetActive(false);
    w.game->dialogRoot = engine::NodeHandle(dialogs);
    w.StartCustom({{{4, 5}, {7, 5}, {8, 5}, {9, 5}, {2, 5}, {1, 5}}, {{4, 5}}}, 2);
    w.Settle();
    w.TapTile(w.Tile(100));
    w.Seconds(0.5);
    OrvTile& held = w.Tile(0);
    ASSERT_TRUE(held.Collider()->Enabled());
    w.Press(w.ScreenOf(held));
    c.meanwhile(w, dialog);
    w.Frames(2);
    const std::size_t tray = w.game->tray->Tiles().size();
    w.Release(w.ScreenOf(held));
    w.Seconds(0.5);
    EXPECT_EQ(w.game->tray->Tiles().size(), tray);
    EXPECT_EQ(held.SpriteNode()->LocalScale().x, 1);
  }
}

TEST(Board, UndoTakesBackTheLastTileStillInTheTray) {
  BoardWorld w;
  w.StartCustom({{{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}}}, 2);
  w.Settle();
  for (int order : {0, 1, 2, 3}) w.SetIcon(order, order == 0 ? 1 : 0);
  OrvTile& x = w.Tile(4);
  OrvTile& y = w.Tile(5);
  w.TapTile(x);
  w.TapTile(y);
  // Undo right away, while Y is still flying: it goes home, not back to the tray.
  EXPECT_TRUE(w.game->PropUndo());
  w.Seconds(0.5);
  EXPECT_TRUE(Near(y.GetNode().LocalPosition(), {y.original.x, y.original.y, 0}));
  EXPECT_EQ(w.game->tray->Tiles(), std::vector<OrvTile*>{&x});
  // P, then three alike: the match drops their records, so undo returns P.
  w.TapTile(w.Tile(0));
  for (int order : {1, 2, 3}) w.TapTile(w.Tile(order));
  w.Seconds(1);
  EXPECT_TRUE(w.game->PropUndo());
  EXPECT_TRUE(w.game->PropUndo());
  EXPECT_TRUE(w.game->tray->Tiles().empty());
  EXPECT_FALSE(w.game->PropUndo());
}

TEST(Board, AMatchWithoutItsRecordsSaysSoAndPlayGoesOn) {
  BoardWorld w;
  w.StartCustom({{{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}}}, 2);
  w.Settle();
  for (int i = 0; i < 6; ++i) w.SetIcon(i, i < 3 ? 0 : 1);
  w.TapTile(w.Tile(0));
  w.TapTile(w.Tile(1));
  w.game->history.clear();  // as after a restored snapshot, whose records name no tile
  engine::LogCapture log;
  w.TapTile(w.Tile(2));
  EXPECT_TRUE(log.Contains("OnRecordMatch Error != 3"));
  EXPECT_TRUE(w.TrayIcons().empty());
  w.TapTile(w.Tile(3));
  EXPECT_EQ(w.TrayIcons(), std::vector<int>{1});
  EXPECT_EQ(w.game->history.size(), 1u);
}

TEST(Board, AFullTrayEndsTheGame) {
  BoardWorld w;
  std::vector<Vec2> cells;
  for (int x = 0; x < 9; ++x) cells.push_back({float(x), 5});
  w.StartCustom({cells}, 4);
  w.Settle();
  for (int i = 0; i < 9; ++i) w.SetIcon(i, std::min(i / 2, 3));  // pairs: no three alike in eight
  int overs = 0;
  w.game->services.gameOverDialog = [&] { ++overs; };
  for (int i = 0; i < 7; ++i) w.TapTile(w.Tile(i));
  EXPECT_EQ(w.game->status, Status::Start);
  w.TapTile(w.Tile(7));
  EXPECT_EQ(w.game->status, Status::Revive);
  w.TapTile(w.Tile(8));  // no more taps once it is lost
  EXPECT_EQ(w.game->tray->Tiles().size(), 8u);
  w.Seconds(0.45);
  EXPECT_EQ(overs, 0);
  w.Seconds(0.1);
  EXPECT_EQ(overs, 1);
}

TEST(Board, TheLargestBoardFitsBetweenTheTopBarAndTheTrayOnEveryShape) {
  for (const engine::Vec2i screen : {engine::Vec2i{720, 1280}, engine::Vec2i{1080, 2340}, engine::Vec2i{1536, 2048}}) {
    SCOPED_TRACE(screen.y);
    BoardWorld w(screen);
    w.Start(349);  // 288 tiles in 12 layers, among the widest and tallest
    w.Settle();
    const float unit = w.canvasScale();  // world units per canvas unit
    const engine::Node& top = *w.game->uiGame->Find("TopBar");
    const float barBottom = top.Position().y - top.GetComponent<engine::UIRect>()->Size().y * unit;
    const float trayTop = w.game->uiBox->Position().y + w.game->uiBox->GetComponent<engine::UIRect>()->Size().y * unit / 2;
    const float halfView = w.game->Camera->orthographicSize * w.game->Camera->Aspect();
    float lowest = 1e9f, highest = -1e9f, widest = 0;
    for (const auto& h : w.game->tiles) {
      const engine::Vec3 p = h->GetNode().Position();
      const float half = h->render->LocalBounds().w * h->GetNode().LossyScale().x / 2;
      lowest = std::min(lowest, p.y - half), highest = std::max(highest, p.y + half);
      widest = std::max(widest, std::abs(p.x) + half);
    }
    EXPECT_LT(highest, barBottom);
    EXPECT_GT(lowest, trayTop);
    EXPECT_LT(widest, halfView);
  }
}

}  // namespace
}  // namespace orv
