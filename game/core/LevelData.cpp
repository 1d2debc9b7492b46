/*
 * Reads layer templates and levels from JSON, builds one level for play and checks a whole set
 * against the rules. Parse tests only the shape of the data, while ValidateLevels tests what the
 * numbers mean. BuildLevel indexes without a check, so its level number and layer numbers must be
 * in range. It and ValidateLevels turn the tiles the same way and must go on doing so, or the
 * check measures another board than the one played.
 */
#include "game/core/LevelData.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/JsonRead.h"

namespace orv {

bool OrvData::Parse(const std::string& json, OrvData& out, std::string& error) {
  const auto doc = engine::ParseJson(json);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "the level asset is not valid JSON";
    return false;
  }
  const auto layers = doc.find("layers"), levels = doc.find("levels");
  if (layers == doc.end() || levels == doc.end() || !layers->is_array() || !levels->is_array()) {
    error = "the level asset needs 'layers' and 'levels' lists";
    return false;
  }
  // Filled aside and moved out at the end, so a failed parse leaves `out` untouched.
  OrvData data;
  for (std::size_t i = 0; i < layers->size(); ++i) {
    const auto& t = (*layers)[i];
    OrvLayer layer;
    layer.layer = engine::Read(t, "layer", 0);
    const auto tiles = t.find("tiles");
    if (!t.is_object() || tiles == t.end() || !tiles->is_array()) {
      error = "template " + std::to_string(i + 1) + ": needs a 'tiles' list";
      return false;
    }
    for (const auto& p : *tiles) {
      if (!p.is_array() || p.size() != 2 || !engine::Fits<float>(p[0]) || !engine::Fits<float>(p[1])) {
        error = "template " + std::to_string(i + 1) + ": a tile is [x, y]";
        return false;
      }
      layer.tiles.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    data.layers.push_back(std::move(layer));
  }
  for (std::size_t i = 0; i < levels->size(); ++i) {
    const auto& l = (*levels)[i];
    const auto refs = l.find("layers");
    if (!l.is_object() || !l.contains("use") || !engine::Fits<int>(l["use"]) || refs == l.end() || !refs->is_array()) {
      error = "level " + std::to_string(i + 1) + ": needs 'use' and a 'layers' list";
      return false;
    }
    OrvLevel level;
    level.use = l["use"].get<int>();
    for (const auto& r : *refs) {
      // Only the type is tested here; a number that names no template passes and is reported by
      // ValidateLevels.
      if (!engine::Fits<int>(r)) {
        error = "level " + std::to_string(i + 1) + ": layer numbers are whole numbers";
        return false;
      }
      level.layers.push_back(r.get<int>());
    }
    data.levels.push_back(std::move(level));
  }
  out = std::move(data);
  return true;
}

// Turns counterclockwise about the origin for positive degrees. At -90, (x, y) becomes (y, -x).
Vec2 Rotate(Vec2 v, float degrees) {
  const float r = degrees * 0.017453292f;
  const float s = std::sin(r), c = std::cos(r);
  return {c * v.x - s * v.y, c * v.y + s * v.x};
}

GTileLevel BuildLevel(const OrvData& data, int index) {
  const OrvLevel& stored = data.levels[std::size_t(index)];
  GTileLevel level;
  level.level = index;
  level.use = stored.use;
  for (int n : stored.layers) {
    // Layer numbers count from 1, so 1 is the first template.
    const OrvLayer& t = data.layers[std::size_t(n - 1)];
    GTileLayer layer;
    layer.items.reserve(t.tiles.size());
    // A stored (2, 3) turns to (3, -2) and, with the shift, lands at (3, 7).
    for (const Vec2& v : t.tiles) layer.items.push_back({t.layer, Rotate(v, -90) + Vec2{0, 9}});
    level.layers.push_back(std::move(layer));
  }
  return level;
}

// Collects the problems of the whole set rather than stopping at the first; an empty list means
// none was found.
std::vector<std::string> ValidateLevels(const OrvData& data, const LevelRules& rules) {
  std::vector<std::string> problems;
  if (int(data.levels.size()) < rules.minLevels)
    problems.push_back("only " + std::to_string(data.levels.size()) + " levels; the game asks for " +
                       std::to_string(rules.minLevels));
  for (std::size_t t = 0; t < data.layers.size(); ++t) {
    const OrvLayer& layer = data.layers[t];
    const std::string name = "template " + std::to_string(t + 1);
    if (layer.tiles.empty()) problems.push_back(name + ": has no tiles");
    if (int(layer.tiles.size()) > rules.maxTilesPerLayer)
      problems.push_back(name + ": " + std::to_string(layer.tiles.size()) + " tiles, more than " +
                         std::to_string(rules.maxTilesPerLayer) + " in one layer");
    // The spans run between tile centres, so the message below adds one: centres from -3 to 4 span
    // 7 and print as 8 cells.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    bool outside = false;
    for (const Vec2& v : layer.tiles) {
      const Vec2 p = Rotate(v, -90) + Vec2{0, 9};
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
      // The turn is done in floats, so a tile on the edge may come out a hair past the limit; the
      // margin lets it pass.
      if (std::abs(p.x) > rules.maxCell + 1e-3f || std::abs(p.y) > rules.maxCell + 1e-3f) {
        problems.push_back(name + ": a tile lands outside -9..9 after the turn");
        outside = true;
        // The extents are unfinished from here, which is why `outside` skips the span test.
        break;
      }
    }
    // Within -9..9 a span is at most 18 cells: safe to print.
    if (!outside && !layer.tiles.empty() && (maxX - minX > rules.maxSpanX || maxY - minY > rules.maxSpanY))
      problems.push_back(name + ": does not fit the board (" + std::to_string(int(maxX - minX + 1.5f)) + " x " +
                         std::to_string(int(maxY - minY + 1.5f)) + " cells)");
  }
  for (std::size_t i = 0; i < data.levels.size(); ++i) {
    const OrvLevel& level = data.levels[i];
    const std::string name = "level " + std::to_string(i + 1);
    if (level.use < 1 || level.use > rules.maxUse) problems.push_back(name + ": use " + std::to_string(level.use) + " is not 1 to 24");
    if (level.use > rules.iconCount)
      problems.push_back(name + ": uses " + std::to_string(level.use) + " icons, the set has " + std::to_string(rules.iconCount));
    if (level.layers.empty()) problems.push_back(name + ": has no layers");
    std::size_t tiles = 0;
    for (int n : level.layers) {
      if (n < 1 || n > int(data.layers.size())) {
        problems.push_back(name + ": layer number " + std::to_string(n) + " names no template");
        // Skipped to keep the index below in range. Its tiles are left out of the sum, so the
        // multiple-of-3 message may follow from this one.
        continue;
      }
      tiles += data.layers[std::size_t(n - 1)].tiles.size();
    }
    // Tiles leave in threes, so a remainder could never be cleared: layers of 20 and 24 make 44
    // and leave 2.
    if (tiles % 3 != 0) problems.push_back(name + ": " + std::to_string(tiles) + " tiles, not a multiple of 3");
  }
  return problems;
}

}  // namespace orv
