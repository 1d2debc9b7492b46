#include "app/Options.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/core/Time.h"
#include "framework/ext/TextNumbers.h"

namespace orv {

bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--version") {
      out.version = true;
    } else if (a == "--headless") {
      out.headless = true;
    } else if (a == "--size") {
      const auto* v = value("WIDTHxHEIGHT");
      if (!v) return false;
      const auto x = v->find('x');
      const auto w = x == std::string::npos ? std::nullopt : ParseDecimal<int>(v->substr(0, x));
      const auto h = x == std::string::npos ? std::nullopt : ParseDecimal<int>(v->substr(x + 1));
      if (!w || !h || *w < 16 || *h < 16 || *w > 8192 || *h > 8192) {
        error = "--size needs WIDTHxHEIGHT in pixels, such as 1080x2340, not '" + *v + "'";
        return false;
      }
      out.width = *w, out.height = *h;
    } else if (a == "--validate") {
      out.validate = true;
    } else if (a == "--testers") {
      out.testers = true;
    } else if (a == "--agreed") {
      out.agreed = true;
    } else if (a == "--check-boards") {
      out.checkBoards = true;
    } else if (a == "--screenshot" || a == "--preview-layout" || a == "--script") {
      const auto* v = value(a == "--preview-layout" ? "a layout name" : "a file name");
      if (!v) return false;
      if (v->empty()) {
        error = a + " needs " + (a == "--preview-layout" ? "a layout name" : "a file name") + ", not an empty one";
        return false;
      }
      (a == "--screenshot" ? out.screenshot : a == "--script" ? out.script : out.previewLayout) = *v;
    } else if (a == "--ads") {
      const auto* v = value("grant, cancel or nofill");
      if (!v) return false;
      if (const auto ads = ParseAdAnswer(*v)) out.ads = *ads;
      else {
        error = "--ads needs grant, cancel or nofill, not '" + *v + "'";
        return false;
      }
    } else if (a == "--bridge") {
      const auto* v = value("desktop or jni-test");
      if (!v) return false;
      if (*v != "desktop" && *v != "jni-test") {
        error = "--bridge needs desktop or jni-test, not '" + *v + "'";
        return false;
      }
      out.jniTestBridge = *v == "jni-test";
    } else if (a == "--native-log") {
      const auto* v = value("a file name");
      if (!v) return false;
      if (v->empty()) {
        error = a + " needs a file name, not an empty one";
        return false;
      }
      out.nativeLog = *v;
    } else if (a == "--data-dir") {
      const auto* v = value("a folder");
      if (!v) return false;
      out.dataDir = *v;
    } else if (a == "--seed" || a == "--frames") {
      const auto* v = value("a whole number");
      if (!v) return false;
      const auto n = ParseDecimal<std::uint64_t>(*v);
      if (!n || (a == "--frames" && *n > 1000000000)) {
        error = a + (a == "--frames" ? " needs a whole number from 0 to 1e9" : " needs a whole number") + ", not '" + *v + "'";
        return false;
      }
      (a == "--seed" ? out.seed : out.frames) = *n;
    } else if (a == "--level") {
      const auto* v = value("a level number from 0");
      if (!v) return false;
      const auto n = ParseDecimal<int>(*v);
      if (!n || *n < 0) {
        error = "--level needs a level number from 0 (the first level is 0), not '" + *v + "'";
        return false;
      }
      out.level = *n;
    } else if (a == "--wall-clock") {
      const auto* v = value("a local time such as 2026-12-24T09:00");
      if (!v) return false;
      out.wallClock = ParseLocalTime(*v);
      if (!out.wallClock) {
        error = "--wall-clock needs a local time such as 2026-12-24T09:00 or 2026-12-24T09:00:30, not '" + *v + "'";
        return false;
      }
    } else if (a == "--autoplay") {
      const auto* v = value("levels A-B");
      if (!v) return false;
      const auto dash = v->find('-');
      const auto lo = ParseDecimal<int>(v->substr(0, dash));
      const auto hi = dash == std::string::npos ? lo : ParseDecimal<int>(v->substr(dash + 1));
      if (!lo || !hi || *lo < 0 || *hi < *lo || *hi > 1999) {
        error = "--autoplay needs levels A-B from 0 to 1999, such as 0-19, not '" + *v + "'";
        return false;
      }
      out.autoplay = std::pair{*lo, *hi};
    } else if (a == "--seconds") {
      const auto* v = value("a number of seconds");
      if (!v) return false;
      const auto s = ParseSeconds(*v);
      if (!s) {
        error = "--seconds needs a number of seconds from 0 to 1e9, not '" + *v + "'";
        return false;
      }
      out.seconds = *s;
    } else {
      error = "unknown option '" + a + "' (try --help)";
      return false;
    }
  }
  return true;
}

std::string HelpText() {
  return "Usage: orvtiles [options]\n"
         "Orv Tiles, a tile-matching puzzle game.\n"
         "\n"
         "  (no options)       play in a window\n"
         "  --headless         no window; virtual clock at 60 frames a second\n"
         "  --frames N         stop after N frames\n"
         "  --seconds S        stop after S seconds of game time\n"
         "  --seed N           seed the shared random generator (same seed, same deal)\n"
         "  --level N          open the board on level N (0 is the first level), in a window or headless\n"
         "  --autoplay A-B     the play bot plays levels A to B (from 0), one JSON line each, then stops\n"
         "  --testers          show the level-stepping buttons (- and +) beside the caption\n"
         "  --agreed           testers: the player agreed to the privacy terms before this run\n"
         "                     (stored first; without it a fresh profile meets the consent dialog)\n"
         "  --screenshot FILE  write the last frame as PNG when stopping (with --headless)\n"
         "  --size WxH         the headless screen in pixels (default 720x1280)\n"
         "  --script FILE      with --headless: timed actions, one a line:\n"
         "                     wait S | tap NODE/PATH | tap X Y | back | screenshot FILE\n"
         "  --preview-layout NAME  show one layout alone, for reviewing UI work\n"
         "  --validate         check layouts and assets, print every problem, exit 1 on any\n"
         "  --check-boards     deal every level and check that the board model's free tiles\n"
         "                     are the ones the board lights up; exit 1 on any disagreement\n"
         "  --ads grant|cancel|nofill  how rewarded videos end on the desktop: watched and paid\n"
         "                     (the default), closed unpaid, or no video to show\n"
         "  --bridge jni-test  testers: the phone's bridge, over JNI, into the tests' Java host\n"
         "                     (a build tree with a JDK; default: desktop)\n"
         "  --native-log FILE  where the calls to the native layer are written, one JSON line each\n"
         "                     (default: native.log in the data folder)\n"
         "  --wall-clock T     testers: the device's date and time stand at local time T for the run\n"
         "                     (2026-12-24T09:00 or 2026-12-24T09:00:30); daily rewards read it\n"
         "  --data-dir DIR     where saves and logs live (default: " +
         DefaultDataDir().string() +
         ")\n"
         "  --version          print the version\n"
         "  --help             print this help\n";
}

std::optional<double> ParseSeconds(std::string_view text) {
  const auto s = ParseDecimal<double>(text);
  if (!s || !(*s >= 0 && *s <= engine::kMaxSeconds)) return std::nullopt;
  return s;
}

std::optional<std::int64_t> ParseLocalTime(std::string_view text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  const std::string s(text);
  const int n = std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail);
  if (n != 5 && n != 6) return std::nullopt;
  if (s.size() != (n == 5 ? 16u : 19u)) return std::nullopt;  // two digits a field, nothing after
  std::tm t{};
  t.tm_year = year - 1900, t.tm_mon = month - 1, t.tm_mday = day;
  t.tm_hour = hour, t.tm_min = minute, t.tm_sec = second, t.tm_isdst = -1;
  const std::time_t when = std::mktime(&t);
  // mktime rolls 30 February on into March: such a day is refused.
  if (when == std::time_t(-1) || t.tm_year != year - 1900 || t.tm_mon != month - 1 || t.tm_mday != day ||
      t.tm_hour != hour || t.tm_min != minute || t.tm_sec != second)
    return std::nullopt;
  return std::int64_t(when) * 1'000'000;
}

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "orvtiles";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "orvtiles";
  return std::filesystem::current_path() / "orvtiles-data";
}

bool PrepareDataDir(const std::filesystem::path& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!ec && std::filesystem::is_directory(dir, ec)) return true;
  error = "the data folder " + dir.string() + " cannot be used (" +
          (ec ? ec.message() : std::string("it is not a folder")) + ")";
  return false;
}

}  // namespace orv
