/*
 * Turns the command line into an Options value by way of one table of rows, which both the parser
 * and the help text walk, so a row added there is accepted and listed at once. Words are taken
 * from left to right: a row is found by name, its function checks the value that follows and
 * writes it into the caller's Options, and the first bad word ends the parse with a one-line
 * reason. The remaining functions turn text into seconds or a calendar instant, and choose and
 * create the data folder.
 */
#include "app/Options.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

#include "engine/core/Time.h"
#include "framework/ext/TextNumbers.h"

namespace orv {

namespace {

// One option: its names, what follows it in the help and what it is called
// when missing (both empty: nothing follows), the help's lines, and what it
// does with the value; false with `error` set on a bad value.
struct OptionRow {
  std::vector<std::string_view> names;
  // The parser looks at `needs` to decide whether a value follows, while the help prints
  // `argument`, so a row must fill both or neither. They are views, so they have to point at text
  // that outlives the table, as string literals do.
  std::string_view argument, needs;
  std::vector<std::string_view> help;
  // For a row without `needs` the parser passes an empty value and ignores the result, so a row
  // that can refuse its input must have `needs` set.
  std::function<bool(const std::string& value, Options& out, std::string& error)> apply;
};

// The result is false on purpose, so that a check can store its reason and leave in a single
// return statement.
bool Refuse(std::string& error, const std::string& reason) {
  error = reason;
  return false;
}

// An empty word can be given on the command line as a quoted empty argument and counts as a value
// there, so it has to be caught here. The reason then reads like "--script needs a file name, not
// an empty one".
bool NotEmpty(const std::string& name, const std::string& value, const char* what, std::string& error) {
  if (!value.empty()) return true;
  return Refuse(error, name + " needs " + what + ", not an empty one");
}

// An option whose value is kept as it is, so long as there is one.
auto KeepText(std::string Options::*field, const char* name, const char* what) {
  // Captured by copy because the lambda is stored in the static table and runs long after this
  // call has returned; references to the parameters would dangle.
  return [=](const std::string& v, Options& o, std::string& e) {
    if (!NotEmpty(name, v, what, e)) return false;
    o.*field = v;
    return true;
  };
}

// Every option, in the order --help lists them.
const std::vector<OptionRow>& OptionTable() {
  // Built on the first call and kept until the program ends, so references to its rows stay valid
  // for the callers.
  static const std::vector<OptionRow> table = {
      {{"--headless"}, "", "", {"no window; virtual clock at 60 frames a second"},
       [](const std::string&, Options& o, std::string&) { return o.headless = true; }},
      {{"--frames"}, "N", "a whole number", {"stop after N frames"},
       [](const std::string& v, Options& o, std::string& e) {
         // Zero is accepted and is not the same as leaving the option out: `frames` then holds 0
         // instead of being empty.
         const auto n = ParseDecimal<std::uint64_t>(v);
         if (!n || *n > 1000000000) return Refuse(e, "--frames needs a whole number from 0 to 1e9, not '" + v + "'");
         o.frames = *n;
         return true;
       }},
      {{"--seconds"}, "S", "a number of seconds", {"stop after S seconds of game time"},
       [](const std::string& v, Options& o, std::string& e) {
         // The 1e9 in the message is written by hand, while the limit itself is
         // engine::kMaxSeconds inside ParseSeconds; change them together.
         const auto s = ParseSeconds(v);
         if (!s) return Refuse(e, "--seconds needs a number of seconds from 0 to 1e9, not '" + v + "'");
         o.seconds = *s;
         return true;
       }},
      {{"--seed"}, "N", "a whole number", {"seed the shared random generator (same seed, same deal)"},
       [](const std::string& v, Options& o, std::string& e) {
         const auto n = ParseDecimal<std::uint64_t>(v);
         if (!n) return Refuse(e, "--seed needs a whole number, not '" + v + "'");
         o.seed = *n;
         return true;
       }},
      {{"--level"}, "N", "a level number from 0", {"open the board on level N (0 is the first level), in a window or headless"},
       [](const std::string& v, Options& o, std::string& e) {
         const auto n = ParseDecimal<int>(v);
         if (!n || *n < 0)
           return Refuse(e, "--level needs a level number from 0 (the first level is 0), not '" + v + "'");
         o.level = *n;
         return true;
       }},
      {{"--autoplay"}, "A-B", "levels A-B", {"the play bot plays levels A to B (from 0), one JSON line each, then stops"},
       [](const std::string& v, Options& o, std::string& e) {
         // Without a dash the first substr covers the whole text and the upper end copies the
         // lower, so "7" means levels 7 to 7, and "0-19" splits into 0 and 19.
         const auto dash = v.find('-');
         const auto lo = ParseDecimal<int>(v.substr(0, dash));
         const auto hi = dash == std::string::npos ? lo : ParseDecimal<int>(v.substr(dash + 1));
         // The two emptiness tests must stay in front, since the comparisons dereference both
         // ends. A reversed range such as 9-3 is refused by the comparison of hi with lo.
         if (!lo || !hi || *lo < 0 || *hi < *lo || *hi > 1999)
           return Refuse(e, "--autoplay needs levels A-B from 0 to 1999, such as 0-19, not '" + v + "'");
         o.autoplay = std::pair{*lo, *hi};
         return true;
       }},
      {{"--testers"}, "", "", {"show the level-stepping buttons (- and +) beside the caption"},
       [](const std::string&, Options& o, std::string&) { return o.testers = true; }},
      {{"--agreed"}, "", "", {"testers: the player agreed to the privacy terms before this run",
        "(stored first; without it a fresh profile meets the consent dialog)"},
       [](const std::string&, Options& o, std::string&) { return o.agreed = true; }},
      {{"--screenshot"}, "FILE", "a file name", {"write the last frame as PNG when stopping (with --headless)"},
       KeepText(&Options::screenshot, "--screenshot", "a file name")},
      {{"--size"}, "WxH", "WIDTHxHEIGHT", {"the headless screen in pixels (default 720x1280)"},
       [](const std::string& v, Options& o, std::string& e) {
         // Without an 'x' both sides stay empty, so "1080" alone is refused and not taken for a
         // square. "1080x2340" gives 1080 and 2340, each of which must lie between 16 and 8192.
         const auto x = v.find('x');
         const auto w = x == std::string::npos ? std::nullopt : ParseDecimal<int>(v.substr(0, x));
         const auto h = x == std::string::npos ? std::nullopt : ParseDecimal<int>(v.substr(x + 1));
         if (!w || !h || *w < 16 || *h < 16 || *w > 8192 || *h > 8192)
           return Refuse(e, "--size needs WIDTHxHEIGHT in pixels, such as 1080x2340, not '" + v + "'");
         o.width = *w, o.height = *h;
         return true;
       }},
      {{"--script"}, "FILE", "a file name",
       {"with --headless: timed actions, one a line:",
        "wait S | wait playable | tap NODE/PATH | tap X Y | tap tile K | back | screenshot FILE"},
       KeepText(&Options::script, "--script", "a file name")},
      {{"--preview-layout"}, "NAME", "a layout name", {"show one layout alone, for reviewing UI work"},
       KeepText(&Options::previewLayout, "--preview-layout", "a layout name")},
      {{"--validate"}, "", "", {"check layouts and assets, print every problem, exit 1 on any"},
       [](const std::string&, Options& o, std::string&) { return o.validate = true; }},
      {{"--check-boards"}, "", "",
       {"deal every level and check that the board model's free tiles", "are the ones the board lights up; exit 1 on any disagreement"},
       [](const std::string&, Options& o, std::string&) { return o.checkBoards = true; }},
      {{"--ads"}, "grant|cancel|nofill", "grant, cancel or nofill",
       {"how rewarded videos end on the desktop: watched and paid", "(the default), closed unpaid, or no video to show"},
       [](const std::string& v, Options& o, std::string& e) {
         const auto ads = ParseAdAnswer(v);
         if (!ads) return Refuse(e, "--ads needs grant, cancel or nofill, not '" + v + "'");
         o.ads = *ads;
         return true;
       }},
      {{"--bridge"}, "desktop|jni-test", "desktop or jni-test",
       {"testers: jni-test is the phone's bridge, over JNI, into the tests' Java host", "(a build tree with a JDK; default: desktop)"},
       [](const std::string& v, Options& o, std::string& e) {
         if (v != "desktop" && v != "jni-test") return Refuse(e, "--bridge needs desktop or jni-test, not '" + v + "'");
         // Assigned from the comparison, not just switched on, so a later "--bridge desktop"
         // undoes an earlier "--bridge jni-test".
         o.jniTestBridge = v == "jni-test";
         return true;
       }},
      {{"--native-log"}, "FILE", "a file name",
       {"where the calls to the native layer are written, one JSON line each", "(default: native.log in the data folder)"},
       [](const std::string& v, Options& o, std::string& e) {
         // KeepText serves std::string fields only, and this one is an optional path, so the check
         // for an empty value is made by hand.
         if (!NotEmpty("--native-log", v, "a file name", e)) return false;
         o.nativeLog = v;
         return true;
       }},
      {{"--wall-clock"}, "T", "a local time such as 2026-12-24T09:00",
       {"testers: the device's date and time stand at local time T for the run",
        "(2026-12-24T09:00 or 2026-12-24T09:00:30); daily rewards read it"},
       [](const std::string& v, Options& o, std::string& e) {
         // Stored before it is tested: a refused time leaves the option empty, even if an earlier
         // --wall-clock had set it.
         o.wallClock = ParseLocalTime(v);
         if (!o.wallClock)
           return Refuse(e, "--wall-clock needs a local time such as 2026-12-24T09:00 or 2026-12-24T09:00:30, not '" +
                                v + "'");
         return true;
       }},
      {{"--data-dir"}, "DIR", "a folder", {"where saves and logs live (default: DATA)"},
       [](const std::string& v, Options& o, std::string&) {
         o.dataDir = v;
         return true;
       }},
      {{"--version"}, "", "", {"print the version"},
       [](const std::string&, Options& o, std::string&) { return o.version = true; }},
      {{"--help", "-h"}, "", "", {"print this help"},
       [](const std::string&, Options& o, std::string&) { return o.help = true; }},
  };
  return table;
}

}  // namespace

// `out` is not reset first, so fields that no option names keep what the caller put there. When an
// option with a value is repeated, the last one counts. After a failure the options before the bad
// word have already been applied.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto& table = OptionTable();
    // The whole word has to match a name, so "--frames=10" is an unknown option; the value must be
    // a word of its own.
    const auto row = std::find_if(table.begin(), table.end(), [&](const OptionRow& s) {
      return std::find(s.names.begin(), s.names.end(), a) != s.names.end();
    });
    if (row == table.end()) return Refuse(error, "unknown option '" + a + "' (try --help)");
    static const std::string none;
    if (row->needs.empty()) {
      row->apply(none, out, error);
      continue;
    }
    // Only a missing last word is caught here. Otherwise the next word is the value whatever it
    // looks like: "--script --headless" takes "--headless" as the file name.
    if (i + 1 >= args.size()) return Refuse(error, a + " needs " + std::string(row->needs));
    if (!row->apply(args[++i], out, error)) return false;
  }
  return true;
}

std::string HelpText() {
  std::string text =
      "Usage: orvtiles [options]\n"
      "Orv Tiles, a tile-matching puzzle game.\n"
      "\n"
      "  (no options)       play in a window\n";
  // The "(no options)" line above is padded by hand to this same column (14 characters and 7
  // spaces), so the two must change together.
  constexpr std::size_t kColumn = 21;  // where the help of a short option starts
  for (const OptionRow& s : OptionTable()) {
    // Only the first name is printed; a second one such as -h works without being listed.
    std::string head = "  " + std::string(s.names[0]);
    if (!s.argument.empty()) head += " " + std::string(s.argument);
    for (std::size_t line = 0; line < s.help.size(); ++line) {
      std::string help(s.help[line]);
      // The capitals DATA in a help line are a placeholder for the real default folder, so a help
      // text cannot use that word for anything else.
      if (const auto at = help.find("DATA"); at != std::string::npos) help.replace(at, 4, DefaultDataDir().string());
      const std::string lead = line == 0 ? head : "";
      // "  --frames N" is 12 characters long and gets 9 spaces, while "  --preview-layout NAME" is
      // 23 and gets one. The size test also keeps the unsigned subtraction from wrapping round.
      // Further lines of an option have an empty lead and get the full 21.
      text += lead + std::string(lead.size() < kColumn ? kColumn - lead.size() : 1, ' ') + help + "\n";
    }
  }
  return text;
}

std::optional<double> ParseSeconds(std::string_view text) {
  const auto s = ParseDecimal<double>(text);
  // Written as a negated range so that a NaN, for which both comparisons are false, is refused as
  // well.
  if (!s || !(*s >= 0 && *s <= engine::kMaxSeconds)) return std::nullopt;
  return s;
}

std::optional<std::int64_t> ParseLocalTime(std::string_view text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  // sscanf needs a terminating zero, which a string_view does not promise, hence the copy.
  const std::string s(text);
  // The result counts the fields read: 5 without seconds, 6 with them, and 7 when a character
  // follows the seconds and lands in `tail`.
  const int n = std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail);
  if (n != 5 && n != 6) return std::nullopt;
  // The count alone would let short fields through: "2026-1-24T09:00" yields five fields but has
  // 15 characters, not 16.
  if (s.size() != (n == 5 ? 16u : 19u)) return std::nullopt;  // two digits a field, nothing after
  // tm counts years from 1900 and months from 0, so 2026-12 becomes 126 and 11. The -1 for
  // tm_isdst leaves it to mktime to find out whether summer time applies.
  std::tm t{};
  t.tm_year = year - 1900, t.tm_mon = month - 1, t.tm_mday = day;
  t.tm_hour = hour, t.tm_min = minute, t.tm_sec = second, t.tm_isdst = -1;
  // The fields are read in the process's own time zone, and mktime writes the normalised ones back
  // into t, which makes the comparison below possible.
  const std::time_t when = std::mktime(&t);
  // mktime rolls 30 February on into March: such a day is refused.
  if (when == std::time_t(-1) || t.tm_year != year - 1900 || t.tm_mon != month - 1 || t.tm_mday != day ||
      t.tm_hour != hour || t.tm_min != minute || t.tm_sec != second)
    return std::nullopt;
  // Widened before the multiplication, so the product is computed in 64 bits whatever the size of
  // time_t.
  return std::int64_t(when) * 1'000'000;
}

std::filesystem::path DefaultDataDir() {
  // A variable that is set but empty counts as unset, here and for HOME; otherwise the folder
  // would become a relative path.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "orvtiles";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "orvtiles";
  // With neither variable set, the folder lies under the current directory and so depends on where
  // the program was started.
  return std::filesystem::current_path() / "orvtiles-data";
}

bool PrepareDataDir(const std::filesystem::path& dir, std::string& error) {
  // With an error code passed in, the filesystem calls report a failure through it and do not
  // throw, so it can become the one-line reason.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The result of create_directories is not used, because it is also false when the folder already
  // exists. `ec` is tested first so that a failed creation keeps its own message: is_directory
  // would overwrite it.
  if (!ec && std::filesystem::is_directory(dir, ec)) return true;
  error = "the data folder " + dir.string() + " cannot be used (" +
          (ec ? ec.message() : std::string("it is not a folder")) + ")";
  return false;
}

}  // namespace orv
