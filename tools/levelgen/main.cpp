// Generates the level asset: shared layer templates and 2000+ levels on a
// difficulty ramp with a sawtooth, plus a readable table of every level.
// Usage: orv_levelgen OUT_DIR [SEED]   (writes levels.json and levels.csv)
// Same seed, same bytes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "tools/levelgen/Eased.h"

namespace {

// The difficulty's levers, set against the measured curve (orv_levelstat).
constexpr float kDenseBase = 0.3f, kDenseGrow = 0.7f, kDenseHard = 0.2f;  // share of dense layers
constexpr float kEase = 0.7f;        // how tiles and icons grow towards level 300
constexpr int kHardLayers = 1, kBreatherLayers = 1;
constexpr int kMinWidth = 2;         // the narrowest layer
constexpr int kNarrow = 4, kHardNarrow = 5;  // narrowest layers a stack may hold (a breather one less)
constexpr int kLevels = 2000;
constexpr int kCols = 9;   // cells across: 9 tiles of 0.74 fit the 7.2-wide board with a half-cell shift
constexpr int kRows = 11;  // cells down the board area
constexpr int kMaxPerLayer = 100;

using Cell = std::pair<int, int>;  // runtime (x, y), 0..kCols-1, 0..kRows-1
using Shape = std::set<Cell>;

// --- Shapes, all left-right symmetric, inside a w x h box at the origin -------

Shape Rect(int w, int h) {
  Shape s;
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) s.insert({x, y});
  return s;
}

Shape Frame(int w, int h) {
  Shape s;
  for (const Cell& c : Rect(w, h))
    if (c.first == 0 || c.second == 0 || c.first == w - 1 || c.second == h - 1) s.insert(c);
  return s;
}

Shape Diamond(int w, int h) {
  Shape s;
  const float cx = (w - 1) / 2.f, cy = (h - 1) / 2.f;
  for (const Cell& c : Rect(w, h))
    if (std::abs(c.first - cx) / (cx + 0.5f) + std::abs(c.second - cy) / (cy + 0.5f) <= 1.0f) s.insert(c);
  return s;
}

Shape Ring(int w, int h) {
  Shape s;
  const float cx = (w - 1) / 2.f, cy = (h - 1) / 2.f;
  for (const Cell& c : Rect(w, h)) {
    const float d = std::hypot((c.first - cx) / (cx + 0.5f), (c.second - cy) / (cy + 0.5f));
    if (d <= 1.02f && d >= 0.55f) s.insert(c);
  }
  return s;
}

Shape Disc(int w, int h) {
  Shape s;
  const float cx = (w - 1) / 2.f, cy = (h - 1) / 2.f;
  for (const Cell& c : Rect(w, h))
    if (std::hypot((c.first - cx) / (cx + 0.5f), (c.second - cy) / (cy + 0.5f)) <= 1.05f) s.insert(c);
  return s;
}

Shape Cross(int w, int h) {
  Shape s;
  const int bw = std::max(1, w / 3), bh = std::max(1, h / 3);
  for (const Cell& c : Rect(w, h))
    if (std::abs(2 * c.first - (w - 1)) < bw + (w % 2 == 0) || std::abs(2 * c.second - (h - 1)) < bh + (h % 2 == 0))
      s.insert(c);
  return s;
}

Shape Pyramid(int w, int h) {
  Shape s;
  for (const Cell& c : Rect(w, h)) {
    const float half = (w - 1) / 2.f;
    const float reach = half * float(h - c.second) / float(h);  // wide at the bottom
    if (std::abs(c.first - half) <= reach + 0.01f) s.insert(c);
  }
  return s;
}

Shape Heart(int w, int h) {
  Shape s;
  for (const Cell& c : Rect(w, h)) {
    const float x = (c.first - (w - 1) / 2.f) / (w / 2.f) * 1.25f;
    const float y = (c.second - (h - 1) / 2.f) / (h / 2.f) * 1.25f + 0.2f;
    const float a = x * x + y * y - 1;
    if (a * a * a - x * x * y * y * y <= 0) s.insert(c);
  }
  return s;
}

Shape Hourglass(int w, int h) {
  Shape s;
  for (const Cell& c : Rect(w, h)) {
    const float half = (w - 1) / 2.f;
    const float t = std::abs(2.f * c.second - (h - 1)) / float(std::max(1, h - 1));  // 1 at top and bottom
    if (std::abs(c.first - half) <= half * std::max(t, 0.2f) + 0.01f) s.insert(c);
  }
  return s;
}

Shape Stairs(int w, int h) {
  // Steps up from both sides towards the middle: a symmetric terrace.
  Shape s;
  const float half = (w - 1) / 2.f;
  for (const Cell& c : Rect(w, h)) {
    const float fromEdge = half - std::abs(c.first - half);
    if (c.second <= int(fromEdge * h / (half + 1)) ) s.insert(c);
  }
  return s;
}

// Letters drawn on a 5 x 7 grid and scaled to the box.
Shape Letter(char letter, int w, int h) {
  static const std::map<char, std::vector<std::string>> kGlyphs = {
      {'H', {"X...X", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"}},
      {'O', {".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."}},
      {'T', {"XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "..X.."}},
      {'X', {"X...X", "X...X", ".X.X.", "..X..", ".X.X.", "X...X", "X...X"}},
      {'A', {"..X..", ".X.X.", "X...X", "XXXXX", "X...X", "X...X", "X...X"}},
      {'M', {"X...X", "XX.XX", "X.X.X", "X.X.X", "X...X", "X...X", "X...X"}},
      {'V', {"X...X", "X...X", "X...X", "X...X", ".X.X.", ".X.X.", "..X.."}},
      {'U', {"X...X", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."}},
  };
  Shape s;
  const auto& g = kGlyphs.at(letter);
  for (const Cell& c : Rect(w, h)) {
    // Sample the left half and mirror it, so odd sizes stay symmetric.
    const int x = std::min(c.first, w - 1 - c.first);
    const int gx = std::min(2, (2 * x + 1) * 5 / (2 * w)), gy = std::min(6, (h - 1 - c.second) * 7 / h);
    if (g[std::size_t(gy)][std::size_t(gx)] == 'X') s.insert(c);
  }
  return s;
}

struct Family {
  const char* name;
  std::function<Shape(int, int)> make;
};

const std::vector<Family>& Families() {
  static const std::vector<Family> f = {
      {"block", Rect},        {"frame", Frame},       {"diamond", Diamond}, {"ring", Ring},
      {"disc", Disc},         {"cross", Cross},       {"pyramid", Pyramid}, {"heart", Heart},
      {"hourglass", Hourglass}, {"stairs", Stairs},
      {"letter-H", [](int w, int h) { return Letter('H', w, h); }},
      {"letter-O", [](int w, int h) { return Letter('O', w, h); }},
      {"letter-T", [](int w, int h) { return Letter('T', w, h); }},
      {"letter-X", [](int w, int h) { return Letter('X', w, h); }},
      {"letter-A", [](int w, int h) { return Letter('A', w, h); }},
      {"letter-M", [](int w, int h) { return Letter('M', w, h); }},
      {"letter-V", [](int w, int h) { return Letter('V', w, h); }},
      {"letter-U", [](int w, int h) { return Letter('U', w, h); }},
  };
  return f;
}

// --- The ramp ------------------------------------------------------------------

struct Plan {
  int layers, tiles, use;
  const char* kind;  // "ramp", "hard" or "breather"
  float dense = 0.5f;  // share of the layers, from the bottom, laid in dense shapes
  int narrow = 3;      // how many of the narrowest layers may stack up
};

Plan PlanFor(int level, engine::Random& rng) {
  // Grows over the first 300 levels, then holds with variation.
  const float grow = std::min(1.f, float(level) / 300.f);
  const float eased = std::pow(grow, kEase);
  // Stacks deepen fast to nine layers, then one more every sixty levels to thirteen.
  const float depth = level < 60 ? 2 + 7 * float(level) / 60 : 9 + 4 * std::min(1.f, float(level - 60) / 240);
  int layers = int(std::lround(depth));
  float tiles = 24 + eased * (255 - 24);
  int use = 3 + int(std::lround(eased * 21));
  const char* kind = "ramp";
  if (level >= 4 && level % 7 == 6) {  // every few levels a harder one...
    tiles *= 1.2f, layers += kHardLayers, use += 2, kind = "hard";
  } else if (level >= 4 && level % 7 == 0) {  // ...then a breather
    tiles *= 0.9f, layers -= kBreatherLayers, use -= 6, kind = "breather";
  }
  if (level >= 300) tiles += rng.Range(-20.f, 25.f);
  const int maxTiles = level < 3 ? 45 : 300;
  const int minTiles = level < 3 ? 18 : 24;
  layers = std::clamp(layers, 2, 14);
  const int t = std::clamp(int(tiles), minTiles, maxTiles);
  use = std::clamp(use, 3, 24);
  if (level < 3) layers = std::min(layers, 3), use = std::min(use, 6);
  const bool hard = kind[0] == 'h', breather = kind[0] == 'b';
  const float tilt = hard ? kDenseHard : breather ? -kDenseHard : 0.f;
  const float dense = std::clamp(kDenseBase + kDenseGrow * eased + tilt, 0.f, 1.f);
  const int narrow = hard ? kHardNarrow : breather ? kNarrow - 1 : kNarrow;
  return {layers, t, use, kind, dense, narrow};
}

// --- Layers ----------------------------------------------------------------------

// A shape centred in the board area (columns 0..8, rows -1..9: after the
// turn every position must lie within -9..9).
Shape Place(const Shape& s, int w, int h) {
  Shape out;
  const int ox = (kCols - w) / 2, oy = (kRows - h) / 2 - 1;
  for (const Cell& c : s) out.insert({c.first + ox, c.second + oy});
  return out;
}

struct Built {
  std::vector<Shape> layers;  // bottom first
  std::string family;
  int tiles = 0;
};

// Stacks `layers` shapes that shrink upwards; the sizes are scaled until the
// total comes near `target`; then trimmed to a multiple of three.
Built BuildLevel(const Plan& plan, engine::Random& rng) {
  const auto& families = Families();
  // Dense shapes carry the bottom of big levels; the featured shape crowns it.
  static const std::vector<Family> dense = {{"block", Rect}, {"disc", Disc}, {"diamond", Diamond},
                                            {"heart", Heart}, {"hourglass", Hourglass}};
  const Family& fam = families[std::size_t(rng.Range(0, int(families.size())))];
  const Family& base = dense[std::size_t(rng.Range(0, int(dense.size())))];
  const Family& top = families[std::size_t(rng.Range(0, int(families.size())))];
  const Family& middle = dense[std::size_t(rng.Range(0, int(dense.size())))];
  const int tall = rng.Range(-1, 2);  // some levels stand taller, some squatter
  Built best;
  for (int baseW = 3; baseW <= kCols; ++baseW) {
    Built b;
    b.family = fam.name;
    int narrowest = 0;
    for (int i = 0; i < plan.layers; ++i) {
      // Every other layer one narrower: it sits half a cell off the one below.
      const int w = std::max(kMinWidth, baseW - (i + 1) / 2 - i / 4);
      // A tower of narrow layers buries tiles where no player can plan for them.
      if (w == kMinWidth && ++narrowest > plan.narrow) break;
      const int h = std::clamp(w + 2 + tall - i / 3, 2, kRows);
      const bool bottom = i < int(std::lround(plan.dense * float(plan.layers)));
      const bool crown = i == plan.layers - 1 && plan.layers > 3 && !bottom;
      const Family& f = bottom ? (i % 2 ? middle : base) : crown ? top : fam;
      Shape s = Place(f.make(w, h), w, h);
      if (s.size() > std::size_t(kMaxPerLayer)) s = Place(Frame(w, h), w, h);
      if (s.empty()) s = Place(Rect(w, h), w, h);
      b.tiles += int(s.size());
      b.layers.push_back(std::move(s));
    }
    if (best.layers.empty() || std::abs(b.tiles - plan.tiles) < std::abs(best.tiles - plan.tiles)) best = b;
  }
  // Trim from the top layers down to a multiple of three (and the cap),
  // keeping each layer symmetric: a cell on its middle column, or a pair of
  // mirrored cells, from the top row down.
  const int cap = std::min(300, std::max(plan.tiles + 30, 45));
  auto trim = [&best](int count) {
    for (auto layer = best.layers.rbegin(); layer != best.layers.rend(); ++layer) {
      if (int(layer->size()) <= count) continue;
      int minX = kCols, maxX = -1;
      for (const Cell& c : *layer) minX = std::min(minX, c.first), maxX = std::max(maxX, c.first);
      for (int y = kRows - 2; y >= -1; --y)
        for (int x = minX; x <= maxX; ++x) {
          const Cell a{x, y}, b{minX + maxX - x, y};
          const bool middle = a == b;
          if ((count == 1) != middle || !layer->count(a) || !layer->count(b)) continue;
          layer->erase(a);
          layer->erase(b);
          best.tiles -= count;
          return true;
        }
    }
    return false;
  };
  while (best.tiles > cap && (trim(2) || trim(1))) {}
  while (best.tiles % 3 != 0) {
    const int r = best.tiles % 3;
    // One left over: a middle cell, or two pairs (four); two left over: a pair.
    if (r == 2 ? trim(2) : (trim(1) || (trim(2) && trim(2)))) continue;
    // No symmetric way left: take the last cell of the top layer.
    for (auto layer = best.layers.rbegin(); layer != best.layers.rend(); ++layer)
      if (layer->size() > 1) {
        layer->erase(std::prev(layer->end()));
        --best.tiles;
        break;
      }
  }
  return best;
}

// Stored orientation: loading turns (x, y) into (y, 9 - x).
std::vector<std::pair<int, int>> Stored(const Shape& s) {
  std::vector<std::pair<int, int>> out;
  for (const Cell& c : s) out.push_back({9 - c.second, c.first});
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: orv_levelgen OUT_DIR [SEED]\n");
    return 2;
  }
  const std::string out = argv[1];
  const unsigned long long seed = argc > 2 ? std::stoull(argv[2]) : 20261223ULL;

  nlohmann::json templates = nlohmann::json::array(), levels = nlohmann::json::array();
  std::map<std::vector<std::pair<int, int>>, int> known;  // identical layers share a template
  std::set<std::vector<Shape>> seen;
  std::ofstream csv(out + "/levels.csv");
  csv << "level,number,kind,layers,tiles,use,family,templates\n";
  for (int level = 0; level < kLevels; ++level) {
    // Each level draws from its own stream: easing one leaves the rest as they are.
    engine::Random rng(seed * 0x9e3779b97f4a7c15ULL + std::uint64_t(level));
    Plan plan = PlanFor(level, rng);
    const engine::Random stream = rng;
    // No level twice: a layout seen before is dealt again (a few tries).
    Built b = BuildLevel(plan, rng);
    for (int tries = 0; tries < 30 && seen.count(b.layers); ++tries) b = BuildLevel(plan, rng);
    seen.insert(b.layers);
    // An eased level is laid again shallower from the same draws; the layout
    // it replaces still counts as seen, so no other level changes with it.
    if (const int eased = Eased(level)) {
      plan.layers -= eased, plan.narrow -= eased;
      engine::Random again = stream;
      b = BuildLevel(plan, again);
    }
    const int use = std::clamp(plan.use, 1, std::max(1, b.tiles / 3));
    nlohmann::json refs = nlohmann::json::array();
    std::string refText;
    for (std::size_t i = 0; i < b.layers.size(); ++i) {
      auto stored = Stored(b.layers[i]);
      auto [it, added] = known.emplace(stored, int(templates.size()) + 1);
      if (added) {
        nlohmann::json tiles = nlohmann::json::array();
        for (const auto& [x, y] : stored) tiles.push_back({x, y});
        templates.push_back({{"layer", int(i)}, {"tiles", tiles}});
      }
      refs.push_back(it->second);
      refText += (refText.empty() ? "" : " ") + std::to_string(it->second);
    }
    levels.push_back({{"use", use}, {"layers", refs}});
    csv << level << ',' << level + 1 << ',' << plan.kind << ',' << b.layers.size() << ',' << b.tiles << ',' << use
        << ',' << b.family << ',' << refText << '\n';
  }
  std::ofstream(out + "/levels.json") << nlohmann::json{{"seed", seed}, {"layers", templates}, {"levels", levels}}.dump()
                                      << '\n';
  std::printf("levelgen: %d levels, %zu layer templates\n", kLevels, templates.size());
  return 0;
}
