/*
 * Writes more lines than a small cap allows and checks that the log rolls over into a single older
 * file, with both under the cap.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
std::string ReadLog(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

TEST(Log, FileStaysUnderItsCapKeepingOnePreviousLog) {
  char tmpl[] = "/tmp/orvlogXXXXXX";
  const fs::path dir = mkdtemp(tmpl);
  const auto file = dir / "orvtiles.log";
  std::ofstream(file) << std::string(150, 'x') << '\n';  // an earlier run's, already over the cap
  Log::SetStderr(false);
  ASSERT_TRUE(Log::OpenFile(file, 100));
  for (int i = 0; i < 30; ++i) Log::Info("line " + std::to_string(i));
  // Closed before the sizes are read, so that the files are final.
  Log::CloseFile();
  Log::SetStderr(true);

  EXPECT_LE(fs::file_size(file), 100u);
  EXPECT_LE(fs::file_size(dir / "orvtiles.log.1"), 100u);
  EXPECT_FALSE(fs::exists(dir / "orvtiles.log.2"));
  EXPECT_NE(ReadLog(file).find("[info] line 29\n"), std::string::npos);
  // The two files hold the latest lines, none torn.
  EXPECT_NE(ReadLog(dir / "orvtiles.log.1").find("[info] line 20\n"), std::string::npos);
  fs::remove_all(dir);
}
