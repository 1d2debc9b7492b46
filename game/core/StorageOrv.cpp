/*
 * Reads and writes the player's progress in the preference store, repairing or bounding values on
 * the way. Coins and props go through a saturating sum and are then held at zero or above. The
 * daily rewards hang on GetGameDay, which remembers the latest date seen; the wheel's taps are
 * counted under a key made from that day. Sign-in claims are kept twice, as the last day and as a
 * short list of recent days.
 */
#include "game/core/StorageOrv.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "framework/prefs/DateUtil.h"

namespace orv {

namespace {
// A sum held at the ends of int: a huge reward or price never wraps the balance.
int SaturatingAdd(int a, int b) {
  // Widened before adding, because int overflow is undefined: 2147483647 + 1 is summed in full and
  // then clamped back to 2147483647.
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

int StorageOrv::AddCoin(int delta) {
  // A balance of 30 with a delta of -50 ends at 0, not -20, and the caller isn't told of the
  // shortfall.
  const int coin = std::max(0, SaturatingAdd(GetCoin(), delta));
  PutInt(keys::kCoin, coin);
  return coin;
}

int StorageOrv::GetCoin() {
  const int coin = GetInt(keys::kCoin, 0);
  if (coin >= 0) return coin;
  // No balance below zero: a damaged save reads, and is kept, as none.
  engine::Log::Info("a saved coin count of " + std::to_string(coin) + " reads as 0");
  PutInt(keys::kCoin, 0);
  return 0;
}

void StorageOrv::SetStar(const JsonData& star) { PutString(keys::kTotalStar, JArray::ToString(star)); }

JsonData StorageOrv::GetStar() {
  try {
    JsonData star = JArray::Parse(GetString(keys::kTotalStar, "[]"));
    if (star.is_array()) return star;
  } catch (const JsonData::exception&) {
  }
  // Reached both when the text doesn't parse and when it parses to something other than an array.
  return JArray::New();
}

int StorageOrv::GetProp(const std::string& key, int dev) { return GetInt(key, dev); }

int StorageOrv::AddProp(const std::string& key, int delta) {
  // A prop never stored counts from the default of 5, so its first use with a delta of -1 stores
  // 4.
  const int count = std::max(0, SaturatingAdd(GetInt(key, keys::kPropDefault), delta));
  PutInt(key, count);
  return count;
}

std::string StorageOrv::WheelTapKey(int day) { return std::string(keys::kWheelTap) + std::to_string(day); }
std::string StorageOrv::ThemeUnlockKey(int index) { return std::string(keys::kThemeBGUnLock) + std::to_string(index); }
std::string StorageOrv::GuideKey(int levelNumber) { return std::string(keys::kGuide) + std::to_string(levelNumber); }

// Differences are taken between day numbers, not between the stored yyyyMMdd values, so a month's
// end is no jump. With the latest at day number 100, a device at 101 moves it on, one at 70 keeps
// 100, and one at 69, being 31 behind, is taken as today.
int StorageOrv::GetGameDay() {
  const int today = DateUtil::GetCurrDayInt();
  const int stored = GetInt(keys::kDayLatest, 0);
  // A save from before the latest day was kept starts from its daily keys.
  int latest = stored != 0 ? stored : std::max(GetSignInDay(), GetInt(keys::kWheelDay, 0));
  const auto todayN = DateUtil::DayNumber(today), latestN = DateUtil::DayNumber(latest);
  // A device date without a day number changes nothing in the store.
  if (!todayN) return latest;
  if (!latestN || *todayN > *latestN) {
    latest = today;
  } else if (*latestN - *todayN > keys::kClockBackDays) {
    engine::Log::Info("the device's date is " + std::to_string(*latestN - *todayN) +
                      " days before the latest one seen; it is taken as today");
    latest = today;
  }
  if (latest != stored) PutInt(keys::kDayLatest, latest);
  return latest;
}

int StorageOrv::GetWheelTap() { return GetInt(WheelTapKey(GetGameDay()), 0); }

void StorageOrv::SetWheelTap() { PutInt(WheelTapKey(GetGameDay()), GetWheelTap() + 1); }

namespace {
JsonData ClaimedDays() {
  // Parsing without exceptions yields a discarded value for bad text, which isn't an array and so
  // reads as no days.
  JsonData days = JsonData::parse(Preference::GetString(keys::kSignInDays, "[]"), nullptr, false);
  return days.is_array() ? days : JsonData::array();
}
}  // namespace

bool StorageOrv::SignInClaimed(int day) {
  // The last claim is checked apart from the list, so it counts even when the list is absent or
  // unreadable.
  if (day == GetSignInDay()) return true;
  for (const JsonData& d : ClaimedDays())
    if (d.is_number_integer() && d.get<long long>() == day) return true;
  return false;
}

void StorageOrv::SetSignInDay(int day) {
  PutInt(keys::kSignInDay, day);
  JsonData days = ClaimedDays();
  // The newest goes to the back and the trim takes from the front, so a 33rd entry pushes out the
  // oldest.
  days.push_back(day);
  while (days.size() > keys::kSignInDaysKept) days.erase(days.begin());
  PutString(keys::kSignInDays, days.dump());
}
int StorageOrv::GetSignInDay() { return GetInt(keys::kSignInDay, 0); }
void StorageOrv::SetSignInTime(std::int64_t time) { PutLong(keys::kSignInTime, time); }
std::int64_t StorageOrv::GetSignInTime() { return GetLong(keys::kSignInTime, 0); }
void StorageOrv::SetSignInIndex(int index) { PutInt(keys::kSignInIndex, index); }
int StorageOrv::GetSignInIndex() { return GetInt(keys::kSignInIndex, 0); }

}  // namespace orv
