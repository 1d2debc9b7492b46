#pragma once

#include <optional>
#include <vector>

#include "game/board/BoardRules.h"

namespace orv {

// How a tray reads the icon and drawing order of what stands in a slot.
template <class T>
struct TrayItem {
  static int Icon(const T& t) { return t.icon; }
  static int Order(const T& t) { return t.order; }
};

// The tray's rules, one for the board model (the bot, the solver, the deals)
// and for the game screen's tray: a tile enters after the last of its icon,
// else at the end; three of one icon side by side leave together; an undo
// takes a tile back out; at its capacity the tray is full.
template <class T>
class Tray {
 public:
  explicit Tray(int capacity = 8) : capacity_(capacity) {}
  // A tray as it stands, already in slot order.
  Tray(std::vector<T> slots, int capacity) : slots_(std::move(slots)), capacity_(capacity) {}

  int Capacity() const { return capacity_; }
  void SetCapacity(int capacity) { capacity_ = capacity; }
  int Size() const { return int(slots_.size()); }
  bool Empty() const { return slots_.empty(); }
  bool Full() const { return Size() >= capacity_; }
  // Room for `n` more tiles.
  bool HasRoom(int n) const { return Size() + n <= capacity_; }

  // In slot order.
  const std::vector<T>& Tiles() const { return slots_; }
  auto begin() const { return slots_.begin(); }
  auto end() const { return slots_.end(); }
  std::size_t size() const { return slots_.size(); }
  const T& operator[](std::size_t slot) const { return slots_[slot]; }
  std::vector<int> Icons() const {
    std::vector<int> icons;
    for (const T& t : slots_) icons.push_back(TrayItem<T>::Icon(t));
    return icons;
  }

  // The tile enters its slot, whatever the room (the caller asks first); returns the slot.
  int Insert(T tile) {
    const int slot = board::InsertionSlot(Icons(), TrayItem<T>::Icon(tile));
    slots_.insert(slots_.begin() + slot, std::move(tile));
    return slot;
  }
  // When the tile in `slot` ends a run of three of its icon, the three leave
  // the tray and come back, from `slot` down; otherwise nothing.
  std::vector<T> Match(int slot) {
    std::vector<T> out;
    if (slot < 2 || slot >= Size() || board::RunLength(Icons(), slot) != 3) return out;
    for (int i = slot; i > slot - 3; --i) out.push_back(slots_[std::size_t(i)]);
    slots_.erase(slots_.begin() + (slot - 2), slots_.begin() + (slot + 1));
    return out;
  }
  // The tile of that drawing order leaves the tray (an undo); none when it is not here.
  std::optional<T> TakeBack(int order) {
    for (auto it = slots_.begin(); it != slots_.end(); ++it)
      if (TrayItem<T>::Order(*it) == order) {
        T tile = std::move(*it);
        slots_.erase(it);
        return tile;
      }
    return std::nullopt;
  }
  void Clear() { slots_.clear(); }

 private:
  std::vector<T> slots_;
  int capacity_;
};

}  // namespace orv
