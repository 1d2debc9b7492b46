/*
 * Checks the countdown between adverts: playing uses it up, and Due grants one advert once it is
 * below zero. The grant then stays taken until Dropped returns it or Asked restarts the wait.
 */
#include <gtest/gtest.h>

#include "game/board/AdPacing.h"

using orv::AdPacing;

TEST(AdPacing, AnAdvertIsDueOnlyOnceTheWaitRanOutAndOneAtATime) {
  struct Case {
    const char* what;
    float left, played;
    bool due;
  } cases[] = {
      {"waiting", 90, 89.5f, false},
      {"run out", 90, 90.5f, true},
      {"exactly out is not yet out", 10, 10, false},
      {"long since out", -50, 0, true},
  };
  // 90 - 89.5 leaves 0.5, not due; 90 - 90.5 gives -0.5, due; 10 - 10 is 0, still not due.
  for (const Case& c : cases) {
    AdPacing ads(c.left);
    ads.Played(c.played);
    EXPECT_EQ(ads.Due(), c.due) << c.what;
    EXPECT_FALSE(ads.Due()) << c.what << ": one at a time";
  }
}

TEST(AdPacing, AskedStartsTheWaitAgainDroppedLeavesItRunOut) {
  AdPacing ads(-1);
  ASSERT_TRUE(ads.Due());
  ads.Dropped();
  EXPECT_TRUE(ads.Due());
  ads.Asked();
  EXPECT_EQ(ads.SecondsLeft(), AdPacing::kEvery);
  EXPECT_FALSE(ads.Due());
}

TEST(AdPacing, AGameStartsWithItsFirstSecondsFree) {
  const struct {
    float left, after;
  } cases[] = {{-5, AdPacing::kFloor}, {5, AdPacing::kFloor}, {60, 60}};
  for (const auto& c : cases) {
    AdPacing ads(c.left);
    ads.GameStarted();
    EXPECT_EQ(ads.SecondsLeft(), c.after) << c.left;
  }
}
