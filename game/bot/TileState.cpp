/*
 * Turns a board model into a puzzle of covers and icons, then plays taps on it forwards and back.
 * Take and Put adjust the counts, the covers and the hash for one tile, so neither rescans the
 * board. Recount rebuilds the free and board counts in full, at the start and after Redeal has
 * changed the icons.
 */
#include "game/bot/TileState.h"

#include <algorithm>
#include <numeric>

#include "game/board/BoardRules.h"

namespace orv {

namespace {
// The splitmix64 mixer: close inputs come out far apart, so the XORs of different sets of keys
// rarely meet.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}
}  // namespace

TilePuzzle TilePuzzle::From(const BoardModel& model) {
  TilePuzzle p;
  p.capacity = model.tray.Capacity();
  for (const BoardModel::Tile& t : model.board) {
    p.tiles.push_back({t.order, t.icon, {}, 0});
    p.icons = std::max(p.icons, t.icon + 1);
  }
  for (const BoardModel::Tile& t : model.tray) {
    p.tray.push_back(t.icon);
    p.icons = std::max(p.icons, t.icon + 1);
  }
  // Each ordered pair is tested, so the work grows with the square of the board. `under` holds
  // positions in the list, not orders.
  for (std::size_t a = 0; a < model.board.size(); ++a)
    for (std::size_t b = 0; b < model.board.size(); ++b)
      if (BoardModel::Covers(model.board[a], model.board[b])) {
        p.tiles[a].under.push_back(int(b));
        ++p.tiles[b].over;
      }
  return p;
}

TileState::TileState(TilePuzzle puzzle, bool keepHistory) : puzzle_(std::move(puzzle)), keepHistory_(keepHistory) {
  const std::size_t n = puzzle_.tiles.size();
  taken_.assign(n, false);
  over_.resize(n);
  keys_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    over_[i] = puzzle_.tiles[i].over;
    keys_[i] = Mix(std::uint64_t(puzzle_.tiles[i].order) * 1315423911ULL + i);
  }
  left_ = int(n);
  trayCount_.assign(std::size_t(puzzle_.icons), 0);
  // Three of a kind count as gone: a tray that starts with four of one icon holds one.
  for (int icon : puzzle_.tray) trayCount_[std::size_t(icon)] = (trayCount_[std::size_t(icon)] + 1) % 3;
  traySize_ = std::accumulate(trayCount_.begin(), trayCount_.end(), 0);
  Recount();
}

void TileState::Recount() {
  freeCount_.assign(std::size_t(puzzle_.icons), 0);
  boardCount_.assign(std::size_t(puzzle_.icons), 0);
  free_ = 0;
  for (int i = 0; i < Size(); ++i) {
    if (taken_[std::size_t(i)]) continue;
    ++boardCount_[std::size_t(Icon(i))];
    if (Free(i)) ++freeCount_[std::size_t(Icon(i))], ++free_;
  }
}

std::vector<int> TileState::LegalMoves() const {
  std::vector<int> out;
  for (int i = 0; i < Size(); ++i)
    if (Legal(i)) out.push_back(i);
  return out;
}

int TileState::Uncovers(int id) const {
  int n = 0;
  // One cover left means `id` is that cover, as long as `id` itself is still on the board.
  for (int u : puzzle_.tiles[std::size_t(id)].under) n += !taken_[std::size_t(u)] && over_[std::size_t(u)] == 1;
  return n;
}

// Checks nothing: `id` must be free, or the free counts drift.
bool TileState::Take(int id) {
  const std::size_t i = std::size_t(id);
  const int icon = Icon(id);
  taken_[i] = true;
  // Depends on the set of taken tiles alone, not on the order of taps; the same XOR in Put takes
  // the tile out again.
  hash_ ^= keys_[i];
  --left_;
  --free_;
  --freeCount_[std::size_t(icon)];
  --boardCount_[std::size_t(icon)];
  for (int u : puzzle_.tiles[i].under)
    if (--over_[std::size_t(u)] == 0 && !taken_[std::size_t(u)]) ++free_, ++freeCount_[std::size_t(Icon(u))];
  int& c = trayCount_[std::size_t(icon)];
  c = (c + 1) % 3;
  const bool matched = c == 0;
  // The third tile never lies in the tray and two leave with it: a tray of five with a pair
  // becomes three.
  traySize_ += matched ? -2 : 1;
  if (keepHistory_) {
    if (matched)
      std::erase_if(history_, [&](int h) { return Icon(h) == icon; });
    else
      history_.push_back(id);
  }
  return matched;
}

void TileState::Put(int id) {
  const std::size_t i = std::size_t(id);
  const int icon = Icon(id);
  int& c = trayCount_[std::size_t(icon)];
  // Read before `c` changes: 0 means this tap had matched, so its pair comes back (0 to 2);
  // otherwise the count drops by one.
  traySize_ += c == 0 ? 2 : -1;
  c = (c + 2) % 3;
  for (int u : puzzle_.tiles[i].under)
    if (over_[std::size_t(u)]++ == 0 && !taken_[std::size_t(u)]) --free_, --freeCount_[std::size_t(Icon(u))];
  taken_[i] = false;
  hash_ ^= keys_[i];
  ++left_;
  ++free_;
  ++freeCount_[std::size_t(icon)];
  ++boardCount_[std::size_t(icon)];
}

bool TileState::Undo() {
  if (history_.empty()) return false;
  const int id = history_.back();
  history_.pop_back();
  Put(id);
  return true;
}

void TileState::Redeal(engine::Random& random) {
  std::vector<int> trayIcons;
  for (int icon = 0; icon < puzzle_.icons; ++icon)
    for (int k = 0; k < trayCount_[std::size_t(icon)]; ++k) trayIcons.push_back(icon);
  std::vector<int> board;
  for (int i = 0; i < Size(); ++i)
    if (!taken_[std::size_t(i)]) board.push_back(i);
  // Top layer first, as the layers fly off.
  std::stable_sort(board.begin(), board.end(), [&](int a, int b) {
    const int la = puzzle_.tiles[std::size_t(a)].order / board::kOrdersPerLayer;
    const int lb = puzzle_.tiles[std::size_t(b)].order / board::kOrdersPerLayer;
    return la > lb;
  });
  board::IconDeal deal = board::RefreshDeal(trayIcons, int(board.size()), puzzle_.icons, random);
  // Taken tiles keep their icons, which the tray counts and the history rely on.
  for (int id : board)
    if (!deal.ration.empty()) puzzle_.tiles[std::size_t(id)].icon = board::DrawIcon(deal, random);
  Recount();
}

}  // namespace orv
