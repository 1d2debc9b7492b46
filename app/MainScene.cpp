#include "app/MainScene.h"

#include "framework/app/GameApp.h"

namespace orv {

void BuildMainScene(engine::Engine& engine) {
  engine::NodeTemplate main;
  main.name = "GameApp";
  main.components.push_back([](engine::Node& n) { n.AddComponent<GameApp>(); });
  engine.GetScene().Instantiate(main);
}

}  // namespace orv
