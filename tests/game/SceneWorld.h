#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/WebBrowser.h"
#include "tests/game/MainWorld.h"

// What the main scene is built with: the build setting, and a browser that
// only notes what it was asked to open. Both outlive the scene.
struct SceneSetting {
  struct NotingBrowser final : engine::WebBrowser {
    std::vector<std::string> opened;

   protected:
    bool Show(const std::string& address) override {
      opened.push_back(address);
      return true;
    }
  };
  explicit SceneSetting(bool isChina) : build(orv::OrvAct::buildIsChina) { orv::OrvAct::buildIsChina = isChina; }
  ~SceneSetting() { orv::OrvAct::buildIsChina = build; }
  bool build;
  NotingBrowser browser;
};

// The main scene for a build that takes the privacy terms as accepted, or not.
struct SceneWorld : SceneSetting, MainWorld {
  explicit SceneWorld(bool isChina = true, std::optional<int> level = std::nullopt,
                      const std::string& storePage = kTestStorePage)
      : SceneSetting(isChina), MainWorld(level, orv::AdAnswer::Grant, {}, {}, storePage) {
    scene().Services().Provide<engine::WebBrowser>(&browser);
  }
  engine::Node& dialogs() { return *act().DlgMgr.Get(); }
  // The dialog drawn on top (the last shown child of the dialog layer), or null.
  engine::Node* TopDialog() {
    for (std::size_t i = dialogs().ChildCount(); i-- > 0;)
      if (dialogs().Child(i)->ActiveSelf()) return dialogs().Child(i);
    return nullptr;
  }
  int Calls(const std::string& op) { return int(Args(op).size()); }
};
