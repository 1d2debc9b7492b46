#include "game/bot/Solver.h"

#include <algorithm>

#include "game/bot/PlayBot.h"

namespace orv {

class SolverSearch {
 public:
  SolverSearch(const TilePuzzle& puzzle, std::int64_t budget, SolveRules rules)
      : state_(puzzle, false), budget_(budget), rules_(rules), lost_(TableBits(budget, puzzle.tiles.size())),
        levels_(puzzle.tiles.size() + 1), heights_(Heights(puzzle)), probe_(puzzle, false) {
    share_ = rules_.restarts ? kFirstRound : budget_;
    phase_ = rules_.botFirst ? Phase::Probe : Phase::Round;
  }

  // Searches on for up to `slice` more positions' worth of work; true once there is a verdict.
  bool Step(std::int64_t slice) {
    const bool whole = slice >= budget_;
    const std::int64_t end = whole ? budget_ : positions_ + slice, stop = work_ + slice;
    while (phase_ != Phase::Done && positions_ < end && (whole || work_ < stop)) {
      if (phase_ == Phase::Probe) {
        ProbeStep();
      } else if (phase_ == Phase::Round) {
        // Rounds of growing size, each in an order shaken a little more; what a
        // round refutes stays refuted, so a later round walks past it. A round
        // that ends inside its share has searched every line.
        out_ = false;
        limit_ = std::min(budget_, positions_ + share_);
        shake_ = engine::Random(std::uint64_t(round_) * 0x9e3779b97f4a7c15ULL + 1);
        noise_ = round_ == 0 ? 0 : kNoise;
        depth_ = 0;
        entering_ = true;
        phase_ = Phase::Search;
      } else {
        SearchStep();
      }
    }
    if (phase_ != Phase::Done && positions_ >= budget_) phase_ = Phase::Done;
    return phase_ == Phase::Done;
  }

  SolveResult Result() const {
    SolveResult r;
    r.positions = positions_;
    r.verdict = won_ ? SolveResult::Verdict::Won : refuted_ ? SolveResult::Verdict::Lost : SolveResult::Verdict::Unknown;
    if (won_)
      for (int id : line_) r.line.push_back(state_.Puzzle().tiles[std::size_t(id)].order);
    return r;
  }

 private:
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

  // The play bot's line first, a tap a position: a search of a board it
  // clears is over at once.
  void ProbeStep() {
    if (probe_.Won()) {
      line_ = probeLine_;
      won_ = true;
      phase_ = Phase::Done;
      return;
    }
    const int id = BotMoveOn(probe_);  // it keeps no history: nothing to copy
    if (id < 0) {
      phase_ = Phase::Round;
      return;
    }
    probe_.Take(id);
    probeLine_.push_back(id);
    ++positions_;
    work_ += kProbeWork;
  }

  // One move of a depth-first search, kept on a stack of its own so that it
  // can stop between any two positions. levels_[d] is the position at depth d;
  // its sleep set holds taps already searched from an earlier position that
  // this one commutes with.
  void SearchStep() {
    if (entering_) {
      entering_ = false;
      if (state_.Won()) {
        won_ = true;
        phase_ = Phase::Done;
        return;
      }
      if (positions_ >= limit_) return EndRound();
      ++positions_;
      work_ += 1 + state_.FreeTiles() / 4;  // its moves are weighed tile by tile
      if (rules_.remember && lost_.Has(state_.Hash())) return Back();
      Level& here = levels_[depth_];
      Moves(here.moves);
      here.done.clear();
      here.next = 0;
      return;
    }
    Level& here = levels_[depth_];
    while (here.next < here.moves.size() &&
           std::find(here.sleep.begin(), here.sleep.end(), here.moves[here.next]) != here.sleep.end())
      ++here.next;
    if (here.next == here.moves.size()) {
      if (rules_.remember) lost_.Add(state_.Hash());
      return Back();
    }
    const int id = here.moves[here.next++];
    Level& next = levels_[depth_ + 1];
    next.sleep.clear();
    if (rules_.commute) {
      for (int s : here.sleep)
        if (Commute(s, id)) next.sleep.push_back(s);
      for (int s : here.done)
        if (Commute(s, id)) next.sleep.push_back(s);
    }
    state_.Take(id);
    line_.push_back(id);
    here.took = id;
    ++depth_;
    entering_ = true;
  }

  // Every tap from the position at the top is refuted: so is the position.
  void Back() {
    if (depth_ == 0) {
      refuted_ = true;
      phase_ = Phase::Done;
      return;
    }
    Level& parent = levels_[--depth_];
    line_.pop_back();
    state_.Put(parent.took);
    parent.done.push_back(parent.took);
  }

  // The round's share is spent: back to the start for the next, larger one.
  void EndRound() {
    while (depth_ > 0) {
      line_.pop_back();
      state_.Put(levels_[--depth_].took);
    }
    ++round_;
    share_ *= 2;
    phase_ = positions_ >= budget_ ? Phase::Done : Phase::Round;
  }

  struct Level {
    std::vector<int> moves, sleep, done;
    std::size_t next = 0;  // the next of `moves` to try
    int took = -1;         // the tap that led one deeper
  };
  enum class Phase { Probe, Round, Search, Done };
  static constexpr std::int64_t kFirstRound = 4096;
  static constexpr int kNoise = 700, kHeight = 40;
  TileState state_;
  std::int64_t budget_, positions_ = 0, limit_ = 0, share_ = 0;
  // What a slice spends, in positions' worth: a position searched is one and
  // a quarter for each free tile it weighs; a tap of the bot's line, which
  // looks ahead, takes as long as about this many on the page.
  static constexpr std::int64_t kProbeWork = 256;
  std::int64_t work_ = 0;
  engine::Random shake_;
  int noise_ = 0;
  SolveRules rules_;
  bool out_ = false, won_ = false, refuted_ = false, entering_ = false;
  Phase phase_ = Phase::Probe;
  int round_ = 0;
  std::size_t depth_ = 0;
  LostSet lost_;
  std::vector<Level> levels_;
  std::vector<int> heights_;
  std::vector<int> line_;
  TileState probe_;
  std::vector<int> probeLine_;
};

const char* VerdictName(SolveResult::Verdict v) {
  switch (v) {
    case SolveResult::Verdict::Won: return "won";
    case SolveResult::Verdict::Lost: return "lost";
    default: return "unknown";
  }
}

SolveStepper::SolveStepper(const TilePuzzle& puzzle, std::int64_t budget, SolveRules rules)
    : search_(std::make_unique<SolverSearch>(puzzle, budget, rules)) {}
SolveStepper::~SolveStepper() = default;
SolveStepper::SolveStepper(SolveStepper&&) noexcept = default;
SolveStepper& SolveStepper::operator=(SolveStepper&&) noexcept = default;
bool SolveStepper::Step(std::int64_t slice) { return search_->Step(slice); }
SolveResult SolveStepper::Result() const { return search_->Result(); }

SolveResult Solve(const TilePuzzle& puzzle, std::int64_t budget, SolveRules rules) {
  SolverSearch search(puzzle, budget, rules);
  search.Step(budget);
  return search.Result();
}

}  // namespace orv
