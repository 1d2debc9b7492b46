#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// A member of the expected kind, or the default: asset files that are wrong
// read as defaults instead of throwing.
template <class T>
T Read(const nlohmann::json& j, const char* key, T dv) {
  if (!j.is_object()) return dv;
  const auto it = j.find(key);
  if (it == j.end()) return dv;
  if constexpr (std::is_same_v<T, bool>) {
    return it->is_boolean() ? it->get<bool>() : dv;
  } else if constexpr (std::is_arithmetic_v<T>) {
    if (!it->is_number()) return dv;
    if constexpr (std::is_integral_v<T>)
      if (!it->is_number_integer()) return dv;
    return it->get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    return it->is_string() ? it->get<std::string>() : dv;
  } else {
    // Lists of numbers.
    if (!it->is_array()) return dv;
    for (const auto& e : *it)
      if (!e.is_number()) return dv;
    return it->get<T>();
  }
}

inline std::string Read(const nlohmann::json& j, const char* key, const char* dv) {
  return Read<std::string>(j, key, std::string(dv));
}

}  // namespace engine
