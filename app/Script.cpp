/*
 * Reads a script of timed actions and plays it on the engine's virtual clock. The whole text
 * becomes a list of steps first, so a faulty line is refused before any action has run. Nodes and
 * tiles are looked up only when their step is reached, so a target may appear in the course of the
 * run. Input steps run frames of the clock themselves, which lets the scene react before the next
 * step, and the first step that cannot be carried out ends the run with exit code 1.
 */
#include "app/Script.h"

#include <fstream>
#include <sstream>

#include "app/BoardTaps.h"
#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/prefs/SaveFile.h"
#include "engine/platform/headless/VirtualClock.h"
#include "engine/scene2d/Camera.h"
#include "engine/ui/UIRect.h"
#include "framework/ext/TextNumbers.h"
#include "game/board/GTileGame.h"

namespace orv {

namespace {
// Far more than any hand-written script; a bigger file is not one.
constexpr std::size_t kLargestScript = 16 << 20;
}  // namespace

// `out` is emptied first and filled line by line, so after a failure it holds the steps before the
// faulty line and must not be played.
bool ParseScript(const std::string& text, std::vector<ScriptStep>& out, std::string& error) {
  out.clear();
  // An editor's byte-order mark is no part of the first line.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  std::istringstream lines(text.starts_with(kBom) ? text.substr(kBom.size()) : text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Blank lines and comments count too, so the number in a message agrees with what an editor
    // shows.
    ++number;
    std::istringstream in(line);
    std::vector<std::string> words;
    // Splitting at white space also drops the carriage return of Windows line ends. It means that
    // a node path or file name containing a space cannot be written in a script.
    for (std::string w; in >> w;) words.push_back(w);
    // A comment needs a line of its own: "wait 1 # pause" is refused for having too many words.
    if (words.empty() || words[0][0] == '#') continue;
    const std::string& verb = words[0];
    const std::string a = words.size() > 1 ? words[1] : "", b = words.size() > 2 ? words[2] : "";
    const auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    // Each action takes its words and no more: what it would drop is refused.
    const std::size_t takes = verb == "back" ? 1 : verb == "tap" && (a == "tile" || ParseDecimal<float>(a)) ? 3 : 2;
    // For "tap 10 20 30" `takes` is 3, so the message names words[3], "30". This comes before the
    // verb is checked, so an unknown verb with several words is reported here.
    if (words.size() > takes) return fail("too many words for '" + verb + "': '" + words[takes] + "'");
    if (verb == "wait" && a == "playable") {
      out.push_back({ScriptStep::Kind::WaitPlayable, 0, "", {}});
    } else if (verb == "wait") {
      const auto s = ParseSeconds(a);
      if (!s) return fail("wait needs seconds from 0 to 1e9, not '" + a + "'");
      out.push_back({ScriptStep::Kind::Wait, *s, "", {}});
    } else if (verb == "tap") {
      // Both words are tried as numbers before the form is chosen. "tap 10 20" is a point, while
      // "tap 3" has no second number and so means a node named 3; likewise "tap tile" without a
      // count means a node named tile.
      const auto x = ParseDecimal<float>(a), y = ParseDecimal<float>(b);
      if (a == "tile" && !b.empty()) {
        const auto k = ParseDecimal<int>(b);
        if (!k || *k < 0) return fail("tap tile needs a count from 0, not '" + b + "'");
        out.push_back({ScriptStep::Kind::TapTile, 0, "", {}, *k});
      } else if (x && y)
        out.push_back({ScriptStep::Kind::TapPoint, 0, "", {*x, *y}});
      else if (!a.empty() && b.empty())
        out.push_back({ScriptStep::Kind::TapNode, 0, a, {}});
      else
        return fail("tap needs a node path or x y");
    } else if (verb == "back") {
      out.push_back({ScriptStep::Kind::Back, 0, "", {}});
    } else if (verb == "screenshot") {
      if (a.empty()) return fail("screenshot needs a file");
      out.push_back({ScriptStep::Kind::Screenshot, 0, a, {}});
    } else {
      return fail("unknown action '" + verb + "'");
    }
  }
  return true;
}

bool LoadScript(const std::filesystem::path& file, std::vector<ScriptStep>& out, std::string& error) {
  std::error_code ec;
  // Checked ahead of reading so that a folder gets a reason of its own; the error code keeps a
  // failed lookup from throwing.
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = std::filesystem::is_directory(file, ec) ? "is a folder, not a script" : "cannot be read";
    return false;
  }
  // An empty file is an empty script: it runs nothing.
  const auto read = engine::savefile::ReadRegularFile(file, kLargestScript);
  // A regular file may still be unreadable, for want of permission for instance, so the outcome is
  // tested again and the reader's reason, if it gives one, is passed on.
  if (read.kind != engine::savefile::ReadResult::Kind::Read) {
    error = "cannot be read" + (read.reason.empty() ? "" : " (" + read.reason + ")");
    return false;
  }
  return ParseScript(read.text, out, error);
}

// `out` is written only on success; on false it keeps the caller's value.
bool NodeScreenPoint(engine::Engine& engine, const std::string& path, engine::Vec2& out) {
  engine::Node* n = engine.GetScene().Find(path);
  const engine::Camera* camera = engine::Camera::Main();
  if (!n || !camera) return false;
  engine::Vec3 centre = n->Position();
  // A rectangle need not be centred on its node's position, so its middle is worked out in the
  // node's own coordinates and then transformed: x = -20 and w = 100 give 30, not 0.
  if (const auto* r = n->GetComponent<engine::UIRect>()) {
    const engine::RectF rect = r->Rect();
    centre = n->TransformPoint({rect.x + rect.w / 2, rect.y + rect.h / 2, 0});
  }
  out = camera->WorldToScreen({centre.x, centre.y});
  return true;
}

namespace {

// Where the K-th free tile of the board is on screen; false, with the reason,
// when there is no board or not that many free tiles.
bool TileScreenPoint(int k, engine::Vec2& out, std::string& why) {
  const GTileGame* game = GTileGame::Ins();
  if (!game || !game->Camera.Get()) {
    why = "no board to tap";
    return false;
  }
  // Gathered anew for each tap, so K counts the tiles that are free now, and the same K can mean
  // another tile after a tap.
  const std::vector<TileSpot> free = FreeTileSpots(*game);
  // With 3 free tiles K may be 0, 1 or 2. A negative K would pass this test; ParseScript is what
  // keeps it out.
  if (k >= int(free.size())) {
    why = "no free tile " + std::to_string(k) + " (" + std::to_string(free.size()) + " free)";
    return false;
  }
  out = free[std::size_t(k)].tap;
  return true;
}
}  // namespace

int RunScript(engine::Engine& engine, const std::vector<ScriptStep>& steps) {
  engine::VirtualClock clock(engine);
  clock.RunFrames(1);  // the scene starts before the first action
  for (const ScriptStep& step : steps) {
    switch (step.kind) {
      case ScriptStep::Kind::Wait: clock.AdvanceSeconds(step.seconds); break;
      case ScriptStep::Kind::WaitPlayable: {
        // The limit is counted in frames of the virtual clock, 60 s * 60 = 3600, so a slow machine
        // does not use it up sooner.
        const int limit = int(kPlayableTimeout * 60);
        // The board is asked before each frame, so one that is already playable costs no time.
        for (int frames = 0; frames < limit && !BoardPlayable(); ++frames) clock.RunFrames(1);
        // Asked once more because the loop may also end at its limit, and the very last frame can
        // have made the board playable.
        if (!BoardPlayable()) {
          engine::Log::Error("script: the board was not playable within " + std::to_string(int(kPlayableTimeout)) + " s");
          return 1;
        }
        break;
      }
      case ScriptStep::Kind::TapNode:
      case ScriptStep::Kind::TapPoint:
      case ScriptStep::Kind::TapTile: {
        // Final for a tap at a point; the node and tile forms replace it below.
        engine::Vec2 at = step.point;
        if (step.kind == ScriptStep::Kind::TapNode && !NodeScreenPoint(engine, step.text, at)) {
          engine::Log::Error("script: no node at '" + step.text + "'");
          return 1;
        }
        // A hidden node is not there to press: the tap would land on whatever is drawn there.
        if (const engine::Node* n = engine.GetScene().Find(step.text);
            step.kind == ScriptStep::Kind::TapNode && n && !n->ActiveInHierarchy()) {
          engine::Log::Error("script: '" + step.text + "' is hidden now (" +
                             (n->ActiveSelf() ? "a node above it is inactive" : "it is inactive") +
                             "); wait until it is shown");
          return 1;
        }
        // `why` lives just for this statement, and the test of the kind comes first so that other
        // taps never ask the board.
        if (std::string why; step.kind == ScriptStep::Kind::TapTile && !TileScreenPoint(step.tile, at, why)) {
          engine::Log::Error("script: tap tile " + std::to_string(step.tile) + ": " + why);
          return 1;
        }
        // Press and release fall in separate frames, so the scene sees the pointer held before it
        // is let go. The frame after the release lets the click take effect before the next step.
        engine.Input().PointerDown(0, at);
        clock.RunFrames(1);
        engine.Input().PointerUp(0, at);
        clock.RunFrames(1);
        break;
      }
      case ScriptStep::Kind::Back:
        // The back key is read by its release, as PreviewProbe does, so no key press is sent
        // before it.
        engine.Input().BackKeyUp();
        clock.RunFrames(1);
        break;
      case ScriptStep::Kind::Screenshot:
        if (!engine.Render()) {
          engine::Log::Error("script: no renderer for a screenshot");
          return 1;
        }
        // Drawn at this moment so that the file shows what the steps so far have led to.
        engine.DrawFrame();
        if (!engine.Render()->SaveScreenshot(step.text)) return 1;
        break;
    }
  }
  return 0;
}

}  // namespace orv
