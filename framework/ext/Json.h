#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace orv {

// A JSON value: object, array, string, number, boolean, or no kind yet.
using JsonData = nlohmann::json;

// Compact JSON text; invalid UTF-8 in texts is replaced, never thrown; a
// value nested deeper than any file may be prints as null.
std::string JsonText(const JsonData& value);

class JObject {
 public:
  static JsonData New() { return JsonData::object(); }
  // Empty text counts as "{}". Malformed text throws JsonData::parse_error.
  static JsonData Parse(std::string_view json);
  static std::string ToString(const JsonData& value) { return JsonText(value); }
};

class JArray {
 public:
  static JsonData New() { return JsonData::array(); }
  // Empty text counts as "[]". Malformed text throws JsonData::parse_error.
  static JsonData Parse(std::string_view json);
  static std::string ToString(const JsonData& value) { return JsonText(value); }
  template <class T>
  static std::string Stringify(const T& data) {
    return JsonText(JsonData(data));
  }
};

// Forgiving reads: a missing key or index gives the default; a value whose
// text form is not a number gives 0.
class ExtJson {
 public:
  static int OptInt(const JsonData& jd, const std::string& key, int dv);
  static float OptFloat(const JsonData& jd, const std::string& key, float dv);
  static std::string OptString(const JsonData& jd, const std::string& key, const std::string& dv);
  static JsonData OptJsonData(const JsonData& jd, const std::string& key);
  static int OptInt(const JsonData& jd, int index, int dv);
  static std::string OptString(const JsonData& jd, int index, const std::string& dv);
  static JsonData OptJsonData(const JsonData& jd, int index);
  static void Put(JsonData& jd, const std::string& key, JsonData v);
  static void Put(JsonData& jd, JsonData v);

  // A string's characters, a number's digits (a whole number without a
  // fraction), anything else as JSON.
  static std::string TextForm(const JsonData& v);
};

}  // namespace orv
