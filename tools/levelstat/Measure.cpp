/*
 * Measures how winnable each level is and reports it as CSV rows or a plotted curve. For every
 * deal, one seed yields a plain board and a fair one; both pass through the same measuring step,
 * which adds solver and bot results to separate tallies. Rows hold those tallies as shares of the
 * deals, and parsing multiplies them back into counts, so a plot can be drawn from fresh or stored
 * results alike. The plot is painted back to front (bands, grid, curves, labels), since each blend
 * covers what is already on the bitmap.
 */
#include "tools/levelstat/Measure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/platform/sdl/SdlPlatform.h"
#include "game/bot/Deal.h"
#include "game/bot/FairDeal.h"
#include "game/bot/PlayBot.h"
#include "game/bot/Solver.h"

namespace orv::tools {

// Depends only on the level and the deal index, so any single deal can be replayed: level 2, deal
// 0 gives 2000007. Levels share no seed as long as k stays below 1000003.
std::uint64_t DealSeed(int level, int k) { return std::uint64_t(level) * 1000003ULL + std::uint64_t(k) + 1; }

namespace {
// Adds to the tallies in `s` rather than setting them, so the caller passes the same DealStat for
// every deal of a level. Each call raises at most one of the three solver counters.
void Measure(const GTileLevel& lvl, const TilePuzzle& puzzle, std::uint64_t seed, std::int64_t budget, DealStat& s) {
  const SolveResult r = Solve(puzzle, budget);
  s.solverWon += r.verdict == SolveResult::Verdict::Won;
  s.solverLost += r.verdict == SolveResult::Verdict::Lost;
  s.solverUnknown += r.verdict == SolveResult::Verdict::Unknown;
  s.positions += r.positions;
  // Both bot runs start from the same random state but own separate generators, so the draws of
  // the first run can't shift those of the second.
  engine::Random plain(seed ^ 0xb07ULL), held(seed ^ 0xb07ULL);
  s.bot += BotPlay(puzzle, {}, plain).won;
  TilePuzzle withAll = puzzle;
  withAll.icons = std::max(withAll.icons, std::min(lvl.use, 24));  // a refresh deals from the level's icons
  s.botProps += BotPlay(withAll, BotProps::Held(), held).won;
}
}  // namespace

LevelStat MeasureLevel(const OrvData& data, int level, int deals, std::int64_t budget) {
  LevelStat s;
  s.level = level;
  s.deals = deals;
  const GTileLevel lvl = BuildLevel(data, level);
  s.use = lvl.use;
  s.layers = int(lvl.layers.size());
  for (const GTileLayer& l : lvl.layers) s.tiles += int(l.items.size());
  // The plain and the fair board of a round share the seed, so the two tallies compare like with
  // like.
  for (int k = 0; k < deals; ++k) {
    const std::uint64_t seed = DealSeed(level, k);
    Measure(lvl, TilePuzzle::From(DealModel(lvl, seed)), seed, budget, s.plain);
    const FairDeal fair = DealFair(lvl, level, seed, 8);
    s.fair.backwards += fair.backwards;
    s.fair.attempts += fair.attempts;
    Measure(lvl, TilePuzzle::From(FairModel(lvl, fair, 8)), seed, budget, s.fair);
  }
  return s;
}

std::string CsvHeader() {
  return "level,number,tiles,layers,use,deals,solver_won,solver_lost,solver_unknown,bot,bot_props,solver_positions,"
         "fair_won,fair_lost,fair_unknown,fair_bot,fair_bot_props,fair_positions,fair_backwards,fair_attempts\n";
}

std::string CsvRow(const LevelStat& s) {
  // Keeps the division defined when no deals were played; every share is then 0.
  const double d = std::max(1, s.deals);
  const auto part = [&](const DealStat& x) {
    char text[160];
    std::snprintf(text, sizeof text, "%.3f,%.3f,%.3f,%.3f,%.3f,%lld", x.solverWon / d, x.solverLost / d,
                  x.solverUnknown / d, x.bot / d, x.botProps / d, static_cast<long long>(x.positions));
    return std::string(text);
  };
  char head[96];
  std::snprintf(head, sizeof head, "%d,%d,%d,%d,%d,%d,", s.level, s.level + 1, s.tiles, s.layers, s.use, s.deals);
  return head + part(s.plain) + "," + part(s.fair) + "," + std::to_string(s.fair.backwards) + "," +
         std::to_string(s.fair.attempts) + "\n";
}

// Reads the columns in the order CsvRow writes them, so the two must change together. The header
// line fails at its first field and returns false. Fields are stored as they are scanned, so a
// line that breaks off midway leaves `s` partly overwritten.
bool ParseCsvRow(const std::string& line, LevelStat& s) {
  int number = 0;
  double v[10] = {};
  long long positions = 0, fairPositions = 0;
  if (std::sscanf(line.c_str(), "%d,%d,%d,%d,%d,%d,%lf,%lf,%lf,%lf,%lf,%lld,%lf,%lf,%lf,%lf,%lf,%lld,%d,%d", &s.level,
                  &number, &s.tiles, &s.layers, &s.use, &s.deals, &v[0], &v[1], &v[2], &v[3], &v[4], &positions, &v[5],
                  &v[6], &v[7], &v[8], &v[9], &fairPositions, &s.fair.backwards, &s.fair.attempts) != 20)
    return false;
  // Rounding undoes the three-decimal shares: 7 wins of 12 are written as 0.583, and 0.583 * 12 =
  // 6.996 gives 7 again. The written share is off by at most 0.0005, so counts come back exactly
  // for fewer than 1000 deals.
  const auto count = [&](double share) { return int(std::lround(share * s.deals)); };
  const auto fill = [&](DealStat& x, const double* w, long long p) {
    x.solverWon = count(w[0]), x.solverLost = count(w[1]), x.solverUnknown = count(w[2]);
    x.bot = count(w[3]), x.botProps = count(w[4]);
    x.positions = p;
  };
  fill(s.plain, v, positions);
  fill(s.fair, v + 5, fairPositions);
  return true;
}

namespace {

struct Canvas {
  engine::Bitmap bmp;
  // Pixels outside the bitmap are dropped here, so the drawing methods below needn't clip.
  // Coverage `a` multiplies the colour's own alpha, and the result is always opaque.
  void Blend(int x, int y, engine::Color c, float a = 1) {
    if (x < 0 || y < 0 || x >= bmp.width || y >= bmp.height) return;
    std::uint8_t* p = bmp.At(x, y);
    const float k = std::clamp(a * c.a, 0.f, 1.f);
    p[0] = std::uint8_t(p[0] + (c.r * 255 - p[0]) * k);
    p[1] = std::uint8_t(p[1] + (c.g * 255 - p[1]) * k);
    p[2] = std::uint8_t(p[2] + (c.b * 255 - p[2]) * k);
    p[3] = 255;
  }
  // Both corners are included and may come in any order, which lets callers pass Y values that
  // grow downwards.
  void Rect(int x0, int y0, int x1, int y1, engine::Color c) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
      for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) Blend(x, y, c);
  }
  // A soft line, a little over `width` pixels thick.
  void Line(float x0, float y0, float x1, float y1, engine::Color c, float width) {
    // About two dabs per pixel along the longer axis leave no gaps. The added 1 keeps `steps`
    // above zero when both ends coincide.
    const int steps = int(std::max(std::abs(x1 - x0), std::abs(y1 - y0)) * 2) + 1;
    for (int i = 0; i <= steps; ++i) {
      const float t = float(i) / float(steps), x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
      const int r = int(std::ceil(width));
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          const float d = std::hypot(float(int(x) + dx) - x, float(int(y) + dy) - y);
          // Neighbouring dabs overlap and build up, hence the halved strength; the fade over the
          // last pixel softens the edge.
          if (d < width) Blend(int(x) + dx, int(y) + dy, c, std::min(1.f, width - d) * 0.5f);
        }
    }
  }
  void Text(engine::MediaCodec& codec, const std::string& font, const std::string& text, int x, int y, int size,
            engine::Color c) {
    engine::TextStyle style;
    style.pixelSize = size;
    style.color = c;
    engine::Bitmap glyphs;
    // Text that can't be rasterized is left out and the rest of the plot goes on.
    if (!codec.RasterizeText(font, style, text, glyphs)) return;
    for (int gy = 0; gy < glyphs.height; ++gy)
      for (int gx = 0; gx < glyphs.width; ++gx) {
        const std::uint8_t* g = glyphs.At(gx, gy);
        Blend(x + gx, y + gy, {g[0] / 255.f, g[1] / 255.f, g[2] / 255.f, 1}, g[3] / 255.f);
      }
  }
};

// The window shrinks at the ends instead of padding: with half = 10, the first value averages 11
// entries and the eleventh the full 21.
std::vector<float> RunningMean(const std::vector<float>& v, int half) {
  std::vector<float> out(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    // The test comes before the subtraction because the indices are unsigned and would wrap below
    // zero.
    const std::size_t a = i >= std::size_t(half) ? i - std::size_t(half) : 0, b = std::min(v.size(), i + half + 1);
    float sum = 0;
    for (std::size_t j = a; j < b; ++j) sum += v[j];
    out[i] = sum / float(b - a);
  }
  return out;
}

}  // namespace

// Expects `stats` in ascending level order, since the first and last entries set the horizontal
// scale. Without entries it returns false and writes nothing.
bool PlotCurve(const std::vector<LevelStat>& stats, bool fair, const std::string& png, const std::string& font) {
  if (stats.empty()) return false;
  const int W = 1800, H = 760, left = 80, right = 30, top = 60, bottom = 70;
  Canvas c{engine::Bitmap(W, H)};
  c.Rect(0, 0, W - 1, H - 1, {0.98f, 0.97f, 0.94f, 1});
  const int first = stats.front().level, last = stats.back().level;
  // Maps the first level to x = 80 and the last to 1770; a single level lands on the left edge
  // instead of dividing by zero.
  const auto X = [&](float level) {
    return left + (level - float(first)) / float(std::max(1, last - first)) * float(W - left - right);
  };
  // Bitmap rows grow downwards, so the share is flipped: 1 lands at y = 60, 0 at 690 and 0.25 at
  // 532.5.
  const auto Y = [&](float share) { return float(top) + (1 - share) * float(H - top - bottom); };
  // The plateau's target bands from level 300 on.
  const float plateau = std::max(float(first), 299.f);
  // Levels count from zero here, so index 299 is level number 300.
  if (last > 299) {
    c.Rect(int(X(plateau)), int(Y(0.8f)), W - right, int(Y(0.5f)), {0.30f, 0.70f, 0.35f, 0.12f});
    c.Rect(int(X(plateau)), int(Y(0.5f)), W - right, int(Y(0.15f)), {0.25f, 0.45f, 0.85f, 0.10f});
  }
  for (int p = 0; p <= 10; ++p)
    c.Line(float(left), Y(p / 10.f), float(W - right), Y(p / 10.f), {0, 0, 0, p % 5 == 0 ? 0.35f : 0.12f}, 0.6f);
  c.Line(float(left), Y(0.25f), float(W - right), Y(0.25f), {0.85f, 0.2f, 0.2f, 0.6f}, 0.8f);
  const auto series = [&](auto pick) {
    std::vector<float> v;
    for (const LevelStat& s : stats) v.push_back(float(pick(fair ? s.fair : s.plain)) / float(std::max(1, s.deals)));
    return v;
  };
  struct Curve {
    std::vector<float> v;
    engine::Color color;
    const char* name;
  } curves[] = {
      {series([](const DealStat& s) { return s.solverWon; }), {0.90f, 0.55f, 0.10f, 1}, "solver (no props)"},
      {series([](const DealStat& s) { return s.botProps; }), {0.15f, 0.60f, 0.25f, 1}, "bot with props"},
      {series([](const DealStat& s) { return s.bot; }), {0.20f, 0.35f, 0.85f, 1}, "bot without props"},
  };
  for (const Curve& k : curves) {
    for (std::size_t i = 0; i < k.v.size(); ++i) {
      const int x = int(X(float(stats[i].level))), y = int(Y(k.v[i]));
      c.Rect(x - 1, y - 1, x + 1, y + 1, {k.color.r, k.color.g, k.color.b, 0.25f});
    }
    // Averages neighbouring entries, not level numbers, so gaps between measured levels aren't
    // weighted. Ten on each side make the 21 named in the title.
    const std::vector<float> mean = RunningMean(k.v, 10);
    for (std::size_t i = 1; i < mean.size(); ++i)
      c.Line(X(float(stats[i - 1].level)), Y(mean[i - 1]), X(float(stats[i].level)), Y(mean[i]), k.color, 1.6f);
  }
  auto codec = engine::MakeMediaCodec();
  // An empty font path skips the title, axis labels and legend; the curves are still saved.
  if (!font.empty()) {
    const engine::Color ink{0.15f, 0.15f, 0.18f, 1};
    c.Text(*codec, font,
           fair ? "Winnable boards: deals won per level (mean of 21 levels; dots: each level)"
                : "Share of deals won per level (running mean of 21 levels; dots: each level)",
           left, 14, 24, ink);
    for (int p = 0; p <= 10; p += 2) c.Text(*codec, font, std::to_string(p * 10) + "%", 18, int(Y(p / 10.f)) - 10, 18, ink);
    const int span = last - first;
    // Widens the label spacing with the range: levels 0 to 1999 span 1999, so labels stand 200
    // apart and read 1, 201, 401 and so on.
    const int step = span > 1000 ? 200 : span > 300 ? 50 : span > 60 ? 10 : 5;
    for (int l = (first / step) * step; l <= last; l += step)
      if (l >= first) c.Text(*codec, font, std::to_string(l + 1), int(X(float(l))) - 12, H - bottom + 10, 18, ink);
    c.Text(*codec, font, "level", W / 2 - 20, H - 32, 20, ink);
    int lx = W - right - 720;
    for (const Curve& k : curves) {
      c.Rect(lx, 24, lx + 26, 30, k.color);
      c.Text(*codec, font, k.name, lx + 34, 14, 20, ink);
      lx += 250;
    }
  }
  return codec->SavePng(c.bmp, png);
}

}  // namespace orv::tools
