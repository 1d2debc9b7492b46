/*
 * Runs the board's tiles, from pooled spawn to tray and back, plus the blast effect and the
 * backdrop. SpawnTile hands out a cleaned copy, Init and SetOrder give it its place, and OnTapMove
 * and OnUndo switch its box and collider as it leaves and returns. Each box sensor counts the
 * higher tiles over its own tile; that count drives both the grey tint and the collider, so
 * switching one box off is what frees the tiles beneath. Fades are tagged by renderer or by
 * sensor, and reuse has to kill both tags. The registration at the end ties the components to
 * layouts.
 */
#include "game/board/OrvTile.h"

#include <cmath>

#include "engine/runtime/Engine.h"
#include "engine/core/Log.h"
#include "engine/layout/Layout.h"
#include "engine/scene2d/Camera.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/WidgetTweens.h"
#include "game/board/BoardRules.h"
#include "game/board/GTilePropBtn.h"
#include "game/board/TileTray.h"

namespace orv {

namespace tw = engine::tweens;
using engine::Node;

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// --- OrvTile -------------------------------------------------------------------

void OrvTile::Init(Vec2 at, Vec3 s, int newIcon, int newLayer, int index) {
  isMoving = false;
  original = at;
  scale = s;
  icon = newIcon;
  layer = newLayer;
  // Each layer owns a band of orders: layer 2, index 5 gives 2 * kOrdersPerLayer + 5, so an index
  // must stay below kOrdersPerLayer. Only the field is set here; SetOrder also passes it to the
  // renderer.
  order = index + newLayer * board::kOrdersPerLayer;
}

void OrvTile::SetOrder(int index) {
  order = layer * board::kOrdersPerLayer + index;
  if (auto* r = render.Get()) r->sortingOrder = order;
}

void OrvTile::OnTapMove() {
  isMoving = true;
  if (Node* b = BoxNode()) b->SetActive(false);
  if (auto* c = Collider()) c->SetEnabled(false);
  // Only the renderer is lifted. The order field keeps its board value, by which the tray finds
  // this tile again for an undo.
  if (auto* r = render.Get()) r->sortingOrder = board::kOrderLifted;
}

void OrvTile::OnUndo() {
  // With the box on, this tile covers those beneath it again. isMoving and the renderer's
  // sortingOrder are not touched here.
  if (Node* b = BoxNode()) b->SetActive(true);
  if (auto* c = Collider()) c->SetEnabled(true);
}

Node* OrvTile::BoxNode() const {
  auto* b = box.Get();
  return b ? &b->GetNode() : nullptr;
}

Node* OrvTile::SpriteNode() const {
  auto* r = render.Get();
  return r ? &r->GetNode() : nullptr;
}

// --- OrvTileBox -----------------------------------------------------------------

OrvTile* OrvTileBox::Other(engine::BoxTrigger2D& other) const {
  // Only tile boxes count: a trigger whose parent carries no tile is ignored.
  Node* parent = other.GetNode().Parent();
  return parent ? parent->GetComponent<OrvTile>() : nullptr;
}

void OrvTileBox::OnTriggerEnter2D(engine::BoxTrigger2D& other) {
  OrvTile* them = Other(other);
  OrvTile* me = tile.Get();
  if (!them || !me) return;
  // Both boxes of a pair can get this call, but only the lower tile counts it. Under two higher
  // tiles the count reaches 2; tiles of the same or a lower layer leave it unchanged.
  if (me->layer < them->layer) ++triggerCount;
  if (triggerCount <= 0) return;
  if (auto* r = me->render.Get()) {
    // Stops a whitening fade still under way, which lasts longer than the grey one and would
    // otherwise leave a covered tile white.
    tw::Kill(engine::TagOf(*r));
    tw::ColorTo(*r, kGrey, kGreyIn).SetId(GreyTag());
  }
  if (auto* c = me->Collider()) c->SetEnabled(false);
}

void OrvTileBox::OnTriggerExit2D(engine::BoxTrigger2D& other) {
  OrvTile* them = Other(other);
  OrvTile* me = tile.Get();
  if (!them || !me) return;
  if (me->layer < them->layer) --triggerCount;
  // With two tiles on top the count goes 2, 1, 0, and the tile stays grey and untappable until the
  // second has left.
  if (triggerCount > 0) return;
  if (auto* r = me->render.Get()) {
    // This tag does not reach a running grey fade. That one lasts 0.075 s against 0.15 s here, so
    // white still finishes last.
    tw::Kill(engine::TagOf(*r));
    tw::ColorTo(*r, kWhite, kWhiteIn).SetId(engine::TagOf(*r));
  }
  if (auto* c = me->Collider()) c->SetEnabled(true);
}

// --- MonoPoolOrv -------------------------------------------------------------------

OrvTile* MonoPoolOrv::SpawnTile(MonoPoolMgr& pools, engine::Component* receiver) {
  Node* node = pools.Spawn(kTileItem);
  OrvTile* tile = node ? node->GetComponent<OrvTile>() : nullptr;
  if (!tile) {
    if (node) engine::Log::Error("TileItem has no OrvTile");
    return nullptr;
  }
  if (auto* relay = node->GetComponent<TapCollider2DEvent>()) relay->SetTap(receiver);
  if (auto* c = tile->Collider()) c->SetEnabled(true);
  if (Node* b = tile->BoxNode()) b->SetActive(true);
  // A move left over from the last game would pull the tile away from its new place.
  tw::Kill(engine::TagOf(*node));
  // A copy may come back grey, pressed or mid-fade from its last game.
  if (auto* r = tile->render.Get()) {
    tw::Kill(engine::TagOf(*r));
    // The grey fade carries the sensor's tag, so the kill above misses it. Both must stop before
    // the colour is set, or a fade would paint over the white.
    if (auto* sensor = tile->box.Get() ? tile->box->GetComponent<OrvTileBox>() : nullptr) tw::Kill(sensor->GreyTag());
    r->color = kWhite;
    r->GetNode().SetLocalScale({1, 1, 1});
  }
  return tile;
}

Node* MonoPoolOrv::SpawnLayer(MonoPoolMgr& pools) { return pools.Spawn(kTileLayer); }

Node* MonoPoolOrv::SpawnTileBlast(MonoPoolMgr& pools) { return pools.Spawn(kTileBlast); }

Node* MonoPoolOrv::SpawnFxCoin(MonoPoolMgr& pools, Node& parent) { return pools.Spawn(kFxCoin, &parent); }

// --- FxTileBlast ---------------------------------------------------------------------

void FxTileBlast::OnEnable() {
  Node& root = GetNode();
  const engine::TweenTag tag = engine::TagOf(root);
  // All parts tween under the root's tag, so one kill ends an earlier blast before its parts are
  // reset.
  tw::Kill(tag);
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    Node* part = root.Child(i);
    auto* sprite = part->GetComponent<engine::SpriteRenderer>();
    if (!sprite) continue;
    const std::string& name = part->Name();
    // A finished blast leaves its sprites at alpha 0, so a reused copy would stay invisible
    // without this.
    sprite->color.a = 1;
    if (name == "Flash") {
      // A soft white pop that is gone before the ring has spread.
      part->SetLocalScale({0.2f, 0.2f, 1});
      tw::Scale(*part, 0.5f, 0.15).SetId(tag);
      sprite->color.a = 0.9f;
      tw::Fade(*sprite, 0, 0.25).SetEase(engine::Ease::InQuad).SetId(tag);
    } else if (name == "Ring") {
      part->SetLocalScale({0.35f, 0.35f, 1});
      tw::Scale(*part, 1.3f, 0.35).SetEase(engine::Ease::OutCubic).SetId(tag);
      tw::Fade(*sprite, 0, 0.35).SetEase(engine::Ease::InQuad).SetId(tag);
    } else {
      // Sparks fly out evenly round the centre, shrinking as they fade.
      const float angle = float(i) * 0.7853982f + 0.3f;
      part->SetLocalPosition({0, 0, 0});
      part->SetLocalScale({0.16f, 0.16f, 1});
      // The angle steps by 45 degrees per child index, so eight sparks in a row fill the circle.
      // Child 2 gets 1.87 rad and flies to about (-0.22, 0.72).
      const Vec3 to{std::cos(angle) * 0.75f, std::sin(angle) * 0.75f, 0};
      tw::MoveLocal(*part, to, kLength * 0.9).SetEase(engine::Ease::OutCubic).SetId(tag);
      tw::Scale(*part, 0.04f, kLength).SetEase(engine::Ease::InQuad).SetId(tag);
      tw::Fade(*sprite, 0, kLength).SetEase(engine::Ease::InQuad).SetId(tag);
    }
  }
}

// --- BackdropFit -----------------------------------------------------------------------

void BackdropFit::LateUpdate() {
  const engine::Camera* camera = engine::Camera::Main();
  auto* sprite = GetComponent<engine::SpriteRenderer>();
  if (!camera || !sprite || !sprite->sprite) return;
  const engine::RectF b = sprite->LocalBounds();
  if (b.w <= 0 || b.h <= 0) return;
  const float viewH = 2 * camera->orthographicSize, viewW = viewH * camera->Aspect();
  // The larger ratio covers the view and lets the other side overhang: a 5 by 10 view over a 4 by
  // 4 sprite gives max(1.25, 2.5) = 2.5, where 1.25 would leave gaps above and below.
  const float s = std::max(viewW / b.w, viewH / b.h);
  Node& n = GetNode();
  const Vec3 eye = camera->GetNode().Position();
  if (n.LocalScale().x != s) n.SetLocalScale({s, s, 1});
  if (n.Position().x != eye.x || n.Position().y != eye.y) n.SetPosition({eye.x, eye.y, n.Position().z});
}

// --- Layout types --------------------------------------------------------------------------

void RegisterBoardComponents() {
  // RegisterPropComponents has no guard of its own, so this flag also keeps its types from being
  // registered twice through here.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterPropComponents();
  using engine::ComponentFactory;
  using engine::FieldReader;
  engine::ComponentTypes::Register("OrvTile", [](FieldReader& f) -> ComponentFactory {
    const std::string render = f.NodeRef("render"), box = f.NodeRef("box");
    return {[](Node& n) { n.AddComponent<OrvTile>(); },
            [=](Node& self, Node& root) {
              auto* t = self.GetComponent<OrvTile>();
              if (!t) return;
              Node* r = engine::ResolveNodeRef(self, root, render);
              Node* b = engine::ResolveNodeRef(self, root, box);
              t->render = Handle<engine::SpriteRenderer>(r ? r->GetComponent<engine::SpriteRenderer>() : nullptr);
              t->box = Handle<engine::BoxTrigger2D>(b ? b->GetComponent<engine::BoxTrigger2D>() : nullptr);
              // The tile is kept despite the error; its methods test render and box before using
              // them.
              if (!t->render || !t->box) engine::Log::Error("layout link: OrvTile needs a sprite and a box");
            }};
  });
  engine::ComponentTypes::Register("OrvTileBox", [](FieldReader&) -> ComponentFactory {
    return {[](Node& n) { n.AddComponent<OrvTileBox>(); },
            [](Node& self, Node&) {
              auto* b = self.GetComponent<OrvTileBox>();
              Node* parent = self.Parent();
              // The sensor must sit directly under its tile. Otherwise the handle stays empty and
              // both trigger callbacks return early.
              if (b && parent) b->tile = Handle<OrvTile>(parent->GetComponent<OrvTile>());
            }};
  });
  engine::ComponentTypes::Register("TileTray", [](FieldReader&) -> ComponentFactory {
    return {[](Node& n) { n.AddComponent<TileTray>(); }, nullptr};
  });
  engine::ComponentTypes::Register("FxTileBlast", [](FieldReader&) -> ComponentFactory {
    return {[](Node& n) { n.AddComponent<FxTileBlast>(); }, nullptr};
  });
  engine::ComponentTypes::Register("BackdropFit", [](FieldReader&) -> ComponentFactory {
    return {[](Node& n) { n.AddComponent<BackdropFit>(); }, nullptr};
  });
}

}  // namespace orv
