/*
 * Checks that saved preferences survive whatever happens to their file: damage, odd values,
 * unreadable or unwritable places, planted links and a writer killed in mid-save. A FilePrefStore
 * loads in its constructor, where it also sets a corrupt file aside and removes a leftover
 * temporary one, and Save writes through a temporary name. Tests therefore open a second store on
 * the same path to see what really reached the disk. LogCapture counts errors, since each problem
 * should be logged once. The engine tests use a counting store to check when requested saves
 * happen.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/VirtualClock.h"
#include "engine/prefs/PrefStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// A fresh folder for each test, deleted with its contents at the end of the scope. It is declared
// before the stores that use it, so it outlives them.
struct TempDir {
  TempDir() {
    // mkdtemp writes the unique name over the X's, so this has to be a writable array.
    char tmpl[] = "/tmp/orvprefsXXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() { fs::remove_all(path); }
  fs::path path;
};

// The stream is a temporary that closes at the end of the statement, so the file is complete on
// return.
void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

// Kinds are never converted: the text "12" reads as the int 0, not 12. The key still counts as
// present.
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
    // The inner scope ends this store before the next one opens the file, so the values below can
    // only come from disk.
    FilePrefStore s(file);
    // The smallest int is written as a subtraction because 2147483648 by itself does not fit an
    // int.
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

// A float ends near 3.4e38, so 1e300 and -1e39 have no float value. They are left out and listed
// as kind/key, while the largest float itself is kept and survives another round trip.
TEST(PrefStore, FloatBeyondAFloatsRangeIsLeftOutAsOdd) {
  std::map<std::string, PrefStore::Value> loaded, again;
  std::vector<std::string> odd;
  ASSERT_TRUE(FilePrefStore::Parse(
      R"({"format":"orvtiles-prefs","int":{},"float":{"big":1e300,"low":-1e39,"max":3.4028234663852886e38},"text":{}})",
      loaded, &odd));
  EXPECT_EQ(loaded, (std::map<std::string, PrefStore::Value>{{"max", FLT_MAX}}));
  EXPECT_EQ(odd, (std::vector<std::string>{"float/big", "float/low"}));
  ASSERT_TRUE(FilePrefStore::Parse(FilePrefStore::Serialize(loaded), again));
  EXPECT_EQ(again, loaded);
}

TEST(PrefStore, CorruptFileIsSetAsideWithOneErrorLine) {
  const std::string bad[] = {
      "",                                                              // empty
      "{\"format\":\"orvtiles-prefs\",\"version\":1,\"int\":{\"a\":1", // truncated
      std::string("\x00\x01garbage\xff", 11),                          // garbage
      "[1,2,3]",                                                       // not a store
  };
  // Every kind of damage takes the same course: one error, an empty store, and the old bytes kept
  // unchanged under another name.
  for (const auto& text : bad) {
    TempDir dir;
    const auto file = dir.path / "prefs.json";
    WriteFile(file, text);
    LogCapture log;
    FilePrefStore s(file);
    EXPECT_EQ(log.ErrorCount(), 1) << text;
    EXPECT_TRUE(log.Contains("moved to " + s.SetAside().string())) << log.Text();
    EXPECT_TRUE(s.Values().empty());
    EXPECT_EQ(ReadFile(s.SetAside()), text);
    EXPECT_FALSE(fs::exists(file));
    // The game goes on and saves over it.
    s.SetInt("KeyCoin", 5);
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(FilePrefStore(file).GetInt("KeyCoin"), 5);
  }
}

TEST(PrefStore, TheLastFewCorruptFilesAreKept) {
  TempDir dir;
  const auto file = dir.path / "prefs.json";
  // One file more than is kept. The newest has the plain .corrupt name, older ones move up a
  // number, and "bad 1" drops off the end.
  for (int i = 1; i <= FilePrefStore::kSetAsideKept + 1; ++i) {
    WriteFile(file, "bad " + std::to_string(i));
    FilePrefStore s(file);
  }
  EXPECT_EQ(ReadFile(dir.path / "prefs.json.corrupt"), "bad 4");
  EXPECT_EQ(ReadFile(dir.path / "prefs.json.corrupt.1"), "bad 3");
  EXPECT_EQ(ReadFile(dir.path / "prefs.json.corrupt.2"), "bad 2");
  EXPECT_FALSE(fs::exists(dir.path / "prefs.json.corrupt.3"));
}

// Only a file that was read and does not parse is corrupt. Whatever else stands
// in its place stays as it is, and nothing is saved over it.
TEST(PrefStore, FileThatCannotBeReadIsLeftAloneAndNotSavedOver) {
  struct Case {
    const char* what;
    // Puts the obstacle in place at the path the store will open.
    std::function<void(const fs::path&)> make;
  };
  std::vector<Case> cases = {
      {"a pipe", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }},
      {"a device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
      {"a huge file", [](const fs::path& f) {
         WriteFile(f, "{}");
         // Grows the file to 50 MiB, so it has to be turned down for its size.
         fs::resize_file(f, 50u << 20);
       }},
      // Reading the start of this one fails with an I/O error.
      {"a failing read", [](const fs::path& f) { fs::create_symlink("/proc/self/mem", f); }},
  };
  if (geteuid() != 0)  // root reads it anyway
    cases.push_back({"no permission", [](const fs::path& f) {
                       WriteFile(f, "{}");
                       fs::permissions(f, fs::perms::none);
                     }});
  for (const auto& c : cases) {
    TempDir dir;
    const auto file = dir.path / "prefs.json";
    c.make(file);
    // Looks at the link itself rather than what it points to, so a link replaced by a regular file
    // would be noticed below.
    const auto before = fs::symlink_status(file);
    // Only regular files have a size worth comparing. For the others it stays 0, which skips the
    // check further down.
    const auto size = fs::is_regular_file(before) ? fs::file_size(file) : 0;
    LogCapture log;
    // This has to return in spite of the obstacle: opening a pipe normally waits for a writer, and
    // reading /dev/zero never reaches an end.
    FilePrefStore s(file);
    EXPECT_EQ(log.ErrorCount(), 1) << c.what;
    EXPECT_TRUE(log.Contains("cannot be read")) << log.Text();
    EXPECT_FALSE(s.CanSave()) << c.what;
    s.SetInt("KeyCoin", 5);
    // The refused save adds no second error, so a game that saves often does not flood the log.
    EXPECT_FALSE(s.Save()) << c.what;
    EXPECT_EQ(log.ErrorCount(), 1) << c.what;  // said once
    EXPECT_EQ(fs::symlink_status(file).type(), before.type()) << c.what;
    if (size) {
      EXPECT_EQ(fs::file_size(file), size) << c.what;
    }
    EXPECT_FALSE(fs::exists(dir.path / "prefs.json.corrupt")) << c.what;
    EXPECT_FALSE(fs::exists(dir.path / "prefs.json.tmp")) << c.what;
  }
}

TEST(PrefStore, CorruptFileThatCannotBeMovedStaysAndTheLogSaysSo) {
  struct Case {
    const char* what;
    std::function<fs::path(const fs::path& dir)> make;
  };
  std::vector<Case> cases = {
      // The name takes ".tmp" but not ".corrupt": the move fails even for root.
      {"name too long", [](const fs::path& d) {
         // Common file systems allow names of 255 bytes: 250 + 4 for ".tmp" fits, 250 + 8 for
         // ".corrupt" does not.
         WriteFile(d / std::string(250, 'p'), "not a store");
         return d / std::string(250, 'p');
       }},
  };
  if (geteuid() != 0)
    cases.push_back({"read-only folder", [](const fs::path& d) {
                       WriteFile(d / "prefs.json", "not a store");
                       // The file can still be opened and read, but nothing in the folder can be
                       // renamed or created.
                       fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
                       return d / "prefs.json";
                     }});
  for (const auto& c : cases) {
    TempDir dir;
    const auto file = c.make(dir.path);
    LogCapture log;
    FilePrefStore s(file);
    s.SetInt("KeyCoin", 5);
    // Saving would destroy the only copy of the old content, so it is refused while that copy is
    // still in place.
    EXPECT_FALSE(s.Save()) << c.what;
    // Gives the rights back so that the folder can be deleted at the end of the scope.
    fs::permissions(dir.path, fs::perms::owner_all, fs::perm_options::replace);
    EXPECT_EQ(log.ErrorCount(), 1) << c.what;
    EXPECT_TRUE(log.Contains("could not be moved")) << log.Text();
    EXPECT_FALSE(log.Contains("; moved to")) << log.Text();
    EXPECT_EQ(ReadFile(file), "not a store") << c.what;
  }
}

TEST(PrefStore, ValuesOfAnUnexpectedKindAreDroppedOneByOne) {
  TempDir dir;
  const auto file = dir.path / "prefs.json";
  WriteFile(file, R"({"format":"orvtiles-prefs","version":1,
    "int":{"KeyCoin":120,"asText":"1","tooBig":99999999999,"half":1.5},
    "float":{"MusicVol":0.3,"asBool":true},
    "text":{"KeyTotalStar":"[3]","asNumber":5}})");
  LogCapture log;
  FilePrefStore s(file);
  // All five odd values share one error line.
  EXPECT_EQ(log.ErrorCount(), 1);
  for (const char* odd : {"int/asText", "int/tooBig", "int/half", "float/asBool", "text/asNumber"})
    EXPECT_TRUE(log.Contains(odd)) << odd << ": " << log.Text();
  // The four are KeyCoin, tooBig, MusicVol and KeyTotalStar. A whole number out of range is
  // reported but kept, while a wrong type or a fraction is dropped.
  EXPECT_EQ(s.Values().size(), 4u);
  EXPECT_EQ(s.GetInt("tooBig"), INT32_MAX);  // held at the end of the range
  EXPECT_EQ(s.GetInt("KeyCoin"), 120);
  EXPECT_FLOAT_EQ(s.GetFloat("MusicVol"), 0.3f);
  EXPECT_EQ(s.GetString("KeyTotalStar"), "[3]");
  // The file as a whole was readable, so it is not set aside and can be saved over.
  EXPECT_TRUE(s.SetAside().empty());
  EXPECT_TRUE(s.CanSave());
}

// A balance grown past an int is held at its end, never lost to 0.
TEST(PrefStore, WholeNumbersBeyondAnIntAreHeldAtItsEnds) {
  TempDir dir;
  const auto file = dir.path / "prefs.json";
  // Cut down to 32 bits, 4294967296 (2^32) would become 0 and 18446744073709551615 (2^64 - 1)
  // would become -1. Holding them at the ends keeps a large balance large.
  WriteFile(file, R"({"format":"orvtiles-prefs","version":1,
    "int":{"KeyCoin":4294967296,"low":-99999999999,"huge":18446744073709551615},"float":{},"text":{}})");
  LogCapture log;
  FilePrefStore s(file);
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_EQ(s.GetInt("KeyCoin"), INT32_MAX);
  EXPECT_EQ(s.GetInt("huge"), INT32_MAX);
  EXPECT_EQ(s.GetInt("low"), INT32_MIN);
}

TEST(PrefStore, LeftoverTemporaryFileIsRemovedAtStart) {
  TempDir dir;
  const auto file = dir.path / "prefs.json";
  {
    FilePrefStore s(file);
    s.SetInt("KeyCoin", 7);
    ASSERT_TRUE(s.Save());
  }
  WriteFile(dir.path / "prefs.json.tmp", "{\"format\":\"orvtiles-pr");  // a write cut short
  // Opening the store clears the cut-off file away, and the value comes from the last complete
  // save.
  FilePrefStore s(file);
  EXPECT_FALSE(fs::exists(dir.path / "prefs.json.tmp"));
  EXPECT_EQ(s.GetInt("KeyCoin"), 7);
}

// A link planted at the temporary name while the game runs is never written
// through, and the save never becomes a link.
TEST(PrefStore, LinkPlantedAtTheTemporaryNameIsNotFollowed) {
  // With a target, following the link would overwrite "keep". Without one, it would create the
  // target.
  for (const bool targetExists : {true, false}) {
    TempDir dir;
    const auto file = dir.path / "prefs.json";
    const auto target = dir.path / "target";
    if (targetExists) WriteFile(target, "keep");
    FilePrefStore s(file);
    s.SetInt("KeyCoin", 1);
    ASSERT_TRUE(s.Save());
    // Planted after the store was opened, because opening already removes whatever is left at the
    // temporary name.
    fs::create_symlink(target, dir.path / "prefs.json.tmp");
    s.SetInt("KeyCoin", 2);
    EXPECT_TRUE(s.Save()) << targetExists;
    EXPECT_EQ(fs::exists(target), targetExists);
    if (targetExists) {
      EXPECT_EQ(ReadFile(target), "keep");
    }
    // Had the link itself been renamed into place, the save would now be a link. The check looks
    // at the entry without following it.
    EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::regular) << targetExists;
    EXPECT_EQ(FilePrefStore(file).GetInt("KeyCoin"), 2) << targetExists;
  }
}

TEST(PrefStore, MissingFileIsAFreshInstallWithoutError) {
  TempDir dir;
  LogCapture log;
  // The missing folder is no error either: it is made by the first save.
  FilePrefStore s(dir.path / "sub" / "prefs.json");
  EXPECT_EQ(log.ErrorCount(), 0);
  s.SetInt("a", 1);
  EXPECT_TRUE(s.Save());  // creates the folder
}

TEST(PrefStore, SaveIntoAnUnwritableFolderFailsQuietly) {
  TempDir dir;
  // A regular file stands where the folder should be, so nothing can be created below it, not even
  // by root.
  WriteFile(dir.path / "blocker", "x");
  LogCapture log;
  FilePrefStore s(dir.path / "blocker" / "prefs.json");
  s.SetInt("a", 1);
  EXPECT_FALSE(s.Save());
  // One error in all, for opening and saving together.
  EXPECT_EQ(log.ErrorCount(), 1);
}

// The written hook is how a browser copies the save to lasting storage: it
// must follow every save that reached the file, and only those.
TEST(PrefStore, WrittenHookFollowsOnlySavesThatReachedTheFile) {
  TempDir dir;
  WriteFile(dir.path / "blocker", "x");
  LogCapture log;
  struct Case {
    fs::path file;
    int written;
  };
  // Two saves to a good path call the hook twice, and two to a blocked path not at all.
  for (const Case& c : {Case{dir.path / "prefs.json", 2}, Case{dir.path / "blocker" / "prefs.json", 0}}) {
    int written = 0;
    FilePrefStore s(c.file, [&written] { ++written; });
    // Opening the store does not call the hook.
    EXPECT_EQ(written, 0) << c.file;
    s.SetInt("a", 1);
    s.Save();
    s.SetInt("a", 2);
    s.Save();
    EXPECT_EQ(written, c.written) << c.file;
  }
}

namespace {
// Counts its saves in a place that outlives it.
class CountingStore final : public PrefStore {
 public:
  explicit CountingStore(int& saved) : saved_(saved) {}

 protected:
  // Reports success without writing anything, so the count shows how often the engine asked for a
  // save.
  bool Persist() override {
    ++saved_;
    return true;
  }

 private:
  int& saved_;
};
}  // namespace

// The puts of a frame are one save, made when the frame ends or the game may
// be going away.
TEST(PrefStore, PutsAreSavedTogetherAtTheEndOfTheFrameOrWhenTheGameMayStop) {
  // Each action gets the owning pointer by reference, so that the last one can destroy the engine.
  const std::pair<const char*, std::function<void(std::unique_ptr<Engine>&)>> cases[] = {
      {"frame end", [](std::unique_ptr<Engine>& e) { VirtualClock(*e).RunFrames(1); }},
      {"focus lost", [](std::unique_ptr<Engine>& e) { e->SetFocus(false); }},
      {"paused", [](std::unique_ptr<Engine>& e) { e->SetPause(true); }},
      {"shut down", [](std::unique_ptr<Engine>& e) { e.reset(); }},
  };
  for (const auto& [what, end] : cases) {
    int saved = 0;
    auto engine = std::make_unique<Engine>(std::make_unique<CountingStore>(saved));
    for (int i = 0; i < 20; ++i) {
      engine->Prefs().SetInt("KeyCoin", i);
      engine->Prefs().RequestSave();
    }
    // Twenty requests so far have only been noted: none may save at once.
    EXPECT_EQ(saved, 0) << what;
    end(engine);
    EXPECT_EQ(saved, 1) << what;
    // The engine is gone after the shut-down case, and the count is still readable because it
    // lives outside the store.
    if (engine) {
      VirtualClock(*engine).RunFrames(3);  // nothing new to save
      EXPECT_EQ(saved, 1) << what;
    }
  }
}

// A writer process is killed at random moments. The file must always load,
// and hold at least every write the writer had reported finished.
TEST(PrefStore, SurvivesSigkillStorm) {
  TempDir dir;
  const auto file = dir.path / "prefs.json";
  // A fixed seed repeats the line counts and delays, though where the kill lands in a write still
  // depends on scheduling.
  std::mt19937 rng(42);
  // Kept across the rounds, so a later round must not fall behind what an earlier one had
  // acknowledged. -1 means nothing yet.
  long lastAcked = -1;
  for (int round = 0; round < 25; ++round) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The writer's standard output becomes the pipe, which carries its acknowledgements to this
      // process.
      dup2(pipeFds[1], STDOUT_FILENO);
      close(pipeFds[0]);
      execl(ORV_PREFS_WRITER, ORV_PREFS_WRITER, file.c_str(), static_cast<char*>(nullptr));
      // Reached only if the program could not be started. _exit leaves without running the cleanup
      // of the copied test process, and the round then fails because the child was not ended by a
      // signal.
      _exit(127);
    }
    // Without closing this copy of the write end, read would never report the end of the pipe
    // after the writer stopped, and the loop would hang.
    close(pipeFds[1]);
    // Let it write a while, reading its acknowledgements, then kill it.
    std::string acked;
    // Waits for 1 to 40 finished writes, so the kills come at different ages of the file.
    const int wantLines = 1 + int(rng() % 40);
    int lines = 0;
    char buf[256];
    while (lines < wantLines) {
      const ssize_t n = read(pipeFds[0], buf, sizeof buf);
      if (n <= 0) break;
      for (ssize_t i = 0; i < n; ++i) {
        // A line may be split between two reads, so its digits collect until the newline: "12" and
        // then "3\n" give 123.
        if (buf[i] == '\n') {
          ++lines;
          lastAcked = std::stol(acked);
          acked.clear();
        } else {
          acked.push_back(buf[i]);
        }
      }
    }
    // Up to 3 ms more, so that the kill can land anywhere inside a write.
    usleep(rng() % 3000);
    kill(pid, SIGKILL);
    int status = 0;
    // Waits until the writer is really gone, so nothing else touches the file while it is checked.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself in round " << round;
    close(pipeFds[0]);

    LogCapture log;
    FilePrefStore s(file);
    // No error means the file was neither corrupt nor unreadable, so a half-written save never
    // stood under the real name.
    ASSERT_EQ(log.ErrorCount(), 0) << "round " << round;
    ASSERT_TRUE(s.HasKey("counter"));
    const long stored = std::stol(s.GetString("counter"));
    // The stored value may be ahead, as the writer went on after the last line read here. With 55
    // acknowledged, 57 is fine, but 54 would be a lost write.
    EXPECT_GE(stored, lastAcked) << "round " << round;
    // The second key has to come from the same save: a counter of 1234 goes with a mirror of 234.
    EXPECT_EQ(s.GetInt("mirror"), int(stored % 1000));
  }
}
