#include "app/MainScene.h"

#include "app/BoardScene.h"
#include "app/Content.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RenderSystem.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Selectable.h"
#include "engine/scene2d/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "engine/anim/Animator.h"
#include "framework/activity/Activity.h"
#include "framework/app/GameApp.h"
#include "framework/app/ResCorvex.h"
#include "framework/sound/SoundMgr.h"
#include "framework/ui/Toast.h"
#include "game/core/OrvInfo.h"
#include "game/core/ResTile.h"
#include "game/endgame/GameOverDlg.h"
#include "game/endgame/GameVictoryDlg.h"
#include "game/endgame/PauseDlg.h"
#include "game/endgame/TreasureDlg.h"
#include "game/localization/MonoLocalize.h"
#include "game/shell/CollectDlg.h"
#include "game/shell/GameReadyDlg.h"
#include "game/shell/OrvAct.h"
#include "game/home/OrvHome.h"
#include "game/tutorial/GameGuideDlg.h"
#include "game/home/PrivacyDlg.h"
#include "app/Version.h"

namespace orv {

namespace {
// Says in the log what a reviewer does to a previewed layout: clicks and the back key.
class PreviewProbe : public engine::Component {
 protected:
  void Start() override {
    // The buttons are collected once, at the start; one created later gets no listener and its
    // clicks are not logged.
    for (engine::Button* b : GetNode().GetScene().Root().GetComponentsInChildren<engine::Button>(true)) {
      const std::string name = b->GetNode().Name();
      b->AddListener([name] { engine::Log::Info("preview: click " + name); });
    }
  }
  void Update() override {
    if (Services().Get<engine::InputSystem>().BackReleasedThisFrame()) engine::Log::Info("preview: back key");
  }
};

// Anchors in opposite corners with no size of its own keep the rectangle as large as its parent,
// whatever size that takes.
void Stretch(engine::UIRect& r) {
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.sizeDelta = {0, 0};
}

// Hosts a previewed dialog: the back key goes through the real routing.
class PreviewActivity : public Activity {
 public:
  // The base class routes the key first; the log line follows and shows that the press got as far
  // as the activity.
  void OnBackPressed(bool sound) override {
    Activity::OnBackPressed(sound);
    engine::Log::Info("preview: back key reached the activity");
  }
};

engine::Node& AddCameraAndCanvas(engine::Engine& engine) {
  engine::Scene& scene = engine.GetScene();
  scene.CreateNode("Main Camera").AddComponent<engine::Camera>();
  engine::Node& canvas = scene.CreateNode("Canvas");
  canvas.AddComponent<engine::UIRect>();
  // Halfway between matching the width and matching the height, so both count equally in the
  // scale.
  canvas.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.5f;
  canvas.AddComponent<engine::Canvas>();
  return canvas;
}
}  // namespace

void BuildMainScene(engine::Engine& engine, std::optional<int> level, bool testers, bool dealWorker) {
  GTileGame* game = BuildBoardScene(engine, dealWorker);
  if (!game) return;
  engine::Node* ui = game->uiGame.Get();
  if (ui && testers)
    for (const char* path : {"TopBar/TestUp", "TopBar/TestDown"})
      if (engine::Node* n = ui->Find(path)) n->SetActive(true);
  const engine::NodeTemplate* homeLayout = Layouts().Find("Home");
  if (!ui || !ui->Parent() || !homeLayout) {
    engine::Log::Error("the main scene needs the layout Home beside the game screen");
    return;
  }
  engine::Scene& scene = engine.GetScene();
  auto& localize = scene.CreateNode("MonoLocalize").AddComponent<MonoLocalize>();
  localize.layLang = Layouts().Find("LangSelectDlg");
  localize.langJson = ReadAssetText("data/lang.json");
  auto& res = scene.CreateNode("ResCorvex").AddComponent<ResCorvex>();
  res.layToast = Layouts().Find("Toast");
  res.sMenu = SoundMgr::GetAudioClip("sound/menu");

  // Above the game screen: the home screen, then the dialogs, then toasts.
  engine::Node& canvas = *ui->Parent();
  engine::Node& root = scene.CreateNode("OrvAct", &canvas);
  Stretch(root.AddComponent<engine::UIRect>());
  engine::Node& homeNode = scene.Instantiate(*homeLayout, &root);
  engine::Node& layer = scene.CreateNode("DlgMgr", &root);
  Stretch(layer.AddComponent<engine::UIRect>());
  engine::Node& toasts = scene.CreateNode("ToastMgr", &canvas);
  Stretch(toasts.AddComponent<engine::UIRect>());
  toasts.AddComponent<ToastMgr>();

  auto& act = root.AddComponent<OrvAct>();
  act.DlgMgr = engine::NodeHandle(layer);
  act.home = homeNode.GetComponent<OrvHome>();
  act.game = engine::Handle<GTileGame>(game);
  // The dialogs the board opens, from every screen's folder: the one place that knows them all.
  GameServices& hooks = game->services;
  hooks.gameEntry = [](ReadyBy from) { GameReadyDlg::ShowDlg(from); };
  hooks.boardReady = [] { GameGuideDlg::Check(); };
  hooks.tilesLate = [] {
    engine::RenderSystem* render = engine::Engine::Get().Render();
    return render && render->GetAssets().IsLate("tiles");
  };
  // The board has credited these coins already: the dialog only shows them.
  hooks.collectCoins = [](int coins) { CollectDlg::ShowDlg({{RewardType::Coin, coins}}, {}, nullptr, 10); };
  hooks.pauseDialog = [] { PauseDlg::ShowDlg(); };
  hooks.gameOverDialog = [] { GameOverDlg::ShowDlg(); };
  hooks.victoryDialog = [] { GameVictoryDlg::ShowDlg(); };
  hooks.treasureDialog = [] { TreasureDlg::ShowDlg(nullptr); };
  if (engine::Node* world = game->objBoard.Get() ? game->objBoard.Get()->Parent() : nullptr)
    if (engine::Node* backdrop = world->Find("Backdrop"))
      act.bg = engine::Handle<engine::SpriteRenderer>(backdrop->GetComponent<engine::SpriteRenderer>());
  // After the activity: its creation settles the consent before the manager looks.
  auto& privacy = scene.CreateNode("PrivacyMgr").AddComponent<PrivacyMgr>();
  privacy.ctx = engine::Handle<Activity>(&act);
  privacy.layout = Layouts().Find("PrivacyDlg");
  privacy.urlPrivacy = kPrivacyPage;
  privacy.urlServe = kTermsPage;
  privacy.readPage = [](const std::string& page) {
    // pages/privacy.German.md where a translation is shipped, else the English page.
    const std::string translated = "pages/" + page + "." + engine::Localization::CurrentLanguage() + ".md";
    for (const std::filesystem::path& root : AssetRoots())
      if (std::filesystem::is_regular_file(root / translated)) return ReadAssetText(translated);
    return ReadAssetText("pages/" + page + ".md");
  };
  if (level) scene.CreateNode("LevelShortcut").AddComponent<LevelShortcut>().level = *level;
}

bool BuildPreviewScene(engine::Engine& engine, const std::string& layout) {
  const engine::NodeTemplate* t = Layouts().Find(layout);
  if (!t) {
    engine::Log::Error("no layout named '" + layout + "'");
    return false;
  }
  engine::Node& canvas = AddCameraAndCanvas(engine);
  engine::Scene& scene = engine.GetScene();
  scene.Services().Provide(&Layouts());
  scene.Services().Provide(&OrvInfo::Ins());  // coin counters follow the profile's stock
  scene.CreateNode("GameApp").AddComponent<GameApp>();
  scene.CreateNode("SoundMgr").AddComponent<SoundMgr>();
  auto& localize = scene.CreateNode("MonoLocalize").AddComponent<MonoLocalize>();
  localize.layLang = t;
  localize.langJson = ReadAssetText("data/lang.json");
  // A previewed language list shows its rows and the run's language at once.
  MonoLocalize::ApplyStartLanguage();
  localize.ReadList();
  engine::Node& root = scene.CreateNode("Activity", &canvas);
  Stretch(root.AddComponent<engine::UIRect>());
  engine::Node& layer = scene.CreateNode("DlgMgr", &root);
  Stretch(layer.AddComponent<engine::UIRect>());
  auto& activity = root.AddComponent<PreviewActivity>();
  activity.DlgMgr = engine::NodeHandle(layer);
  // A world template (a tile, an effect) is seen through the camera, at the middle of the screen.
  engine::Node& shown = t->onCanvas ? scene.Instantiate(*t, &root) : scene.Instantiate(*t);
  if (auto* dlg = shown.GetComponent<UIDialog>()) {
    // A dialog opens as the game opens it: created on the activity, then shown.
    dlg->OnCreate(activity);
    dlg->SetOnDismissListener([] { engine::Log::Info("preview: dialog dismissed"); });
    dlg->Show();
  }
  scene.CreateNode("PreviewProbe").AddComponent<PreviewProbe>();
  return true;
}

}  // namespace orv
