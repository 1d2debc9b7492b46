#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
struct TempDir {
  TempDir() {
    char tmpl[] = "/tmp/orvprefsXXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() { fs::remove_all(path); }
  fs::path path;
};

void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
}  // namespace

TEST(PrefStore, KindMismatchReadsAsZeroValue) {
  MemoryPrefStore s;
  s.SetFloat("f", 2.5f);
  s.SetString("s", "12");
  s.SetInt("i", 3);
  EXPECT_EQ(s.GetInt("f"), 0);
  EXPECT_EQ(s.GetInt("s"), 0);
  EXPECT_EQ(s.GetString("i"), "");
  EXPECT_FLOAT_EQ(s.GetFloat("i"), 0);
  EXPECT_TRUE(s.HasKey("f"));
}

TEST(PrefStore, FileRoundTripsEveryKind) {
  TempDir dir;
  const auto file = dir.path / "prefs.json";
  {
    FilePrefStore s(file);
    s.SetInt("KeyCoin", -2147483647 - 1);
    s.SetFloat("MusicVol", 0.3f);
    s.SetString("KeyTotalStar", "[3,2,\"x\"]\n\"quoted\" \xe5\xa5\xbd");
    ASSERT_TRUE(s.Save());
  }
  FilePrefStore again(file);
  EXPECT_EQ(again.GetInt("KeyCoin"), -2147483647 - 1);
  EXPECT_EQ(again.GetFloat("MusicVol"), 0.3f);  // bit for bit
  EXPECT_EQ(again.GetString("KeyTotalStar"), "[3,2,\"x\"]\n\"quoted\" \xe5\xa5\xbd");
  EXPECT_FALSE(fs::exists(dir.path / "prefs.json.tmp"));
}

TEST(PrefStore, UnreadableFileIsSetAsideWithOneErrorLine) {
  const std::string bad[] = {
      "",                                                              // empty
      "{\"format\":\"orvtiles-prefs\",\"version\":1,\"int\":{\"a\":1", // truncated
      std::string("\x00\x01garbage\xff", 11),                          // garbage
      "[1,2,3]",                                                       // not a store
      "{\"format\":\"orvtiles-prefs\",\"int\":{\"a\":\"1\"},\"float\":{},\"text\":{}}",  // wrong kind
      "{\"format\":\"orvtiles-prefs\",\"int\":{\"a\":99999999999},\"float\":{},\"text\":{}}",
  };
  for (const auto& text : bad) {
    TempDir dir;
    const auto file = dir.path / "prefs.json";
    WriteFile(file, text);
    LogCapture log;
    FilePrefStore s(file);
    EXPECT_EQ(log.ErrorCount(), 1) << text;
    EXPECT_TRUE(s.Values().empty());
    EXPECT_TRUE(fs::exists(s.SetAside()));
    EXPECT_FALSE(fs::exists(file));
    // The game goes on and saves over it.
    s.SetInt("KeyCoin", 5);
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(FilePrefStore(file).GetInt("KeyCoin"), 5);
  }
}

TEST(PrefStore, MissingFileIsAFreshInstallWithoutError) {
  TempDir dir;
  LogCapture log;
  FilePrefStore s(dir.path / "sub" / "prefs.json");
  EXPECT_EQ(log.ErrorCount(), 0);
  s.SetInt("a", 1);
  EXPECT_TRUE(s.Save());  // creates the folder
}

TEST(PrefStore, SaveIntoAnUnwritableFolderFailsQuietly) {
  TempDir dir;
  WriteFile(dir.path / "blocker", "x");
  LogCapture log;
  FilePrefStore s(dir.path / "blocker" / "prefs.json");
  s.SetInt("a", 1);
  EXPECT_FALSE(s.Save());
  EXPECT_EQ(log.ErrorCount(), 1);
}

// A writer process is killed at random moments. The file must always load,
// and hold at least every write the writer had reported finished.
TEST(PrefStore, SurvivesSigkillStorm) {
  TempDir dir;
  const auto file = dir.path / "prefs.json";
  std::mt19937 rng(42);
  long lastAcked = -1;
  for (int round = 0; round < 25; ++round) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      dup2(pipeFds[1], STDOUT_FILENO);
      close(pipeFds[0]);
      execl(ORV_PREFS_WRITER, ORV_PREFS_WRITER, file.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(pipeFds[1]);
    // Let it write a while, reading its acknowledgements, then kill it.
    std::string acked;
    const int wantLines = 1 + int(rng() % 40);
    int lines = 0;
    char buf[256];
    while (lines < wantLines) {
      const ssize_t n = read(pipeFds[0], buf, sizeof buf);
      if (n <= 0) break;
      for (ssize_t i = 0; i < n; ++i) {
        if (buf[i] == '\n') {
          ++lines;
          lastAcked = std::stol(acked);
          acked.clear();
        } else {
          acked.push_back(buf[i]);
        }
      }
    }
    usleep(rng() % 3000);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(pipeFds[0]);

    LogCapture log;
    FilePrefStore s(file);
    ASSERT_EQ(log.ErrorCount(), 0) << "round " << round;
    ASSERT_TRUE(s.HasKey("counter"));
    const long stored = std::stol(s.GetString("counter"));
    EXPECT_GE(stored, lastAcked) << "round " << round;
    EXPECT_EQ(s.GetInt("mirror"), int(stored % 1000));
  }
}
