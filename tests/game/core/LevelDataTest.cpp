/*
 * Follows a level from asset text to playable layers: the JSON is parsed, the validator lists what
 * breaks the rules, and building a level copies the templates it names. A small fixture made in
 * memory serves the building and validator tests, and each validator case breaks a fresh copy in
 * one way. The last test puts the built asset through the same validator, with its default rules.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "game/core/LevelData.h"
#include "game/core/ResTile.h"

using namespace orv;

namespace {
// Levels name their templates by number from 1, so {3, 1} means d.layers[2], then d.layers[0].
// Three tiles per template keep both levels at 6, a multiple of 3.
OrvData Fixture() {
  OrvData d;
  d.layers = {{0, {{2, 3}, {0, 0}, {1, 1}}}, {1, {{4, 4}, {5, 5}, {6, 6}}}, {2, {{0, 9}, {1, 9}, {2, 9}}}};
  d.levels = {{3, {3, 1}}, {3, {1, 1}}};
  return d;
}

// Searches the whole list, since one break can raise several problems: a fourth tile in template 1
// leaves level 1 with 7 tiles and level 2 with 8.
bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
  for (const auto& p : problems)
    if (p.find(text) != std::string::npos) return true;
  return false;
}
}  // namespace

TEST(LevelData, LoadingTurnsStoredPositionsAQuarterAndShiftsUp) {
  const OrvData d = Fixture();
  const GTileLevel level = BuildLevel(d, 0);
  EXPECT_EQ(level.level, 0);
  EXPECT_EQ(level.use, 3);
  ASSERT_EQ(level.layers.size(), 2u);
  // Layers [3, 1]: template 3 first, then template 1.
  EXPECT_EQ(level.layers[0].items[0].layer, 2);
  EXPECT_EQ(level.layers[1].items[0].layer, 0);
  // A stored (x, y) loads as (y, 9 - x): (2, 3) turns clockwise to (3, -2), then moves up 9 to (3,
  // 7).
  const Vec2 p = level.layers[1].items[0].position;  // stored (2, 3)
  EXPECT_NEAR(p.x, 3, 1e-6);
  EXPECT_NEAR(p.y, 7, 1e-6);
  const Vec2 r = ResTile::Rotate({1, 0}, 90);
  EXPECT_NEAR(r.x, 0, 1e-6);
  EXPECT_NEAR(r.y, 1, 1e-6);
}

TEST(LevelData, SharedTemplatesGiveEachLayerItsOwnItems) {
  const OrvData d = Fixture();
  GTileLevel level = BuildLevel(d, 1);
  ASSERT_EQ(level.layers.size(), 2u);
  // Both layers come from template 1, so a shared item list would carry this move into the other
  // one.
  level.layers[0].items[0].position = {42, 42};
  EXPECT_NE(level.layers[1].items[0].position.x, 42);
  EXPECT_EQ(d.layers[0].tiles[0].x, 2);  // the asset is untouched
}

TEST(LevelData, TheValidatorNamesTheLevelOrTemplateAtFault) {
  LevelRules rules;
  rules.minLevels = 2;
  EXPECT_TRUE(ValidateLevels(Fixture(), rules).empty());
  struct Case {
    std::function<void(OrvData&)> breakIt;
    const char* problem;
  };
  // Positions are judged as loaded: {-1, 4} lands at (4, 10), past 9. Template 3's new tiles land
  // at (0, 9), (9, 9) and (1, 9), each in range but together too wide.
  const Case cases[] = {
      {[](OrvData& d) { d.levels[1].layers = {1, 9}; }, "level 2: layer number 9 names no template"},
      {[](OrvData& d) { d.levels[0].use = 0; }, "level 1: use 0"},
      {[](OrvData& d) { d.levels[0].use = 25; }, "level 1: use 25"},
      {[](OrvData& d) { d.layers[0].tiles.push_back({3, 3}); }, "level 1: 7 tiles, not a multiple of 3"},
      {[](OrvData& d) { d.layers[1].tiles[0] = {-1, 4}; }, "template 2: a tile lands outside -9..9"},
      {[](OrvData& d) { d.layers[2].tiles = {{0, 0}, {0, 9}, {0, 1}}; }, "template 3: does not fit the board"},
      {[](OrvData& d) { d.levels.pop_back(); }, "only 1 levels"},
      {[](OrvData& d) {
         d.layers[0].tiles.clear();
         // 102 is the first multiple of 3 above 100, so the tile totals still divide by 3 and the
         // size limit is what breaks.
         for (int i = 0; i < 102; ++i) d.layers[0].tiles.push_back({float(i % 9), float(i % 9)});
       },
       "template 1: 102 tiles, more than 100"},
  };
  for (const Case& c : cases) {
    OrvData d = Fixture();
    c.breakIt(d);
    const auto problems = ValidateLevels(d, rules);
    EXPECT_TRUE(Mentions(problems, c.problem)) << c.problem << " | got: " << (problems.empty() ? "" : problems[0]);
  }
}

TEST(LevelData, ParseRejectsMalformedAssets) {
  OrvData d;
  std::string error;
  EXPECT_FALSE(OrvData::Parse("{", d, error));
  EXPECT_FALSE(OrvData::Parse(R"({"layers":[{"tiles":[[1]]}],"levels":[]})", d, error));
  EXPECT_NE(error.find("template 1"), std::string::npos);
  EXPECT_FALSE(OrvData::Parse(R"({"layers":[],"levels":[{"use":"3","layers":[]}]})", d, error));
  EXPECT_NE(error.find("level 1"), std::string::npos);
  ASSERT_TRUE(OrvData::Parse(R"({"layers":[{"layer":4,"tiles":[[1,2]]}],"levels":[{"use":1,"layers":[1]}]})", d, error));
  EXPECT_EQ(d.layers[0].layer, 4);
  // Found by fuzzing: a field of the wrong kind reads as its default, a far tile
  // is reported without overflowing the message.
  ASSERT_TRUE(OrvData::Parse(R"({"layers":[{"layer":[],"tiles":[[1e30,2]]}],"levels":[]})", d, error));
  // The previous parse left 4 in d, so 0 also shows that the old value does not survive.
  EXPECT_EQ(d.layers[0].layer, 0);
  LevelRules rules;
  rules.minLevels = 0;
  EXPECT_TRUE(Mentions(ValidateLevels(d, rules), "outside -9..9"));
}

// The generated asset, as the build made it, meets every rule.
TEST(LevelData, TheShippedLevelsAreValid) {
  const auto data = ResTile::LoadLevels(ORV_BUILD_ASSETS "/data/levels.json");
  ASSERT_NE(data, nullptr);
  EXPECT_GE(data->levels.size(), 2000u);
  for (const auto& p : ValidateLevels(*data)) ADD_FAILURE() << p;
  // The first levels are small, the later ones big.
  std::size_t firstTiles = 0, lateTiles = 0;
  for (int n : data->levels[0].layers) firstTiles += data->layers[std::size_t(n - 1)].tiles.size();
  for (int n : data->levels[1000].layers) lateTiles += data->layers[std::size_t(n - 1)].tiles.size();
  EXPECT_LE(firstTiles, 45u);
  EXPECT_GE(lateTiles, 150u);
}
