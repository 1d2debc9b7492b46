/*
 * Drives a list of 400 rows with touches, the mouse wheel and direct jumps, and checks where it
 * ends up, how many row nodes it uses and which gestures count as clicks. ListView and ScrollView
 * share one node: the scroll view keeps offset and velocity, the list places a few row nodes to
 * match and calls the provider to fill them. Layout and scrolling settle in a frame, so tests step
 * one before reading positions. Screen y grows downwards.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "tests/UiWorld.h"

using namespace engine;

namespace {
// A 600 x 1000 view of 400 rows of five level cells, 200 high.
struct LevelList : UiWorld {
  LevelList() {
    Node& viewNode = Rect("Grid", {600, 1000});
    viewNode.AddComponent<Image>();  // catches the drags
    viewNode.AddComponent<RectMask>();
    Node& contentNode = Rect("Content", {0, 0}, {}, &viewNode);
    auto* c = contentNode.GetComponent<UIRect>();
    // Stretched across the view and pinned to its top edge, so the content grows downwards and
    // offset 0 shows row 0.
    c->anchorMin = {0, 1}, c->anchorMax = {1, 1}, c->pivot = {0.5f, 1};
    view = &viewNode.AddComponent<ScrollView>();
    view->content = Handle<UIRect>(c);
    row.name = "Row";
    row.components.push_back([](Node& n) { n.AddComponent<UIRect>(); });
    for (int i = 0; i < 5; ++i) {
      NodeTemplate cell;
      cell.name = "Cell" + std::to_string(i);
      // The index is captured by value because this runs later, when a row is built and the loop
      // variable is gone.
      cell.components.push_back([i](Node& n) {
        auto& r = n.AddComponent<UIRect>();
        r.sizeDelta = {100, 100};
        // Gives x = -220, -110, 0, 110 and 220, which puts Cell2 in the middle of the row.
        r.anchoredPosition = {float(i - 2) * 110, 0};
        n.AddComponent<Image>();
        n.AddComponent<Button>();
      });
      row.children.push_back(cell);
    }
    list = &viewNode.AddComponent<ListView>();
    // The list keeps a pointer to this member, so the template has to stay alive while rows are
    // built from it.
    list->rowTemplate = &row;
    list->rowHeight = 200;
    list->provider = [this](int index, Node& node) {
      ++binds[index];
      node.SetName("Row" + std::to_string(index));
    };
    list->SetRowCount(400);
    Frames(1);
  }
  NodeTemplate row;
  ScrollView* view;
  ListView* list;
  // How often the provider filled each row index. Rows that never came into view have no entry.
  std::map<int, int> binds;
};
}  // namespace

TEST(ListView, RecyclesAFewRowsOverFourHundred) {
  LevelList w;
  // Five rows of 200 fill the 1000 high view, and a sixth covers the moment when rows are cut at
  // both edges.
  EXPECT_EQ(w.list->LiveRows(), 6u);
  EXPECT_FLOAT_EQ(w.view->MaxOffset(), 400 * 200 - 1000);
  ASSERT_NE(w.list->RowNode(0), nullptr);
  w.list->ScrollToRow(399);
  w.Frames(1);
  EXPECT_FLOAT_EQ(w.view->Offset(), w.view->MaxOffset());
  ASSERT_NE(w.list->RowNode(399), nullptr);
  EXPECT_EQ(w.list->RowNode(399)->Name(), "Row399");
  EXPECT_EQ(w.list->LiveRows(), 6u);
  // The last row sits at the bottom of the view.
  const Vec3 bottom = w.list->RowNode(399)->Position();
  // The view's bottom edge is at 640 + 500 = 1140, and a row's position is its top edge, 200
  // higher, at 940.
  EXPECT_NEAR(w.camera->WorldToScreen({bottom.x, bottom.y}).y, 640 + 500 - 200, 0.5);
}

TEST(ListView, DragScrollsAndInertiaCarriesOn) {
  LevelList w;
  auto& in = w.engine.Input();
  in.PointerDown(0, {360, 900});
  w.Frames(1);
  for (int i = 1; i <= 10; ++i) {
    in.PointerMove(0, {360, 900.f - 40.f * i});  // upwards, 40 px a frame
    w.Frames(1);
  }
  const float released = w.view->Offset();
  // Ten moves of 40 px arrive in full: no distance is lost to recognising the drag.
  EXPECT_NEAR(released, 400, 1);
  in.PointerUp(0, {360, 500});
  w.Frames(1);
  w.Seconds(0.5);
  EXPECT_GT(w.view->Offset(), released + 200);
  w.Seconds(5);
  // The velocity must end at exactly 0 rather than fade for ever.
  EXPECT_EQ(w.view->Velocity(), 0);
  // Each row seen was bound when it came into view, not every frame.
  for (const auto& [row, count] : w.binds) EXPECT_LE(count, 2) << row;
}

TEST(ListView, ADragOverACellIsNoClick) {
  LevelList w;
  int clicks = 0;
  Node* cell = w.list->RowNode(0)->Find("Cell2");
  cell->GetComponent<Button>()->AddListener([&] { ++clicks; });
  const Vec3 at = cell->Position();
  const Vec2 p = w.camera->WorldToScreen({at.x, at.y});
  // The plain tap proves that the listener works, so the unchanged count after the drag means
  // something.
  w.Tap(p);
  EXPECT_EQ(clicks, 1);
  w.engine.Input().PointerDown(0, p);
  // All three events fall within one frame, so the drag has to be recognised by its distance, not
  // by frames in between.
  w.engine.Input().PointerMove(0, {p.x, p.y - 60});
  w.engine.Input().PointerUp(0, {p.x, p.y - 60});
  w.Frames(1);
  EXPECT_EQ(clicks, 1);
}

// At height 0 the largest offset is 80000, at height 1000 it is 79000. Any offset showing row 399
// in the collapsed view is therefore too large once the view grows, and has to be corrected in the
// next frame.
TEST(ListView, AListScrolledToItsEndBeforeItsViewGrewStillEndsOnTheLastRow) {
  LevelList w;
  auto* rect = w.list->GetComponent<UIRect>();
  rect->sizeDelta.y = 0;  // not yet laid out
  w.Frames(1);
  w.list->ScrollToRow(399);
  rect->sizeDelta.y = 1000;
  w.Frames(1);
  EXPECT_FLOAT_EQ(w.view->Offset(), w.view->MaxOffset());
  ASSERT_NE(w.list->RowNode(399), nullptr);
  const Vec3 bottom = w.list->RowNode(399)->Position();
  EXPECT_NEAR(w.camera->WorldToScreen({bottom.x, bottom.y}).y, 640 + 500 - 200, 0.5);
}

TEST(ListView, ATapOnAMovingListStopsItAndPressesNothing) {
  LevelList w;
  auto& in = w.engine.Input();
  in.PointerDown(0, {360, 1000});
  w.Frames(1);
  for (int i = 1; i <= 6; ++i) {
    in.PointerMove(0, {360, 1000.f - 80.f * i});
    w.Frames(1);
  }
  in.PointerUp(0, {360, 520});
  w.Frames(10);
  // The list must still be coasting, or the tap below would be an ordinary click.
  ASSERT_GT(w.view->Velocity(), 0);
  int clicks = 0;
  // RowNode returns null for rows without a live node, so listeners go only to the few that exist.
  for (int row = 0; row < 400; ++row)
    if (Node* n = w.list->RowNode(row)) n->Find("Cell2")->GetComponent<Button>()->AddListener([&] { ++clicks; });
  w.Tap({360, 640});
  const float stopped = w.view->Offset();
  EXPECT_EQ(w.view->Velocity(), 0);
  EXPECT_EQ(clicks, 0);
  w.Seconds(1);
  EXPECT_EQ(w.view->Offset(), stopped);
  w.Tap({360, 640});  // now at rest: a tap presses the cell
  EXPECT_EQ(clicks, 1);
}

// The cases cover a plain scroll, one above the top held at 0, a pointer left of the view that
// moves nothing, and a huge step held at the largest offset, 79000.
TEST(ListView, TheWheelScrollsTheListUnderTheMouseAlone) {
  struct Case {
    Vec2 at;
    float pixels, offset;
  };
  // The view spans 60..660 x 140..1140 on the 720 x 1280 screen.
  for (const Case& c : {Case{{360, 640}, 300, 300}, Case{{360, 640}, -300, 0}, Case{{20, 640}, 300, 0},
                        Case{{360, 640}, 1e9f, 400 * 200 - 1000}}) {
    LevelList w;
    w.engine.Input().Wheel(c.at, c.pixels);
    w.Frames(1);
    EXPECT_FLOAT_EQ(w.view->Offset(), c.offset) << c.at.x << "," << c.at.y << " by " << c.pixels;
  }
}

TEST(ListView, TheMouseOverACellIsOverSomethingToClick) {
  LevelList w;
  auto& in = w.engine.Input();
  const Vec3 cell = w.list->RowNode(0)->Child(2)->Position();
  in.PointerMove(InputSystem::kMouse, w.camera->WorldToScreen({cell.x, cell.y}));
  w.Frames(1);
  EXPECT_TRUE(in.MouseOverClickable());
  // Row 4 spans y 940..1140 and its cells 990..1090. The list's Image is under the pointer here,
  // but an Image alone is nothing to click.
  in.PointerMove(InputSystem::kMouse, {360, 1100});  // between the rows' cells, on the list's own image
  w.Frames(1);
  EXPECT_FALSE(in.MouseOverClickable());
}
