// The game's report for a driver outside the process: a level played from the
// home screen by its report alone, as the browser test plays it.
#include "app/GameReport.h"

#include <gtest/gtest.h>

#include "tests/game/MainWorld.h"

namespace orv {
namespace {

struct ReportWorld : MainWorld {
  Json Report() { return Json::parse(GameReport()); }
  // Taps where the node report says; false when it says the node is not on screen.
  bool TapReported(const std::string& path) {
    const Json at = Json::parse(NodeReport(engine, path));
    if (at.is_null()) return false;
    Tap({at["x"].get<float>(), at["y"].get<float>()});
    return true;
  }
  // Runs frames until the report satisfies `done`, at most a minute of game time.
  template <class F>
  Json Until(F done) {
    for (int frame = 0; frame < 3600; ++frame) {
      if (Json r = Report(); done(r)) return r;
      Frames(1);
    }
    return Report();
  }
};

bool Has(const MainWorld::Json& report, const std::string& dialog) {
  for (const auto& d : report["dialogs"])
    if (d == dialog) return true;
  return false;
}

TEST(GameReport, TheFirstLevelIsWonByTappingWhereTheReportSays) {
  ReportWorld w;
  w.Boot();
  w.Seconds(1);
  const MainWorld::Json home = w.Report();
  EXPECT_EQ(home["state"], "idle");
  EXPECT_TRUE(home["free"].empty());
  const int coins = home["coins"];

  ASSERT_TRUE(w.TapReported("Canvas/OrvAct/Home/BtnPlay"));
  MainWorld::Json r = w.Until([](const auto& r) { return Has(r, "GameGuideDlg"); });
  ASSERT_TRUE(Has(r, "GameGuideDlg"));
  ASSERT_TRUE(w.TapReported("Canvas/OrvAct/DlgMgr/GameGuideDlg/Content/BtnOk"));
  // The board takes taps once the tutorial has gone.
  ASSERT_FALSE(Has(w.Until([](const auto& r) { return !Has(r, "GameGuideDlg"); }), "GameGuideDlg"));

  int taps = 0;
  for (; taps < 200; ++taps) {
    r = w.Until([](const auto& r) { return r["playable"] == true || r["state"] == "won" || r["state"] == "lost"; });
    if (r["state"] != "playing") break;
    const int pick = r["pick"];
    const MainWorld::Json* tile = nullptr;
    for (const auto& f : r["free"])
      if (f["order"] == pick) tile = &f;
    ASSERT_NE(tile, nullptr) << "the bot's pick " << pick << " is no free tile";
    const float x = (*tile)["x"], y = (*tile)["y"];
    EXPECT_LE((*tile)["left"].get<float>(), x);
    EXPECT_LE(x, (*tile)["right"].get<float>());
    EXPECT_LE((*tile)["top"].get<float>(), y);
    EXPECT_LE(y, (*tile)["bottom"].get<float>());
    w.Tap({x, y});
    // The tap took that very tile off the board.
    EXPECT_EQ(w.game().Model().Find(pick), nullptr) << "tap " << taps;
  }
  EXPECT_EQ(r["state"], "won");
  EXPECT_EQ(taps, int(w.TilesOfLevel(0)));
  EXPECT_TRUE(r["free"].empty());
  r = w.Until([](const auto& r) { return Has(r, "GameVictoryDlg"); });
  EXPECT_TRUE(Has(r, "GameVictoryDlg"));
  EXPECT_GT(r["coins"].get<int>(), coins);
}

TEST(GameReport, NodesOffScreenAreReportedAsNull) {
  ReportWorld w;
  w.Boot();
  for (const char* path : {"Canvas/OrvAct/Nowhere", "Canvas/GameScreen/TopBar/BtnPause"})
    EXPECT_EQ(NodeReport(w.engine, path), "null") << path;
  EXPECT_NE(NodeReport(w.engine, "Canvas/OrvAct/Home/BtnPlay"), "null");
}

}  // namespace
}  // namespace orv
