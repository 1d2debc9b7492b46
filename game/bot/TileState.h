#pragma once

#include <cstdint>
#include <vector>

#include "game/board/BoardModel.h"

namespace orv {

// A board cut down to what decides a game: which tile lies on which, the
// icons and the tray. Within one icon the tray holds a single run, so the
// tray is just a count per icon and a position is the set of tiles taken.
struct TilePuzzle {
  struct Tile {
    int order = 0, icon = 0;
    std::vector<int> under;  // tiles this one covers
    int over = 0;            // tiles covering this one
  };
  std::vector<Tile> tiles;
  std::vector<int> tray;  // icons already in the tray
  int icons = 0;
  int capacity = 8;

  static TilePuzzle From(const BoardModel& model);
};

// Play on a puzzle, forwards and back: a search takes and puts back, a
// player's undo puts back the last tile that did not match.
class TileState {
 public:
  // A search does without the history undo needs.
  explicit TileState(TilePuzzle puzzle, bool keepHistory = true);

  const TilePuzzle& Puzzle() const { return puzzle_; }
  int Size() const { return int(puzzle_.tiles.size()); }
  bool Free(int id) const { return !taken_[std::size_t(id)] && over_[std::size_t(id)] == 0; }
  bool Taken(int id) const { return taken_[std::size_t(id)]; }
  int Icon(int id) const { return puzzle_.tiles[std::size_t(id)].icon; }
  int TraySize() const { return traySize_; }
  int TrayCount(int icon) const { return trayCount_[std::size_t(icon)]; }
  int FreeCount(int icon) const { return freeCount_[std::size_t(icon)]; }
  int BoardCount(int icon) const { return boardCount_[std::size_t(icon)]; }
  int FreeTiles() const { return free_; }
  int Left() const { return left_; }
  bool Won() const { return left_ == 0 && traySize_ == 0; }
  bool Full() const { return traySize_ >= puzzle_.capacity; }
  std::uint64_t Hash() const { return hash_; }
  // A free tile's tap would complete a run of three.
  bool Completes(int id) const { return TrayCount(Icon(id)) == 2; }
  // A tap that leaves the tray full loses; every other tap on a free tile is allowed.
  bool Legal(int id) const { return Free(id) && (Completes(id) || traySize_ + 1 < puzzle_.capacity); }
  std::vector<int> LegalMoves() const;
  // Tiles that a tap on `id` would uncover.
  int Uncovers(int id) const;

  // Returns true when the tap matched three.
  bool Take(int id);
  // Exactly undoes Take(id), the last tap on it.
  void Put(int id);

  // The unmatched tiles in the tray, oldest first: what undo gives back.
  const std::vector<int>& History() const { return history_; }
  // Puts back the last unmatched tile; false when there is none.
  bool Undo();
  // New icons for the tiles still on the board, drawn as the game redeals them.
  void Redeal(engine::Random& random);

 private:
  void Recount();

  TilePuzzle puzzle_;
  std::vector<bool> taken_;
  std::vector<int> over_, trayCount_, freeCount_, boardCount_;
  std::vector<std::uint64_t> keys_;
  std::vector<int> history_;
  bool keepHistory_ = true;
  int traySize_ = 0, free_ = 0, left_ = 0;
  std::uint64_t hash_ = 0;
};

}  // namespace orv
