#pragma once

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace orv {

// Numbers read from text the forgiving way stored data needs: surrounding
// blanks and a leading '+' are fine; anything else that is not the whole
// number (or is out of range) is no number.
inline std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

template <class T>
std::optional<T> ParseDecimal(std::string_view text) {
  text = TrimBlanks(text);
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  T value{};
#if !defined(__cpp_lib_to_chars)
  // Older C++ libraries (the web toolchain's) read only integers this way;
  // their numbers with a point go through strtod, which must not read more
  // than the decimal forms from_chars takes.
  if constexpr (std::is_floating_point_v<T>) {
    const std::string copy(text);
    if (copy.find_first_of("xX") != std::string::npos || std::isspace(static_cast<unsigned char>(copy[0])))
      return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long double read = std::strtold(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE || (std::isfinite(read) &&
        (read > std::numeric_limits<T>::max() || read < std::numeric_limits<T>::lowest())))
      return std::nullopt;
    // Too small to tell from zero is out of range too, as from_chars has it.
    if (read != 0 && static_cast<T>(read) == 0) return std::nullopt;
    return static_cast<T>(read);
  } else
#endif
  {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  }
  return value;
}

}  // namespace orv
