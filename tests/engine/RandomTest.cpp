/*
 * Checks that the seeded generator repeats its sequence and keeps integer and float draws within
 * their bounds.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Random.h"

using engine::Random;

TEST(Random, SameSeedSameSequence) {
  Random a(99), b(99), c(100);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    differs |= x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

TEST(Random, IntRangeExcludesTheUpperBoundAndCoversTheRest) {
  Random r(7);
  std::array<int, 10> seen{};
  for (int i = 0; i < 10000; ++i) {
    const int x = r.Range(0, 10);
    ASSERT_GE(x, 0);
    ASSERT_LT(x, 10);
    ++seen[x];
  }
  // Ten thousand draws over ten values average 1000 each, so 800 leaves room for chance.
  for (int count : seen) EXPECT_GT(count, 800);
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(7, 3), 7);
  // This span exceeds what an int holds, so the width cannot be computed as one.
  const int wide = r.Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

TEST(Random, FloatRangeIsInclusive) {
  Random r(3);
  for (int i = 0; i < 1000; ++i) {
    const float x = r.Range(-0.6f, 0.6f);
    ASSERT_GE(x, -0.6f);
    ASSERT_LE(x, 0.6f);
  }
}
