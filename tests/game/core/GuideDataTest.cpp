/*
 * Parses the tutorial guide that ships with the game and a faulty one written inline. The
 * self-check must stay silent on the first and name the faults of the second, step by step. The
 * language list is read from the same assets folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "framework/ext/Json.h"
#include "game/core/GuideData.h"

using namespace orv;

namespace {
std::string Read(const char* path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

TEST(Guide, TheShippedDemonstrationMatchesInThreesAndTapsOnlyFreeTiles) {
  OrvGuide g;
  std::string error;
  ASSERT_TRUE(OrvGuide::Parse(Read(ORV_SOURCE_ASSETS "/data/guide.json"), g, error)) << error;
  ASSERT_EQ(g.layers.size(), 2u);
  for (const auto& p : g.Check()) ADD_FAILURE() << p;
  // Layers centre on their own size: the upper one sits half a cell off.
  const auto lower = g.Place(0), upper = g.Place(1);
  EXPECT_NEAR(lower[0].position.x, -0.78f, 1e-5);
  EXPECT_NEAR(upper[0].position.x, -0.39f, 1e-5);
}

TEST(Guide, CheckCatchesABrokenDemonstration) {
  OrvGuide g;
  std::string error;
  // A step is a layer, then a tile in it: [0,1] is the middle of the lower row, under the single
  // centred upper tile. [0,0] is free at the row's end and adds no problem.
  ASSERT_TRUE(OrvGuide::Parse(R"({"layers":[{"blocks":["1,1,1"]},{"blocks":["2"]}],"steps":[[0,1],[0,0],[1,5],[1,0]]})", g, error));
  const auto problems = g.Check();
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0], "step 1: taps a covered tile");
  EXPECT_EQ(problems[1], "step 3: names no tile");
  EXPECT_EQ(problems[2], "step 4: the three taps before it are not one icon");
}

TEST(Languages, TheListOffersEnglishAndSimplifiedChinese) {
  const JsonData langs = JArray::Parse(Read(ORV_SOURCE_ASSETS "/data/lang.json"));
  ASSERT_TRUE(langs.is_array());
  ASSERT_GE(langs.size(), 2u);
  EXPECT_EQ(ExtJson::OptString(langs[0], 1, ""), "English");
  EXPECT_EQ(ExtJson::OptString(langs[1], 1, ""), "简体中文");
}
