// The play bot at the controls of the real game, on virtual time.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/AutoPlay.h"
#include "engine/platform/headless/VirtualClock.h"
#include "game/board/GTileGame.h"
#include "tests/game/MainWorld.h"

namespace orv {
namespace {

TEST(AutoPlay, PlaysLevelsThroughThePointerAndStops) {
  // A player who has not agreed yet: the bot agrees in the consent dialog first.
  MainWorld w(0, AdAnswer::Grant, {{keys::kPrivacyAgreed, std::int32_t{0}}});
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  AddAutoPlayer(w.engine, 0, 2, out, nullptr);
  engine::VirtualClock clock(w.engine);
  for (int i = 0; i < 300 && !w.engine.QuitRequested(); ++i) clock.AdvanceSeconds(1);
  EXPECT_TRUE(w.engine.QuitRequested());
  std::rewind(out);
  std::vector<nlohmann::json> lines;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, out)) lines.push_back(nlohmann::json::parse(buffer));
  std::fclose(out);
  ASSERT_EQ(lines.size(), 3u);
  for (int level = 0; level < 3; ++level) {
    const nlohmann::json& l = lines[std::size_t(level)];
    EXPECT_EQ(l["level"], level);
    EXPECT_EQ(l["won"], true);
    EXPECT_EQ(l["stars"], 3);
    EXPECT_EQ(l["props"], 0);
    EXPECT_GT(l["seconds"].get<double>(), 1.0);
    EXPECT_GE(l["trayPeak"].get<int>(), 2);
    // Every tile went through a tap, none missed.
    std::size_t tiles = 0;
    for (const GTileLayer& layer : ResTile::Ins()->GetLvl(level).layers) tiles += layer.items.size();
    EXPECT_EQ(l["taps"].get<std::size_t>(), tiles);
  }
  EXPECT_TRUE(Preference::GetBool(keys::kPrivacyAgreed, false));
  // The last victory's dialog is left standing: the run ends on it.
  EXPECT_EQ(OrvInfo::Ins().gLvl, 2);
}

}  // namespace
}  // namespace orv
