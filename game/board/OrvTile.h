#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/physics/Triggers.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/pool/MonoPool.h"
#include "framework/ui/TapCollider2DEvent.h"
#include "game/core/LevelData.h"

namespace orv {

using engine::Handle;

class OrvGuideTile;

// One tile on the board: its identity (icon, layer, drawing order, home in its
// layer) and the switch between the board and the tray.
class OrvTile : public engine::Component {
 public:
  Vec2 original;
  Vec3 scale;
  int icon = 0;
  int layer = 0;
  int order = 0;
  Handle<engine::BoxTrigger2D> box;
  bool isMoving = false;
  Handle<engine::SpriteRenderer> render;

  void Init(Vec2 original, Vec3 scale, int icon, int layer, int index);
  void SetOrder(int index);
  void OnRefresh(int newIcon) { icon = newIcon; }
  // Leaves the board: the box goes off (uncovering what lies beneath), no more taps.
  void OnTapMove();
  // Back on the board: box and tap target on again.
  void OnUndo();

  engine::Node* BoxNode() const;
  engine::Node* SpriteNode() const;
  engine::BoxCollider2D* Collider() const { return GetComponent<engine::BoxCollider2D>(); }
};

// Counts the tiles of higher layers that overlap this tile and greys it
// (untappable) while there is any.
class OrvTileBox : public engine::Component, public engine::ITriggerHandler {
 public:
  Handle<OrvTile> tile;
  int triggerCount = 0;

  static constexpr float kGreyIn = 0.075f, kWhiteIn = 0.15f;

  void OnTriggerEnter2D(engine::BoxTrigger2D& other) override;
  void OnTriggerExit2D(engine::BoxTrigger2D& other) override;
  // Tag of the greying fade, apart from the whitening one so that whitening
  // never cuts it short but a fresh spawn can stop both.
  engine::TweenTag GreyTag() const { return engine::TagOf(*this); }

 private:
  OrvTile* Other(engine::BoxTrigger2D& other) const;
};

// The game's spawns over the pools, each with the reset a reused copy needs.
class MonoPoolOrv {
 public:
  static constexpr const char* kTileItem = "TileItem";
  static constexpr const char* kTileLayer = "TileLayer";
  static constexpr const char* kTileBlast = "FxTileBlast";
  static constexpr const char* kFxCoin = "FxItemCoins";
  static constexpr const char* kGuideItem = "GuideItem";

  // Answers taps to `receiver`, tap target and box on, no tween left from its last life, white.
  static OrvTile* SpawnTile(MonoPoolMgr& pools, engine::Component* receiver);
  static engine::Node* SpawnLayer(MonoPoolMgr& pools);
  static engine::Node* SpawnTileBlast(MonoPoolMgr& pools);
  // A flying coin under `parent`, drawn above what is there.
  static engine::Node* SpawnFxCoin(MonoPoolMgr& pools, engine::Node& parent);
  // A tutorial tile: sensor on, no tween left from its last run.
  static OrvGuideTile* SpawnGuide(MonoPoolMgr& pools);
};

// The blast where three tiles vanish: a flash, a ring bursting out, sparks
// flying off, all fading; it plays each time its node is switched on.
class FxTileBlast : public engine::Component {
 public:
  static constexpr float kLength = 0.5f;

 protected:
  void OnEnable() override;
};

// Scales a world sprite so it covers the whole view of the main camera.
class BackdropFit : public engine::Component {
 protected:
  void LateUpdate() override;
};

// Makes the board's components nameable in layouts.
void RegisterBoardComponents();

}  // namespace orv
