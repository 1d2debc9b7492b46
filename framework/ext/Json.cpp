/*
 * Turns JSON text into JsonData, reads entries back leniently, and prints values. Parsing is
 * strict and reports bad text as parse_error. The Opt reads find an entry with Member or Element
 * and fall back to the default when there is none; numbers are then parsed from the entry's
 * TextForm, so a number and a string holding it read alike.
 */
#include "framework/ext/Json.h"

#include <cmath>
#include <cstdio>

#include "engine/core/JsonRead.h"
#include "framework/ext/TextNumbers.h"

namespace orv {

namespace {
JsonData ParseOr(std::string_view json, const char* empty) {
  // Checked on the raw text before the parser runs, and thrown as the same type as malformed text,
  // so callers catch one exception.
  if (engine::NestsTooDeep(json))
    throw JsonData::parse_error::create(101, 0, "nests deeper than " + std::to_string(engine::kMaxJsonDepth), nullptr);
  try {
    // Only zero-length text is replaced; blanks alone still throw. The kind is not checked:
    // JObject::Parse of "[1]" returns an array.
    return JsonData::parse(json.empty() ? std::string_view(empty) : json);
  } catch (const JsonData::out_of_range& e) {
    // A number past a double's range is malformed text too, for callers.
    throw JsonData::parse_error::create(e.id, 0, e.what(), nullptr);
  }
}

const JsonData* Member(const JsonData& jd, const std::string& key) {
  if (!jd.is_object()) return nullptr;
  const auto it = jd.find(key);
  return it == jd.end() ? nullptr : &*it;
}

const JsonData* Element(const JsonData& jd, int index) {
  if (!jd.is_array() || index < 0 || static_cast<std::size_t>(index) >= jd.size()) return nullptr;
  return &jd[static_cast<std::size_t>(index)];
}

// 12, 12.0 and "12" all give 12. 1.5 gives 0, because the text must be a whole int to its last
// character, and so does 3000000000, which is out of range.
int AsInt(const JsonData& v) { return ParseDecimal<int>(ExtJson::TextForm(v)).value_or(0); }
float AsFloat(const JsonData& v) { return ParseDecimal<float>(ExtJson::TextForm(v)).value_or(0.f); }
}  // namespace

std::string JsonText(const JsonData& value) {
  // Printing walks the value on the stack: a value nested too deep prints as
  // nothing rather than overflowing it.
  if (engine::NestsTooDeep(value)) return "null";
  // Invalid UTF-8 in a text becomes U+FFFD rather than failing the whole print.
  return value.dump(-1, ' ', false, JsonData::error_handler_t::replace);
}

JsonData JObject::Parse(std::string_view json) { return ParseOr(json, "{}"); }
JsonData JArray::Parse(std::string_view json) { return ParseOr(json, "[]"); }

std::string ExtJson::TextForm(const JsonData& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return {};
  if (v.is_number_float()) {
    // A whole number is its digits, however it was written: 1.0 and 1e2 read as ints.
    const double d = v.get<double>();
    // The largest double has 309 digits, so sign and terminator fit the buffer too.
    if (std::isfinite(d) && d == std::trunc(d)) {
      char digits[400];
      std::snprintf(digits, sizeof digits, "%.0f", d + 0.0);  // + 0.0: no "-0"
      return digits;
    }
  }
  return JsonText(v);
}

int ExtJson::OptInt(const JsonData& jd, const std::string& key, int dv) {
  const JsonData* v = Member(jd, key);
  // A key that is present but null counts as found: its text is empty, so the result is 0 and not
  // dv.
  return v ? AsInt(*v) : dv;
}

float ExtJson::OptFloat(const JsonData& jd, const std::string& key, float dv) {
  const JsonData* v = Member(jd, key);
  return v ? AsFloat(*v) : dv;
}

std::string ExtJson::OptString(const JsonData& jd, const std::string& key, const std::string& dv) {
  const JsonData* v = Member(jd, key);
  return v ? TextForm(*v) : dv;
}

JsonData ExtJson::OptJsonData(const JsonData& jd, const std::string& key) {
  const JsonData* v = Member(jd, key);
  return v ? *v : JsonData();
}

int ExtJson::OptInt(const JsonData& jd, int index, int dv) {
  const JsonData* v = Element(jd, index);
  return v ? AsInt(*v) : dv;
}

std::string ExtJson::OptString(const JsonData& jd, int index, const std::string& dv) {
  const JsonData* v = Element(jd, index);
  return v ? TextForm(*v) : dv;
}

JsonData ExtJson::OptJsonData(const JsonData& jd, int index) {
  const JsonData* v = Element(jd, index);
  return v ? *v : JsonData();
}

void ExtJson::Put(JsonData& jd, const std::string& key, JsonData v) {
  // Null becomes an object on its first Put; a value of another kind is left unchanged, without an
  // error.
  if (jd.is_null() || jd.is_object()) jd[key] = std::move(v);
}

void ExtJson::Put(JsonData& jd, JsonData v) {
  if (jd.is_null() || jd.is_array()) jd.push_back(std::move(v));
}

}  // namespace orv
