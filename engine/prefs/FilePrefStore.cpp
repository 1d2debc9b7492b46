/*
 * Keeps the preference map in one JSON document that has a separate object for ints, floats and
 * texts. Construction loads the file at once: a missing file leaves the map empty, one that parses
 * fills it, and one that is read but does not parse is moved aside. When the file cannot be read
 * or moved, canSave_ goes false and stays so, which makes Persist refuse for the rest of this
 * object's life. Otherwise Persist writes the whole map anew and runs the written callback only
 * after the write has succeeded.
 */
#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/SaveFile.h"

namespace engine {

namespace {
constexpr const char* kFormat = "orvtiles-prefs";
// Stored in the document, but Parse decides by the format text and the three objects alone.
constexpr int kVersion = 1;
constexpr const char* kNoSaving = "running on defaults and saving nothing this run";
}  // namespace

FilePrefStore::FilePrefStore(std::filesystem::path file, std::function<void()> written)
    : file_(std::move(file)), written_(std::move(written)) {
  Load();
}

std::string FilePrefStore::Serialize(const std::map<std::string, Value>& values) {
  // Made objects from the start: a default json value is null, and Parse would refuse an empty
  // store written that way.
  nlohmann::json ints = nlohmann::json::object(), floats = nlohmann::json::object(),
                 texts = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) ints[key] = *i;
    // JSON has no NaN or infinity: the library would write null, which Parse then drops as no
    // number. Zero keeps the key.
    if (const auto* f = std::get_if<float>(&value)) floats[key] = std::isfinite(*f) ? *f : 0.f;
    if (const auto* s = std::get_if<std::string>(&value)) texts[key] = *s;
  }
  const nlohmann::json doc = {
      {"format", kFormat}, {"version", kVersion}, {"int", ints}, {"float", floats}, {"text", texts}};
  // Invalid UTF-8 in a text is replaced rather than failing the whole save.
  return doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Gathers into a local map and moves it out only at the end, so a false return leaves both `out`
// and `odd` untouched.
bool FilePrefStore::Parse(const std::string& text, std::map<std::string, Value>& out, std::vector<std::string>* odd) {
  const nlohmann::json doc = engine::ParseJson(text);
  if (doc.is_discarded() || !doc.is_object() || engine::Read(doc, "format", "") != kFormat) return false;
  const auto ints = doc.find("int"), floats = doc.find("float"), texts = doc.find("text");
  if (ints == doc.end() || floats == doc.end() || texts == doc.end()) return false;
  if (!ints->is_object() || !floats->is_object() || !texts->is_object()) return false;
  std::map<std::string, Value> values;
  const auto skip = [odd](const char* kind, const std::string& key) {
    if (odd) odd->push_back(std::string(kind) + "/" + key);
  };
  for (const auto& [key, v] : ints->items()) {
    if (!v.is_number_integer()) {
      skip("int", key);
      continue;
    }
    // A whole number beyond an int's range is held at its end, not lost: a
    // balance grown past it stays full.
    const std::int64_t n = v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(INT64_MAX)
                               ? INT64_MAX
                               : v.get<std::int64_t>();
    // The unsigned test above keeps a number past INT64_MAX from turning negative and landing at
    // the wrong end. 3000000000 is held at 2147483647, and the next line still names it as odd.
    values[key] = static_cast<std::int32_t>(std::clamp<std::int64_t>(n, INT32_MIN, INT32_MAX));
    if (n < INT32_MIN || n > INT32_MAX) skip("int", key + " (held in range)");
  }
  for (const auto& [key, v] : floats->items()) {
    // Beyond a float's range is as odd as an int beyond an int's.
    if (v.is_number() && std::fabs(v.get<double>()) <= FLT_MAX)
      values[key] = static_cast<float>(v.get<double>());
    else
      skip("float", key);
  }
  // All three sections fill one map, so a key found in several ends as the last usable kind: a
  // text wins over a float, a float over an int.
  for (const auto& [key, v] : texts->items()) {
    if (v.is_string())
      values[key] = v.get<std::string>();
    else
      skip("text", key);
  }
  out = std::move(values);
  return true;
}

void FilePrefStore::Load() {
  const std::string where = "preferences in " + file_.string();
  if (savefile::RemoveLeftoverTemp(file_)) Log::Info(where + ": removed the temporary file of an unfinished save");
  const auto read = savefile::ReadRegularFile(file_, kMaxFileBytes);
  if (read.kind == savefile::ReadResult::Kind::Missing) return;  // a fresh install
  if (read.kind == savefile::ReadResult::Kind::Unreadable) {
    canSave_ = false;
    Log::Error(where + " cannot be read (" + read.reason + "); left untouched, " + kNoSaving);
    return;
  }
  std::vector<std::string> odd;
  // A failed parse leaves values_ empty, which is the state the rest of this method carries on
  // with.
  if (Parse(read.text, values_, &odd)) {
    ReportOdd(odd);
    return;
  }
  // With three kept, .corrupt.1 becomes .corrupt.2, .corrupt becomes .corrupt.1, and the file then
  // takes the name .corrupt.
  const auto moved = savefile::SetAside(file_, kSetAsideKept);
  if (!moved.moved) {
    // The corrupt file still has the save's name, so a save would rename a new file over it.
    canSave_ = false;
    Log::Error(where + " are corrupt and could not be moved to " + moved.to.string() + " (" + moved.reason +
               "); left in place, " + kNoSaving);
    return;
  }
  setAside_ = moved.to;
  Log::Error(where + " are corrupt; moved to " + setAside_.string() + ", starting from defaults");
}

void FilePrefStore::ReportOdd(const std::vector<std::string>& odd) const {
  if (odd.empty()) return;
  constexpr std::size_t kNamed = 5;  // keeps the report one short line
  std::string names;
  for (std::size_t i = 0; i < odd.size() && i < kNamed; ++i) names += (i ? ", " : "") + odd[i];
  if (odd.size() > kNamed) names += ", ...";
  // An int held in range counts in both numbers, since it is odd and also kept.
  Log::Error("preferences in " + file_.string() + ": " + std::to_string(odd.size()) +
             " value(s) of an unexpected kind (" + names + "), dropped or held in range; " +
             std::to_string(values_.size()) + " kept");
}

bool FilePrefStore::Persist() {
  if (!canSave_) return false;  // said so once, when loading
  std::string reason;
  if (savefile::WriteDurably(file_, Serialize(values_), reason)) {
    if (written_) written_();
    return true;
  }
  Log::Error("preferences could not be saved to " + file_.string() + ": " + reason);
  return false;
}

}  // namespace engine
