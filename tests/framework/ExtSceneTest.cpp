/*
 * Exercises the small scene, colour and container helpers against real nodes of a TestWorld. The
 * node tests build a little tree, call one helper and read back places, scales, child order or
 * handles. The rest check byte order in packed colours and what the list and map helpers do on
 * empty or repeated input.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "framework/ext/ExtScene.h"
#include "tests/TestWorld.h"

using namespace orv;

TEST(ExtScene, AddActorResetsPositionUnlessWorldStays) {
  TestWorld w;
  Node& parent = w.Make("Parent");
  parent.SetLocalPosition({2, 3, 0});
  parent.SetLocalScale({2, 2, 2});
  Node& a = w.Make("A");
  // Only x and y are reset; the -1 in z stays, and so keeps the node's depth.
  a.SetLocalPosition({5, 5, -1});
  a.SetLocalScale({3, 3, 3});
  ExtScene::AddActor(parent, a, false);
  EXPECT_EQ(a.LocalPosition(), (Vec3{0, 0, -1}));
  EXPECT_EQ(a.LocalScale(), Vec3::One());

  Node& b = w.Make("B");
  // Under a parent at (2,3) with scale 2, the kept world place is local (1,1).
  b.SetLocalPosition({4, 5, 0});
  ExtScene::AddActor(parent, b, true);
  EXPECT_EQ(b.Position(), (Vec3{4, 5, 0}));
  EXPECT_EQ(b.LocalScale(), Vec3::One());  // scale forced even when the place stays
}

TEST(ExtScene, ClearChildrenDetachesOrDestroys) {
  TestWorld w;
  Node& keep = w.Make("Keep");
  Node& a = w.Make("A", &keep);
  w.Make("B", &keep);
  // A handle turns false once its node is destroyed, which tells detaching from destroying.
  engine::NodeHandle ha(a);
  ExtScene::ClearChildren(keep, false);
  EXPECT_EQ(keep.ChildCount(), 0u);
  EXPECT_TRUE(ha);
  EXPECT_EQ(a.Parent(), &w.scene().Root());

  Node& drop = w.Make("Drop");
  Node& c = w.Make("C", &drop);
  engine::NodeHandle hc(c);
  ExtScene::ClearChildren(drop, true);
  EXPECT_EQ(drop.ChildCount(), 0u);
  EXPECT_FALSE(hc);
}

TEST(ExtScene, ZIndexClamps) {
  TestWorld w;
  Node& p = w.Make("P");
  Node& first = w.Make("0", &p);
  w.Make("1", &p);
  w.Make("2", &p);
  // Three children make 2 the highest index, so 99 ends there.
  ExtScene::SetZIndex(first, 99);
  EXPECT_EQ(ExtScene::GetZIndex(first), 2);
  ExtScene::SetZIndex(first, -1);
  EXPECT_EQ(ExtScene::GetZIndex(first), 0);
  ExtScene::SetZIndex(p, 3);  // at the root: nothing to reorder against
  EXPECT_EQ(ExtScene::GetZIndex(first), 0);
}

TEST(ExtScene, PackedColoursRedFirst) {
  // Bytes from the top are red 80, green FF, blue 00 and alpha 40, or 128, 255, 0 and 64.
  const Color c = ExtSceneColor::ToColor(0x80FF0040u);
  EXPECT_FLOAT_EQ(c.r, 128 / 255.f);
  EXPECT_FLOAT_EQ(c.g, 1);
  EXPECT_FLOAT_EQ(c.b, 0);
  EXPECT_FLOAT_EQ(c.a, 64 / 255.f);
  // As a signed number this value is negative; its top byte must still read as a red of 255.
  EXPECT_EQ(ExtSceneColor::ToColor(std::int32_t(0xFF0000FFu)), (Color{1, 0, 0, 1}));
}

TEST(ExtScene, LocalPosKeepsDepthAndListHelpers) {
  TestWorld w;
  Node& n = w.Make("N");
  n.SetLocalPosition({1, 1, 7});
  EXPECT_EQ(ExtSceneTransLocal::SetLocalPos(n, 2, 3).LocalPosition(), (Vec3{2, 3, 7}));
  ExtSceneTransLocal::SetScale(n, 0.5f);
  EXPECT_EQ(n.LocalScale(), (Vec3{0.5f, 0.5f, 0.5f}));

  std::vector<int> list{1, 2};
  ExtSysList::RemoveLast(list);
  ExtSysList::RemoveLast(list);
  ExtSysList::RemoveLast(list);  // empty stays empty
  EXPECT_TRUE(list.empty());
  // Reading from an empty list is the caller's error, said out loud.
  EXPECT_THROW(ExtSysList::Get(list, 0), std::out_of_range);
  EXPECT_THROW(ExtSysList::Last(list), std::out_of_range);
  EXPECT_THROW(ExtSysList::Random(list), std::out_of_range);
  std::map<std::string, int> dict;
  ExtSysDic::Put(dict, "k", 1);
  // Put overwrites, where std::map::insert would keep the first value.
  ExtSysDic::Put(dict, "k", 2);
  EXPECT_EQ(dict.at("k"), 2);
}
