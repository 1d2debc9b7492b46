/*
 * Checks the millisecond clock, the calendar day as a yyyymmdd integer and the random range
 * helper. The day depends on the wall clock and on the process time zone, so tests pin the first
 * and switch the second through a scoped object.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/WallClock.h"
#include "framework/prefs/DateUtil.h"
#include "tests/TestWorld.h"

using orv::CommUtil;
using orv::DateUtil;

namespace {
// Switches the process time zone for one scope.
class ZoneScope {
 public:
  explicit ZoneScope(const char* tz) {
    // Copies the value at once, because setenv may invalidate the string that getenv returned.
    // had_ tells an unset TZ from an empty one.
    if (const char* old = std::getenv("TZ")) saved_ = old, had_ = true;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ZoneScope() {
    if (had_)
      setenv("TZ", saved_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::string saved_;
  bool had_ = false;
};

constexpr std::int64_t kSecond = 1'000'000;
// 2026-12-22 16:00:00 UTC: midnight in a zone eight hours east of UTC.
constexpr std::int64_t kEastMidnight = 1'797'955'200 * kSecond;
}  // namespace

TEST(DateUtil, MillisecondsSinceTheEpoch) {
  {
    engine::PinnedWallClock epoch(0);
    EXPECT_EQ(DateUtil::CurrentTimeMillis(), 0);
  }
  engine::PinnedWallClock later(3 * kSecond + 999);
  // 3,000,999 microseconds are 3000.999 ms.
  EXPECT_EQ(DateUtil::CurrentTimeMillis(), 3000);  // truncated
}

TEST(DateUtil, TheDayTurnsAtLocalMidnight) {
  ZoneScope east("UTC-8");  // POSIX sign: eight hours east of UTC
  EXPECT_EQ(DateUtil::DayIntAt(kEastMidnight - 1), 20261222);
  EXPECT_EQ(DateUtil::DayIntAt(kEastMidnight), 20261223);
  {
    engine::PinnedWallClock clock(kEastMidnight + 5 * kSecond);
    EXPECT_EQ(DateUtil::GetCurrDayInt(), 20261223);
  }
  // Nested in the first scope and destroyed before it, so TZ goes back to UTC-8 and then to its
  // value from before the test.
  ZoneScope utc("UTC0");
  EXPECT_EQ(DateUtil::DayIntAt(kEastMidnight), 20261222);  // still the 22nd in UTC
  EXPECT_EQ(DateUtil::DayIntAt(kEastMidnight + 8 * 3600 * kSecond), 20261223);
  // 40 days on is 20270131, so day numbers keep their order across the year's end.
  EXPECT_LT(DateUtil::DayIntAt(kEastMidnight), DateUtil::DayIntAt(kEastMidnight + 40LL * 86400 * kSecond));
}

TEST(CommUtil, RandomTakesTheUpperBoundFirst) {
  TestWorld w;
  EXPECT_EQ(CommUtil::Random(5, 5), 5);
  // With an empty range the lower bound, given second, comes back.
  EXPECT_EQ(CommUtil::Random(3, 7), 7);
  bool sawZero = false, sawNine = false;
  for (int i = 0; i < 500; ++i) {
    const int x = CommUtil::Random(10, 0);
    ASSERT_GE(x, 0);
    ASSERT_LE(x, 9);
    sawZero |= x == 0;
    sawNine |= x == 9;
  }
  // The chance that 500 draws from ten values miss a given one is 0.9^500, about 1e-23.
  EXPECT_TRUE(sawZero && sawNine);
}
