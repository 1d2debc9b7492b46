#include "game/bot/Solver.h"

#include <algorithm>

#include "game/bot/PlayBot.h"

namespace orv {

namespace {

// Positions known to lose. Open addressing on the position's hash; when it
// fills up, further losses are simply not remembered.
class LostSet {
 public:
  explicit LostSet(int bits) : mask_((std::size_t(1) << bits) - 1), slots_(mask_ + 1, 0) {}
  bool Has(std::uint64_t h) const {
    h |= 1;  // 0 marks an empty slot
    for (std::size_t i = h & mask_, probe = 0; probe < 8; ++probe, i = (i + 1) & mask_) {
      if (slots_[i] == h) return true;
      if (slots_[i] == 0) return false;
    }
    return false;
  }
  void Add(std::uint64_t h) {
    h |= 1;
    for (std::size_t i = h & mask_, probe = 0; probe < 8; ++probe, i = (i + 1) & mask_)
      if (slots_[i] == 0 || slots_[i] == h) {
        slots_[i] = h;
        return;
      }
  }

 private:
  std::size_t mask_;
  std::vector<std::uint64_t> slots_;
};

class Search {
 public:
  Search(const TilePuzzle& puzzle, std::int64_t budget, SolveRules rules)
      : state_(puzzle, false), budget_(budget), rules_(rules), lost_(TableBits(budget, puzzle.tiles.size())),
        levels_(puzzle.tiles.size() + 1), heights_(Heights(puzzle)) {}

  SolveResult Run() {
    SolveResult r;
    // The play bot's line first: a search of a board it clears is over at once.
    bool won = rules_.botFirst && Probe();
    // Rounds of growing size, each in an order shaken a little more; what a
    // round refutes stays refuted, so a later round walks past it. A round
    // that ends inside its share has searched every line.
    std::int64_t share = rules_.restarts ? kFirstRound : budget_;
    for (int round = 0; !won; ++round, share *= 2) {
      out_ = false;
      limit_ = std::min(budget_, positions_ + share);
      shake_ = engine::Random(std::uint64_t(round) * 0x9e3779b97f4a7c15ULL + 1);
      noise_ = round == 0 ? 0 : kNoise;
      won = Visit(0);
      if (!out_ || positions_ >= budget_) break;
    }
    r.positions = positions_;
    r.verdict = won ? SolveResult::Verdict::Won : out_ ? SolveResult::Verdict::Unknown : SolveResult::Verdict::Lost;
    if (won)
      for (int id : line_) r.line.push_back(state_.Puzzle().tiles[std::size_t(id)].order);
    return r;
  }

 private:
  // How many tiles lie beneath each tile, however deep: digging where the
  // stacks are tall first is what finds most wins early.
  static std::vector<int> Heights(const TilePuzzle& p) {
    const auto& t = p.tiles;
    std::vector<int> heights(t.size(), 0);
    std::vector<bool> seen;
    std::vector<int> stack;
    for (std::size_t i = 0; i < t.size(); ++i) {
      seen.assign(t.size(), false);
      stack = t[i].under;
      int n = 0;
      while (!stack.empty()) {
        const int u = stack.back();
        stack.pop_back();
        if (seen[std::size_t(u)]) continue;
        seen[std::size_t(u)] = true;
        ++n;
        for (int v : t[std::size_t(u)].under) stack.push_back(v);
      }
      heights[i] = n;
    }
    return heights;
  }
  // Room for every position the budget can refute, within reason; a small
  // board has few positions to refute at all.
  static int TableBits(std::int64_t budget, std::size_t tiles) {
    int bits = 10;
    while (bits < 22 && (std::int64_t(1) << bits) < budget && std::size_t(bits) <= tiles) ++bits;
    return bits;
  }

  // Moves worth trying, best first. The last tile of an icon that
  // completes the tray's pair is always right to take at once: any win takes
  // it some time, and taking it now leaves the tray smaller and the board
  // freer until then, with the same tray after.
  void Moves(std::vector<int>& out) {
    out.clear();
    std::vector<std::pair<int, int>> scored;
    for (int i = 0; i < state_.Size(); ++i) {
      if (!state_.Legal(i)) continue;
      const int icon = state_.Icon(i), inTray = state_.TrayCount(icon);
      if (rules_.forced && inTray == 2 && state_.BoardCount(icon) == 1) {
        out.assign(1, i);
        return;
      }
      if (rules_.twins && HasTwinBefore(i)) continue;
      int score = inTray == 2 ? 3000 : inTray == 1 ? 2000 : 0;
      if (inTray == 1 && state_.FreeCount(icon) >= 2) score += 500;
      if (inTray == 0) score += 200 * std::min(state_.FreeCount(icon) - 1, 2);
      score += 20 * state_.Uncovers(i);
      score += kHeight * heights_[std::size_t(i)];
      if (noise_ > 0) score += shake_.Range(0, noise_);
      scored.push_back({-score, i});
    }
    std::sort(scored.begin(), scored.end());
    for (const auto& s : scored) out.push_back(s.second);
  }

  // Two free tiles of one icon that cover the same tiles still on the board
  // are the same tap: swapping them maps one game onto the other.
  bool HasTwinBefore(int id) const {
    if (state_.FreeCount(state_.Icon(id)) < 2) return false;
    for (int j = 0; j < id; ++j)
      if (state_.Free(j) && state_.Icon(j) == state_.Icon(id) && SameCover(j, id)) return true;
    return false;
  }
  bool SameCover(int a, int b) const {
    const auto& ua = state_.Puzzle().tiles[std::size_t(a)].under;
    const auto& ub = state_.Puzzle().tiles[std::size_t(b)].under;
    std::size_t i = 0, j = 0;
    for (;;) {
      while (i < ua.size() && state_.Taken(ua[i])) ++i;
      while (j < ub.size() && state_.Taken(ub[j])) ++j;
      if (i == ua.size() || j == ub.size()) return i == ua.size() && j == ub.size();
      if (ua[i++] != ub[j++]) return false;
    }
  }

  // Whether `second` may follow `first` from here, by the tray alone (a tap
  // never covers another tile, so a free tile stays free).
  bool Follows(int first, int second) const {
    const int fi = state_.Icon(first), si = state_.Icon(second);
    const int fc = state_.TrayCount(fi);
    const int tray = state_.TraySize() + (fc == 2 ? -2 : 1);
    const int sc = si == fi ? (fc + 1) % 3 : state_.TrayCount(si);
    return sc == 2 || tray + 1 < state_.Puzzle().capacity;
  }
  // Both orders are legal and end in the same position.
  bool Commute(int a, int b) const { return a != b && Follows(a, b) && Follows(b, a); }

  bool Probe() {
    TileState s = state_;
    std::vector<int> line;
    for (int id; !s.Won() && positions_ < budget_ && (id = BotMove(s)) >= 0; ++positions_) {
      s.Take(id);
      line.push_back(id);
    }
    if (!s.Won()) return false;
    line_ = std::move(line);
    return true;
  }

  // Searches on from the position at `depth`, whose sleep set levels_[depth].sleep
  // holds taps already searched from an earlier position that this one commutes with.
  bool Visit(std::size_t depth) {
    if (state_.Won()) return true;
    if (positions_ >= limit_) {
      out_ = true;
      return false;
    }
    ++positions_;
    if (rules_.remember && lost_.Has(state_.Hash())) return false;
    Level& here = levels_[depth];
    Level& next = levels_[depth + 1];
    Moves(here.moves);
    here.done.clear();
    for (int id : here.moves) {
      if (std::find(here.sleep.begin(), here.sleep.end(), id) != here.sleep.end()) continue;
      next.sleep.clear();
      if (rules_.commute) {
        for (int s : here.sleep)
          if (Commute(s, id)) next.sleep.push_back(s);
        for (int s : here.done)
          if (Commute(s, id)) next.sleep.push_back(s);
      }
      state_.Take(id);
      line_.push_back(id);
      if (Visit(depth + 1)) return true;
      line_.pop_back();
      state_.Put(id);
      if (out_) return false;
      here.done.push_back(id);
    }
    if (rules_.remember) lost_.Add(state_.Hash());
    return false;
  }

  struct Level {
    std::vector<int> moves, sleep, done;
  };
  static constexpr std::int64_t kFirstRound = 4096;
  static constexpr int kNoise = 700, kHeight = 40;
  TileState state_;
  std::int64_t budget_, positions_ = 0, limit_ = 0;
  engine::Random shake_;
  int noise_ = 0;
  SolveRules rules_;
  bool out_ = false;
  LostSet lost_;
  std::vector<Level> levels_;
  std::vector<int> heights_;
  std::vector<int> line_;
};

}  // namespace

const char* VerdictName(SolveResult::Verdict v) {
  switch (v) {
    case SolveResult::Verdict::Won: return "won";
    case SolveResult::Verdict::Lost: return "lost";
    default: return "unknown";
  }
}

SolveResult Solve(const TilePuzzle& puzzle, std::int64_t budget, SolveRules rules) {
  return Search(puzzle, budget, rules).Run();
}

}  // namespace orv
