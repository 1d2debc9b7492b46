// Every picture the README shows from docs/ is in the repository.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

TEST(Docs, EveryPictureTheReadmeNamesExists) {
  const std::filesystem::path root = ORV_SOURCE_DIR;
  std::ifstream in(root / "README.md");
  ASSERT_TRUE(in) << "no README.md";
  std::stringstream text;
  text << in.rdbuf();
  const std::string readme = text.str();
  const std::regex picture(R"(docs/[A-Za-z0-9_./-]+\.(png|jpg|svg|gif))");
  int named = 0;
  // The iterator points into readme, so the text must be a named string that outlives the loop.
  for (auto it = std::sregex_iterator(readme.begin(), readme.end(), picture); it != std::sregex_iterator(); ++it) {
    ++named;
    EXPECT_TRUE(std::filesystem::is_regular_file(root / it->str())) << it->str();
  }
  // With no match the loop checks nothing and would pass, so at least one picture must be found.
  EXPECT_GT(named, 0);
}

}  // namespace
