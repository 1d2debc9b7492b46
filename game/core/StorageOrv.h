#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/ext/Json.h"
#include "framework/prefs/Preference.h"

namespace orv {

// Every preference key of the player's progress.
namespace keys {
inline constexpr const char* kCoin = "KeyCoin";
inline constexpr const char* kCurrLevel = "KeyCurrLevel";
inline constexpr const char* kTotalStar = "KeyTotalStar";
inline constexpr const char* kThemeBG = "KeyThemeBG";
inline constexpr const char* kThemeBGUnLock = "KeyThemeBGUnLock";  // + background index
inline constexpr const char* kPropUndo = "KeyPropUndo";
inline constexpr const char* kPropHint = "KeyPropHint";
inline constexpr const char* kPropRefresh = "KeyPropRefresh";
inline constexpr const char* kWheelDay = "WheelDay";
inline constexpr const char* kWheelNum = "WheelNum";
inline constexpr const char* kWheelTap = "WheelTap";  // + yyyyMMdd
inline constexpr const char* kSignInDay = "SignInDay";
inline constexpr const char* kSignInTime = "SignInTime";
inline constexpr const char* kSignInIndex = "SignInIndex";
inline constexpr const char* kSignInDays = "SignInDays";  // the days claimed lately, a JSON list
inline constexpr const char* kDayLatest = "KeyDayLatest";  // the latest local date the game has seen
inline constexpr const char* kTreasure = "KeyTreasure";
inline constexpr const char* kGuide = "KeyGuide";  // + level number
inline constexpr const char* kFirstOpen = "FirstOpen";
inline constexpr const char* kPrivacy = "KeyPrivacy";  // stored by a build that agrees for the player
inline constexpr const char* kPrivacyAgreed = "KeyPrivacyAgreed";  // the player's own agreement
inline constexpr const char* kPlayData = "KeyPlayData";
inline constexpr const char* kLanguage = "KeyLanguage";  // the player's pick; none: the system's
inline constexpr const char* kWinnable = "KeyWinnable";  // "Winnable boards": every board dealt can be cleared

inline constexpr int kPropDefault = 5;
inline constexpr int kWheelNumDefault = 1;
inline constexpr int kWheelDailySpins = 3;
// A date this many days or fewer before the latest one seen is a clock set back.
inline constexpr int kClockBackDays = 30;
inline constexpr std::size_t kSignInDaysKept = 32;
}  // namespace keys

// Accessors for the progress keys that need more than a plain get or put.
class StorageOrv : public Preference {
 public:
  // Held between 0 and the largest int rather than wrapping; a price the
  // balance cannot pay is the caller's to refuse.
  static int AddCoin(int delta);
  // A stored count below zero (a damaged save) reads, and is kept, as 0.
  static int GetCoin();
  static void SetStar(const JsonData& star);
  // An unreadable table reads as empty.
  static JsonData GetStar();
  static int GetProp(const std::string& key, int dev);
  // Never below 0.
  static int AddProp(const std::string& key, int delta);
  // The day the daily rewards go by: the device's date, or the latest date
  // seen while the clock stands up to 30 days behind it, so setting the date
  // back pays nothing again. Further behind is taken as the truth: a clock
  // once set far ahead must not lock the player out.
  static int GetGameDay();
  // Whether that day's sign-in was claimed, by the last claim or an earlier one.
  static bool SignInClaimed(int day);
  static int GetWheelTap();
  static void SetWheelTap();
  // The claim of `day`: the last claim's day, and one more among the days claimed.
  static void SetSignInDay(int day);
  static int GetSignInDay();
  static void SetSignInTime(std::int64_t time);
  static std::int64_t GetSignInTime();
  static void SetSignInIndex(int index);
  static int GetSignInIndex();

  // On unless the player turned it off.
  static bool GetWinnable() { return GetBool(keys::kWinnable, true); }
  static void SetWinnable(bool on) { PutBool(keys::kWinnable, on); }

  static std::string WheelTapKey(int day);
  static std::string ThemeUnlockKey(int index);
  static std::string GuideKey(int levelNumber);
};

}  // namespace orv
