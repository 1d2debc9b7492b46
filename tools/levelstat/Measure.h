#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/LevelData.h"

namespace orv::tools {

// How the deals of one level fare with one setting of "Winnable boards".
struct DealStat {
  int solverWon = 0, solverLost = 0, solverUnknown = 0, bot = 0, botProps = 0;
  std::int64_t positions = 0;  // the solver's
  int backwards = 0, attempts = 0;  // with the setting on: deals laid backwards, deals tried
};
// How one level fares over many deals, dealt as described (`plain`) and
// with "Winnable boards" on (`fair`).
struct LevelStat {
  int level = 0, tiles = 0, layers = 0, use = 0, deals = 0;
  DealStat plain, fair;
};

// Deal `k` of a level: the seed its board is dealt from.
std::uint64_t DealSeed(int level, int k);
// Every deal solved and played twice by the bot, without and with the props a
// player holds; once as dealt and once as "Winnable boards" deals it.
LevelStat MeasureLevel(const OrvData& data, int level, int deals, std::int64_t budget);

std::string CsvHeader();
std::string CsvRow(const LevelStat& s);
// A row back from the table; false when the line is not one.
bool ParseCsvRow(const std::string& line, LevelStat& out);
// The curve: the shares won per level with their running mean, and the target bands.
bool PlotCurve(const std::vector<LevelStat>& stats, bool fair, const std::string& png, const std::string& font);

}  // namespace orv::tools
