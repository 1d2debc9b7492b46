#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Content.h"
#include "app/MainScene.h"
#include "app/NativeLayer.h"
#include "engine/platform/WebBrowser.h"
#include "engine/scene2d/Camera.h"
#include "game/screens/OrvAct.h"
#include "game/screens/OrvHome.h"
#include "tests/GameWorld.h"

// The first scene as the game builds it, for the build setting given, with
// the desktop's native layer writing its calls into memory and a browser that
// only notes what it was asked to open. Nothing has started until Boot().
struct SceneWorld : GameWorld {
  struct NotingBrowser final : engine::WebBrowser {
    std::vector<std::string> opened;

   protected:
    bool Show(const std::string& address) override {
      opened.push_back(address);
      return true;
    }
  };

  explicit SceneWorld(bool isChina = true, std::optional<int> level = std::nullopt) : build(orv::OrvAct::buildIsChina) {
    orv::OrvAct::buildIsChina = isChina;
    engine.Audio().SetRoots(orv::AssetRoots());
    orv::BuildMainScene(engine, level);
    orv::AddNativeBridge(scene(), {orv::AdAnswer::Grant, {}, [this](const std::string& line) {
                                     calls.push_back(nlohmann::json::parse(line));
                                   }});
    scene().Services().Provide<engine::WebBrowser>(&browser);
  }
  ~SceneWorld() { orv::OrvAct::buildIsChina = build; }

  void Boot() { Frames(1); }
  orv::OrvAct& act() { return *orv::OrvAct::Ins(); }
  engine::Node& dialogs() { return *act().DlgMgr.Get(); }
  // The dialog drawn on top (the last shown child of the dialog layer), or null.
  engine::Node* TopDialog() {
    for (std::size_t i = dialogs().ChildCount(); i-- > 0;)
      if (dialogs().Child(i)->ActiveSelf()) return dialogs().Child(i);
    return nullptr;
  }
  // A press and release at the middle of the node, through the real input routing.
  void Tap(engine::Node& node) {
    const engine::Vec3 p = node.Position();
    const engine::Vec2 at = engine::Camera::Main()->WorldToScreen({p.x, p.y});
    engine.Input().PointerDown(0, at);
    engine.Input().PointerUp(0, at);
    Frames(1);
  }
  void Back() {
    engine.Input().BackKeyUp();
    Frames(1);
  }
  int Calls(const std::string& op) {
    int n = 0;
    for (const auto& c : calls) n += c.value("op", "") == op;
    return n;
  }
  int Events(const std::string& category) {
    int n = 0;
    for (const auto& c : calls)
      if (c.value("op", "") == "AnalysisLog") n += c["args"][0] == category;
    return n;
  }

  bool build;
  NotingBrowser browser;
  std::vector<nlohmann::json> calls;
};
