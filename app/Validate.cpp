#include "app/Validate.h"

#include <fstream>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Content.h"
#include "engine/core/Log.h"
#include "framework/activity/DialogLayouts.h"
#include "game/core/ResTile.h"
#include "game/screens/GuideData.h"

namespace orv {

namespace fs = std::filesystem;

namespace {
// Every error line said while it lives: each is one problem.
class ErrorLines {
 public:
  ErrorLines() {
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error) lines_.emplace_back(line);
    });
  }
  ~ErrorLines() { engine::Log::SetSink(nullptr); }
  ErrorLines(const ErrorLines&) = delete;
  ErrorLines& operator=(const ErrorLines&) = delete;
  std::size_t Count() const { return lines_.size(); }
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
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
    Theme(tilesLoaded);
    Fonts();
    Clips();
    Levels(tilesLoaded);
    Guide();
    LanguageList();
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
    for (const auto& e : lib.Validate(assets_, hasClip)) engine::Log::Error(e.Text());
    for (const auto& e : DialogLayoutProblems(lib, engine_.GetScene())) engine::Log::Error(e.Text());
    layouts_ = lib.Names().size();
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
    for (int i = 0; i < ResTile::kBackgrounds; ++i) {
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
    engine::TextStyle style;
    for (const auto& file : FilesOf(roots_, "fonts", {".ttf", ".ttc"})) {
      engine::Bitmap sample;
      const std::size_t before = errors_.Count();
      ExpectSaid(before, assets_.Codec().RasterizeText(file.string(), style, "Orv Tiles 方块", sample), file,
                 "draws no text");
    }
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
    const auto doc = nlohmann::json::parse(ReadText(file), nullptr, false);
    bool ok = doc.is_array() && !doc.empty();
    for (const auto& entry : ok ? doc : nlohmann::json::array())
      ok = ok && entry.is_array() && entry.size() == 2 && entry[0].is_string() && entry[1].is_string();
    Expect(ok, file, "is not a list of [name, own name] pairs");
  }

  engine::Engine& engine_;
  engine::Assets& assets_;
  const std::vector<fs::path> roots_;
  ErrorLines errors_;
  std::size_t layouts_ = 0, levels_ = 0;
  int icons_ = 0;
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
