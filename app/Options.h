#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bridge/desktop/CorvexPlatDesktop.h"

namespace orv {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::uint64_t> seed;
  std::optional<std::uint64_t> frames;
  std::optional<double> seconds;
  std::string screenshot;
  std::string previewLayout;
  std::string script;
  bool validate = false;
  std::optional<int> level;
  bool testers = false;  // the level-stepping buttons beside the caption
  bool agreed = false;  // testers: the player's consent is stored before the game starts
  std::optional<std::pair<int, int>> autoplay;  // the play bot plays these levels, from 0
  bool checkBoards = false;  // open the board on this level (from 0)
  int width = 720, height = 1280;  // headless drawing size
  AdAnswer ads = AdAnswer::Grant;  // how the desktop answers rewarded videos
  std::optional<std::filesystem::path> nativeLog;  // default: native.log in the data folder
  bool jniTestBridge = false;  // testers: the phone's bridge over the tests' Java host
  std::optional<std::int64_t> wallClock;  // the device's calendar stands at this instant (microseconds since the epoch)
};

// Fills `out` from the command line; false with a one-line reason on bad input.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
std::string HelpText();
// A length of time from text: finite, not negative, at most engine::kMaxSeconds.
std::optional<double> ParseSeconds(std::string_view text);
// A local date and time, "2026-12-24T09:00" or "2026-12-24T09:00:30", as
// microseconds since the epoch; none when it is no real time of that day.
std::optional<std::int64_t> ParseLocalTime(std::string_view text);
// $XDG_DATA_HOME/orvtiles, else ~/.local/share/orvtiles.
std::filesystem::path DefaultDataDir();
// Creates the data folder if need be; false with a one-line reason when it
// is not a folder or cannot be made.
bool PrepareDataDir(const std::filesystem::path& dir, std::string& error);

}  // namespace orv
