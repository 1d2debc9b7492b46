/*
 * Checks how command line arguments become Options, which inputs are refused, and how the data
 * folder and time values are validated. The parsing tests call ParseOptions with argument lists
 * and read the resulting fields or the error text. The folder test works on real files in a
 * temporary directory that it removes at the end.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/Options.h"
#include "framework/prefs/DateUtil.h"

using orv::Options;
using orv::ParseOptions;

// One Options object serves all the calls, so each check reads either a field the latest call has
// set or a default that no call has touched yet.
TEST(Options, ParsesTheCommandLine) {
  Options o;
  std::string error;
  ASSERT_TRUE(ParseOptions({"--headless", "--frames", "60", "--seed", "7", "--seconds", "2.5", "--data-dir", "/x"}, o,
                           error));
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 60u);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
  EXPECT_EQ(o.dataDir->string(), "/x");
  ASSERT_TRUE(ParseOptions({"--size", "1080x2340"}, o, error));
  EXPECT_EQ(o.width, 1080);
  EXPECT_EQ(o.height, 2340);
  EXPECT_FALSE(o.agreed);
  ASSERT_TRUE(ParseOptions({"--level", "0", "--check-boards", "--testers", "--agreed"}, o, error));
  EXPECT_EQ(o.level, 0);
  EXPECT_TRUE(o.checkBoards);
  EXPECT_TRUE(o.testers);
  EXPECT_TRUE(o.agreed);
  // No call has passed --ads so far, so this pins the default answer.
  EXPECT_EQ(o.ads, orv::AdAnswer::Grant);
  EXPECT_FALSE(o.nativeLog);
  ASSERT_TRUE(ParseOptions({"--ads", "nofill", "--native-log", "calls.log"}, o, error));
  EXPECT_EQ(o.ads, orv::AdAnswer::NoFill);
  EXPECT_EQ(o.nativeLog->string(), "calls.log");
  ASSERT_TRUE(ParseOptions({"--ads", "cancel"}, o, error));
  EXPECT_EQ(o.ads, orv::AdAnswer::Cancel);
  EXPECT_FALSE(o.jniTestBridge);
  ASSERT_TRUE(ParseOptions({"--bridge", "jni-test"}, o, error));
  EXPECT_TRUE(o.jniTestBridge);
  ASSERT_TRUE(ParseOptions({"--bridge", "desktop"}, o, error));
  EXPECT_FALSE(o.jniTestBridge);
  EXPECT_FALSE(o.wallClock);
  ASSERT_TRUE(ParseOptions({"--wall-clock", "2026-12-24T09:00"}, o, error));
  EXPECT_EQ(orv::DateUtil::DayIntAt(*o.wallClock), 20261224);
  ASSERT_TRUE(ParseOptions({"--wall-clock", "2026-12-24T23:59:59"}, o, error));
  EXPECT_EQ(orv::DateUtil::DayIntAt(*o.wallClock), 20261224);
  // Pins the unit of wallClock: counted in microseconds, the added million is the one second from
  // 23:59:59 to midnight, so the day must change.
  EXPECT_EQ(orv::DateUtil::DayIntAt(*o.wallClock + 1'000'000), 20261225);
  ASSERT_TRUE(ParseOptions({"--autoplay", "0-19"}, o, error));
  EXPECT_EQ(o.autoplay, (std::pair{0, 19}));
  // A single number means a range of one level.
  ASSERT_TRUE(ParseOptions({"--autoplay", "7"}, o, error));
  EXPECT_EQ(o.autoplay, (std::pair{7, 7}));
}

TEST(Options, RejectsBadInputWithAReason) {
  // Besides missing and malformed values, the list has well-formed ones that must fail on their
  // meaning: 18446744073709551615 still fits 64 unsigned bits, 2026-02-30 is no calendar day, and
  // 5-2 runs backwards.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"}, {"--frames", "ten"}, {"--frames", "1000000001"}, {"--frames", "18446744073709551615"}, {"--size", "720"}, {"--size", "0x0"}, {"--seconds", "-1"}, {"--seed", "1.5"}, {"--level", "-1"},
      {"--level"}, {"--wat"}, {"--seconds", "nan"}, {"--seconds", "inf"}, {"--seconds", "1e300"}, {"--screenshot", ""},
      {"--preview-layout", ""}, {"--script", ""},
      {"--ads", "always"}, {"--ads"}, {"--native-log"}, {"--native-log", ""},
      {"--bridge"}, {"--bridge", "android"},
      {"--wall-clock"}, {"--wall-clock", "tomorrow"}, {"--wall-clock", "2026-12-24"}, {"--wall-clock", "2026-02-30T09:00"},
      {"--wall-clock", "2026-12-24T24:00"}, {"--wall-clock", "2026-12-24T09:00:00Z"},
      {"--autoplay"}, {"--autoplay", "5-2"}, {"--autoplay", "0-2000"}, {"--autoplay", "-3"}, {"--autoplay", "a-b"}};
  for (const auto& args : bad) {
    // Fresh objects per case, so a non-empty error can only come from this call.
    Options o;
    std::string error;
    EXPECT_FALSE(ParseOptions(args, o, error)) << args[0] << ' ' << args.back();
    EXPECT_FALSE(error.empty());
  }
}

TEST(Options, DataFolderMustBeAFolderThatCanBeMade) {
  // mkdtemp writes the generated name over the X's, so the template must be a writable array and
  // not a string literal.
  char tmpl[] = "/tmp/orvdataXXXXXX";
  const std::filesystem::path dir = mkdtemp(tmpl);
  // The temporary stream closes at the end of this statement, so the file is on disk before the
  // folder checks run.
  std::ofstream(dir / "file") << "x";
  std::string error;
  EXPECT_TRUE(orv::PrepareDataDir(dir / "new" / "orvtiles", error));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "new" / "orvtiles"));
  // One path is itself a file, the other would need a folder beneath a file.
  for (const auto& bad : {dir / "file", dir / "file" / "orvtiles"}) {
    // Without this, the first case's message could hide a missing one in the second.
    error.clear();
    EXPECT_FALSE(orv::PrepareDataDir(bad, error)) << bad;
    EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
  }
  std::filesystem::remove_all(dir);
}

TEST(Options, TimesAreFiniteAndWithinTheEnginesRange) {
  EXPECT_EQ(orv::ParseSeconds("0"), 0.0);
  // The upper bound itself is accepted, while 1000000001 below is refused. Of the large values,
  // 1e300 is still a finite double and 1e400 overflows it, so both ways of being too big are
  // covered.
  EXPECT_EQ(orv::ParseSeconds("1e9"), 1e9);
  for (const char* bad : {"nan", "-nan", "inf", "-inf", "1e300", "1e400", "1000000001", "-0.5", ""})
    EXPECT_FALSE(orv::ParseSeconds(bad)) << bad;
}
