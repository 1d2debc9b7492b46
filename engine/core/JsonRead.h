#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// Deeper than any file of ours nests by far, shallow enough that walking or
// printing a value never runs out of stack (a browser's is small).
inline constexpr int kMaxJsonDepth = 100;

// Whether the text opens more than kMaxJsonDepth arrays and objects inside
// one another; only brackets outside strings count.
bool NestsTooDeep(std::string_view text);

// Whether the value holds arrays and objects more than kMaxJsonDepth deep.
bool NestsTooDeep(const nlohmann::json& value);

// The value of the text, or a discarded value when the text is malformed or
// nests too deep: every file and message the game reads goes through here.
nlohmann::json ParseJson(std::string_view text);

// Whether the value is a number that T holds as it is: a whole number in
// range for integers, a finite one in range for floating point (a cast of
// anything else is undefined).
template <class T>
bool Fits(const nlohmann::json& v) {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
  if constexpr (std::is_integral_v<T>) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<T>::max());
    if (!v.is_number_integer()) return false;
    const std::int64_t i = v.get<std::int64_t>();
    return i >= std::int64_t(std::numeric_limits<T>::lowest()) &&
           (i < 0 || std::uint64_t(i) <= std::uint64_t(std::numeric_limits<T>::max()));
  } else {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= double(std::numeric_limits<T>::max());
  }
}

// A member of the expected kind, or the default: asset files that are wrong
// read as defaults instead of throwing. Numbers must fit the kind (`Fits`).
template <class T>
T Read(const nlohmann::json& j, const char* key, T dv) {
  if (!j.is_object()) return dv;
  const auto it = j.find(key);
  if (it == j.end()) return dv;
  if constexpr (std::is_same_v<T, bool>) {
    return it->is_boolean() ? it->get<bool>() : dv;
  } else if constexpr (std::is_arithmetic_v<T>) {
    return Fits<T>(*it) ? it->get<T>() : dv;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return it->is_string() ? it->get<std::string>() : dv;
  } else {
    // Lists of numbers.
    if (!it->is_array()) return dv;
    for (const auto& e : *it)
      if (!Fits<typename T::value_type>(e)) return dv;
    return it->get<T>();
  }
}

inline std::string Read(const nlohmann::json& j, const char* key, const char* dv) {
  return Read<std::string>(j, key, std::string(dv));
}

}  // namespace engine
