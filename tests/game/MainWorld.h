#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/MainScene.h"
#include "app/NativeLayer.h"
#include "engine/core/WallClock.h"
#include "engine/scene2d/Camera.h"
#include "engine/ui/UIRect.h"
#include "framework/prefs/Preference.h"
#include "game/core/ResTile.h"
#include "game/core/StorageOrv.h"
#include "game/board/OrvTile.h"
#include "game/shell/OrvAct.h"
#include "game/home/OrvHome.h"
#include "tests/GameWorld.h"

inline constexpr const char* kTestStorePage = "https://store.test/orvtiles";
inline constexpr std::int64_t kNoon = 1'798'027'200'000'000;  // 2026-12-23 12:00 UTC

// The whole first scene as the game builds it, with the
// desktop's native layer writing its calls into memory (on the engine's
// overlays, or the screen `screen` makes), rating on `storePage`. Nothing has
// started until Boot().
struct MainWorld : GameWorld {
  using Json = nlohmann::json;

  using Saved = std::map<std::string, engine::PrefStore::Value>;

  // `saved`: what the store holds when the game starts, as after a restart.
  explicit MainWorld(std::optional<int> level = std::nullopt, orv::AdAnswer ads = orv::AdAnswer::Grant,
                     const Saved& saved = {},
                     const std::function<std::unique_ptr<orv::StandInScreen>(engine::Scene&)>& screen = {},
                     const std::string& storePage = kTestStorePage)
      : clockPin(kNoon) {
    // Agreed on an earlier launch, as the testers' option stores it; `saved` may say otherwise.
    prefs->SetInt(orv::keys::kPrivacyAgreed, 1);
    for (const auto& [key, value] : saved)
      std::visit([&](const auto& v) { Put(key, v); }, value);
    engine.Audio().SetRoots(orv::AssetRoots());
    orv::BuildMainScene(engine, level);
    orv::AddNativeBridge(scene(), {ads, storePage, [this](const std::string& line) { calls.push_back(Json::parse(line)); }},
                         screen ? screen(scene()) : nullptr);
  }

  void Boot() { Frames(1); }
  // Until the board has its deal ("Winnable boards" works it out a slice a frame).
  void AwaitDeal() {
    for (int i = 0; i < 6000 && game().DealPending(); ++i) Frames(1);
  }
  // A player who has seen the tutorial: the first level opens without it.
  void TutorialSeen() { orv::Preference::PutBool(orv::StorageOrv::GuideKey(1), true); }
  // Moves the device's calendar clock (microseconds since the epoch).
  void SetClock(std::int64_t unixMicros) { engine::WallClock::Pin(unixMicros); }
  // A press and release at a screen point, and the frame that routes them.
  void Tap(engine::Vec2 screen) {
    engine.Input().PointerDown(0, screen);
    engine.Input().PointerUp(0, screen);
    Frames(1);
  }
  // Taps the middle of the node at that scene path, as a finger would; false when there is none.
  bool TapNode(const std::string& path) {
    engine::Node* n = scene().Find(path);
    if (!n || !engine::Camera::Main()) return false;
    TapNode(*n);
    return true;
  }
  void TapNode(const engine::Node& n) {
    engine::Vec3 centre = n.Position();
    if (const auto* r = n.GetComponent<engine::UIRect>()) {
      const engine::RectF rect = r->Rect();
      centre = n.TransformPoint({rect.x + rect.w / 2, rect.y + rect.h / 2, 0});
    }
    Tap(engine::Camera::Main()->WorldToScreen({centre.x, centre.y}));
  }
  // Taps the first free board tile whose icon is not yet in the tray.
  void TapFreeTile() {
    for (const auto& h : game().tiles) {
      orv::OrvTile* t = h.Get();
      const auto* c = t ? t->Collider() : nullptr;
      const std::vector<int> tray = game().tray->Icons();
      if (!c || !c->Enabled() || std::find(tray.begin(), tray.end(), t->icon) != tray.end()) continue;
      const engine::Vec3 p = t->GetNode().Position();
      const engine::Vec2 at = game().Camera->WorldToScreen({p.x, p.y});
      engine.Input().PointerDown(0, at);
      engine.Input().PointerUp(0, at);
      Frames(1);
      return;
    }
    ADD_FAILURE() << "no free tile of a new icon";
  }
  void Back() {
    engine.Input().BackKeyUp();
    Frames(1);
  }
  orv::OrvAct& act() { return *orv::OrvAct::Ins(); }
  orv::GTileGame& game() { return *act().game.Get(); }
  orv::OrvHome& home() { return *orv::OrvHome::Ins(); }
  engine::Node& homeNode() { return act().home->GetNode(); }
  // The marker on the home screen's sign-in button.
  engine::Node& signInTip() { return *homeNode().Find("Rewards/BtnSignIn/Tip"); }
  bool BoardShown() { return game().uiGame->ActiveSelf(); }
  // The arguments of every call of `op`, in order.
  std::vector<Json> Args(const std::string& op) {
    std::vector<Json> out;
    for (const Json& c : calls)
      if (c.value("op", "") == op) out.push_back(c["args"]);
    return out;
  }
  int Events(const std::string& category) {
    int n = 0;
    for (const Json& a : Args("AnalysisLog")) n += a[0] == category;
    return n;
  }
  std::size_t TilesOfLevel(int level) {
    std::size_t n = 0;
    for (const orv::GTileLayer& l : orv::ResTile::Ins()->GetLvl(level).layers) n += l.items.size();
    return n;
  }

  void Put(const std::string& key, std::int32_t v) { prefs->SetInt(key, v); }
  void Put(const std::string& key, float v) { prefs->SetFloat(key, v); }
  void Put(const std::string& key, const std::string& v) { prefs->SetString(key, v); }

  engine::PinnedWallClock clockPin;
  std::vector<Json> calls;
};
