/*
 * Pins down how ExtJson, JObject and JArray read, build and print JSON. The Opt reads give the
 * caller's default for an absent key, an index past the end or the wrong kind of container, while
 * a value that is present but does not fit the asked type is converted or read as 0. Broken text
 * throws from Parse, whereas printing copes with too deep nesting and invalid UTF-8 by
 * substituting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/ext/Json.h"

using orv::ExtJson;
using orv::JArray;
using orv::JObject;
using orv::JsonData;

// The default of -1 shows up only for "absent". A value that is there but is no whole int reads as
// 0: 1.5, true, "x7", and 99999999999, which is beyond a 32-bit int. Spaces around a number in a
// text are skipped for numbers but kept by OptString.
TEST(ExtJson, KeyReadsFollowTheTextForm) {
  const JsonData jd = JObject::Parse(R"({"s7":"7","n":12,"f":1.5,"b":true,"bad":"x7","big":"99999999999",
                                         "sf":"2.25","neg":" -3 ","obj":{"k":1}})");
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    const char* asString;
  };
  const Case cases[] = {
      {"s7", 7, 7, "7"},       {"n", 12, 12, "12"},        {"f", 0, 1.5f, "1.5"},
      {"b", 0, 0, "true"},     {"bad", 0, 0, "x7"},        {"big", 0, 99999999999.f, "99999999999"},
      {"sf", 0, 2.25f, "2.25"}, {"neg", -3, -3, " -3 "},    {"obj", 0, 0, R"({"k":1})"},
      {"absent", -1, -1, "dv"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtJson::OptInt(jd, c.key, -1), c.asInt) << c.key;
    EXPECT_FLOAT_EQ(ExtJson::OptFloat(jd, c.key, -1), c.asFloat) << c.key;
    EXPECT_EQ(ExtJson::OptString(jd, c.key, "dv"), c.asString) << c.key;
  }
  EXPECT_EQ(ExtJson::OptJsonData(jd, "obj")["k"], 1);
  EXPECT_TRUE(ExtJson::OptJsonData(jd, "absent").is_null());
}

TEST(ExtJson, IndexReadsCheckTheUpperEnd) {
  const JsonData arr = JArray::Parse("[10, 20, \"30\"]");
  EXPECT_EQ(ExtJson::OptInt(arr, 1, -1), 20);
  EXPECT_EQ(ExtJson::OptInt(arr, 2, -1), 30);
  EXPECT_EQ(ExtJson::OptInt(arr, 3, -1), -1);
  EXPECT_EQ(ExtJson::OptString(arr, 0, "dv"), "10");
  EXPECT_EQ(ExtJson::OptString(arr, 9, "dv"), "dv");
  EXPECT_TRUE(ExtJson::OptJsonData(arr, 3).is_null());
  // Wrong kinds are no crash: an object has no indexes, an array no keys.
  EXPECT_EQ(ExtJson::OptInt(JObject::New(), 0, -1), -1);
  EXPECT_EQ(ExtJson::OptInt(arr, "a", -1), -1);
}

TEST(ExtJson, ParseAndPrint) {
  EXPECT_EQ(JObject::ToString(JObject::Parse("")), "{}");
  EXPECT_EQ(JArray::ToString(JArray::Parse("")), "[]");
  EXPECT_EQ(JArray::Stringify(std::vector<int>{3, 0, 2}), "[3,0,2]");
  // Cut-off text and numbers too large for a double end in the same exception type, so one catch
  // covers both.
  EXPECT_THROW(JObject::Parse("{\"a\":"), JsonData::parse_error);
  EXPECT_THROW(JObject::Parse("{\"a\":3E3737}"), JsonData::parse_error);
  EXPECT_THROW(JArray::Parse("[-1e999]"), JsonData::parse_error);
  // Parse returns whatever kind the text holds.
  EXPECT_TRUE(JObject::Parse("[1]").is_array());
}

// Walking or printing a value recurses: text nested deeper than any file of
// ours is refused, and a value built that deep prints as null.
TEST(ExtJson, NestingIsLimited) {
  // Wraps a 1 in depth pairs: nested(2, "[", "]") gives "[[1]]". A depth of 100 is the last one
  // accepted.
  const auto nested = [](int depth, const char* open, const char* close) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += "1";
    for (int i = 0; i < depth; ++i) s += close;
    return s;
  };
  EXPECT_NO_THROW(JArray::Parse(nested(100, "[", "]")));
  EXPECT_THROW(JArray::Parse(nested(101, "[", "]")), JsonData::parse_error);
  EXPECT_THROW(JObject::Parse(nested(200000, "{\"a\":", "}")), JsonData::parse_error);
  EXPECT_NO_THROW(JArray::Parse("[\"" + std::string(500, '[') + "\\\"{\"]"));  // brackets in a text do not nest
  // Built level by level in memory, so the limit in Parse never sees it. Moving avoids copying the
  // whole nested value at every level.
  JsonData deep = 1;
  for (int i = 0; i < 200000; ++i) {
    JsonData outer = JsonData::array();
    outer.push_back(std::move(deep));
    deep = std::move(outer);
  }
  EXPECT_EQ(orv::JsonText(deep), "null");
  // The element exists, so its printed form "null" comes back and not the default.
  EXPECT_EQ(ExtJson::OptString(deep, 0, "dv"), "null");
}

TEST(ExtJson, PutAddsReplacesAndAppends) {
  JsonData obj = JObject::New();
  ExtJson::Put(obj, "a", 1);
  ExtJson::Put(obj, "a", "two");
  EXPECT_EQ(JObject::ToString(obj), R"({"a":"two"})");
  JsonData arr = JArray::New();
  ExtJson::Put(arr, 1);
  ExtJson::Put(arr, JObject::New());
  EXPECT_EQ(JArray::ToString(arr), "[1,{}]");
  ExtJson::Put(arr, "k", 1);  // an array takes no keys: left alone
  EXPECT_EQ(JArray::ToString(arr), "[1,{}]");
}

// A fraction of zero is dropped before the value is read: 1.0 gives 1 and "1", and -0.0 loses its
// sign. 1e20 is whole but does not fit an int, so it reads as 0 while its text keeps all the
// digits.
TEST(ExtJson, WholeNumbersWrittenWithAFractionReadAsTheirDigits) {
  const JsonData jd = JObject::Parse(R"({"result":1.0,"e":1e2,"neg":-3.0,"zero":-0.0,"half":2.5,"huge":1e20})");
  struct Case {
    const char* key;
    int asInt;
    const char* asString;
  };
  for (const Case& c : {Case{"result", 1, "1"}, Case{"e", 100, "100"}, Case{"neg", -3, "-3"}, Case{"zero", 0, "0"},
                        Case{"half", 0, "2.5"}, Case{"huge", 0, "100000000000000000000"}}) {
    EXPECT_EQ(ExtJson::OptInt(jd, c.key, -1), c.asInt) << c.key;
    EXPECT_EQ(ExtJson::OptString(jd, c.key, "dv"), c.asString) << c.key;
  }
  EXPECT_FLOAT_EQ(ExtJson::OptFloat(jd, "e", -1), 100);
}

TEST(ExtJson, InvalidUtf8PrintsReplacedInsteadOfThrowing) {
  const std::string bad = "a\xff";
  JsonData obj = JObject::New();
  ExtJson::Put(obj, "k", bad);
  // The byte FF is never valid in UTF-8; printing puts U+FFFD, the bytes EF BF BD, in its place.
  // The stored text is not changed.
  EXPECT_EQ(JObject::ToString(obj), "{\"k\":\"a\xEF\xBF\xBD\"}");
  EXPECT_EQ(JArray::Stringify(std::vector<std::string>{bad}), "[\"a\xEF\xBF\xBD\"]");
  JsonData outer = JObject::New();
  ExtJson::Put(outer, "o", obj);
  EXPECT_EQ(ExtJson::OptString(outer, "o", "dv"), "{\"k\":\"a\xEF\xBF\xBD\"}");
  EXPECT_EQ(ExtJson::OptString(obj, "k", "dv"), bad);  // a text's own characters, as stored
}
