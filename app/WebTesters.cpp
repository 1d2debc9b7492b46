#include "app/WebTesters.h"

#include <emscripten.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace orv {

namespace {
// clang-format off
// The page's tester arguments (tester.js), one a line; malloc'd, the caller frees it.
EM_JS(char*, orv_tester_args, (), {
  const text = (Module["orvTesterArgs"] || []).join("\n");
  const size = lengthBytesUTF8(text) + 1, out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
// clang-format on
}  // namespace

Options PageTesterOptions() {
  char* text = orv_tester_args();
  std::istringstream lines(text ? text : "");
  std::free(text);
  std::vector<std::string> args;
  for (std::string line; std::getline(lines, line);) args.push_back(line);
  Options options;
  std::string error;
  if (args.empty()) return options;
  if (!ParseOptions(args, options, error)) {
    engine::Log::Error("the page's address: " + error + "; playing as usual");
    return {};
  }
  engine::Log::Info("a tester's run from the page's address");
  return options;
}

}  // namespace orv
