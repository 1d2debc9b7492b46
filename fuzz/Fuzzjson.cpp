// The forgiving JSON reads never fail on any value of any kind.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/ext/Json.h"

// Runs one input through the strict parsers, where only parse_error is caught so that anything
// else thrown ends the run, then through the lenient reads and Put on whatever value came out, be
// it object, array or scalar.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The strict reads throw only their parse error.
  for (auto parse : {orv::JObject::Parse, orv::JArray::Parse}) try {
      parse(text);
    } catch (const orv::JsonData::parse_error&) {
    }
  // With exceptions turned off, bad text comes back as a discarded value, which ends the run
  // early.
  const auto jd = orv::JsonData::parse(text, nullptr, false);
  if (jd.is_discarded()) return 0;
  for (const auto& member : jd) orv::ExtJson::TextForm(member);
  for (const char* key : {"a", "", "0"}) {
    orv::ExtJson::OptInt(jd, key, 1);
    orv::ExtJson::OptFloat(jd, key, 1);
    orv::ExtJson::OptString(jd, key, "d");
    orv::ExtJson::OptJsonData(jd, key);
  }
  for (int i : {-1, 0, 1, 1000}) {
    orv::ExtJson::OptInt(jd, i, 1);
    orv::ExtJson::OptString(jd, i, "d");
    orv::ExtJson::OptJsonData(jd, i);
  }
  orv::JsonData copy = jd;
  orv::ExtJson::Put(copy, "k", 1);
  orv::ExtJson::Put(copy, 2);
  return 0;
}
