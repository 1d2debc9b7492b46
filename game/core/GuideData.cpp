/*
 * Reads the tutorial's board and taps from JSON, lays the tiles out and plays the taps through to
 * find mistakes. Parse tests only the shape of the data. Check works on the two groups that Place
 * returns, so a step's index is a position in Place's order, and changing that order changes which
 * tile a step taps.
 */
#include "game/core/GuideData.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/JsonRead.h"
#include "framework/ext/TextNumbers.h"

namespace orv {

std::vector<std::vector<int>> GuideLayer::Rows() const {
  std::vector<std::vector<int>> rows;
  for (const std::string& line : blocks) {
    // Text that is no number becomes 0, an empty cell: "3,x,5" gives 3, 0, 5.
    std::vector<int> row;
    std::stringstream cells(line);
    std::string cell;
    while (std::getline(cells, cell, ',')) row.push_back(ParseDecimal<int>(cell).value_or(0));
    rows.push_back(std::move(row));
  }
  return rows;
}

bool OrvGuide::Parse(const std::string& json, OrvGuide& out, std::string& error) {
  const auto doc = engine::ParseJson(json);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("layers") || !doc.contains("steps")) {
    error = "the tutorial needs 'layers' and 'steps'";
    return false;
  }
  // Built aside, so a failure halfway leaves `out` as it was.
  OrvGuide g;
  if (!doc["layers"].is_array() || !doc["steps"].is_array()) {
    error = "the tutorial's 'layers' and 'steps' are lists";
    return false;
  }
  for (const auto& l : doc["layers"]) {
    GuideLayer layer;
    const auto blocks = l.is_object() ? l.find("blocks") : l.end();
    if (blocks == l.end() || !blocks->is_array()) {
      error = "a tutorial layer needs its 'blocks'";
      return false;
    }
    for (const auto& row : *blocks) {
      if (!row.is_string()) {
        error = "a tutorial row is text";
        return false;
      }
      layer.blocks.push_back(row.get<std::string>());
    }
    g.layers.push_back(std::move(layer));
  }
  for (const auto& s : doc["steps"]) {
    if (!s.is_array() || s.size() != 2 || !engine::Fits<int>(s[0]) || !engine::Fits<int>(s[1])) {
      error = "a step is [layer, index]";
      return false;
    }
    g.steps.push_back({s[0].get<int>(), s[1].get<int>()});
  }
  out = std::move(g);
  return true;
}

std::vector<OrvGuide::Tile> OrvGuide::Place(int group) const {
  constexpr float kGrid = 0.78f;
  std::vector<Tile> out;
  for (std::size_t k = 0; k < layers.size(); ++k) {
    if ((group == 0) != (k == 0)) continue;
    const auto rows = layers[k].Rows();
    // The first row sets the width for the whole layer. Three columns put x at -0.78, 0 and 0.78;
    // the first row gets the highest y.
    const float R = float(rows.size()), C = rows.empty() ? 0.f : float(rows[0].size());
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c)
        if (rows[r][c] > 0)
          out.push_back({int(k), rows[r][c],
                         {float(c) * kGrid - (C * kGrid - kGrid) / 2, (R * kGrid - kGrid) / 2 - float(r) * kGrid}});
  }
  return out;
}

std::vector<std::string> OrvGuide::Check() const {
  std::vector<std::string> problems;
  const std::vector<Tile> groups[2] = {Place(0), Place(1)};
  std::set<std::pair<int, int>> gone;
  constexpr float kReach = 0.7f;  // tiles closer than a tile's width overlap
  std::vector<int> tray;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const int g = steps[i].x == 0 ? 0 : 1, idx = steps[i].y;
    const std::string name = "step " + std::to_string(i + 1);
    if (idx < 0 || idx >= int(groups[g].size())) {
      problems.push_back(name + ": names no tile");
      // The bad step puts nothing in the tray, so the groups of three after it shift and may be
      // reported too.
      continue;
    }
    const Tile& t = groups[g][std::size_t(idx)];
    // Covered: a tile of a higher layer still on the board overlaps it.
    for (int og = 0; og < 2; ++og)
      for (std::size_t j = 0; j < groups[og].size(); ++j) {
        const Tile& o = groups[og][j];
        if (o.layer <= t.layer || gone.count({og, int(j)})) continue;
        // A tile one cell to the side is 0.78 off and does not cover; half a cell, 0.39, does.
        // Each covering tile adds its own message.
        if (std::abs(o.position.x - t.position.x) < kReach && std::abs(o.position.y - t.position.y) < kReach)
          problems.push_back(name + ": taps a covered tile");
      }
    // The insert marks the tile as gone for later steps and also tells whether it already was; a
    // second tap still goes into the tray.
    if (!gone.insert({g, idx}).second) problems.push_back(name + ": taps a tile twice");
    tray.push_back(t.icon);
    // One icon must be finished before the next begins: taps on 1, 1, 2, 2, 1, 2 are reported
    // twice, though the icons add up.
    if (tray.size() == 3) {
      if (tray[0] != tray[1] || tray[1] != tray[2]) problems.push_back(name + ": the three taps before it are not one icon");
      tray.clear();
    }
  }
  if (!tray.empty()) problems.push_back("the last taps do not fill the tray");
  return problems;
}

}  // namespace orv
