// Measures the level curve: per level, the share of K random deals the
// solver wins and proves lost and the share the play bot wins, without and
// with the props a player holds; as dealt and as "Winnable boards" deals.
// Writes a table and, when asked, plots of it.
// Usage: orv_levelstat LEVELS_JSON OUT_CSV [--levels A-B] [--deals K]
//        [--budget POSITIONS] [--threads N] [--plot PNG] [--plot-fair PNG] [--font TTF]
//        orv_levelstat --table CSV --plot PNG --font TTF [--fair]   (plots a table already measured)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/levelstat/Measure.h"

// Two modes share this entry point: one plots a table measured earlier, the other measures levels,
// writes the table, prints a summary and plots on request. The exit code is 2 for bad usage, 1
// when reading, writing or plotting fails, and 0 otherwise.
int main(int argc, char** argv) {
  // The argument count is tested first, so argv[7] is read only when it exists. A measuring run
  // can also have argc 7, so the fixed option positions tell the two modes apart.
  if ((argc == 7 || (argc == 8 && std::string(argv[7]) == "--fair")) && std::string(argv[1]) == "--table" &&
      std::string(argv[3]) == "--plot" && std::string(argv[5]) == "--font") {
    std::ifstream table(argv[2]);
    std::vector<orv::tools::LevelStat> rows;
    // A line that ParseCsvRow rejects is skipped; each line gets a fresh record.
    for (std::string line; std::getline(table, line);)
      if (orv::tools::LevelStat s; orv::tools::ParseCsvRow(line, s)) rows.push_back(s);
    return orv::tools::PlotCurve(rows, argc == 8, argv[4], argv[6]) ? 0 : 1;
  }
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: orv_levelstat LEVELS_JSON OUT_CSV [--levels A-B] [--deals K] [--budget N] [--threads N] "
                 "[--plot PNG] [--plot-fair PNG] [--font TTF]\n");
    return 2;
  }
  // A negative `to` stands for the last level. hardware_concurrency may return 0 when the count is
  // unknown, so it is raised to at least 1 before the cap of 8.
  int from = 0, to = -1, deals = 20, threads = int(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
  long long budget = 200000;
  std::string plot, plotFair, font;
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--levels") {
      // "5-9" fills both ends. "7" fills only `from` and sscanf returns 1, so stoi then sets both
      // ends to 7.
      if (std::sscanf(v.c_str(), "%d-%d", &from, &to) != 2) from = to = std::stoi(v);
    } else if (a == "--deals") deals = std::max(1, std::stoi(v));
    else if (a == "--budget") budget = std::max(1LL, std::stoll(v));
    else if (a == "--threads") threads = std::max(1, std::stoi(v));
    else if (a == "--plot") plot = v;
    else if (a == "--plot-fair") plotFair = v;
    else if (a == "--font") font = v;
    else {
      std::fprintf(stderr, "orv_levelstat: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  std::ifstream in(argv[1]);
  std::stringstream text;
  text << in.rdbuf();
  orv::OrvData data;
  std::string error;
  if (!in || !orv::OrvData::Parse(text.str(), data, error)) {
    std::fprintf(stderr, "orv_levelstat: %s: %s\n", argv[1], error.empty() ? "cannot read" : error.c_str());
    return 1;
  }
  const int count = int(data.levels.size());
  // `to` is settled first because `from` is clamped against it: with 1000 levels, 990-2000 becomes
  // 990-999.
  if (to < 0 || to >= count) to = count - 1;
  from = std::clamp(from, 0, to);

  // Sized once before the workers start and not resized after, so each worker can write its own
  // elements without a lock.
  std::vector<orv::tools::LevelStat> stats(std::size_t(to - from + 1));
  std::atomic<int> next{0}, done{0};
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      // The atomic increment gives each index to one worker, and slow levels don't hold up the
      // others. Results land in level order whatever order they finish in.
      for (int i; (i = next++) < int(stats.size());) {
        stats[std::size_t(i)] = orv::tools::MeasureLevel(data, from + i, deals, budget);
        ++done;
      }
    });
  const auto start = std::chrono::steady_clock::now();
  // Starting at -1 forces a first draw at zero, and the loop ends only after the full count has
  // been drawn.
  for (int shown = -1; shown < int(stats.size());) {
    const int d = done.load();
    if (d != shown) {
      shown = d;
      const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      // With 25 of 100 levels done, 40 * 25 / 100 fills 10 cells.
      const int width = 40, filled = int(double(width) * d / double(stats.size()));
      std::fprintf(stderr, "\r[%s%s] %d/%zu levels, %.0f s", std::string(std::size_t(filled), '#').c_str(),
                   std::string(std::size_t(width - filled), '.').c_str(), d, stats.size(), secs);
    }
    if (d < int(stats.size())) std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  // A thread must be joined before its object is destroyed, or the program terminates.
  for (auto& t : pool) t.join();
  std::fprintf(stderr, "\n");

  std::ofstream csv(argv[2]);
  csv << orv::tools::CsvHeader();
  for (const auto& s : stats) csv << orv::tools::CsvRow(s);
  if (!csv) {
    std::fprintf(stderr, "orv_levelstat: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("levels %d-%d, %d deals each\n", from, to, deals);
  for (bool fair : {false, true}) {
    int won = 0, lost = 0, unknown = 0, undecidedLevels = 0, noSolverWin = 0, under25 = 0, worst = 0, worstFrom = (from / 100) * 100;
    std::int64_t positions = 0;
    for (std::size_t i = 0; i < stats.size(); ++i) {
      const orv::tools::DealStat& d = fair ? stats[i].fair : stats[i].plain;
      won += d.solverWon, lost += d.solverLost, unknown += d.solverUnknown, positions += d.positions;
      undecidedLevels += d.solverUnknown > 0;
      noSolverWin += d.solverWon == 0;
      // Multiplying by 4 keeps the test in integers: of 20 deals, 4 wins count as under a quarter
      // (16 < 20), 5 do not.
      under25 += d.botProps * 4 < stats[i].deals;
    }
    // The hundred with the largest share undecided.
    double worstShare = 0;
    // Hundreds start at round numbers: a range of 250-420 checks 200, 300 and 400, counting only
    // the levels measured. On a tie the earlier hundred stays.
    for (int h = (from / 100) * 100; h <= to; h += 100) {
      int n = 0, u = 0;
      for (const auto& s : stats)
        if (s.level >= h && s.level < h + 100) n += s.deals, u += (fair ? s.fair : s.plain).solverUnknown;
      if (n > 0 && double(u) / n > worstShare) worstShare = double(u) / n, worstFrom = h, worst = u;
    }
    // At least 1, so the shares never divide by zero; being a double, it also keeps their
    // fractions.
    const double all = std::max(1, won + lost + unknown);
    std::printf("%s: solver won %.1f%%, proved lost %.1f%%, undecided %.1f%% (levels with undecided deals %d; "
                "most in levels %d-%d: %.1f%%, %d deals); %d levels with no deal the solver wins, %d where the bot "
                "with props wins under 25%%; %lld positions searched\n",
                fair ? "winnable boards" : "as dealt", 100 * won / all, 100 * lost / all, 100 * unknown / all,
                undecidedLevels, worstFrom + 1, worstFrom + 100, 100 * worstShare, worst, noSolverWin, under25,
                static_cast<long long>(positions));
  }
  int backwards = 0, attempts = 0;
  for (const auto& s : stats) backwards += s.fair.backwards, attempts += s.fair.attempts;
  // Averaged over all boards: 1500 attempts for 50 levels of 20 deals print as 1.50.
  std::printf("winnable boards: %d deals laid backwards, %.2f deals tried per board\n", backwards,
              double(attempts) / std::max(1, deals * int(stats.size())));
  // An empty name means that plot wasn't requested. The table is already written by now, so a
  // failed plot doesn't lose the measurements.
  for (const auto& [file, fair] : {std::pair{plot, false}, std::pair{plotFair, true}})
    if (!file.empty() && !orv::tools::PlotCurve(stats, fair, file, font)) {
      std::fprintf(stderr, "orv_levelstat: cannot write %s\n", file.c_str());
      return 1;
    }
  return 0;
}
