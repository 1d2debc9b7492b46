/*
 * Drives the victory dialog on a real board with simulated time. Winning settles coins, keys, best
 * stars and the newest level in the store at once; the dialog then plays this out as a timeline of
 * stars, the coin count, the key's flight and perhaps the gift. The tests therefore check the
 * stored values right after Win() and the visible ones by stepping the clock to just before and
 * just after each moment. Later cases leave, reopen or cover the dialog and check that steps from
 * an earlier showing do not reach the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "framework/prefs/Preference.h"
#include "game/core/OrvInfo.h"
#include "game/core/StorageOrv.h"
#include "game/endgame/GiftDlg.h"
#include "game/endgame/GameVictoryDlg.h"
#include "game/home/WheelDlg.h"
#include "tests/game/MainWorld.h"

using namespace orv;

namespace {
constexpr const char* kVictory = "Canvas/OrvAct/DlgMgr/GameVictoryDlg";

// The first level under way; then it is won with `stars` as the board's
// victory does it, and the dialog is on its way (0.5 s).
struct Won : MainWorld {
  // The stars are set last because a game start puts gStar back to 3, which would overwrite an
  // earlier value.
  explicit Won(int stars, int level = 0) : MainWorld(level) {
    TutorialSeen();
    Boot();
    Seconds(4);
    OrvInfo::Ins().gStar = stars;
  }
  void Win() { game().services.victoryDialog(); }
  GameVictoryDlg& dlg() { return *GameVictoryDlg::Current(); }
  engine::Node& key() { return *dlg().moveKey.Get(); }
  // A slot has no flag of its own to ask here; it counts as open when its image carries the open
  // sprite.
  bool SlotOpen(int i) {
    const ToggleImage& t = *dlg().keys[std::size_t(i)].Get();
    return t.img->sprite == t.open;
  }
  int Lit() {
    int n = 0;
    for (const auto& s : dlg().stars) n += s->isPlayed;
    return n;
  }
};
}  // namespace

TEST(GameVictoryDlg, PaysFiveCoinsThenLightsTheStarsAndFliesTheKeyAfterTheLast) {
  struct Case {
    int stars;
    // Seconds from the showing to the key. The first star puts it at 0.55 and each further one
    // adds 0.35, so three stars give 0.55 + 2 * 0.35 = 1.25; with none it comes at 0.35.
    double keyAt;
  } cases[] = {{0, 0.35}, {1, 0.55}, {2, 0.9}, {3, 1.25}};
  for (const Case& c : cases) {
    Won w(c.stars);
    const int before = OrvInfo::Ins().coin;
    w.Win();
    // The coins are credited at the win, while the label still shows the old sum and catches up
    // later.
    EXPECT_EQ(OrvInfo::Ins().coin, before + 5) << c.stars;
    EXPECT_EQ(StorageOrv::GetCoin(), before + 5) << c.stars;
    EXPECT_EQ(Preference::GetInt(keys::kTreasure, 0), 1) << c.stars;
    EXPECT_EQ(w.dlg().lblCoin->text, std::to_string(before)) << c.stars;
    EXPECT_TRUE(w.dlg().deltaCoin->GetNode().ActiveSelf()) << c.stars;
    EXPECT_EQ(w.dlg().GetNode().Find("Content/SpeedTip")->ActiveSelf(), c.stars <= 1) << "stars come from speed";
    w.Seconds(c.keyAt - 0.02);
    EXPECT_FALSE(w.key().ActiveSelf()) << c.stars;
    EXPECT_EQ(w.Lit(), c.stars) << c.stars;  // the last star comes before the key
    // The clock now stands 0.02 s past keyAt, so the two checks bracket the key's appearance
    // within 0.04 s.
    w.Seconds(0.04);
    ASSERT_TRUE(w.key().ActiveSelf()) << c.stars;
    EXPECT_FALSE(w.dlg().deltaCoin->GetNode().ActiveSelf()) << c.stars;
    EXPECT_NEAR(w.key().LocalScale().x, 1.5f, 1e-4) << c.stars;
    w.Seconds(1.3);  // shake 0.35 s, then the flight and the shrink, 1 s
    EXPECT_TRUE(w.key().ActiveSelf()) << c.stars;
    EXPECT_FALSE(w.SlotOpen(0)) << c.stars;
    // 0.02 + 1.3 was 1.32 s after keyAt, just short of the landing at 1.35; this step reaches
    // 1.37. The slot opens only when the key lands, not when it sets off.
    w.Seconds(0.05);
    EXPECT_FALSE(w.key().ActiveSelf()) << c.stars;
    EXPECT_TRUE(w.SlotOpen(0)) << c.stars;
    EXPECT_FALSE(w.SlotOpen(1)) << c.stars;
    EXPECT_EQ(w.dlg().lblCoin->text, std::to_string(before + 5)) << c.stars;
    EXPECT_EQ(w.Args("AdInterstitialShow").size(), 1u) << c.stars;
  }
}

TEST(GameVictoryDlg, CountsTheCoinsUpAndAsksForAnInterstitialOneSecondIn) {
  Won w(3);
  const int before = OrvInfo::Ins().coin;
  w.Win();
  w.Seconds(0.44);
  EXPECT_EQ(w.dlg().lblCoin->text, std::to_string(before));
  // Time runs on from the win: 0.44 s is before the count, 0.64 within it, 0.79 after it, and 1.01
  // just past the interstitial's second.
  w.Seconds(0.2);
  EXPECT_NE(w.dlg().lblCoin->text, std::to_string(before + 5));
  w.Seconds(0.15);
  EXPECT_EQ(w.dlg().lblCoin->text, std::to_string(before + 5));
  EXPECT_EQ(w.Args("AdInterstitialShow").size(), 0u);
  w.Seconds(0.22);
  EXPECT_EQ(w.Args("AdInterstitialShow").size(), 1u);
  // Coins granted while it shows appear at once.
  OrvInfo::Ins().AddCoin(40);
  EXPECT_EQ(w.dlg().lblCoin->text, std::to_string(before + 45));
}

TEST(GameVictoryDlg, KeepsTheBestStarsPaddingTheTableAndMovesOnOnlyFromTheNewestLevel) {
  // The level is the index into the star table. A win raises currLevel by one only if the level is
  // not below it: level 3 with currLevel 2 gives 3, not 4.
  struct Case {
    const char* stored;
    int currLevel, level, stars;
    const char* wantStars;
    int wantCurr;
  } cases[] = {
      {"[]", 0, 0, 2, "[2]", 1},
      {"[3,1]", 2, 3, 1, "[3,1,0,1]", 3},  // beyond the table: padded; one step on
      {"[3,1]", 2, 0, 1, "[3,1]", 2},      // an old level, fewer stars: nothing moves
      {"[3,1]", 2, 1, 3, "[3,3]", 2},      // an old level, more stars: kept, no step on
      {"[3,1]", 2, 2, 0, "[3,1,0]", 3},
  };
  for (const Case& c : cases) {
    Won w(c.stars, c.level);
    // OrvInfo is already loaded by now, so the save has to be set in the store and in memory;
    // changing one alone would leave them at odds.
    Preference::PutString(keys::kTotalStar, c.stored);
    Preference::PutInt(keys::kCurrLevel, c.currLevel);
    OrvInfo::Ins().stars = JsonData::parse(c.stored);
    OrvInfo::Ins().currLevel = c.currLevel;
    w.Win();
    EXPECT_EQ(Preference::GetString(keys::kTotalStar, ""), c.wantStars) << c.stored << " " << c.level;
    EXPECT_EQ(OrvInfo::Ins().stars.dump(), c.wantStars) << c.stored << " " << c.level;
    EXPECT_EQ(Preference::GetInt(keys::kCurrLevel, -1), c.wantCurr) << c.stored << " " << c.level;
    EXPECT_EQ(OrvInfo::Ins().currLevel, c.wantCurr) << c.stored << " " << c.level;
  }
}

TEST(GameVictoryDlg, TheSixthKeyLandsThenOpensTheGiftTheSeventhOpensItWhenTheKeyWouldFly) {
  struct Case {
    int keysBefore;
    bool flies;
    // The sixth key needs its landing, 1.35 s after take-off, and 0.3 s more: 0.9 + 1.35 + 0.3 =
    // 2.55. From the seventh on no key flies and the gift takes its moment, 0.9. -1 means no gift.
    double giftAt;  // from the showing, 2 stars: d = 0.9
  } cases[] = {{4, true, -1}, {5, true, 0.9 + 1.35 + 0.3}, {6, false, 0.9}, {9, false, 0.9}};
  for (const Case& c : cases) {
    Won w(2);
    Preference::PutInt(keys::kTreasure, c.keysBefore);
    w.Win();
    auto giftShown = [] { return DialogInstance<GiftDlg>::Current() && DialogInstance<GiftDlg>::Current()->IsShowing(); };
    // This win's own key counts, so 5 stored keys already make the row full.
    const bool full = c.keysBefore + 1 >= 6;
    EXPECT_EQ(w.dlg().box->img->sprite == w.dlg().box->open, full) << c.keysBefore;
    EXPECT_EQ(w.dlg().lblTipOpen->ActiveSelf(), full) << c.keysBefore;
    EXPECT_EQ(w.dlg().btnTreasure->interactable, full) << c.keysBefore;
    bool flew = false;
    // 240 frames at 60 a second cover 4 s, well past the latest gift. The key is looked at in each
    // frame because it hides again after landing.
    for (int i = 0; i < 240; ++i) {
      w.Frames(1);
      flew |= w.key().ActiveSelf();
      const double t = (i + 1) / 60.0;
      if (c.giftAt > 0 && t < c.giftAt - 0.02) {
        ASSERT_FALSE(giftShown()) << c.keysBefore << " at " << t;
      }
    }
    EXPECT_EQ(flew, c.flies) << c.keysBefore;
    EXPECT_EQ(giftShown(), c.giftAt > 0) << c.keysBefore;
    if (giftShown()) {
      // The gift keeps hold of the victory dialog that opened it.
      EXPECT_EQ(DialogInstance<GiftDlg>::Current()->winDlg.Get(), &w.dlg());
    }
    // The row has six slots, so 10 keys look the same as 6.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(w.SlotOpen(i), i < c.keysBefore + 1) << c.keysBefore << " slot " << i;
  }
}

TEST(GameVictoryDlg, AStarClosedMidFlightComesBackUnlitAtRestAndTheOldShowingsStepsAreDropped) {
  Won w(3);
  w.Win();
  w.Seconds(0.5);
  EffectStar& first = *w.dlg().stars[0].Get();
  const engine::Vec3 rest = first.startPos;
  ASSERT_TRUE(first.Moving());
  // The star must really be off its resting place, or the position check at the end would prove
  // nothing.
  ASSERT_NE(first.GetNode().LocalPosition().y, rest.y);
  ASSERT_TRUE(w.TapNode(std::string(kVictory) + "/Content/Buttons/BtnNext"));
  EXPECT_EQ(w.Events("BtnGVictoryNext"), 1);
  w.Seconds(0.5);
  ASSERT_FALSE(w.dlg().GetNode().ActiveSelf());
  EXPECT_EQ(OrvInfo::Ins().gLvl, 1);

  // Shown again before the first showing's key would have flown (1.25 s): its steps stay in the past.
  OrvInfo::Ins().gStar = 0;
  w.Win();
  // 1.3 s after the first win: the old key was due at 1.25, while the new showing, with no stars,
  // sends its own at 0.35. A key visible now could only be the old one.
  w.Seconds(0.3);
  EXPECT_FALSE(w.key().ActiveSelf());
  w.Seconds(0.7);
  for (const auto& s : w.dlg().stars) {
    EXPECT_FALSE(s->isPlayed);
    EXPECT_FALSE(s->Moving());
    EXPECT_EQ(s->img->sprite, s->starOff);
  }
  EXPECT_EQ(first.GetNode().LocalPosition().y, rest.y);
  EXPECT_FLOAT_EQ(first.GetNode().Rotation(), first.rotation);
}

TEST(GameVictoryDlg, HomeAndTheBackKeyLeaveAtOnceTheVideoCreditsThenShowsTheCollectDialog) {
  for (const bool backKey : {false, true}) {
    Won w(1);
    w.Win();
    w.Seconds(0.5);
    if (backKey) w.Back();
    else ASSERT_TRUE(w.TapNode(std::string(kVictory) + "/Content/Buttons/BtnHome"));
    EXPECT_FALSE(w.dlg().GetNode().ActiveSelf()) << backKey;
    EXPECT_EQ(w.Events("BtnGVictoryHome"), 1) << backKey;
    w.Seconds(0.3);
    EXPECT_TRUE(w.homeNode().ActiveSelf()) << backKey;
    EXPECT_EQ(w.Args("AppGameExit").size(), 0u) << backKey;
  }
  Won w(1);
  std::vector<int> collected;
  // Replaces the collect dialog with a recorder, so the test sees how often it is asked for and
  // with what amount.
  w.game().services.collectCoins = [&collected](int coins) { collected.push_back(coins); };
  w.Win();
  w.Seconds(2);
  // Read after the win's five coins are in, so the difference is the video's 100 alone.
  const int before = OrvInfo::Ins().coin;
  ASSERT_TRUE(w.TapNode(std::string(kVictory) + "/Content/Buttons/BtnVideo"));
  w.Seconds(5);
  EXPECT_EQ(OrvInfo::Ins().coin, before + 100);
  EXPECT_EQ(StorageOrv::GetCoin(), before + 100);
  EXPECT_EQ(w.dlg().lblCoin->text, std::to_string(before + 100));
  EXPECT_EQ(collected, std::vector<int>{100});
  EXPECT_TRUE(w.dlg().IsShowing());
}

TEST(GameVictoryDlg, TheWheelOpensOverItAndLeavesItShowing) {
  Won w(3);
  w.Win();
  // With three stars the key lands at 1.25 + 1.35 = 2.6 s, so the timeline is over before the
  // wheel opens.
  w.Seconds(3);
  ASSERT_TRUE(w.TapNode(std::string(kVictory) + "/Content/Buttons/BtnWheel"));
  w.Seconds(1);
  ASSERT_NE(WheelDlg::Current(), nullptr);
  EXPECT_TRUE(WheelDlg::Current()->IsShowing());
  // The back key goes to the wheel on top; the victory dialog below must not take it as its own
  // way home.
  w.Back();
  w.Seconds(1);
  EXPECT_FALSE(WheelDlg::Current()->IsShowing());
  EXPECT_TRUE(w.dlg().IsShowing());
}
