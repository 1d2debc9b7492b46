/*
 * Drives the reward dialog inside the whole main scene and checks three things apart: the stored
 * balance, the text of the coin counters and the coin sprites in flight. Coins are granted first
 * and shown second, then simulated time is stepped past the dialog's own close at about 1.6
 * seconds, its exit animation and the flight. The store has the new total from the grant on, while
 * a counter that awaits a flight keeps the old one until the first coin lands.
 */
#include <gtest/gtest.h>

#include "game/core/CoinCounter.h"
#include "game/core/OrvInfo.h"
#include "game/core/StorageOrv.h"
#include "game/shell/CollectDlg.h"
#include "game/shell/OrvFlyCoins.h"
#include "tests/game/MainWorld.h"

using namespace orv;

namespace {
constexpr int kStart = 1000;

// The main scene with a known balance, the home screen showing it.
struct CollectWorld : MainWorld {
  // AddCoin returns the new total, which goes into the in-memory copy as well. Both are set before
  // Boot, so the home counter already reads 1000 when a test begins.
  CollectWorld() {
    OrvInfo::Ins().coin = StorageOrv::AddCoin(kStart);
    Boot();
  }
  engine::Label& homeCoins() { return *home().CoinLanding(); }
  CollectDlg* dlg() { return CollectDlg::Current(); }
  bool Showing() { return dlg() && dlg()->IsShowing(); }
  // Showing turns false as soon as a close begins; this one follows the node itself, which is
  // switched off only after the exit animation.
  bool Open() { return dlg() && dlg()->GetNode().ActiveSelf(); }
  // Looks at direct children of the act's node only, and skips inactive ones, so a coin that has
  // been switched off no longer counts.
  int FlyingCoins() {
    int n = 0;
    engine::Node& top = act().GetNode();
    for (std::size_t i = 0; i < top.ChildCount(); ++i)
      n += top.Child(i)->Name() == MonoPoolOrv::kFxCoin && top.Child(i)->ActiveSelf();
    return n;
  }
  // A reward as every caller grants it: stored first, then shown. The coins
  // of a flight wait in the counter it lands on; without a flight the store
  // changes behind the counters' backs, to see that the dialog leaves them be.
  void Grant(int coins, bool landing) {
    if (landing) {
      OrvInfo::Ins().AddCoin(coins);
      CoinCounter::Expect(homeCoins(), coins);
    } else {
      OrvInfo::Ins().coin = StorageOrv::AddCoin(coins);
    }
    CollectDlg::ShowDlg({{RewardType::Coin, coins}}, {}, landing ? &homeCoins() : nullptr, 10);
  }
};
}  // namespace

TEST(CollectDlg, ShowsTheGrantedCoinsAndFliesOneSpritePerUnitUpToEight) {
  struct Case {
    int coins;
    bool landing;
    // Coins divided by the unit of 10, rounded down and capped at 8: 25 gives 2, 5 gives 0, and
    // 200 would give 20 but gives 8. Without a landing label nothing flies.
    int sprites;
  } cases[] = {{25, true, 2}, {5, true, 0}, {200, true, 8}, {25, false, 0}, {200, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.coins << (c.landing ? " with" : " without") << " a landing label");
    CollectWorld w;
    w.Grant(c.coins, c.landing);
    EXPECT_EQ(StorageOrv::GetCoin(), kStart + c.coins);  // stored at the grant, before anything shows
    w.Frames(1);
    ASSERT_TRUE(w.Showing());
    EXPECT_EQ(w.dlg()->coinAdd, c.coins);
    EXPECT_EQ(w.dlg()->lblCoin->label->text, "+" + std::to_string(c.coins));
    EXPECT_FALSE(w.dlg()->lblUndo->GetNode().ActiveSelf());
    // Stops just short of the close at 1.6 s; the 0.05 s that follow step over it.
    w.Seconds(1.58);
    EXPECT_TRUE(w.Showing());
    w.Seconds(0.05);
    EXPECT_FALSE(w.Showing());
    w.Seconds(0.25);  // the exit animation
    EXPECT_FALSE(w.Open());
    EXPECT_EQ(w.FlyingCoins(), c.sprites);
    EXPECT_EQ(w.homeCoins().text, std::to_string(kStart));  // the count waits for the first coin
    w.Seconds(0.7 + 0.8 + 0.1);
    EXPECT_EQ(w.FlyingCoins(), 0);
    // Without a landing label the counter still reads 1000 although the store has moved on, which
    // shows that the dialog did not refresh it.
    EXPECT_EQ(w.homeCoins().text, std::to_string(kStart + (c.landing ? c.coins : 0)));
    EXPECT_EQ(StorageOrv::GetCoin(), kStart + c.coins);
    EXPECT_EQ(OrvInfo::Ins().coin, kStart + c.coins);
  }
}

TEST(CollectDlg, TheLabelCountsUpFromTheOldTotalWithTheFirstCoin) {
  CollectWorld w;
  w.Grant(100, true);
  w.Seconds(1.6 + 0.25);
  ASSERT_FALSE(w.Open());
  // Counted from the end of the exit animation, the three reads fall at 0.6 s, before any coin has
  // landed, at 1.1 s, in the middle of the count, and at 1.6 s, when it is complete.
  w.Seconds(0.6);
  EXPECT_EQ(w.homeCoins().text, "1000");
  w.Seconds(0.5);
  const int mid = std::stoi(w.homeCoins().text);
  EXPECT_GT(mid, 1000);
  EXPECT_LT(mid, 1100);
  w.Seconds(0.5);
  EXPECT_EQ(w.homeCoins().text, "1100");
}

TEST(CollectDlg, TheBackKeyIsSwallowedAndATapOutsideCloses) {
  CollectWorld w;
  w.Grant(50, true);
  w.Seconds(0.4);
  w.engine.Input().BackKeyUp();
  w.Frames(1);
  EXPECT_TRUE(w.Showing());
  EXPECT_TRUE(w.Args("AppGameExit").empty());
  w.Tap({360, 60});
  EXPECT_FALSE(w.Showing());
  // The grant stored the coins before the dialog opened, so closing it early costs the player
  // nothing.
  EXPECT_EQ(StorageOrv::GetCoin(), kStart + 50);
}

TEST(CollectDlg, AnEmptyListOpensNothing) {
  CollectWorld w;
  CollectDlg::ShowDlg({}, {}, &w.homeCoins(), 10);
  w.Frames(1);
  EXPECT_FALSE(w.Open());
}

TEST(CollectDlg, ShownAgainWhilePendingLosesNothingAndCountsBothRewards) {
  CollectWorld w;
  w.Grant(50, true);
  w.Seconds(0.5);
  w.Grant(300, true);
  w.Seconds(0.5);
  // A reward without a landing label over them keeps their flight.
  OrvInfo::Ins().AddCoin(100);
  CollectDlg::ShowDlg({{RewardType::Coin, 100}}, {}, nullptr, 10);
  // Each showing starts the 1.6 s anew, so the wait is measured from the last ShowDlg and not from
  // the first.
  w.Seconds(1.6 + 0.25);
  ASSERT_FALSE(w.Open());
  EXPECT_EQ(w.FlyingCoins(), 8);
  w.Seconds(2);
  EXPECT_EQ(StorageOrv::GetCoin(), kStart + 450);
  // 1000 + 50 + 300 + 100: the last reward was never announced with Expect, yet the counter must
  // end on the full balance.
  EXPECT_EQ(w.homeCoins().text, std::to_string(kStart + 450));
}

TEST(CollectDlg, ShownAgainForAnotherCounterLandsTheFirstCountersCoins) {
  CollectWorld w;
  w.Grant(50, true);
  w.Seconds(0.5);
  engine::Label& other = w.act().GetNode().GetScene().CreateNode("OtherCoins", &w.act().GetNode()).AddComponent<engine::Label>();
  CoinCounter::On(other);
  OrvInfo::Ins().AddCoin(30);
  CoinCounter::Expect(other, 30);
  CollectDlg::ShowDlg({{RewardType::Coin, 30}}, {}, &other, 10);
  w.Seconds(1.6 + 0.25 + 2);
  ASSERT_FALSE(w.Open());
  // A counter shows the whole balance, not just the coins flown to it, so both end at 1000 + 50 +
  // 30 = 1080. The 50 held back for the home counter have to be released although the flight now
  // goes elsewhere.
  EXPECT_EQ(w.homeCoins().text, std::to_string(kStart + 80));
  EXPECT_EQ(other.text, std::to_string(kStart + 80));
}

TEST(CollectDlg, ADelayedCloseBelongsToOneShowing) {
  struct Case {
    const char* name;
    bool hideFirst;  // closed by a tap, then shown again
  } cases[] = {{"shown again while showing", false}, {"closed and shown again", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CollectWorld w;
    w.Grant(20, false);
    w.Seconds(0.6);
    if (c.hideFirst) {
      w.Tap({360, 60});
      w.Seconds(0.3);
      ASSERT_FALSE(w.Open());
    }
    w.Grant(30, false);  // at about 0.6 s or 0.9 s
    // Seconds from the first showing to the second. With 0.6 the next wait ends at 1.9 s, past the
    // first close at 1.6 s but before the second at 2.2 s; the last wait then ends 1.65 s after
    // the second showing in both cases.
    const double again = c.hideFirst ? 0.9 : 0.6;
    w.Seconds(1.6 - again + 0.3);  // past the first showing's close
    EXPECT_TRUE(w.Showing());
    w.Seconds(again - 0.3 + 0.05);  // past the second's
    EXPECT_FALSE(w.Showing());
  }
}

TEST(OrvFlyCoins, AVideoRewardIsCreditedOnceAndCountedIntoTheLabel) {
  CollectWorld w;
  // Unlike ShowDlg, this call credits the coins itself, so no grant comes before it.
  OrvFlyCoins::OnVideoReward(100, {}, w.homeCoins(), 10);
  EXPECT_EQ(StorageOrv::GetCoin(), kStart + 100);
  EXPECT_EQ(OrvInfo::Ins().coin, kStart + 100);
  w.Frames(1);
  EXPECT_EQ(w.FlyingCoins(), 8);
  w.Seconds(1.8);
  EXPECT_EQ(w.FlyingCoins(), 0);
  EXPECT_EQ(w.homeCoins().text, std::to_string(kStart + 100));
  // Asked again after the landing, to catch a second credit made when the coins arrive.
  EXPECT_EQ(StorageOrv::GetCoin(), kStart + 100);
}

TEST(CollectDlg, TheBoardsVideoShowsItsHundredCoinsWithoutCreditingAgain) {
  CollectWorld w;
  // Nothing was granted here, so the store must still hold 1000 at the end; a change would mean
  // that showing the coins also paid them.
  w.act().game->services.collectCoins(100);
  w.Frames(1);
  ASSERT_TRUE(w.Showing());
  EXPECT_EQ(w.dlg()->coinAdd, 100);
  w.Seconds(2.5);
  EXPECT_EQ(StorageOrv::GetCoin(), kStart);
  EXPECT_EQ(w.FlyingCoins(), 0);
}
