/*
 * Checks how the characters for the UI font are gathered from a game's texts and how the bake step
 * acts on them, using a tiny game written to a scratch folder. SetUp lays out valid files for each
 * test, and a test may add broken or unusual ones before collecting. Some tests call the
 * collecting class directly; others run the real tool through Bake and judge its exit status, its
 * messages and the files it leaves.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "tests/ScratchPath.h"
#include "tools/glyphbake/Collect.h"

namespace {

namespace fs = std::filesystem;

// A little game: two term tables, a layout with texts of its own, a language list.
class GlyphCollectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Leftovers of a run that never reached TearDown would otherwise be collected as part of the
    // game.
    fs::remove_all(root_);
    Write("lang/English.json", R"({"language": "English", "terms": {"Play": "Play", "Level": "Level"}})");
    Write("lang/German.json", R"({"language": "German", "terms": {"Play": "Spielen", "Close": "Schließen"}})");
    Write("layouts/Home.json", R"({"name": "Home", "children": [{"components": [{"type": "Label", "text": "+5"}]}]})");
    Write("lang.json", R"([["English", "English"], ["Korean", "한국어"]])");
  }
  void TearDown() override { fs::remove_all(root_); }

  // Creates the folders on the way and replaces an existing file. Binary mode keeps the bytes as
  // given, and the temporary stream closes at the end of the statement, so the file is complete
  // before anything reads it.
  void Write(const std::string& name, const std::string& text) {
    fs::create_directories((root_ / name).parent_path());
    std::ofstream(root_ / name, std::ios::binary) << text;
  }
  // The Add calls return their errors as lists, so an empty list means that the whole source was
  // read.
  glyphbake::CharacterSet Collect() {
    glyphbake::CharacterSet set;
    EXPECT_TRUE(set.AddTermTables(root_ / "lang").empty());
    EXPECT_TRUE(set.AddLayouts(root_ / "layouts").empty());
    EXPECT_TRUE(set.AddLanguageList(root_ / "lang.json").empty());
    return set;
  }

  // The build step itself on this game, into `out`: its exit status and what it said.
  std::pair<int, std::string> Bake(const fs::path& out, const std::string& options = "") {
    // The pipe carries standard output only, so 2>&1 sends the error messages through it too.
    const std::string command = std::string(ORV_GLYPHBAKE) + " " + options + " " ORV_BUILD_ASSETS "/fonts/ui.ttf 24 " +
                                (root_ / "lang").string() + " " + (root_ / "layouts").string() + " " +
                                (root_ / "lang.json").string() + " " + (out / "ui.glyphs").string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "could not start " + command};
    std::string said;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) said += buffer;
    // The loop has read to the end of the output, so the tool cannot be stuck on a full pipe while
    // pclose waits for it. The result is a wait status rather than the bare exit code, which is
    // why the tests compare it only with 0.
    return {pclose(pipe), said};
  }

  fs::path root_ = ScratchPath("orv-glyph-collect");
};

TEST_F(GlyphCollectTest, GathersEveryCharacterTheTextsUse) {
  const auto set = Collect();
  for (char32_t c : std::u32string(U"PlayLevSpiScheß+5한국어"))
    EXPECT_TRUE(set.Characters().count(c)) << "U+" << std::hex << std::uint32_t(c);
  EXPECT_FALSE(set.Characters().count(U'Z'));
  EXPECT_FALSE(set.Characters().count(U'"'));  // the files' own syntax is no text
}

TEST_F(GlyphCollectTest, AMissingGlyphNamesItsTextAndLanguage) {
  const auto set = Collect();
  // Stands in for a font that has ASCII and nothing else.
  const auto missing = set.Missing([](char32_t c) { return c < 0x80; });
  ASSERT_EQ(missing.size(), 4u);  // ß, 한, 국, 어
  EXPECT_EQ(missing[0], "the font has no glyph for \"ß\" (U+00DF), used by term \"Close\" in German");
  // Whichever of the three Korean characters comes second, its only source is the language's own
  // name in the list.
  EXPECT_NE(missing[1].find("the name of Korean in the language list"), std::string::npos);
}

TEST_F(GlyphCollectTest, FilesThatCannotBeReadAreErrors) {
  Write("lang/Broken.json", R"({"language": "Broken", "terms": )");
  Write("layouts/Bad.json", "not json");
  glyphbake::CharacterSet set;
  // Exactly one error although two good tables lie beside the broken one: files are judged one by
  // one.
  ASSERT_EQ(set.AddTermTables(root_ / "lang").size(), 1u);
  EXPECT_EQ(set.AddLayouts(root_ / "layouts").size(), 1u);
  // A missing file or folder must be reported as well; taken for an empty one, it would leave its
  // characters out unnoticed.
  EXPECT_EQ(set.AddLanguageList(root_ / "none.json").size(), 1u);
  EXPECT_EQ(set.AddTermTables(root_ / "nothing").size(), 1u);
}

// The build step itself: a term the UI font cannot draw stops it, and says which.
TEST_F(GlyphCollectTest, TheBakeFailsOnACharacterTheFontLacks) {
  // In a raw string the escape stays as written, so it is the JSON parser that turns it into the
  // character U+F8E0, from the private use area.
  Write("lang/Klingon.json", R"({"language": "Klingon", "terms": {"Play": "Play \uF8E0"}})");
  const fs::path out = root_ / "out";
  fs::create_directories(out);
  const auto [status, said] = Bake(out);
  EXPECT_NE(status, 0);
  EXPECT_NE(said.find("U+F8E0"), std::string::npos) << said;
  EXPECT_NE(said.find("term \"Play\" in Klingon"), std::string::npos) << said;
  // A failed bake must not leave metrics behind that a later step could take for a finished font.
  EXPECT_FALSE(fs::exists(out / "ui.glyphs.json"));
}

// Pages of one script each, the small sizes on pages of their own; a page an
// earlier bake wrote under another name is gone, other files stay.
TEST_F(GlyphCollectTest, TheBakeLeavesOnlyItsOwnPages) {
  const fs::path out = root_ / "out";
  fs::create_directories(out);
  // Two names from an earlier way of numbering pages and one file that is not the bake's at all.
  for (const char* name : {"ui.glyphs-0.png", "ui.glyphs-small-0.png", "other.png"}) std::ofstream(out / name) << "old";
  const auto [status, said] = Bake(out, "--small=12-13");
  ASSERT_EQ(status, 0) << said;
  std::ifstream in(out / "ui.glyphs.json");
  const std::string metrics((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* page : {"ui.glyphs-latin-0.png", "ui.glyphs-hangul-0.png", "ui.glyphs-cjk-0.png", "ui.glyphs-small-latin-0.png"}) {
    EXPECT_TRUE(fs::exists(out / page)) << page;
    // The quotes are part of the search, so the metrics must hold the page's whole file name.
    EXPECT_NE(metrics.find(std::string("\"") + page + "\""), std::string::npos) << page;
  }
  EXPECT_FALSE(fs::exists(out / "ui.glyphs-small-hangul-0.png"));  // hangul keeps to the large size
  EXPECT_FALSE(fs::exists(out / "ui.glyphs-0.png"));
  EXPECT_FALSE(fs::exists(out / "ui.glyphs-small-0.png"));
  EXPECT_TRUE(fs::exists(out / "other.png"));
  EXPECT_NE(metrics.find(R"({"glyphs":)"), std::string::npos);
  // The range 12-13 includes its upper end.
  EXPECT_NE(metrics.find(R"("size":13)"), std::string::npos);
}

}  // namespace
