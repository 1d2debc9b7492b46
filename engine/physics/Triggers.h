#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class BoxTrigger2D;

// Told when another trigger starts or stops overlapping one on the same node.
class ITriggerHandler {
 public:
  virtual ~ITriggerHandler() = default;
  virtual void OnTriggerEnter2D(BoxTrigger2D& other) = 0;
  virtual void OnTriggerExit2D(BoxTrigger2D& other) = 0;
};

// A box (in the node's local units) that reports overlaps with other boxes.
// Switching it off, or its node, ends its overlaps on both sides at once;
// switching it on starts them again at the next step.
class BoxTrigger2D : public Component {
 public:
  Vec2 size{1, 1};
  Vec2 offset;
  // How many triggers overlap this one now.
  int OverlapCount() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Overlaps of every live trigger, kept in a uniform grid. Each step looks
// only at triggers whose box or transform changed; events are gathered and
// delivered after the step.
class TriggerWorld {
 public:
  explicit TriggerWorld(float cellSize = 1.f) : cellSize_(cellSize) {}
  void Add(BoxTrigger2D& t);
  // Ends the trigger's overlaps now, telling both sides.
  void Remove(BoxTrigger2D& t);
  void Step();
  int OverlapCount(const BoxTrigger2D& t) const;
  // Triggers looked at in the last step (for checking that idle ones cost nothing).
  std::size_t ChangedLastStep() const { return changedLastStep_; }
  std::size_t Count() const { return index_.size(); }
  // Grid cells in use (a box too big for the grid takes none).
  std::size_t CellCount() const { return grid_.size(); }
  // Boxes beyond this many cells are checked against every box instead.
  static constexpr double kMaxCells = 1024;
  // Boxes reaching farther than this from the origin (or not finite) are nowhere.
  static constexpr float kFarthest = 1e6f;

 private:
  struct Entry {
    Handle<BoxTrigger2D> trigger;
    std::uint64_t key = 0;
    RectF box;
    std::uint64_t stamp = 0;
    Vec2 size, offset;
    bool fresh = true;
    bool live = false;
    enum class Place { Nowhere, Grid, Wide } place = Place::Nowhere;
    bool lost = false;  // out of the world, said once
    int cx0 = 0, cy0 = 0, cx1 = -1, cy1 = -1;  // grid cells covered
    std::vector<std::uint32_t> overlaps;
  };
  struct Event {
    Handle<BoxTrigger2D> a, b;
    bool begin;
  };
  RectF WorldBox(const BoxTrigger2D& t) const;
  void Uncell(std::uint32_t i);
  void Cell(std::uint32_t i);
  void Refresh(std::uint32_t i, std::vector<std::uint32_t>& scratch);
  static void Deliver(const Event& e);
  static std::uint64_t CellKey(int x, int y) { return (std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(y); }

  float cellSize_;
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> free_;
  std::unordered_map<std::uint64_t, std::uint32_t> index_;  // trigger id -> entry
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> grid_;
  std::vector<std::uint32_t> wide_;  // entries too big for the grid
  std::vector<Event> events_;
  std::vector<std::uint32_t> changed_;
  std::size_t changedLastStep_ = 0;
};

}  // namespace engine
