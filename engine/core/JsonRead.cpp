/*
 * Parses JSON without exceptions and bounds its nesting, measured on raw text before parsing or on
 * a finished value.
 */
#include "engine/core/JsonRead.h"

#include <utility>

namespace engine {

bool NestsTooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // The 100th open bracket still passes; the 101st does not.
      if (++depth > kMaxJsonDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

bool NestsTooDeep(const nlohmann::json& value) {
  // A walk of its own, so that measuring a deep value cannot overflow either.
  std::vector<std::pair<const nlohmann::json*, int>> open{{&value, 1}};
  while (!open.empty()) {
    const auto [at, depth] = open.back();
    open.pop_back();
    if (!at->is_structured()) continue;
    if (depth > kMaxJsonDepth) return true;
    for (const auto& child : *at) open.emplace_back(&child, depth + 1);
  }
  return false;
}

// Malformed text also comes back discarded, which Read turns into defaults because it is not an
// object.
nlohmann::json ParseJson(std::string_view text) {
  if (NestsTooDeep(text)) return nlohmann::json(nlohmann::json::value_t::discarded);
  return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace engine
