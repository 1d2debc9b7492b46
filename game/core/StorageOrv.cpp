/*
 * Reads and writes the player's progress through the preference store, adding the arithmetic and
 * fallbacks a bare get or put lacks. Nothing is cached here: AddCoin and AddProp read the stored
 * number, change it, write it back and return it for callers that hold their own copy. Keys that
 * vary by day, background or level are a fixed prefix with the number appended.
 */
#include "game/core/StorageOrv.h"

#include <algorithm>
#include <limits>

#include "framework/prefs/DateUtil.h"

namespace orv {

namespace {
// A sum held at the ends of int: a huge reward or price never wraps the balance.
int SaturatingAdd(int a, int b) {
  // Widened before adding, since int overflow is undefined: 2147483600 + 100 gives 2147483700,
  // which is then held at 2147483647.
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

int StorageOrv::AddCoin(int delta) {
  const int coin = SaturatingAdd(GetCoin(), delta);
  PutInt(keys::kCoin, coin);
  return coin;
}

int StorageOrv::GetCoin() { return GetInt(keys::kCoin, 0); }

void StorageOrv::SetStar(const JsonData& star) { PutString(keys::kTotalStar, JArray::ToString(star)); }

JsonData StorageOrv::GetStar() {
  try {
    JsonData star = JArray::Parse(GetString(keys::kTotalStar, "[]"));
    // Text that parses but isn't an array, such as {}, ends in the same empty array as broken
    // text.
    if (star.is_array()) return star;
  } catch (const JsonData::exception&) {
  }
  return JArray::New();
}

int StorageOrv::GetProp(const std::string& key, int dev) { return GetInt(key, dev); }

int StorageOrv::AddProp(const std::string& key, int delta) {
  // A prop never stored counts as 5, so a first delta of -1 leaves 4, and -8 leaves 0 rather than
  // -3.
  const int count = std::max(0, SaturatingAdd(GetInt(key, keys::kPropDefault), delta));
  PutInt(key, count);
  return count;
}

std::string StorageOrv::WheelTapKey(int day) { return std::string(keys::kWheelTap) + std::to_string(day); }
std::string StorageOrv::ThemeUnlockKey(int index) { return std::string(keys::kThemeBGUnLock) + std::to_string(index); }
std::string StorageOrv::GuideKey(int levelNumber) { return std::string(keys::kGuide) + std::to_string(levelNumber); }

// The date is part of the key, so the count starts from 0 on a new day without a reset.
int StorageOrv::GetWheelTap() { return GetInt(WheelTapKey(DateUtil::GetCurrDayInt()), 0); }

void StorageOrv::SetWheelTap() { PutInt(WheelTapKey(DateUtil::GetCurrDayInt()), GetWheelTap() + 1); }

void StorageOrv::SetSignInDay(int day) { PutInt(keys::kSignInDay, day); }
int StorageOrv::GetSignInDay() { return GetInt(keys::kSignInDay, 0); }
void StorageOrv::SetSignInTime(std::int64_t time) { PutLong(keys::kSignInTime, time); }
std::int64_t StorageOrv::GetSignInTime() { return GetLong(keys::kSignInTime, 0); }
void StorageOrv::SetSignInIndex(int index) { PutInt(keys::kSignInIndex, index); }
int StorageOrv::GetSignInIndex() { return GetInt(keys::kSignInIndex, 0); }

}  // namespace orv
