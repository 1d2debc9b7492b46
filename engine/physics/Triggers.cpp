/*
 * Finds overlapping boxes by placing them in grid cells and comparing those that share a cell,
 * with a separate list for boxes covering too many. A step first places every trigger that moved
 * or changed, then compares those with their neighbours and queues events, and delivers them last.
 * Entries refer to each other by index, and freed indexes are reused. An overlap is stored on both
 * entries, so a change to one list must be matched in the other.
 */
#include "engine/physics/Triggers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// Touching edges do not overlap: boxes 1 wide at x 0 and x 1 fail on 1 < 1. A NAN box fails every
// comparison.
bool Overlap(const RectF& a, const RectF& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The last element fills the gap, so order is not kept.
void Erase(std::vector<std::uint32_t>& v, std::uint32_t x) {
  const auto it = std::find(v.begin(), v.end(), x);
  if (it != v.end()) {
    *it = v.back();
    v.pop_back();
  }
}
}  // namespace

int BoxTrigger2D::OverlapCount() const {
  const TriggerWorld* world = Services().Find<TriggerWorld>();
  return world ? world->OverlapCount(*this) : 0;
}

void BoxTrigger2D::OnEnable() {
  if (TriggerWorld* world = Services().Find<TriggerWorld>()) world->Add(*this);
}

void BoxTrigger2D::OnDisable() {
  if (TriggerWorld* world = Services().Find<TriggerWorld>()) world->Remove(*this);
}

RectF TriggerWorld::WorldBox(const BoxTrigger2D& t) const {
  const Affine2D m = t.GetNode().WorldAffine();
  const float x0 = t.offset.x - t.size.x / 2, x1 = t.offset.x + t.size.x / 2;
  const float y0 = t.offset.y - t.size.y / 2, y1 = t.offset.y + t.size.y / 2;
  // Rotation can make any corner the extreme one, so all four are measured. The result is upright:
  // a unit box turned 45 degrees becomes about 1.41 by 1.41.
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (Vec2 p : {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}}) {
    const Vec2 w = m.Apply(p);
    // std::min and std::max would silently pass over a NAN corner, so the whole box is marked and
    // Cell turns it away.
    if (!std::isfinite(w.x) || !std::isfinite(w.y)) return {NAN, NAN, NAN, NAN};
    minX = std::min(minX, w.x), minY = std::min(minY, w.y), maxX = std::max(maxX, w.x), maxY = std::max(maxY, w.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

void TriggerWorld::Add(BoxTrigger2D& t) {
  const std::uint64_t key = t.Id().Packed();
  if (index_.count(key)) return;
  std::uint32_t i;
  if (!free_.empty()) {
    i = free_.back();
    free_.pop_back();
  } else {
    i = std::uint32_t(entries_.size());
    entries_.emplace_back();
  }
  Entry& e = entries_[i];
  // Clears whatever a reused slot held before.
  e = Entry{};
  e.trigger = Handle<BoxTrigger2D>(t);
  e.key = key;
  e.live = true;
  e.fresh = true;  // overlaps begin at the next step
  index_[key] = i;
}

void TriggerWorld::Remove(BoxTrigger2D& t) {
  const auto it = index_.find(t.Id().Packed());
  if (it == index_.end()) return;
  const std::uint32_t i = it->second;
  index_.erase(it);
  // Must run while the entry still holds its cell range, before the reset below.
  Uncell(i);
  // Take the entry out first: handlers may add or remove triggers.
  std::vector<Event> ends;
  Entry& e = entries_[i];
  for (std::uint32_t o : e.overlaps) {
    Erase(entries_[o].overlaps, i);
    ends.push_back({e.trigger, entries_[o].trigger, false});
  }
  e = Entry{};
  // The slot is free before delivery, so a handler adding a trigger may take it at once or make
  // entries_ grow; e must not be used past here.
  free_.push_back(i);
  for (const Event& ev : ends) Deliver(ev);
}

int TriggerWorld::OverlapCount(const BoxTrigger2D& t) const {
  const auto it = index_.find(t.Id().Packed());
  return it == index_.end() ? 0 : int(entries_[it->second].overlaps.size());
}

void TriggerWorld::Uncell(std::uint32_t i) {
  Entry& e = entries_[i];
  if (e.place == Entry::Place::Wide) Erase(wide_, i);
  e.place = Entry::Place::Nowhere;
  for (int x = e.cx0; x <= e.cx1; ++x)
    for (int y = e.cy0; y <= e.cy1; ++y) {
      auto it = grid_.find(CellKey(x, y));
      if (it == grid_.end()) continue;
      Erase(it->second, i);
      if (it->second.empty()) grid_.erase(it);
    }
  // An empty range, so calling Uncell again finds no cells to clear.
  e.cx0 = e.cy0 = 0, e.cx1 = e.cy1 = -1;
}

void TriggerWorld::Cell(std::uint32_t i) {
  Entry& e = entries_[i];
  const RectF& b = e.box;
  const bool inside = std::isfinite(b.x) && std::isfinite(b.y) && std::isfinite(b.w) && std::isfinite(b.h) &&
                      std::fabs(b.x) <= kFarthest && std::fabs(b.y) <= kFarthest &&
                      std::fabs(b.x + b.w) <= kFarthest && std::fabs(b.y + b.h) <= kFarthest;
  if (!inside) {
    if (!e.lost) Log::Error("trigger on '" + e.trigger->GetNode().Name() + "' is out of the world; it overlaps nothing");
    e.lost = true;
    return;
  }
  // Back inside, so leaving again is logged again.
  e.lost = false;
  // Doubles keep the cell count from overflowing before the limit is checked. With cells of 1, a
  // box from 0.5 to 2.5 covers cells 0 to 2.
  const double x0 = std::floor(double(b.x) / cellSize_), x1 = std::floor(double(b.x + b.w) / cellSize_);
  const double y0 = std::floor(double(b.y) / cellSize_), y1 = std::floor(double(b.y + b.h) / cellSize_);
  // 32 by 32 cells is 1024 and stays in the grid; 33 by 32 goes to the wide list.
  if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCells) {
    e.place = Entry::Place::Wide;
    wide_.push_back(i);
    return;
  }
  e.place = Entry::Place::Grid;
  e.cx0 = int(x0), e.cx1 = int(x1), e.cy0 = int(y0), e.cy1 = int(y1);
  for (int x = e.cx0; x <= e.cx1; ++x)
    for (int y = e.cy0; y <= e.cy1; ++y) grid_[CellKey(x, y)].push_back(i);
}

void TriggerWorld::Refresh(std::uint32_t i, std::vector<std::uint32_t>& now) {
  now.clear();
  {
    const Entry& e = entries_[i];
    // Boxes sharing several cells meet several times, hence the search for duplicates.
    const auto consider = [&](std::uint32_t o) {
      if (o != i && Overlap(e.box, entries_[o].box) && std::find(now.begin(), now.end(), o) == now.end())
        now.push_back(o);
    };
    // A wide box is in no cell, so it is compared with every placed entry.
    if (e.place == Entry::Place::Wide) {
      for (std::uint32_t o = 0; o < entries_.size(); ++o)
        if (entries_[o].place != Entry::Place::Nowhere) consider(o);
    } else if (e.place == Entry::Place::Grid) {
      for (int x = e.cx0; x <= e.cx1; ++x)
        for (int y = e.cy0; y <= e.cy1; ++y) {
          const auto it = grid_.find(CellKey(x, y));
          if (it == grid_.end()) continue;
          for (std::uint32_t o : it->second) consider(o);
        }
      for (std::uint32_t o : wide_) consider(o);
    }
  }
  Entry& e = entries_[i];
  for (std::uint32_t o : now)
    if (std::find(e.overlaps.begin(), e.overlaps.end(), o) == e.overlaps.end()) {
      e.overlaps.push_back(o);
      // Recording both sides at once means that if the other box moved too, its own Refresh finds
      // the pair listed and queues no second event.
      entries_[o].overlaps.push_back(i);
      events_.push_back({e.trigger, entries_[o].trigger, true});
    }
  for (std::size_t k = 0; k < e.overlaps.size();) {
    const std::uint32_t o = e.overlaps[k];
    if (std::find(now.begin(), now.end(), o) == now.end()) {
      // The last overlap moves into k, so k stays put to check it next.
      e.overlaps[k] = e.overlaps.back();
      e.overlaps.pop_back();
      Erase(entries_[o].overlaps, i);
      events_.push_back({e.trigger, entries_[o].trigger, false});
    } else {
      ++k;
    }
  }
}

void TriggerWorld::Step() {
  changed_.clear();
  for (std::uint32_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.live) continue;
    const BoxTrigger2D* t = e.trigger.Get();
    if (!t) continue;
    const std::uint64_t stamp = t->GetNode().TransformStamp();
    if (!e.fresh && stamp == e.stamp && e.size == t->size && e.offset == t->offset) continue;
    e.fresh = false;
    e.stamp = stamp;
    e.size = t->size, e.offset = t->offset;
    // Must precede Cell, which overwrites the range that Uncell clears.
    Uncell(i);
    e.box = WorldBox(*t);
    Cell(i);
    changed_.push_back(i);
  }
  changedLastStep_ = changed_.size();
  std::vector<std::uint32_t> scratch;
  // A separate pass, because every moved box needs its new place first; otherwise early ones would
  // be compared with old boxes.
  for (std::uint32_t i : changed_) Refresh(i, scratch);
  // Deliver after the step, so handlers see a settled world.
  std::vector<Event> events;
  // Emptying events_ first keeps this loop intact even if a handler steps the world.
  events.swap(events_);
  for (const Event& ev : events) Deliver(ev);
}

void TriggerWorld::Deliver(const Event& ev) {
  auto tell = [&ev](const Handle<BoxTrigger2D>& self, const Handle<BoxTrigger2D>& other) {
    // Looked up afresh for each side, since the first side's handlers may have destroyed a
    // trigger; the second side then hears nothing.
    BoxTrigger2D* s = self.Get();
    BoxTrigger2D* o = other.Get();
    if (!s || !o) return;
    for (Component* c : s->GetNode().GetComponents<Component>())
      if (auto* h = dynamic_cast<ITriggerHandler*>(c))
        ev.begin ? h->OnTriggerEnter2D(*o) : h->OnTriggerExit2D(*o);
  };
  tell(ev.a, ev.b);
  tell(ev.b, ev.a);
}

}  // namespace engine
