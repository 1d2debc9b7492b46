/*
 * Checks that ValidateContent reports damaged or absent assets, one problem for each cause. Every
 * row of the Damage tables becomes a case of one parameterised test: it makes a linked copy of the
 * built assets, spoils one thing in it, validates an engine that reads from the copy, and expects
 * a single problem naming the file. The built assets must themselves validate with no problems, or
 * the counts mean nothing. Damage is always written to the copy, never through its links.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "app/Validate.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/runtime/RenderSystem.h"
#include "tests/TestWorld.h"
#include "tests/ScratchPath.h"

namespace fs = std::filesystem;

// Named, not anonymous: the test classes the fixture makes live outside it,
// and may share a translation unit with other tests.
namespace damaged_assets {
// The built game's assets, linked file by file into a folder of their own,
// so one of them can be damaged.
class AssetCopy {
 public:
  // What an interrupted run left behind is deleted first, since create_symlink throws when the
  // link already exists. ORV_BUILD_ASSETS has to be an absolute path: a relative link target is
  // resolved from the folder that holds the link.
  explicit AssetCopy(const std::string& name) : root_(ScratchPath("orv-validate-" + name)) {
    fs::remove_all(root_);
    // The iterator gives a folder before what is inside it, so the parent exists by the time a
    // link is made there.
    for (const auto& e : fs::recursive_directory_iterator(ORV_BUILD_ASSETS)) {
      const fs::path to = root_ / fs::relative(e.path(), ORV_BUILD_ASSETS);
      if (e.is_directory()) fs::create_directories(to);
      else fs::create_symlink(e.path(), to);
    }
  }
  // remove_all deletes symlinks without following them, so the built assets stay.
  ~AssetCopy() { fs::remove_all(root_); }
  const fs::path& Root() const { return root_; }

  // Replaces a file with its first `bytes` bytes.
  void Truncate(const std::string& file, std::size_t bytes) {
    // Reads through the link, and must finish before Write removes it. The file should have at
    // least that many bytes: a shorter one leaves zero bytes at the end of head.
    std::ifstream in(root_ / file, std::ios::binary);
    std::string head(bytes, '\0');
    in.read(head.data(), std::streamsize(bytes));
    Write(file, head);
  }
  void Write(const std::string& file, const std::string& text) {
    // The link goes first. Opening it for writing would follow it and overwrite the built asset,
    // spoiling every later case.
    fs::remove(root_ / file);
    std::ofstream(root_ / file, std::ios::binary) << text;
  }

 private:
  fs::path root_;
};

// Runs the validation in a new world whose render system is given only root as its asset folder.
// The audio backend and render system are set before ValidateContent, which gets nothing but the
// engine.
std::vector<std::string> Validate(const fs::path& root) {
  TestWorld w;
  w.engine.Audio().SetBackend(engine::MakeDecodingAudioBackend());
  w.engine.SetRenderSystem(std::make_unique<engine::RenderSystem>(
      std::make_unique<engine::NullRenderDevice>(engine::Vec2i{720, 1280}), engine::MakeMediaCodec(),
      std::vector<fs::path>{root}));
  return orv::ValidateContent(w.engine);
}

// Noise that is the same on every run, so a failure can be repeated. Each byte is the low eight
// bits of a product shifted right by 13: index 0 gives 0, index 1 gives 324027, whose low byte is
// 187.
std::string Garbage(std::size_t bytes) {
  std::string s(bytes, '\0');
  for (std::size_t i = 0; i < bytes; ++i) s[i] = char((i * 2654435761u) >> 13);
  return s;
}

// The name serves as gtest's case name and as part of the scratch folder's name, so it must be
// letters and digits and unique within its table. The file is relative to the asset root, and its
// last part must appear in the reported problem. Since apply is a plain function pointer, the
// lambdas in the tables cannot capture.
struct Damage {
  const char* name;
  const char* file;
  void (*apply)(AssetCopy&, const std::string& file);
};

// The size is taken from the built file and halved with integer division: 1001 bytes leave 500.
void Half(AssetCopy& a, const std::string& f) { a.Truncate(f, std::size_t(fs::file_size(ORV_BUILD_ASSETS "/" + f) / 2)); }

// The built JSON file, changed by `change`.
template <class Change>
void EditWith(AssetCopy& a, const std::string& f, Change change) {
  // Starts from the built file, not the copy, so two edits of one file in the same case do not add
  // up: the later one wins.
  std::ifstream in(fs::path(ORV_BUILD_ASSETS) / f, std::ios::binary);
  nlohmann::json doc = nlohmann::json::parse(in);
  change(doc);
  a.Write(f, doc.dump(1));
}
// The built JSON file, changed where `at` points.
void Edit(AssetCopy& a, const std::string& f, const char* at, const nlohmann::json& to) {
  // On a document that can be changed, a pointer to a missing key adds the key instead of failing.
  // A mistyped path therefore damages nothing, and shows up as a case with no problem reported.
  EditWith(a, f, [&](nlohmann::json& doc) { doc[nlohmann::json::json_pointer(at)] = to; });
}
// Deletes the link in the copy, not the built file behind it.
void Remove(AssetCopy& a, const std::string& f) { fs::remove(a.Root() / f); }

// Well-formed JSON, only nested 200000 deep. A reader that calls itself for each level would run
// out of stack, so this must end as a reported problem and not as a crash.
const std::string kDeep = std::string(200000, '[') + std::string(200000, ']');

// Besides cut and garbage files, some rows keep the JSON valid and spoil one value. A rect of 6e21
// is past the range of 64-bit integers, where converting a double is undefined, and other rects
// lie wholly or partly outside their image.
const Damage kDamages[] = {
    {"TruncatedWav", "audio/sound/tap.wav", Half},
    {"TruncatedOgg", "audio/sound/victory.ogg", Half},
    {"GarbageMusic", "audio/music/home.ogg", [](AssetCopy& a, const std::string& f) { a.Write(f, Garbage(50000)); }},
    {"ShortFont", "fonts/ui.ttf", [](AssetCopy& a, const std::string& f) { a.Truncate(f, 1000); }},
    {"BrokenTermTable", "lang/English.json", [](AssetCopy& a, const std::string& f) { a.Write(f, "{\"language\": "); }},
    {"BrokenGuide", "data/guide.json", [](AssetCopy& a, const std::string& f) { a.Write(f, "{\"layers\": [1"); }},
    {"BrokenLanguageList", "data/lang.json", [](AssetCopy& a, const std::string& f) { a.Write(f, "{}"); }},
    {"TruncatedTileAtlas", "atlases/tiles.png", Half},
    {"BrokenUiAtlas", "atlases/ui.json", [](AssetCopy& a, const std::string& f) { a.Write(f, "{\"image\": 3}"); }},
    {"GarbageBackground", "atlases/bg05.png", [](AssetCopy& a, const std::string& f) { a.Write(f, Garbage(4000)); }},
    {"DeepLanguageList", "data/lang.json", [](AssetCopy& a, const std::string& f) { a.Write(f, kDeep); }},
    {"HugeSpriteRect", "atlases/ui.json",
     [](AssetCopy& a, const std::string& f) { Edit(a, f, "/sprites/coin/rect", {6e21, 0, 48, 48}); }},
    {"SpriteRectFarOutside", "atlases/ui.json",
     [](AssetCopy& a, const std::string& f) { Edit(a, f, "/sprites/coin/rect", {5000, 5000, 48, 48}); }},
    {"SpriteRectOverhanging", "atlases/tiles.json",
     [](AssetCopy& a, const std::string& f) { Edit(a, f, "/sprites/icon03/rect", {-100, -100, 4000, 4000}); }},
    {"HugeTileItem", "layouts/TileItem.json",
     [](AssetCopy& a, const std::string& f) { Edit(a, f, "/components/1/size", {1e30, 1e30}); }},
};

// What the game asks for by name and the build does not hold.
const Damage kMissing[] = {
    {"UiFont", "fonts/ui.ttf",
     [](AssetCopy& a, const std::string& f) {
       // fs::remove returns false for a file that is not there and does not throw, so the second
       // removal does no harm in a tree without the older font.
       Remove(a, f);
       Remove(a, "fonts/ui.ttc");  // what the font was before, in an older build tree
     }},
    {"HomeLayout", "layouts/Home.json", Remove},
    {"GameScreenLayout", "layouts/GameScreen.json", Remove},
    {"TileItemLayout", "layouts/TileItem.json", Remove},
    {"SettingsLayout", "layouts/SettingDlg.json", Remove},
    {"VictoryLayout", "layouts/GameVictoryDlg.json", Remove},
    {"PauseLayout", "layouts/PauseDlg.json", Remove},
    {"EnglishTable", "lang/English.json", Remove},
    {"OfferedTable", "lang/German.json", Remove},
};

// The browser's text: the UI font's glyphs baked beside it.
const Damage kGlyphDamages[] = {
    {"MetricsMissing", "fonts/ui.glyphs.json", Remove},
    {"PageMissing", "fonts/ui.glyphs-latin-0.png", Remove},
    {"MetricsCut", "fonts/ui.glyphs.json", Half},
    {"MetricsGarbage", "fonts/ui.glyphs.json", [](AssetCopy& a, const std::string& f) { a.Write(f, Garbage(5000)); }},
    {"PageCut", "fonts/ui.glyphs-cjk-0.png", Half},
    {"PageGarbage", "fonts/ui.glyphs-small-latin-0.png", [](AssetCopy& a, const std::string& f) { a.Write(f, Garbage(5000)); }},
    {"NoSize", "fonts/ui.glyphs.json", [](AssetCopy& a, const std::string& f) { Edit(a, f, "/size", 0); }},
    {"NoPages", "fonts/ui.glyphs.json", [](AssetCopy& a, const std::string& f) { Edit(a, f, "/pages", {}); }},
    {"NoLines", "fonts/ui.glyphs.json",
     [](AssetCopy& a, const std::string& f) { Edit(a, f, "/lines", nlohmann::json::array()); }},
    {"HugeGlyphNumber", "fonts/ui.glyphs.json", [](AssetCopy& a, const std::string& f) { Edit(a, f, "/glyphs/1/2", 6e21); }},
    {"GlyphOutsidePage", "fonts/ui.glyphs.json",
     [](AssetCopy& a, const std::string& f) { Edit(a, f, "/glyphs/1/2", 100000); }},
    {"GlyphOnNoPage", "fonts/ui.glyphs.json", [](AssetCopy& a, const std::string& f) { Edit(a, f, "/glyphs/1/1", 7); }},
    {"BadKerning", "fonts/ui.glyphs.json", [](AssetCopy& a, const std::string& f) { Edit(a, f, "/kerning/0", {32, 1e12, 0}); }},
    {"GlyphLacking", "fonts/ui.glyphs.json",
     [](AssetCopy& a, const std::string& f) {
       EditWith(a, f, [](nlohmann::json& doc) {
         auto& rows = doc["glyphs"];
         for (auto row = rows.begin(); row != rows.end(); ++row)
           if ((*row)[0] == int('P')) {
             // Erasing invalidates the loop's iterators, hence the return straight after it. The
             // first element of a row is the character's code, 80 for P.
             rows.erase(row);
             return;
           }
       });
     }},
};

// The built file with one text replaced.
void Replace(AssetCopy& a, const std::string& f, const std::string& from, const std::string& to) {
  // Works on the raw text and not on parsed JSON, so the searched text must match the file's
  // spacing exactly, and only its first occurrence changes.
  std::ifstream in(fs::path(ORV_BUILD_ASSETS) / f, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto at = text.find(from);
  // Stops with the searched text when an asset has been reworded. ASSERT leaves only this helper:
  // the caller goes on with an undamaged copy and fails there as well.
  ASSERT_NE(at, std::string::npos) << from;
  a.Write(f, text.replace(at, from.size(), to));
}

// The German row takes out the comma together with the entry, so the table is still valid JSON and
// the missing term is the only problem left.
const Damage kTermDamages[] = {
    {"TermMissing", "lang/German.json",
     [](AssetCopy& a, const std::string& f) { Replace(a, f, "\"Play\": \"Spielen\",", ""); }},
    {"TextWithoutGlyphs", "lang/Korean.json",
     [](AssetCopy& a, const std::string& f) { Replace(a, f, "\"플레이\"", "\"\xEE\x80\x80\""); }},  // U+E000
    {"UnknownLayoutTerm", "layouts/Home.json",
     [](AssetCopy& a, const std::string& f) { Replace(a, f, "\"term\": \"Play\"", "\"term\": \"NoSuchTerm\""); }},
};

// What a layout names and the build does not hold: said once, with the layout,
// though building the layout looks it up again.
const Damage kLayoutDamages[] = {
    {"UnknownSprite", "layouts/Home.json",
     [](AssetCopy& a, const std::string& f) { Replace(a, f, "\"sprite\": \"ui/coin\"", "\"sprite\": \"ui/nosuch\""); }},
    {"UnknownButtonSound", "layouts/Home.json",
     [](AssetCopy& a, const std::string& f) {
       // The clip goes in beside the type of the first button in the file; the others keep theirs.
       Replace(a, f, "\"type\": \"UIButton\"", "\"type\": \"UIButton\", \"clip\": \"sound/nosuch\"");
     }},
    // The pause button as small as it once was: a face under a thumb.
    {"SmallTapFace", "layouts/GameScreen.json",
     [](AssetCopy& a, const std::string& f) { Replace(a, f, "\"size\": [102, 102]", "\"size\": [88, 88]"); }},
};

// gtest finds this through the argument's namespace, so it has to stay beside Damage. Without it a
// failing case would print the struct as raw bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class ValidateDamaged : public testing::TestWithParam<Damage> {};
}  // namespace damaged_assets
using namespace damaged_assets;

// The baseline for the damaged cases: exactly one problem there can be put down to the damage only
// while this list is empty. Comparing whole vectors prints the problems when it is not.
TEST(Validate, TheBuiltAssetsHaveNoProblems) {
  EXPECT_EQ(Validate(ORV_BUILD_ASSETS), std::vector<std::string>{});
}

// One damaged file is one problem, naming it, however many things use it.
TEST_P(ValidateDamaged, IsOneProblemNamingTheFile) {
  AssetCopy copy(GetParam().name);
  GetParam().apply(copy, GetParam().file);
  const auto problems = Validate(copy.Root());
  // ASSERT, because the next line reads problems[0].
  ASSERT_EQ(problems.size(), 1u) << testing::PrintToString(problems);
  // Only the last part of the path is searched for: for audio/sound/tap.wav, the problem must
  // contain tap.wav.
  EXPECT_NE(problems[0].find(fs::path(GetParam().file).filename().string()), std::string::npos) << problems[0];
}

// Each table needs its own line here, or its rows never run. The prefix keeps the groups apart, as
// in Terms/ValidateDamaged.IsOneProblemNamingTheFile/TermMissing.
INSTANTIATE_TEST_SUITE_P(Assets, ValidateDamaged, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& i) { return std::string(i.param.name); });
INSTANTIATE_TEST_SUITE_P(Terms, ValidateDamaged, testing::ValuesIn(kTermDamages),
                         [](const testing::TestParamInfo<Damage>& i) { return std::string(i.param.name); });
INSTANTIATE_TEST_SUITE_P(Missing, ValidateDamaged, testing::ValuesIn(kMissing),
                         [](const testing::TestParamInfo<Damage>& i) { return std::string(i.param.name); });
INSTANTIATE_TEST_SUITE_P(Glyphs, ValidateDamaged, testing::ValuesIn(kGlyphDamages),
                         [](const testing::TestParamInfo<Damage>& i) { return std::string(i.param.name); });
INSTANTIATE_TEST_SUITE_P(Layouts, ValidateDamaged, testing::ValuesIn(kLayoutDamages),
                         [](const testing::TestParamInfo<Damage>& i) { return std::string(i.param.name); });
