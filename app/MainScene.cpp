#include "app/MainScene.h"

#include <iostream>

#include "app/Content.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/scene2d/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "framework/app/GameApp.h"

namespace orv {

namespace {
// Says in the log what a reviewer does to a previewed layout: clicks and the back key.
class PreviewProbe : public engine::Component {
 protected:
  void Start() override {
    for (engine::Button* b : GetNode().GetScene().Root().GetComponentsInChildren<engine::Button>(true)) {
      const std::string name = b->GetNode().Name();
      b->AddListener([name] { engine::Log::Info("preview: click " + name); });
    }
  }
  void Update() override {
    if (engine::Engine::Get().Input().BackReleasedThisFrame()) engine::Log::Info("preview: back key");
  }
};

engine::Node& AddCameraAndCanvas(engine::Engine& engine) {
  engine::Scene& scene = engine.GetScene();
  scene.CreateNode("Main Camera").AddComponent<engine::Camera>();
  engine::Node& canvas = scene.CreateNode("Canvas");
  canvas.AddComponent<engine::UIRect>();
  canvas.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.5f;
  canvas.AddComponent<engine::Canvas>();
  return canvas;
}
}  // namespace

void BuildMainScene(engine::Engine& engine) {
  engine::NodeTemplate main;
  main.name = "GameApp";
  main.components.push_back([](engine::Node& n) { n.AddComponent<GameApp>(); });
  engine.GetScene().Instantiate(main);
  AddCameraAndCanvas(engine);
}

bool BuildPreviewScene(engine::Engine& engine, const std::string& layout) {
  const engine::NodeTemplate* t = Layouts().Find(layout);
  if (!t) {
    engine::Log::Error("no layout named '" + layout + "'");
    return false;
  }
  engine::Node& canvas = AddCameraAndCanvas(engine);
  engine.GetScene().Instantiate(*t, &canvas);
  engine.GetScene().CreateNode("PreviewProbe").AddComponent<PreviewProbe>();
  return true;
}

int ValidateContent(engine::Engine& engine) {
  int problems = 0;
  if (!engine.Render()) {
    std::cerr << "validate: no renderer to load the assets with\n";
    return 1;
  }
  for (const auto& e : Layouts().Validate(engine.Render()->GetAssets())) {
    std::cerr << e.Text() << '\n';
    ++problems;
  }
  std::cout << "validate: " << Layouts().Names().size() << " layouts, " << problems << " problems\n";
  return problems;
}

}  // namespace orv
