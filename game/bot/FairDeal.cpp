#include "game/bot/FairDeal.h"

#include <algorithm>

#include "game/bot/Deal.h"

namespace orv {

namespace {
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}
}  // namespace

std::uint64_t FairSeed(std::uint64_t dealSeed, int level, int attempt) {
  if (attempt == 0) return dealSeed;
  return Mix(dealSeed ^ Mix(std::uint64_t(level) * 0x100000001b3ULL + std::uint64_t(attempt)));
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
  const bool over = search_->Step(slice);
  const SolveResult r = search_->Result();
  if (!over) return false;
  deal_.positions += r.positions;
  if (r.verdict == SolveResult::Verdict::Won) {
    deal_.icons.clear();
    for (const TilePuzzle::Tile& t : puzzle_.tiles) deal_.icons.push_back(t.icon);
    deal_.line = r.line;
    done_ = true;
  } else if (deal_.attempts >= budget_.attempts) {
    Backwards();
    done_ = true;
  } else {
    search_.reset();
  }
  return done_;
}

// Takes the tiles off in a random order a player could tap them in, and
// gives them icons along it so that the tray never holds more than a few:
// played in that order, the board clears. The icons are the deal's own, so
// the level keeps its mix.
void FairDealer::Backwards() {
  engine::Random random(FairSeed(dealSeed_, level_, deal_.attempts));
  TileState board(puzzle_, false);
  std::vector<int> triples(std::size_t(std::max(puzzle_.icons, 1)), 0), leftover;
  {
    std::vector<int> count(triples.size(), 0);
    for (const TilePuzzle::Tile& t : puzzle_.tiles) ++count[std::size_t(t.icon)];
    for (std::size_t i = 0; i < count.size(); ++i) {
      triples[i] = count[i] / 3;
      leftover.insert(leftover.end(), std::size_t(count[i] % 3), int(i));
    }
  }
  const int limit = std::max(1, capacity_ - 3);
  std::vector<int> open(triples.size(), 0);  // tiles of each icon in the tray
  int tray = 0;
  deal_.icons.assign(puzzle_.tiles.size(), 0);
  deal_.line.clear();
  std::vector<int> free, choice;
  for (int left = board.Size(); left > 0; --left) {
    free.clear();
    for (int i = 0; i < board.Size(); ++i)
      if (board.Free(i)) free.push_back(i);
    const int id = free[std::size_t(random.Range(0, int(free.size())))];
    choice.clear();
    int icon = -1;
    for (std::size_t i = 0; i < open.size(); ++i)
      if (open[i] == 2) icon = int(i);  // a pair waits: finish it
    if (icon < 0) {
      for (std::size_t i = 0; i < open.size(); ++i)
        if (open[i] > 0 || (triples[i] > 0 && tray + 1 <= limit)) choice.push_back(int(i));
      if (choice.empty())
        for (std::size_t i = 0; i < open.size(); ++i)
          if (open[i] > 0 || triples[i] > 0) choice.push_back(int(i));
      if (!choice.empty()) icon = choice[std::size_t(random.Range(0, int(choice.size())))];
    }
    if (icon < 0) {
      // Only a level whose tiles do not come in threes gets here.
      icon = leftover.empty() ? 0 : leftover.back();
      if (!leftover.empty()) leftover.pop_back();
    } else {
      if (open[std::size_t(icon)] == 0) --triples[std::size_t(icon)];
      open[std::size_t(icon)] = (open[std::size_t(icon)] + 1) % 3;
      tray += open[std::size_t(icon)] == 0 ? -2 : 1;
    }
    deal_.icons[std::size_t(id)] = icon;
    deal_.line.push_back(puzzle_.tiles[std::size_t(id)].order);
    board.Take(id);
  }
  deal_.backwards = true;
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
