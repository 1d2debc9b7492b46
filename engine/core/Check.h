#pragma once

#include <string_view>

namespace engine {

// Says what was wrong in one error line, with where; a debug build then stops.
void CheckFailed(std::string_view message, const char* file, int line);

}  // namespace engine

// A misuse of an API its caller could have avoided. A debug build stops at it
// with the message; a release build says it in the log as an error (a test sees
// it; a player never does) and the call goes on as its guard says. True when
// `cond` holds:
//   if (!ORV_CHECK(tween != sequence, "a sequence cannot hold itself")) return;
#define ORV_CHECK(cond, message) \
  (static_cast<bool>(cond) ? true : (::engine::CheckFailed((message), __FILE__, __LINE__), false))
