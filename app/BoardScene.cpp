/*
 * Assembles the playable scene: services first, then the singleton nodes, the camera and canvas,
 * the two layouts, and last the board controller that is bound to them. Level and guide data come
 * from the first asset root that has the file, while atlases and theme are loaded only if the
 * engine has a renderer. A small component then opens a chosen level once the privacy terms are
 * agreed to.
 */
#include "app/BoardScene.h"

#include "app/Content.h"

#include <fstream>
#include "engine/core/JsonFiles.h"
#include "engine/core/Log.h"
#include "engine/scene2d/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "framework/app/GameApp.h"
#include "framework/pool/MonoPool.h"
#include "framework/screen/ScreenAdapters.h"
#include "framework/sound/SoundMgr.h"
#include "game/bot/DealAhead.h"
#include "game/core/OrvInfo.h"
#include "game/core/ResTile.h"
#include "game/home/PrivacyDlg.h"
#include "game/shell/GameReadyDlg.h"

namespace orv {

// The first root that has the file decides: whatever LoadLevels returns is the result, and later
// roots are not tried.
std::shared_ptr<const OrvData> LoadLevelAsset() {
  for (const auto& root : AssetRoots())
    if (std::filesystem::exists(root / "data" / "levels.json")) return ResTile::LoadLevels(root / "data" / "levels.json");
  engine::Log::Error("data/levels.json: not found in any asset root");
  return nullptr;
}

std::shared_ptr<const OrvGuide> LoadGuideAsset() {
  for (const auto& root : AssetRoots()) {
    const auto file = root / "data" / "guide.json";
    if (!std::filesystem::exists(file)) continue;
    std::ifstream in(file, std::ios::binary);
    auto guide = std::make_shared<OrvGuide>();
    std::string error;
    // A guide that does not parse ends the search with null; the next root is tried only when the
    // file is absent.
    if (OrvGuide::Parse(engine::ReadWhole(in), *guide, error)) return guide;
    engine::Log::Error(file.string() + ": " + error);
    return nullptr;
  }
  engine::Log::Error("data/guide.json: not found in any asset root");
  return nullptr;
}

GTileGame* BuildBoardScene(engine::Engine& engine, bool dealWorker) {
  engine::Scene& scene = engine.GetScene();
  engine::LayoutLibrary& layouts = Layouts();
  scene.Services().Provide(&layouts);  // layouts name other layouts as templates
  // The player's profile lives for the run (tests renew it between scenes).
  scene.Services().Provide(&OrvInfo::Ins());
  // Checked before any node is created here, so a null return leaves no half-built board in the
  // scene; the two services are already provided by then.
  const engine::NodeTemplate* screenLayout = layouts.Find("GameScreen");
  const engine::NodeTemplate* boardLayout = layouts.Find("GameBoard");
  if (!screenLayout || !boardLayout) {
    engine::Log::Error("the game screen needs the layouts GameScreen and GameBoard");
    return nullptr;
  }
  scene.CreateNode("GameApp").AddComponent<GameApp>();
  scene.CreateNode("SoundMgr").AddComponent<SoundMgr>();
  auto& res = scene.CreateNode("ResTile").AddComponent<ResTile>();
  res.data = LoadLevelAsset();
  res.guide = LoadGuideAsset();
  // Without a renderer no theme is loaded, so the backdrop code further down has to allow for an
  // empty bgs.
  if (engine.Render()) {
    engine::Assets& assets = engine.Render()->GetAssets();
    // Layouts look their sprites up when they are instantiated: every atlas is
    // known by then, and each decoded when it is first drawn.
    if (!assets.HasSprite("board/tray")) assets.LoadAllAtlases();
    res.theme = ResTile::LoadTheme(assets);
  }
  res.LoadClips();

  std::vector<const engine::NodeTemplate*> pooled;
  for (const char* name : {MonoPoolOrv::kTileItem, MonoPoolOrv::kTileLayer, MonoPoolOrv::kTileBlast, MonoPoolOrv::kFxCoin,
                           MonoPoolOrv::kGuideItem})
    pooled.push_back(layouts.Find(name));
  scene.CreateNode("MonoPoolMgr").AddComponent<MonoPoolMgr>(std::move(pooled));


  engine::Node& cameraNode = scene.CreateNode("Main Camera");
  auto& camera = cameraNode.AddComponent<engine::Camera>();
  cameraNode.AddComponent<CameraAdjustO>();
  engine::Node& canvas = scene.CreateNode("Canvas");
  canvas.AddComponent<engine::UIRect>();
  canvas.AddComponent<engine::CanvasScaler>();
  canvas.AddComponent<CanvasAdjustM>();
  canvas.AddComponent<engine::Canvas>();

  // Both must stay below the atlas loading, since instantiating looks the sprites up. The board
  // has no parent given, while the screen goes under the canvas.
  engine::Node& world = scene.Instantiate(*boardLayout);
  engine::Node& screen = scene.Instantiate(*screenLayout, &canvas);
  if (engine::Node* backdrop = world.Find("Backdrop"); backdrop && !res.theme.bgs.empty())
    if (auto* sprite = backdrop->GetComponent<engine::SpriteRenderer>()) {
      // An index outside the loaded backgrounds falls back to the first: with 6 loaded, 5 is kept,
      // but 6 or -1 gives 0.
      const int bg = OrvInfo::Ins().bg;
      sprite->sprite = res.theme.bgs[std::size_t(bg >= 0 && bg < int(res.theme.bgs.size()) ? bg : 0)];
    }
  auto& game = scene.CreateNode("GTileGame").AddComponent<GTileGame>();
  game.Bind(screen, world);
  game.Camera = engine::Handle<engine::Camera>(camera);
  game.ThemeSet(0);
  // The run's deals come from the shared generator's state now, which stays as it was.
  engine::Random peek = engine::Random::Shared();
  // The seed is drawn from the copy, so only the copy advances. A worker is used only if the
  // caller asks for one and the build has threads.
  game.dealer = std::make_unique<DealAhead>(peek.NextU64(), dealWorker && DealAhead::kHasThreads);
  return &game;
}

void LevelShortcut::Start() {
  if (PrivacyMgr::Agreed()) Go();
}

// Start handles terms agreed to earlier; this polls each frame for a player who agrees later.
void LevelShortcut::Update() {
  if (!asked_ && PrivacyMgr::Agreed()) Go();
}

// asked_ is set before the call is queued, so later Updates cannot queue a second one. The level
// is written just before the dialog is shown.
void LevelShortcut::Go() {
  asked_ = true;
  Invoke(0, [this] {
    OrvInfo::Ins().gLvl = level;
    GameReadyDlg::ShowDlg(ReadyBy::Home);
  });
}

}  // namespace orv
