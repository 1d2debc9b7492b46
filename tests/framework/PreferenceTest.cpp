/*
 * Checks the typed Preference calls against the store of a TestWorld, often by writing or reading
 * that store directly. Defaults apply only to absent keys, and a stored value of the wrong kind or
 * form reads as zero or false. Puts are saved together once per frame, and the mute flags are
 * worked out from the volumes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "framework/prefs/Preference.h"
#include "tests/TestWorld.h"

using orv::Preference;

TEST(Preference, AbsentKeysGiveTheDefaultPresentKeysAreAlwaysRead) {
  TestWorld w;
  EXPECT_EQ(Preference::GetInt("n", 5), 5);
  EXPECT_EQ(Preference::GetString("s", "dv"), "dv");
  EXPECT_TRUE(Preference::GetBool("b", true));
  EXPECT_EQ(Preference::GetLong("l", -9), -9);

  w.prefs->SetInt("b", 2);
  EXPECT_FALSE(Preference::GetBool("b", true));  // 2 is not true, and not absent
  Preference::PutBool("b", true);
  EXPECT_EQ(w.prefs->GetInt("b"), 1);
  w.prefs->SetFloat("n", 1.5f);
  EXPECT_EQ(Preference::GetInt("n", 5), 0);  // another kind reads as zero
}

TEST(Preference, EveryPutIsSavedWithTheOthersOfItsFrame) {
  TestWorld w;
  Preference::PutInt("a", 1);
  Preference::PutString("b", "x");
  Preference::PutFloat("c", 1);
  Preference::PutLong("d", 2);
  Preference::PutBool("e", false);
  Preference::SetSoundMute(true);
  // Nothing is saved within the calls; six puts then cost one save when the frame runs.
  EXPECT_EQ(w.prefs->SaveCount(), 0);
  w.Frames(1);
  EXPECT_EQ(w.prefs->SaveCount(), 1);
}

TEST(Preference, LongsRoundTripTheFullRangeAndBadTextReadsZero) {
  TestWorld w;
  for (std::int64_t v : {std::numeric_limits<std::int64_t>::min(), std::int64_t(-1), std::int64_t(0),
                         std::int64_t(1735000000123), std::numeric_limits<std::int64_t>::max()}) {
    Preference::PutLong("SignInTime", v);
    EXPECT_EQ(Preference::GetLong("SignInTime", 42), v);
  }
  // Longs are stored as decimal text, here the last value of the loop.
  EXPECT_EQ(w.prefs->GetString("SignInTime"), "9223372036854775807");
  // The long number is one above the maximum. It gives 0, neither the limit nor the default 42.
  for (const char* bad : {"", "abc", "12x", "1.5", "9223372036854775808", "--1"}) {
    w.prefs->SetString("SignInTime", bad);
    EXPECT_EQ(Preference::GetLong("SignInTime", 42), 0) << bad;
  }
  w.prefs->SetString("SignInTime", " +17 ");
  EXPECT_EQ(Preference::GetLong("SignInTime", 42), 17);
}

TEST(Preference, MuteIsDerivedFromVolume) {
  TestWorld w;
  EXPECT_FALSE(Preference::GetMusicMute());
  EXPECT_FALSE(Preference::GetSoundMute());
  // Muted starts a little above zero: 0.005 already counts.
  Preference::SetMusicVol(0.005f);
  EXPECT_TRUE(Preference::GetMusicMute());
  Preference::SetMusicMute(false, 0.3f);
  EXPECT_FLOAT_EQ(w.prefs->GetFloat("MusicVol"), 0.3f);
  Preference::SetSoundMute(true);
  EXPECT_TRUE(Preference::GetSoundMute());
  // Without a volume argument, unmuting goes to full volume, whatever was set before.
  Preference::SetSoundMute(false);
  EXPECT_FLOAT_EQ(w.prefs->GetFloat("SoundVol"), 1);
}
