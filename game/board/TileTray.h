#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "framework/pool/MonoPool.h"
#include "game/board/OrvTile.h"
#include "game/board/Tray.h"
#include "game/core/OrvInfo.h"

namespace orv {

// The scene's tray holds handles; a tile that is gone reads as no icon.
template <>
struct TrayItem<Handle<OrvTile>> {
  static int Icon(const Handle<OrvTile>& h) { return h ? h->icon : -1; }
  static int Order(const Handle<OrvTile>& h) { return h ? h->order : -1; }
};

// The game screen's tray, on the tray's node: its tiles by the tray's rules
// (the same the board model plays by), under the node in slot order, slid to
// their slots and drawn left to right.
class TileTray : public engine::Component {
 public:
  static constexpr float kSlide = 0.15f;

  // The tray's scale on screen; slots are laid out by it.
  float scale = 1;

  const Tray<Handle<OrvTile>>& Slots() const { return tray_; }
  std::vector<OrvTile*> Tiles() const;
  std::vector<int> Icons() const { return tray_.Icons(); }
  int Size() const { return tray_.Size(); }
  bool Empty() const { return tray_.Empty(); }
  bool Full() const { return tray_.Full(); }
  bool HasRoom(int n) const { return tray_.HasRoom(n); }
  void SetCapacity(int capacity) { tray_.SetCapacity(capacity); }

  // World position of slot `slot`.
  Vec3 SlotPosition(int slot) const;
  // A tile off the board enters its slot under the tray's node; returns the slot.
  int Insert(OrvTile& tile);
  // The three that a tile in `slot` completes leave the tray for `away`, from `slot` down.
  std::vector<Handle<OrvTile>> Match(int slot, engine::Node* away);
  OrvTile* Find(int order) const;
  // The tile of that drawing order leaves the tray (an undo), or null when it is not here.
  OrvTile* TakeBack(int order);
  // Every tile still settled slides to its slot, then the tray draws left to right.
  void Slide();
  // Slot order is drawing order; a tile in flight stays above the board until it lands.
  void DrawInOrder();
  // Every tile back to its pool; without pools, gone.
  void Clear(MonoPoolMgr* pools);

 private:
  Tray<Handle<OrvTile>> tray_{OrvInfo::kTraySlots};
};

}  // namespace orv
