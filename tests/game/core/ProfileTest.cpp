/*
 * Checks the player's saved profile at two levels: StorageOrv, which reads and writes the
 * preference store, and OrvInfo, the single in-memory copy that the game plays from. OrvInfo fills
 * itself from the store on the first Ins() after a Reset(), so a test that wants a certain save
 * writes the preferences first and calls Ins() afterwards. Much of the rest feeds in damaged or
 * extreme values and expects a usable number back, with counts held between zero and the largest
 * int.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "framework/prefs/DateUtil.h"
#include "game/core/OrvInfo.h"
#include "game/core/StorageOrv.h"
#include "tests/TestWorld.h"

using namespace orv;

namespace {
// OrvInfo outlives a single test, so it is reset on both sides: the first Ins() reads this world's
// store, and nothing loaded here leaks into the next test. The destructor's reset runs while the
// TestWorld base still exists.
struct ProfileWorld : TestWorld {
  ProfileWorld() { OrvInfo::Reset(); }
  ~ProfileWorld() { OrvInfo::Reset(); }
};
}  // namespace

TEST(Profile, FreshInstallDefaults) {
  ProfileWorld w;
  OrvInfo& info = OrvInfo::Ins();
  EXPECT_EQ(info.coin, 0);
  EXPECT_EQ(info.currLevel, 0);
  EXPECT_EQ(info.gLvl, 0);
  EXPECT_EQ(info.bg, 0);
  EXPECT_EQ(info.gMaxBox, 7);
  EXPECT_TRUE(info.stars.is_array() && info.stars.empty());
  for (const char* prop : {keys::kPropUndo, keys::kPropHint, keys::kPropRefresh})
    EXPECT_EQ(StorageOrv::GetProp(prop, keys::kPropDefault), 5);
  EXPECT_TRUE(Preference::GetBool(keys::kFirstOpen, true));
  EXPECT_EQ(Preference::GetInt(keys::kWheelNum, keys::kWheelNumDefault), 1);
  EXPECT_EQ(StorageOrv::GetSignInTime(), 0);
  EXPECT_EQ(w.prefs->Values().size(), 0u);  // reading writes nothing
}

TEST(Profile, LoadsWhatTheStoreHolds) {
  ProfileWorld w;
  w.prefs->SetInt(keys::kCoin, 120);
  w.prefs->SetInt(keys::kCurrLevel, 14);
  w.prefs->SetInt(keys::kThemeBG, 3);
  w.prefs->SetString(keys::kTotalStar, "[3,1,2]");
  OrvInfo& info = OrvInfo::Ins();
  EXPECT_EQ(info.coin, 120);
  EXPECT_EQ(info.currLevel, 14);
  EXPECT_EQ(info.gLvl, 14);
  EXPECT_EQ(info.bg, 3);
  EXPECT_EQ(JArray::ToString(info.stars), "[3,1,2]");
}

TEST(Profile, ALevelBeforeTheFirstInADamagedSavePlaysTheFirst) {
  ProfileWorld w;
  w.prefs->SetInt(keys::kCurrLevel, -7);
  OrvInfo& info = OrvInfo::Ins();
  EXPECT_EQ(info.currLevel, 0);
  EXPECT_EQ(info.gLvl, 0);
}

TEST(Profile, CoinsMirrorTheStoreAndStopAtZero) {
  ProfileWorld w;
  OrvInfo& info = OrvInfo::Ins();
  info.AddCoin(50);
  // 50 - 80 would be -30; the count stops at 0 in memory and in the store.
  info.AddCoin(-80);
  EXPECT_EQ(info.coin, 0);
  EXPECT_EQ(w.prefs->GetInt(keys::kCoin), 0);
}

// A damaged save's count below zero starts the player at none, once said.
TEST(Profile, ASavedCoinCountBelowZeroReadsAsNone) {
  ProfileWorld w;
  // The lowest int plus 50. It is spelled as a sum because 2147483648 does not fit an int, so the
  // minimum cannot be written as one literal.
  w.prefs->SetInt(keys::kCoin, -2147483647 - 1 + 50);
  // Has to exist before Ins(), whose load is what reports the bad count.
  engine::LogCapture log;
  EXPECT_EQ(OrvInfo::Ins().coin, 0);
  // The negative save counts as 0 before the 50 is added; adding to the raw value would stay below
  // zero and end at 0.
  EXPECT_EQ(StorageOrv::AddCoin(50), 50);
  EXPECT_EQ(w.prefs->GetInt(keys::kCoin), 50);
  EXPECT_TRUE(log.Contains("reads as 0")) << log.Text();
}

TEST(Profile, PropsStartAtFiveAndStopAtZero) {
  ProfileWorld w;
  EXPECT_EQ(StorageOrv::AddProp(keys::kPropUndo, -1), 4);  // first use of a never-written prop
  w.prefs->SetInt(keys::kPropHint, 0);
  EXPECT_EQ(StorageOrv::AddProp(keys::kPropHint, -1), 0);
  EXPECT_EQ(w.prefs->GetInt(keys::kPropHint), 0);
  EXPECT_EQ(StorageOrv::AddProp(keys::kPropRefresh, 3), 8);
}

TEST(Profile, StarTableFallsBackToEmptyOnBadText) {
  ProfileWorld w;
  // Cut-off JSON, no JSON at all, and two valid texts that are not arrays: each must give an empty
  // table.
  for (const char* bad : {"[3,2", "not json", "{\"a\":1}", "7"}) {
    w.prefs->SetString(keys::kTotalStar, bad);
    EXPECT_EQ(JArray::ToString(StorageOrv::GetStar()), "[]") << bad;
    EXPECT_EQ(w.prefs->GetString(keys::kTotalStar), bad);  // left until the next victory
  }
  JsonData stars = JArray::New();
  stars.push_back(3);
  StorageOrv::SetStar(stars);
  EXPECT_EQ(w.prefs->GetString(keys::kTotalStar), "[3]");
}

TEST(Profile, WheelSpinsCountPerLocalDay) {
  ProfileWorld w;
  const std::int64_t day1 = 1'797'955'200'000'000;  // 2026-12-22 16:00 UTC
  {
    // Times are in microseconds. The inner scope ends this pin before the next day's clock is set
    // up.
    engine::PinnedWallClock clock(day1);
    StorageOrv::SetWheelTap();
    StorageOrv::SetWheelTap();
    EXPECT_EQ(StorageOrv::GetWheelTap(), 2);
    EXPECT_TRUE(w.prefs->HasKey(StorageOrv::WheelTapKey(DateUtil::GetCurrDayInt())));
  }
  engine::PinnedWallClock nextDay(day1 + 86'400'000'000);
  // The day is part of the key, so 24 hours later the count is read under a new key and starts
  // from 0.
  EXPECT_EQ(StorageOrv::GetWheelTap(), 0);
}

TEST(Profile, SignInRecord) {
  ProfileWorld w;
  StorageOrv::SetSignInDay(20261223);
  StorageOrv::SetSignInIndex(6);
  // Milliseconds since the epoch are far beyond a 32-bit int, so the store holds them as decimal
  // text. Text that is no number reads as 0, the same as never having signed in.
  StorageOrv::SetSignInTime(1'797'955'200'123);
  EXPECT_EQ(StorageOrv::GetSignInDay(), 20261223);
  EXPECT_EQ(StorageOrv::GetSignInIndex(), 6);
  EXPECT_EQ(StorageOrv::GetSignInTime(), 1'797'955'200'123);
  EXPECT_EQ(w.prefs->GetString(keys::kSignInTime), "1797955200123");
  w.prefs->SetString(keys::kSignInTime, "garbage");
  EXPECT_EQ(StorageOrv::GetSignInTime(), 0);
}

TEST(Profile, GameTimeAndTraySlots) {
  ProfileWorld w;
  OrvInfo& info = OrvInfo::Ins();
  info.gIsTAdd = true;
  info.OnGameStart();
  EXPECT_EQ(info.gMaxBox, 8);
  EXPECT_EQ(info.gStar, 3);
  EXPECT_FLOAT_EQ(info.gTime, 100);
  info.gIsTAdd = false;
  // The slot count is worked out afresh at each start, so the eighth slot goes once the flag is
  // off.
  info.OnGameStart();
  EXPECT_EQ(info.gMaxBox, 7);
  info.gTime = 99;
  // 99 + 2.5 would be 101.5 and is held at 100; below, 0.1 - 0.3 is held at 0.
  info.AddGTime(2.5f);
  EXPECT_FLOAT_EQ(info.gTime, 100);
  info.gTime = 0.1f;
  info.AddGTime(-0.3f);
  EXPECT_FLOAT_EQ(info.gTime, 0);
}

TEST(Profile, CountsSaturateInsteadOfOverflowing) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  struct Case {
    const char* key;
    int stored, delta, expected;
  };
  for (const Case& c : {Case{keys::kCoin, kMax - 10, 100, kMax}, Case{keys::kCoin, 10, kMin, 0},
                        Case{keys::kCoin, 5, kMax, kMax}, Case{keys::kPropHint, kMax, 1, kMax},
                        Case{keys::kPropHint, 3, kMin, 0}}) {
    ProfileWorld w;
    w.prefs->SetInt(c.key, c.stored);
    // Coins and props have separate adders but must saturate alike. The std::string makes this
    // compare the text of the keys, not their addresses.
    const int got = std::string(c.key) == keys::kCoin ? StorageOrv::AddCoin(c.delta) : StorageOrv::AddProp(c.key, c.delta);
    EXPECT_EQ(got, c.expected) << c.key << " " << c.stored << " + " << c.delta;
    EXPECT_EQ(w.prefs->GetInt(c.key), c.expected) << c.key;
  }
}

TEST(Profile, StoredLevelAndBackgroundAreHeldToTheirRanges) {
  struct Case {
    // The two limits act differently: a level above 2000 is pulled back to 2000, while a
    // background outside 0..11 falls back to 0, so 12 gives 0 and not 11.
    int storedLevel, level, storedBg, bg;
  } cases[] = {{2000, 2000, 11, 11}, {2001, 2000, 12, 0}, {999999, 2000, -1, 0}, {1999, 1999, 1 << 30, 0}};
  for (const Case& c : cases) {
    ProfileWorld w;
    w.prefs->SetInt(keys::kCurrLevel, c.storedLevel);
    w.prefs->SetInt(keys::kThemeBG, c.storedBg);
    OrvInfo& info = OrvInfo::Ins();
    EXPECT_EQ(info.currLevel, c.level) << c.storedLevel;
    EXPECT_EQ(info.gLvl, c.level) << c.storedLevel;
    EXPECT_EQ(info.bg, c.bg) << c.storedBg;
  }
}
