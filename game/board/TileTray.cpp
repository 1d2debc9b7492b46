/*
 * Keeps the tray's slot list and the scene nodes in step. Insert and Match change both together,
 * while TakeBack changes only the list and leaves the node's parent to the caller. Slide and
 * DrawInOrder then bring positions and drawing order into line with the list.
 */
#include "game/board/TileTray.h"

#include "engine/tween/NodeTweens.h"
#include "framework/app/GameApp.h"

namespace orv {

namespace tw = engine::tweens;
using engine::Node;

std::vector<OrvTile*> TileTray::Tiles() const {
  std::vector<OrvTile*> out;
  for (const Handle<OrvTile>& h : tray_)
    if (OrvTile* t = h.Get()) out.push_back(t);
  return out;
}

Vec3 TileTray::SlotPosition(int slot) const { return board::SlotPosition(slot, scale, GetNode().Position().y); }

int TileTray::Insert(OrvTile& tile) {
  const int slot = tray_.Insert(Handle<OrvTile>(tile));
  Node& node = tile.GetNode();
  node.SetParent(&GetNode(), true);
  node.SetSiblingIndex(slot);
  return slot;
}

std::vector<Handle<OrvTile>> TileTray::Match(int slot, Node* away) {
  std::vector<Handle<OrvTile>> matched = tray_.Match(slot);
  // Moved out from under the tray's node, the matched tiles are out of reach of Clear, which takes
  // its children.
  for (const Handle<OrvTile>& m : matched)
    if (OrvTile* t = m.Get()) t->GetNode().SetParent(away, true);
  return matched;
}

OrvTile* TileTray::Find(int order) const {
  for (OrvTile* t : Tiles())
    if (t->order == order) return t;
  return nullptr;
}

OrvTile* TileTray::TakeBack(int order) {
  const auto tile = tray_.TakeBack(order);
  return tile ? tile->Get() : nullptr;
}

void TileTray::Slide() {
  const std::vector<OrvTile*> tiles = Tiles();
  const Handle<TileTray> self(this);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    // A tile in flight still counts as a slot: with the middle one of three flying, the others
    // slide to 0 and 2.
    if (tiles[i]->isMoving) continue;
    Node& node = tiles[i]->GetNode();
    auto seq = tw::Sequence();
    seq.Append(tw::Move(node, SlotPosition(int(i)), kSlide).SetId(engine::TagOf(node)));
    seq.AppendCallback([self] {
      if (TileTray* t = self.Get()) t->DrawInOrder();
    });
    seq.SetId(engine::TagOf(node));
  }
}

void TileTray::DrawInOrder() {
  const std::vector<OrvTile*> tiles = Tiles();
  // Only the renderer changes; the order field must survive for TakeBack.
  for (std::size_t i = 0; i < tiles.size(); ++i)
    if (auto* r = tiles[i]->render.Get(); r && !tiles[i]->isMoving) r->sortingOrder = int(i);
}

void TileTray::Clear(MonoPoolMgr* pools) {
  tray_.Clear();
  Node& node = GetNode();
  // Runs from the last child down, so a child leaving the node does not shift those still to come.
  for (std::size_t k = node.ChildCount(); k-- > 0;)
    if (pools) pools->DeSpawn(*node.Child(k), 0);
    else GameApp::Destroy(*node.Child(k));
}

}  // namespace orv
