/*
 * Finds the game's assets and loads what the scenes need from them. The asset roots are worked out
 * once and kept; loaders either take the first root that has a file or go through a folder in
 * every root. Component types, animation controllers and term tables have to be in place before
 * layouts are read, and LoadLayouts keeps that order. The shared layout library is built on first
 * use.
 */
#include "app/Content.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>

#include "engine/core/JsonFiles.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "framework/prefs/Preference.h"
#include "engine/localization/Localization.h"
#include "framework/components/FrameworkComponents.h"
#include "game/board/OrvTile.h"
#include "game/core/OrvInfo.h"
#include "game/core/ResTile.h"
#include "game/core/StorageOrv.h"
#include "game/endgame/EndGameComponents.h"
#include "game/home/ShopComponents.h"
#include "game/home/LevelDlg.h"
#include "game/home/ThemeDlg.h"
#include "game/home/LangSelectDlg.h"
#include "game/home/OrvHome.h"
#include "game/home/SettingsComponents.h"
#include "game/endgame/GameOverDlg.h"
#include "game/endgame/GameVictoryDlg.h"
#include "game/endgame/GiftDlg.h"
#include "game/endgame/PauseDlg.h"
#include "game/endgame/TreasureDlg.h"
#include "game/home/MarketDlg.h"
#include "game/home/PrivacyDlg.h"
#include "game/home/SettingDlg.h"
#include "game/home/SignInDlg.h"
#include "game/home/VideoCoinDlg.h"
#include "game/home/WheelDlg.h"
#include "game/shell/CollectDlg.h"
#include "game/tutorial/GameGuideDlg.h"

namespace orv {

// For /opt/game/bin/app this tries /opt/game/bin/assets, /opt/game/assets and
// /opt/game/share/orvtiles, in that order. The error_code overloads make an unreadable path count
// as missing instead of throwing.
std::filesystem::path FindAssetRoot(const std::filesystem::path& executable) {
  const auto bin = executable.parent_path();
  for (const auto& root : {bin / "assets", bin.parent_path() / "assets", bin.parent_path() / "share" / "orvtiles"}) {
    std::error_code ec;
    // Both halves: the built art and the hand-written layouts.
    if (std::filesystem::is_directory(root / "atlases", ec) && std::filesystem::is_directory(root / "layouts", ec))
      return root.lexically_normal();
  }
  return {};
}

std::vector<std::filesystem::path> AssetRoots() {
#ifdef __EMSCRIPTEN__
  // A page reads its packed bundle, unpacked here before the game starts.
  return {"/assets"};
#endif
  // Worked out on the first call only, so the fallback is logged at most once. Where
  // /proc/self/exe cannot be read, ec is set and the build trees are used.
  static const std::vector<std::filesystem::path> roots = [] {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
      if (auto root = FindAssetRoot(exe); !root.empty()) return std::vector{root};
    engine::Log::Info(std::string("assets: none beside ") + (ec ? "the executable" : exe.string()) +
                      "; reading the trees it was built from, " ORV_BUILD_ASSETS " and " ORV_SOURCE_ASSETS);
    return std::vector<std::filesystem::path>{ORV_BUILD_ASSETS, ORV_SOURCE_ASSETS};
  }();
  return roots;
}

std::vector<std::filesystem::path> FirstScreenImages(const std::vector<std::filesystem::path>& roots) {
  // The stored preference is clamped so that it names an existing background number: -1 becomes 0,
  // and 3 gives "bg03".
  const int theme = std::clamp(Preference::GetInt(keys::kThemeBG, 0), 0, OrvInfo::kBackgrounds - 1);
  char background[16];
  std::snprintf(background, sizeof background, "bg%02d", theme);
  std::vector<std::filesystem::path> images;
  for (const std::string& name : {std::string(background), std::string("ui"), std::string("hometiles")})
    for (const auto& root : roots)
      if (const auto file = root / "atlases" / (name + ".png"); std::filesystem::exists(file)) {
        images.push_back(file);
        // Only the first root's copy is taken, so each name adds at most one image; a name found
        // in no root is left out.
        break;
      }
  return images;
}

void RegisterGameComponents() {
  static bool done = false;
  if (done) return;
  // Set before the calls below, so a nested call would return at once.
  done = true;
  RegisterFrameworkComponents();
  RegisterBoardComponents();
  RegisterScreenComponents();
  RegisterEndGameComponents();
  RegisterThemeComponents();
  RegisterLevelComponents();
  RegisterLocalizeComponents();
  RegisterShopComponents();
  RegisterSettingsComponents();
}

namespace {

// Each folder once, whichever roots lead to it.
template <class Load>
void EachFolder(const std::vector<std::filesystem::path>& roots, const char* name, const Load& load) {
  // Roots may overlap through links or relative parts. Comparing canonical paths makes both
  // spellings one folder, which is loaded at its first place in the root order.
  std::set<std::filesystem::path> seen;
  for (const auto& root : roots) {
    std::error_code ec;
    // weakly_canonical accepts a path that does not exist, so load can be handed a missing folder.
    const auto folder = std::filesystem::weakly_canonical(root / name, ec);
    if (!ec && seen.insert(folder).second) load(folder);
  }
}

}  // namespace

void LoadTermTables(const std::vector<std::filesystem::path>& roots) {
  // The old tables are dropped first, so terms from an earlier set of roots do not linger beside
  // the new ones.
  engine::Localization::Clear();
  EachFolder(roots, "lang", [](const auto& folder) { engine::Localization::LoadFolder(folder); });
  // English has every term first; the others follow it.
  engine::Localization::SetFallbackLanguage("English");
}

engine::LayoutLibrary LoadLayouts(const std::vector<std::filesystem::path>& roots) {
  // Needed before any layout is read, because layouts name component types; repeated calls cost
  // nothing.
  RegisterGameComponents();
  // Controllers first: layouts name them; term tables for their localized labels.
  EachFolder(roots, "anim", [](const auto& folder) { engine::AnimControllers::LoadFolder(folder); });
  LoadTermTables(roots);
  engine::LayoutLibrary lib;
  EachFolder(roots, "layouts", [&lib](const auto& folder) { lib.LoadFolder(folder); });
  return lib;
}

std::string ReadAssetText(const std::filesystem::path& relative) {
  for (const auto& root : AssetRoots()) {
    std::ifstream in(root / relative, std::ios::binary);
    // A root where the file cannot be opened is passed over. An empty file still counts as found
    // and returns empty text without a log line.
    if (!in) continue;
    return engine::ReadWhole(in);
  }
  engine::Log::Error("assets: no " + relative.string());
  return "";
}

// A layout newly looked up by name in code has to be added here by hand; nothing collects these
// names automatically.
std::vector<std::string> LayoutsTheGameAsksFor() {
  return {CollectDlg::kLayout,  GameGuideDlg::kLayout, ThemeDlg::kLayout,     ThemeUnlockDlg::kLayout,
          LevelDlg::kLayout,    MarketDlg::kLayout,    PrivacyDlg::kLayout,   SettingDlg::kLayout,
          LangSelectDlg::kLayout, SignInDlg::kLayout,  WheelDlg::kLayout,     VideoCoinDlg::kLayout,
          TreasureDlg::kLayout, GameOverDlg::kLayout,  PauseDlg::kLayout,     GiftDlg::kLayout,
          GameVictoryDlg::kLayout, "Home",             "GameScreen",          "GameBoard",
          "Toast",              "NativeToast",         "NativeVideo",         MonoPoolOrv::kTileItem,
          MonoPoolOrv::kTileLayer, MonoPoolOrv::kTileBlast, MonoPoolOrv::kFxCoin, MonoPoolOrv::kGuideItem};
}

engine::LayoutLibrary& Layouts() {
  // Built once, on the first call, and returned by reference, so callers share one library and its
  // errors are not logged again.
  static engine::LayoutLibrary library = [] {
    engine::LayoutLibrary lib = LoadLayouts(AssetRoots());
    // Playing goes on without the broken parts; each is said once.
    for (const auto& e : lib.Errors()) engine::Log::Error("layout: " + e.Text());
    return lib;
  }();
  return library;
}

}  // namespace orv
