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
  Search(const TilePuzzle& puzzle, std::int64_t budget)
      : state_(puzzle, false), budget_(budget), lost_(TableBits(puzzle)) {}

  SolveResult Run() {
    SolveResult r;
    // The play bot's line first: a search of a board it clears is over at once.
    const bool won = Probe() || Visit();
    r.positions = positions_;
    r.verdict = won ? SolveResult::Verdict::Won : out_ ? SolveResult::Verdict::Unknown : SolveResult::Verdict::Lost;
    if (won)
      for (int id : line_) r.line.push_back(state_.Puzzle().tiles[std::size_t(id)].order);
    return r;
  }

 private:
  static int TableBits(const TilePuzzle& p) { return p.tiles.size() > 60 ? 20 : 14; }

  // Moves worth trying, best first. The last tile of an icon that
  // completes the tray's pair is always right to take at once: any win takes
  // it some time, and taking it now leaves the tray smaller and the board
  // freer until then, with the same tray after.
  void Moves(std::vector<int>& out) const {
    out.clear();
    std::vector<std::pair<int, int>> scored;
    for (int i = 0; i < state_.Size(); ++i) {
      if (!state_.Legal(i)) continue;
      const int icon = state_.Icon(i), inTray = state_.TrayCount(icon);
      if (inTray == 2 && state_.BoardCount(icon) == 1) {
        out.assign(1, i);
        return;
      }
      int score = inTray == 2 ? 3000 : inTray == 1 ? 2000 : 0;
      if (inTray == 1 && state_.FreeCount(icon) >= 2) score += 500;
      if (inTray == 0) score += 200 * std::min(state_.FreeCount(icon) - 1, 2);
      score += 20 * state_.Uncovers(i);
      scored.push_back({-score, i});
    }
    std::sort(scored.begin(), scored.end());
    for (const auto& s : scored) out.push_back(s.second);
  }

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

  bool Visit() {
    if (state_.Won()) return true;
    if (positions_ >= budget_) {
      out_ = true;
      return false;
    }
    ++positions_;
    if (lost_.Has(state_.Hash())) return false;
    std::vector<int> moves;
    Moves(moves);
    for (int id : moves) {
      state_.Take(id);
      line_.push_back(id);
      if (Visit()) return true;
      line_.pop_back();
      state_.Put(id);
      if (out_) return false;
    }
    lost_.Add(state_.Hash());
    return false;
  }

  TileState state_;
  std::int64_t budget_, positions_ = 0;
  bool out_ = false;
  LostSet lost_;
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

SolveResult Solve(const TilePuzzle& puzzle, std::int64_t budget) { return Search(puzzle, budget).Run(); }

}  // namespace orv
