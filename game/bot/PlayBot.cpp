#include "game/bot/PlayBot.h"

#include <algorithm>
#include <limits>

namespace orv {

namespace {

constexpr double kLost = -1e9;

// How promising a position is, from what a player sees: the tray, the icons
// ready to finish the tray's runs, and how much of the board is open.
double Judge(const TileState& s) {
  if (s.Won()) return 1e9;
  if (s.Full()) return kLost;
  double score = -10.0 * s.TraySize() + 0.8 * s.FreeTiles() - 0.05 * s.Left();
  for (int icon = 0; icon < s.Puzzle().icons; ++icon) {
    const int c = s.TrayCount(icon);
    if (c == 0) continue;
    const int short_ = 3 - c - s.FreeCount(icon);
    score += short_ <= 0 ? 4.0 * c : -3.0 * c * short_;
  }
  // A tray one short of full with nothing to finish is nearly lost.
  if (s.TraySize() == s.Puzzle().capacity - 1) {
    bool any = false;
    for (int icon = 0; icon < s.Puzzle().icons && !any; ++icon) any = s.TrayCount(icon) == 2 && s.FreeCount(icon) > 0;
    if (!any) score -= 200;
  }
  return score;
}

double Best(TileState& s, int depth) {
  const double here = Judge(s);
  if (depth == 0 || s.Won() || here == kLost) return here;
  double best = kLost;
  for (int id : s.LegalMoves()) {
    s.Take(id);
    best = std::max(best, Judge(s));
    s.Put(id);
  }
  return best;
}

}  // namespace

int BotMove(const TileState& state, int avoid) {
  TileState s = state;
  return BotMoveOn(s, avoid);
}

int BotMoveOn(TileState& s, int avoid) {
  std::vector<int> moves = s.LegalMoves();
  std::erase(moves, avoid);
  if (moves.empty()) return -1;
  // A finished run is always taken when it is the icon's last tile: nothing is lost by it.
  std::vector<std::pair<double, int>> first;
  for (int id : moves) {
    if (s.Completes(id) && s.BoardCount(s.Icon(id)) == 1) return id;
    s.Take(id);
    first.push_back({Judge(s) + 0.5 * s.Uncovers(id), id});
    s.Put(id);
  }
  std::sort(first.begin(), first.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  // One tap beyond for the likeliest few.
  const std::size_t deep = std::min<std::size_t>(first.size(), 6);
  int pick = first.front().second;
  double best = -std::numeric_limits<double>::infinity();
  for (std::size_t k = 0; k < deep; ++k) {
    const int id = first[k].second;
    s.Take(id);
    const double v = 0.3 * first[k].first + Best(s, 1);
    s.Put(id);
    if (v > best) best = v, pick = id;
  }
  return pick;
}

BotRescue BotRescueFor(const TileState& state, const BotProps& held, bool trayFull, bool canUndo) {
  if (trayFull) return held.revive > 0 ? BotRescue::Revive : BotRescue::None;
  // Stuck: the next tap fills the tray. A new deal of the board helps most,
  // then taking back the last tap.
  if (held.refresh > 0 && state.Left() > 0) return BotRescue::Refresh;
  if (held.undo > 0 && canUndo) return BotRescue::Undo;
  return BotRescue::None;
}

BotGame BotPlay(const TilePuzzle& puzzle, BotProps held, engine::Random& random) {
  TileState s(puzzle);
  BotGame g;
  const BotProps start = held;
  int avoid = -1;  // the tile just taken back
  for (int guard = 0; guard < 4 * s.Size() + 64 && !s.Won(); ++guard) {
    const int id = BotMove(s, avoid);
    if (id < 0) {
      switch (BotRescueFor(s, held, false, !s.History().empty())) {
        case BotRescue::Refresh:
          --held.refresh;
          s.Redeal(random);
          continue;
        case BotRescue::Undo:
          --held.undo;
          avoid = s.History().back();
          s.Undo();
          continue;
        default: break;
      }
      // Nothing left but a tap that fills the tray.
      int any = -1;
      for (int i = 0; i < s.Size() && any < 0; ++i)
        if (s.Free(i)) any = i;
      if (any < 0) break;
      s.Take(any);
      ++g.taps;
      g.trayPeak = std::max(g.trayPeak, s.TraySize());
      if (BotRescueFor(s, held, true, true) != BotRescue::Revive) break;
      --held.revive;
      for (int k = 0; k < 3; ++k) s.Undo();
      continue;
    }
    s.Take(id);
    avoid = -1;
    ++g.taps;
    g.trayPeak = std::max(g.trayPeak, s.TraySize());
  }
  g.won = s.Won();
  g.propsUsed = (start.undo - held.undo) + (start.refresh - held.refresh) + (start.revive - held.revive) +
                (start.hint - held.hint);
  return g;
}

}  // namespace orv
