#include "game/bot/FairDeal.h"

#include <algorithm>

#include "game/board/BoardRules.h"
#include "game/bot/Deal.h"

namespace orv {

std::uint64_t FairSeed(std::uint64_t dealSeed, int level, int attempt) {
  if (attempt == 0) return dealSeed;
  return SeedMix(dealSeed ^ SeedMix(std::uint64_t(level) * 0x100000001b3ULL + std::uint64_t(attempt)));
}

FairDealer::FairDealer(GTileLevel lvl, int level, std::uint64_t dealSeed, int capacity, FairBudget budget)
    : lvl_(std::move(lvl)), level_(level), capacity_(capacity), dealSeed_(dealSeed), budget_(budget) {}

void FairDealer::StartAttempt() {
  deal_.seed = FairSeed(dealSeed_, level_, deal_.attempts++);
  puzzle_ = TilePuzzle::From(DealModel(lvl_, deal_.seed, capacity_));
  search_.emplace(puzzle_, budget_.proof);
}

bool FairDealer::Step(std::int64_t slice) {
  if (done_) return true;
  // Laying out a deal costs about as much as a slice of search: it is one.
  if (!search_) {
    StartAttempt();
    return false;
  }
  if (!search_->Step(slice)) return false;
  const SolveResult r = search_->Result();
  deal_.positions += r.positions;
  if (r.verdict == SolveResult::Verdict::Won) {
    deal_.icons.clear();
    for (const TilePuzzle::Tile& t : puzzle_.tiles) deal_.icons.push_back(t.icon);
    deal_.line = r.line;
    done_ = true;
  } else if (deal_.attempts >= budget_.attempts) {
    Backwards();
    done_ = true;
  }
  // Its table of lost positions is megabytes a dealt level no longer needs,
  // freed by the slice that ends it, not by whoever takes the result.
  search_.reset();
  return done_;
}

void FairDealer::Backwards() {
  engine::Random random(FairSeed(dealSeed_, level_, deal_.attempts));
  LayBackwards(puzzle_, random, deal_.line);
  deal_.icons.clear();
  for (const TilePuzzle::Tile& t : puzzle_.tiles) deal_.icons.push_back(t.icon);
  deal_.backwards = true;
}

// Takes the tiles off in a random order a player could tap them in, and
// gives them icons along it so that the tray never holds more than a few:
// played in that order, the board clears. The icons are the board's own, so
// the level keeps its mix; the tray's runs are finished first.
bool LayBackwards(TilePuzzle& puzzle, engine::Random& random, std::vector<int>& line) {
  const std::size_t icons = std::size_t(std::max(puzzle.icons, 1));
  std::vector<int> open(icons, 0), triples(icons, 0), leftover;
  {
    std::vector<int> count(icons, 0);
    for (const TilePuzzle::Tile& t : puzzle.tiles) ++count[std::size_t(t.icon)];
    for (int icon : puzzle.tray) open[std::size_t(icon)] = (open[std::size_t(icon)] + 1) % 3;
    for (std::size_t i = 0; i < icons; ++i) {
      const int finish = open[i] > 0 ? 3 - open[i] : 0;
      if (count[i] < finish) {  // a run the board cannot finish: the deal was never winnable
        leftover.insert(leftover.end(), std::size_t(count[i]), int(i));
        open[i] = 0;
        continue;
      }
      triples[i] = (count[i] - finish) / 3;
      leftover.insert(leftover.end(), std::size_t((count[i] - finish) % 3), int(i));
    }
  }
  int tray = 0;
  for (int c : open) tray += c;
  const int limit = std::max(1, puzzle.capacity - 3);
  TileState board(puzzle, false);
  line.clear();
  std::vector<int> free, choice;
  for (int left = board.Size(); left > 0; --left) {
    free.clear();
    for (int i = 0; i < board.Size(); ++i)
      if (board.Free(i)) free.push_back(i);
    const int id = free[std::size_t(random.Range(0, int(free.size())))];
    int icon = -1;
    for (std::size_t i = 0; i < icons && icon < 0; ++i)
      if (open[i] == 2) icon = int(i);  // a pair waits: finish it
    if (icon < 0) {
      choice.clear();
      for (std::size_t i = 0; i < icons; ++i)
        if (open[i] > 0 || (triples[i] > 0 && tray + 1 <= limit)) choice.push_back(int(i));
      if (choice.empty())
        for (std::size_t i = 0; i < icons; ++i)
          if (open[i] > 0 || triples[i] > 0) choice.push_back(int(i));
      if (!choice.empty()) icon = choice[std::size_t(random.Range(0, int(choice.size())))];
    }
    if (icon < 0) {
      // Only tiles that do not come in threes get here.
      icon = leftover.empty() ? 0 : leftover.back();
      if (!leftover.empty()) leftover.pop_back();
    } else {
      if (open[std::size_t(icon)] == 0) --triples[std::size_t(icon)];
      open[std::size_t(icon)] = (open[std::size_t(icon)] + 1) % 3;
      tray += open[std::size_t(icon)] == 0 ? -2 : 1;
    }
    puzzle.tiles[std::size_t(id)].icon = icon;
    line.push_back(puzzle.tiles[std::size_t(id)].order);
    board.Take(id);
  }
  // A tray that is full but for one, with no pair in it, cannot be saved by any deal.
  TileState check(puzzle, false);
  for (int order : line) {
    int id = 0;
    while (puzzle.tiles[std::size_t(id)].order != order) ++id;
    if (!check.Legal(id)) return false;
    check.Take(id);
  }
  return check.Won();
}

FairRefresher::FairRefresher(const BoardModel& position, int icons, std::uint64_t seed, FairBudget budget)
    : position_(position), trayIcons_(position.TrayIcons()), icons_(icons), seed_(seed), budget_(budget) {}

std::vector<int> FairRefresher::Current() const {
  std::vector<int> out;
  for (const TilePuzzle::Tile& t : puzzle_.tiles) out.push_back(t.icon);
  return out;
}

// Drawing the icons and setting up a search cost about a slice: they are one.
bool FairRefresher::Step(std::int64_t slice) {
  if (done_) return true;
  if (!search_) {
    if (attempt_ == 0) {
      // Worked out by whoever steps it (a worker), not by the frame that asked.
      puzzle_ = TilePuzzle::From(position_);
      puzzle_.icons = std::max(puzzle_.icons, icons_);
      drawn_ = Current();
    } else {
      engine::Random random(FairSeed(seed_, 0, attempt_));
      board::IconDeal deal = board::RefreshDeal(trayIcons_, int(puzzle_.tiles.size()), icons_, random);
      for (TilePuzzle::Tile& t : puzzle_.tiles)
        if (!deal.ration.empty()) t.icon = board::DrawIcon(deal, random);
    }
    search_.emplace(puzzle_, budget_.proof);
    return false;
  }
  if (!search_->Step(slice)) return false;
  const bool won = search_->Result().verdict == SolveResult::Verdict::Won;
  search_.reset();  // its tables go with the slice that ends it, not with whoever takes the result
  if (won) {
    result_ = Current();
    done_ = true;
  } else if (++attempt_ >= budget_.attempts) {
    engine::Random random(FairSeed(seed_, 0, budget_.attempts));
    std::vector<int> line;
    result_ = LayBackwards(puzzle_, random, line) ? Current() : drawn_;
    done_ = true;
  }
  return done_;
}

std::vector<int> FairRefresh(const BoardModel& position, int icons, std::uint64_t seed, FairBudget budget) {
  FairRefresher refresher(position, icons, seed, budget);
  while (!refresher.Step(budget.proof)) {
  }
  return refresher.Result();
}

FairDeal DealFair(const GTileLevel& lvl, int level, std::uint64_t dealSeed, int capacity, FairBudget budget) {
  FairDealer dealer(lvl, level, dealSeed, capacity, budget);
  while (!dealer.Step(budget.proof)) {
  }
  return dealer.Result();
}

BoardModel FairModel(const GTileLevel& lvl, const FairDeal& deal, int capacity) {
  BoardModel m = DealModel(lvl, deal.seed, capacity);
  for (std::size_t i = 0; i < m.board.size() && i < deal.icons.size(); ++i) m.board[i].icon = deal.icons[i];
  return m;
}

}  // namespace orv
