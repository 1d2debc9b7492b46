/*
 * Works out a board's numbers without touching a scene: how many tiles of each icon to deal, how
 * layers shift, how large the board is drawn, and where tiles sit in the tray. Both deals fill a
 * ration of counts and end in KeepDealt, which lists the remaining icons as keys for DrawIcon to
 * draw from. LayerShifter goes from the lowest layer up, after GetTilesCenter has filled the grids
 * it compares.
 */
#include "game/board/BoardRules.h"

#include <algorithm>
#include <cmath>

namespace orv::board {

namespace {
// Icons with nothing to deal leave the deal; the rest are its keys, ascending.
void KeepDealt(IconDeal& deal) {
  for (auto it = deal.ration.begin(); it != deal.ration.end();) {
    if (it->second > 0) {
      deal.keys.push_back(it->first);
      ++it;
    } else {
      it = deal.ration.erase(it);
    }
  }
}
}  // namespace

int DealPasses(int total, int icons) {
  if (icons <= 0) return 1;
  // For 120 tiles and 10 icons, 120 / 30 is 4 and three quarters of it gives 3 passes: 90 tiles
  // are shared out evenly, 30 are left to random triples.
  const int passes = int(float(total / (3 * icons)) * 0.75f);
  return passes < 1 ? 1 : passes;
}

IconDeal DealIcons(int total, int icons, engine::Random& random) {
  IconDeal deal;
  deal.passes = DealPasses(total, icons);
  for (int i = 0; i < icons; ++i) deal.ration[i] = 0;
  int assigned = 0, triples = 0;
  // When tiles run short the lower icons are served first: 7 tiles and 5 icons give icons 0, 1 and
  // 2 three each.
  for (int p = 0; p < deal.passes; ++p)
    for (int i = 0; i < icons; ++i)
      if (assigned < total) {
        deal.ration[i] += 3;
        assigned += 3;
        ++triples;
      }
  while (icons > 0 && triples < total / 3 && assigned < total) {
    deal.ration[random.Range(0, icons)] += 3;
    assigned += 3;
    ++triples;
  }
  KeepDealt(deal);
  return deal;
}

int DrawIcon(IconDeal& deal, engine::Random& random) {
  // One index serves both containers, so ration and keys must hold the same icons; a spent icon
  // leaves both.
  const int g = random.Range(0, int(deal.ration.size()));
  const int icon = deal.keys[std::size_t(g)];
  if (--deal.ration[icon] <= 0) {
    deal.ration.erase(icon);
    deal.keys.erase(deal.keys.begin() + g);
  }
  return icon;
}

IconDeal RefreshDeal(const std::vector<int>& trayIcons, int boardTiles, int icons, engine::Random& random) {
  IconDeal deal;
  for (int icon : trayIcons) ++deal.ration[icon];
  int required = 0;
  for (auto& [icon, count] : deal.ration) {
    // A tray of 4, 4, 7 needs one more 4 and two more 7s, so required becomes 3.
    count = std::max(3 - count, 0);
    required += count;
  }
  for (int i = 0; i < icons; ++i) deal.ration.try_emplace(i, 0);
  // With 12 board tiles and 3 required, t = 0, 1, 2 pass the test (3, 6, 9 are below 12): three
  // triples bring the deal to 12.
  if (boardTiles >= 3 && required < boardTiles && icons > 0)
    for (int t = 0; t < boardTiles / 3 && required + 3 * t < boardTiles; ++t) deal.ration[random.Range(0, icons)] += 3;
  KeepDealt(deal);
  return deal;
}

Vec2 GetTilesCenter(GTileLayer& layer) {
  Vec2 max{-9, -9}, min{9, 9};
  for (const GTileItem& item : layer.items) {
    max.x = std::max(max.x, item.position.x), max.y = std::max(max.y, item.position.y);
    min.x = std::min(min.x, item.position.x), min.y = std::min(min.y, item.position.y);
  }
  // Dividing by slightly less than 1 absorbs float noise: a span of 3.9999 still cuts to 4 steps,
  // not 3.
  layer.grid = {int((max.x - min.x) / 0.99f), int((max.y - min.y) / 0.99f)};
  const Vec2 c{(min.x + max.x) / 2, (min.y + max.y) / 2};
  layer.center = {c.x, c.y, 0};
  return c;
}

Vec2 LayerShifter::ModifyTileCenter1(std::vector<GTileLayer>& layers, Vec3 centerP, int index) {
  Vec3 offset;
  if (index > 0) {
    const GTileLayer& prev = layers[std::size_t(index - 1)];
    const GTileLayer& cur = layers[std::size_t(index)];
    // Centred layers of equal parity line up, so a shift staggers them; layers of unequal parity
    // are staggered already, unless the one below was shifted.
    auto applies = [](int prevGrid, int curGrid, float prevOffset) {
      const bool sameParity = prevGrid % 2 == curGrid % 2;
      return sameParity ? prevOffset == 0 : prevOffset != 0;
    };
    if (applies(prev.grid.x, cur.grid.x, prev.offset.x)) {
      offset.x = OffsetCurr.x % 2 != 0 ? 0.5f : -0.5f;
      ++OffsetCurr.x;
    }
    if (applies(prev.grid.y, cur.grid.y, prev.offset.y)) {
      ++OffsetCurr.y;
      offset.y = -0.5f;
    }
    layers[std::size_t(index)].offset = offset;
  }
  return {centerP.x + offset.x, centerP.y + offset.y};
}

Vec3 EntryDirection(int index) {
  switch (index % 4) {
    case 0: return {0, 1, 0};
    case 1: return {1, 0, 0};
    case 2: return {0, -1, 0};
    default: return {-1, 0, 0};
  }
}

bool DrawsBefore(Vec3 a, Vec3 b) {
  // One row when within 0.1: the turn of the stored layouts leaves tiny noise in y.
  if (std::abs(a.y - b.y) < 0.1f) return a.x < b.x;
  return a.y > b.y;
}

float FitScale(Vec2 halfExtent, Vec2 area, float margin, float largestTile) {
  if (!(halfExtent.x > 0 && halfExtent.y > 0)) return 1;
  const float fit = std::min((area.x - 2 * margin) / (2 * halfExtent.x), (area.y - 2 * margin) / (2 * halfExtent.y));
  return std::max(1.f, std::min(fit, largestTile / kTileFace));
}

Vec3 SlotPosition(int slot, float cvScale, float y) {
  return {cvScale * kBoxLeft + float(slot) * (kBoxTile + kBoxDelta) * cvScale, y, 0};
}

int InsertionSlot(const std::vector<int>& trayIcons, int icon) {
  // Searched from the end: for icon 5, a tray of 2, 5, 5, 7 gives slot 3.
  for (int i = int(trayIcons.size()) - 1; i >= 0; --i)
    if (trayIcons[std::size_t(i)] == icon) return i + 1;
  return int(trayIcons.size());
}

int RunLength(const std::vector<int>& trayIcons, int slot) {
  if (slot < 0 || slot >= int(trayIcons.size())) return 0;
  const int icon = trayIcons[std::size_t(slot)];
  int n = 0;
  for (int i = slot; i >= 0 && trayIcons[std::size_t(i)] == icon; --i) ++n;
  return n;
}

}  // namespace orv::board
