#include "app/Validate.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "app/Content.h"
#include "app/TapFaces.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/render/GlyphAtlas.h"
#include "framework/activity/DialogLayouts.h"
#include "game/core/OrvInfo.h"
#include "game/core/ResTile.h"
#include "game/core/GuideData.h"

namespace orv {

namespace fs = std::filesystem;

namespace {
// Every error line said while it lives: each is one problem.
class ErrorLines {
 public:
  ErrorLines() {
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
      if (level != engine::LogLevel::Error || (repeat_ && repeat_(line))) return;
      if (repeat_) std::cerr << "[error] " << line << '\n';  // the log's own echo is off meanwhile
      lines_.emplace_back(line);
    });
  }
  ~ErrorLines() { engine::Log::SetSink(nullptr); }
  ErrorLines(const ErrorLines&) = delete;
  ErrorLines& operator=(const ErrorLines&) = delete;
  std::size_t Count() const { return lines_.size(); }
  std::vector<std::string> Take() { return std::move(lines_); }
  // Error lines it holds to be repeats are neither said nor counted again
  // (nor is anything else said meanwhile); none, to say and count all.
  void SkipRepeats(std::function<bool(std::string_view)> repeat) {
    repeat_ = std::move(repeat);
    engine::Log::SetStderr(!repeat_);
  }

 private:
  std::vector<std::string> lines_;
  std::function<bool(std::string_view)> repeat_;
};

// The files of one asset folder in every root, in name order.
std::vector<fs::path> FilesOf(const std::vector<fs::path>& roots, const char* folder,
                              std::initializer_list<const char*> extensions) {
  std::vector<fs::path> files;
  for (const auto& root : roots) {
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder, ec))
      for (const char* ext : extensions)
        if (entry.is_regular_file() && entry.path().extension() == ext) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

fs::path FirstExisting(const std::vector<fs::path>& roots, const fs::path& relative) {
  for (const auto& root : roots) {
    std::error_code ec;
    if (fs::exists(root / relative, ec)) return root / relative;
  }
  return {};
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class Validator {
 public:
  explicit Validator(engine::Engine& engine)
      : engine_(engine), assets_(engine.Render()->GetAssets()), roots_(assets_.Roots()) {}

  std::vector<std::string> Run() {
    const bool tilesLoaded = Atlases();
    Layouts();
    TapTargets();
    Theme(tilesLoaded);
    Fonts();
    Clips();
    Levels(tilesLoaded);
    Guide();
    LanguageList();
    Terms();
    std::cout << "validate: " << layouts_ << " layouts, " << levels_ << " levels, " << errors_.Count()
              << " problems\n";
    return errors_.Take();
  }

 private:
  // One load; a failure that said nothing is said here, naming the file.
  void Expect(bool ok, const fs::path& file, const std::string& what) {
    if (!ok) engine::Log::Error(file.string() + ": " + what);
  }
  void ExpectSaid(std::size_t before, bool ok, const fs::path& file, const std::string& what) {
    if (!ok && errors_.Count() == before) Expect(ok, file, what);
  }

  bool HasClipFile(const std::string& path) const {
    return !FirstExisting(roots_, fs::path("audio") / (path + ".wav")).empty() ||
           !FirstExisting(roots_, fs::path("audio") / (path + ".ogg")).empty();
  }

  void Layouts() {
    // Controllers and term tables say their own errors while loading.
    const engine::LayoutLibrary lib = LoadLayouts(roots_);
    // A clip that is there but broken is said with the clips.
    const auto hasClip = [this](const std::string& path) { return HasClipFile(path); };
    std::vector<std::string> missing;  // sprites and sounds, said with their file and node
    // A layout the game asks for that is not there at all; one that is there
    // but broken was said as it loaded. A layout naming it says no more.
    std::set<std::string> absent;
    for (const auto& name : LayoutsTheGameAsksFor())
      if (!lib.Find(name) && FirstExisting(roots_, fs::path("layouts") / (name + ".json")).empty() &&
          absent.insert(name).second)
        engine::Log::Error("layouts/" + name + ".json: missing (the game shows it)");
    for (const auto& e : lib.Validate(assets_, hasClip)) {
      if (std::any_of(absent.begin(), absent.end(),
                      [&e](const std::string& name) { return e.message == "layout '" + name + "' does not exist"; }))
        continue;
      engine::Log::Error(e.Text());
      for (const char* kind : {"sprite '", "sound '"})
        if (e.message.starts_with(kind)) {
          const std::size_t from = std::string_view(kind).size();
          missing.push_back(e.message.substr(from, e.message.find('\'', from) - from));
        }
    }
    // Building every layout looks them up again, and the lookup says so
    // without file or node: one problem, said once.
    errors_.SkipRepeats([&missing](std::string_view line) {
      return line.find(".json: ") == std::string_view::npos &&
             std::any_of(missing.begin(), missing.end(),
                         [line](const std::string& name) { return line.find(name) != std::string_view::npos; });
    });
    for (const auto& e : DialogLayoutProblems(lib, engine_.GetScene())) engine::Log::Error(e.Text());
    errors_.SkipRepeats(nullptr);
    layouts_ = lib.Names().size();
  }

  // Every button a player taps shows a face a thumb covers.
  void TapTargets() {
    // Buttons no player meets: the testers' level steps, the tray's extra slot
    // (hidden whenever a board shows; the light of a bought slot plays there)
    // and the gift dialog's coin count, which answers no tap.
    static const std::set<std::string> kExempt = {
        "GameScreen.json TopBar/TestUp", "GameScreen.json TopBar/TestDown", "GameScreen.json Tray/BtnAddT",
        "GiftDlg.json Content/Coin"};
    std::map<std::string, engine::Bitmap> images;  // atlas images by file, decoded once
    const auto faceOf = [&](const std::string& name) -> std::optional<SpriteFace> {
      if (!assets_.HasSprite(name)) return std::nullopt;  // said with the layouts
      const engine::Sprite* sprite = assets_.GetSprite(name);
      if (!sprite || !sprite->page || sprite->page->broken) return std::nullopt;
      const std::string file = sprite->page->image.string();
      auto it = images.find(file);
      if (it == images.end()) {
        it = images.emplace(file, engine::Bitmap{}).first;
        if (!assets_.Codec().LoadImage(file, it->second)) it->second = engine::Bitmap{};
      }
      const engine::Bitmap& image = it->second;
      const engine::RectI& r = sprite->region;
      if (image.Empty() || r.x < 0 || r.y < 0 || r.x + r.w > image.width || r.y + r.h > image.height) return std::nullopt;
      // Rows and columns where nothing is more than half seen.
      int x0 = r.w, x1 = -1, y0 = r.h, y1 = -1;
      for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
          if (image.At(r.x + x, r.y + y)[3] >= 128) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      if (x1 < 0) return SpriteFace{float(r.w), float(r.h), float(r.w), 0, float(r.h), 0};
      return SpriteFace{float(r.w), float(r.h), float(x0), float(r.w - 1 - x1), float(r.h - 1 - y1), float(y0)};
    };
    for (const auto& file : FilesOf(roots_, "layouts", {".json"})) {
      const std::string name = file.filename().string();
      const auto exempt = [&name](const std::string& path) { return kExempt.count(name + " " + path) != 0; };
      for (const auto& line : SmallTapFaces(engine::ParseJson(ReadText(file)), faceOf, exempt))
        engine::Log::Error("layouts/" + name + " node " + line);
    }
  }

  // Every atlas with its image decoded; whether the tile atlas loaded.
  bool Atlases() {
    bool tiles = false;
    for (const auto& file : FilesOf(roots_, "atlases", {".json"})) {
      const std::size_t before = errors_.Count();
      const bool ok = assets_.LoadAtlas(file.stem().string()) && assets_.MakeResident(file.stem().string());
      ExpectSaid(before, ok, file, "does not load");
      if (file.stem() == "tiles") tiles = ok;
    }
    return tiles;
  }

  // What the game takes from the atlases; a broken atlas was said already.
  void Theme(bool tilesLoaded) {
    char name[32];
    for (int i = 0; i < OrvInfo::kBackgrounds; ++i) {
      std::snprintf(name, sizeof name, "bg%02d", i);
      const fs::path meta = fs::path("atlases") / (std::string(name) + ".json");
      if (FirstExisting(roots_, meta).empty())
        engine::Log::Error(meta.string() + ": background " + std::to_string(i) + " is missing");
    }
    if (!tilesLoaded) return;
    for (;; ++icons_) {
      std::snprintf(name, sizeof name, "tiles/icon%02d", icons_);
      if (!assets_.HasSprite(name)) break;
    }
    if (icons_ < 30)
      engine::Log::Error("atlases/tiles.json: " + std::to_string(icons_) + " icons, at least 30 wanted");
  }

  void Fonts() {
    // The desktop draws every text in the UI font itself (the glyphs baked
    // beside it are the browser's): without it every text is a placeholder.
    if (FirstExisting(roots_, "fonts/ui.ttf").empty() && FirstExisting(roots_, "fonts/ui.ttc").empty())
      engine::Log::Error("fonts/ui.ttf: missing (nor is there a fonts/ui.ttc): the UI font every text is drawn in");
    Glyphs();
    engine::TextStyle style;
    for (const auto& file : FilesOf(roots_, "fonts", {".ttf", ".ttc"})) {
      engine::Bitmap sample;
      const std::size_t before = errors_.Count();
      ExpectSaid(before, assets_.Codec().RasterizeText(file.string(), style, "Orv Tiles 方块", sample), file,
                 "draws no text");
    }
  }

  // The browser draws its text from the UI font's glyphs baked beside it. An
  // install for the desktop ships none of them; a tree with any part of them
  // (the one a browser build packs) needs them whole.
  void Glyphs() {
    const fs::path metrics = FirstExisting(roots_, "fonts/ui.glyphs.json");
    bool pages = false;
    for (const auto& file : FilesOf(roots_, "fonts", {".png"}))
      pages = pages || file.filename().string().starts_with("ui.glyphs-");
    if (metrics.empty()) {
      if (pages) engine::Log::Error("fonts/ui.glyphs.json: missing, though its pages are there");
      return;
    }
    const std::size_t before = errors_.Count();
    glyphs_ = engine::GlyphAtlas::Load(metrics.string(), [this](const std::string& path, engine::Bitmap& out) {
      return assets_.Codec().LoadImage(path, out);
    });
    ExpectSaid(before, glyphs_.has_value(), metrics, "does not load");
    glyphsFile_ = metrics;
  }

  void Clips() {
    engine::AudioBackend& backend = engine_.Audio().Backend();
    for (const auto& file : FilesOf(roots_, "audio", {".wav", ".ogg"})) {
      engine::AudioClip clip;
      const bool ok = backend.Load(file, clip);
      Expect(ok, file, "cannot be decoded");
      if (ok) backend.Unload(clip);
    }
    for (const char* clip : {"sound/menu", "sound/tap", "sound/move", "sound/trans", "sound/unlock", "sound/victory",
                             "sound/fail", "sound/coins", "sound/coindui", "sound/star", "sound/shake", "sound/keyadd",
                             "sound/dlgopen", "sound/dlgclose", "sound/match1", "sound/match2", "sound/match3",
                             "music/home"})
      if (!HasClipFile(clip)) engine::Log::Error("audio/" + std::string(clip) + ": missing");
  }

  // The level asset against everything the board relies on; icon numbers only
  // against a tile atlas that loaded (a broken one is one problem, not 2000).
  void Levels(bool tilesLoaded) {
    const fs::path file = FirstExisting(roots_, "data/levels.json");
    if (file.empty()) {
      engine::Log::Error("data/levels.json: missing");
      return;
    }
    const auto data = ResTile::LoadLevels(file);  // says why it does not load
    if (!data) return;
    levels_ = data->levels.size();
    LevelRules rules;
    rules.iconCount = tilesLoaded ? icons_ : std::numeric_limits<int>::max();
    for (const auto& p : ValidateLevels(*data, rules)) engine::Log::Error("data/levels.json: " + p);
  }

  void Guide() {
    const fs::path file = FirstExisting(roots_, "data/guide.json");
    if (file.empty()) {
      engine::Log::Error("data/guide.json: missing");
      return;
    }
    OrvGuide guide;
    std::string error;
    if (!OrvGuide::Parse(ReadText(file), guide, error)) {
      engine::Log::Error(file.string() + ": " + error);
      return;
    }
    for (const auto& p : guide.Check()) engine::Log::Error(file.string() + ": " + p);
  }

  // Pairs of a language's name and how it calls itself.
  void LanguageList() {
    const fs::path file = FirstExisting(roots_, "data/lang.json");
    if (file.empty()) {
      engine::Log::Error("data/lang.json: missing");
      return;
    }
    const auto doc = engine::ParseJson(ReadText(file));
    bool ok = doc.is_array() && !doc.empty();
    if (ok)
      for (const auto& entry : doc) {
        ok = ok && entry.is_array() && entry.size() == 2 && entry[0].is_string() && entry[1].is_string();
        if (ok) offered_.push_back(entry[0].get<std::string>());
      }
    Expect(ok, file, "is not a list of [name, own name] pairs");
    if (!ok) offered_.clear();
  }

  // Every table has every term English has, the UI font draws every one of
  // them, and each term the layouts and the code read is there.
  void Terms() {
    // Read from these roots' files: the loaded tables may hold more than they do.
    std::map<std::string, std::set<std::string>> tables;
    const std::string font = assets_.FontPath("ui");
    std::set<char32_t> unbaked;  // characters the browser's glyphs lack
    for (const auto& file : FilesOf(roots_, "lang", {".json"})) {
      const auto doc = engine::ParseJson(ReadText(file));
      if (!doc.is_object() || !doc.contains("terms") || !doc["terms"].is_object()) continue;  // said when loading
      std::set<std::string>& names = tables[doc.value("language", file.stem().string())];
      std::set<char32_t> missing;
      for (const auto& [term, text] : doc["terms"].items()) {
        if (!text.is_string()) continue;
        names.insert(term);
        if (!font.empty())
          for (char32_t c : assets_.Codec().MissingGlyphs(font, text.get<std::string>())) missing.insert(c);
        // A character the font lacks is the table's problem: no bake could have it.
        if (glyphs_)
          for (char32_t c : engine::DecodeUtf8(text.get<std::string>()))
            if (c > 0x20 && !glyphs_->Find(c) && !missing.count(c)) unbaked.insert(c);
      }
      if (!missing.empty()) engine::Log::Error(file.string() + ": the UI font has no glyph for " + Codes(missing));
    }
    if (!unbaked.empty())
      engine::Log::Error(glyphsFile_.string() + ": no glyph baked for " + Codes(unbaked) + " (the browser draws nothing there)");
    // Every language offered has its table, and English, which every other falls back to.
    std::set<std::string> needed(offered_.begin(), offered_.end());
    needed.insert("English");
    for (const auto& language : needed) {
      const fs::path file = fs::path("lang") / (language + ".json");
      // A table that is there but broken is said already.
      if (!tables.count(language) && FirstExisting(roots_, file).empty())
        engine::Log::Error(file.string() + ": missing (" +
                           (language == "English" ? "every language falls back to it" : "data/lang.json offers it") + ")");
    }
    const auto english = tables.find("English");
    if (english == tables.end()) return;  // a broken English table is said already
    for (const auto& [language, names] : tables) {
      std::string lacking;
      std::size_t count = 0;
      for (const auto& term : english->second)
        if (!names.count(term)) lacking += (count++ ? ", " : "") + term;
      if (count)
        engine::Log::Error("lang/" + language + ".json: " + std::to_string(count) + " terms missing: " + lacking);
    }
    std::vector<std::pair<std::string, std::string>> used;  // term, where
    for (const char* term : {"ToastAdNoFill", "VideoRewardIn"}) used.emplace_back(term, "the code");
    for (const auto& file : FilesOf(roots_, "layouts", {".json"})) {
      const auto doc = engine::ParseJson(ReadText(file));
      const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        if (!node.is_object()) return;
        for (const auto& c : node.value("components", nlohmann::json::array()))
          if (c.is_object() && c.contains("term") && c["term"].is_string())
            used.emplace_back(c["term"].get<std::string>(), file.filename().string() + " node " + node.value("name", "?"));
        for (const auto& child : node.value("children", nlohmann::json::array())) walk(child);
      };
      walk(doc);
    }
    for (const auto& [term, where] : used)
      if (!english->second.count(term)) engine::Log::Error("term '" + term + "' of " + where + " is not in lang/English.json");
  }

  static std::string Codes(const std::set<char32_t>& characters) {
    std::string codes;
    for (char32_t c : characters) {
      char code[16];
      std::snprintf(code, sizeof code, "%sU+%04X", codes.empty() ? "" : " ", unsigned(c));
      codes += code;
    }
    return codes;
  }

  engine::Engine& engine_;
  engine::Assets& assets_;
  const std::vector<fs::path> roots_;
  ErrorLines errors_;
  std::size_t layouts_ = 0, levels_ = 0;
  int icons_ = 0;
  std::vector<std::string> offered_;  // the languages data/lang.json lists
  std::optional<engine::GlyphAtlas> glyphs_;
  fs::path glyphsFile_;
};
}  // namespace

std::vector<std::string> ValidateContent(engine::Engine& engine) {
  if (!engine.Render()) {
    engine::Log::Error("validate: no renderer to load the assets with");
    return {"validate: no renderer to load the assets with"};
  }
  return Validator(engine).Run();
}

}  // namespace orv
