/*
 * Keeps the term tables of the languages in one process-wide state and looks up texts in them.
 * Tables come in through Add, directly or from JSON files, and GetTerm reads the current language
 * first, then the fallback. Changes raise a revision number, which LocalizedLabel compares in
 * LateUpdate to know when its text is stale.
 */
#include "engine/localization/Localization.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/JsonFiles.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Label.h"

namespace engine {

namespace {
struct Table {
  std::string language;
  bool enabled = true;
  std::map<std::string, std::string> terms;
};
// Tables keep the order they were added in, and the first serves as the fallback until another is
// set.
struct State {
  std::vector<Table> tables;
  std::string current, fallback;
  bool chosen = false;  // the current language was set, not taken by default
  // Labels start from ~0u, so one that has not yet been filled sees a difference.
  unsigned revision = 1;
};
State& S() {
  static State state;
  return state;
}

std::string WithoutRegion(const std::string& name) {
  const auto cut = name.find(" (");
  return cut == std::string::npos ? name : name.substr(0, cut);
}

// The first match in adding order wins. The pointer leads into the vector, so it must not be kept
// across Add or Clear.
const Table* Find(const std::string& language, bool ignoreRegion, bool skipDisabled) {
  for (const Table& t : S().tables) {
    if (skipDisabled && !t.enabled) continue;
    if (t.language == language || (ignoreRegion && WithoutRegion(t.language) == WithoutRegion(language))) return &t;
  }
  return nullptr;
}
}  // namespace

void Localization::Add(const std::string& language, std::map<std::string, std::string> terms, bool enabled) {
  State& s = S();
  auto it = std::find_if(s.tables.begin(), s.tables.end(), [&](const Table& t) { return t.language == language; });
  if (it == s.tables.end()) it = s.tables.insert(s.tables.end(), Table{language, enabled, {}});
  it->enabled = enabled;
  // Merges into a table that exists: terms given again are replaced, the rest stay.
  for (auto& [k, v] : terms) it->terms[k] = std::move(v);
  // The first enabled language becomes current without counting as chosen, so SetFallbackLanguage
  // may still change it.
  if (s.current.empty() && enabled) s.current = language;
  ++s.revision;
}

void Localization::Clear() {
  S().tables.clear();
  S().current.clear();
  S().fallback.clear();
  S().chosen = false;
  // Raised, not reset, so labels cannot take new tables for the ones they already show.
  ++S().revision;
}

void Localization::LoadFolder(const std::filesystem::path& folder) {
  ForEachJsonFile(folder, [](const std::filesystem::path& file, const std::string& text) {
    const auto doc = ParseJson(text);
    const std::string language = Read(doc, "language", "");
    // Both branches give an iterator of `doc`, so comparing it with doc.end() is valid when the
    // document is not an object.
    const auto terms = doc.is_object() ? doc.find("terms") : doc.end();
    if (language.empty() || terms == doc.end() || !terms->is_object()) {
      Log::Error("language table " + file.filename().string() + " needs a 'language' and its 'terms'");
      return;
    }
    std::map<std::string, std::string> table;
    for (const auto& [k, v] : terms->items())
      if (v.is_string()) table[k] = v.get<std::string>();
    Add(language, std::move(table), Read(doc, "enabled", true));
  });
}

const std::string& Localization::CurrentLanguage() { return S().current; }

void Localization::SetCurrentLanguage(const std::string& language) {
  const Table* t = Find(language, true, true);
  if (!t) return;
  // Set before the early return, so picking the language that is already current also protects it
  // from SetFallbackLanguage.
  S().chosen = true;
  if (t->language == S().current) return;
  // Stores the table's own name: asking for "English (Canada)" when only "English" is loaded makes
  // "English" current.
  S().current = t->language;
  ++S().revision;
}

bool Localization::HasLanguage(const std::string& language, bool ignoreRegion, bool skipDisabled) {
  return Find(language, ignoreRegion, skipDisabled) != nullptr;
}

std::vector<std::string> Localization::Languages() {
  std::vector<std::string> out;
  for (const Table& t : S().tables) out.push_back(t.language);
  return out;
}

namespace {
const Table* Fallback() {
  const State& s = S();
  const Table* t = Find(s.fallback, false, false);
  // Null only when there are no tables.
  return t || s.tables.empty() ? t : &s.tables.front();
}
}  // namespace

std::string Localization::GetTerm(const std::string& term) {
  // Disabled tables are read too, and an empty text counts as found.
  for (const Table* t : {Find(S().current, false, false), Fallback()})
    if (t)
      if (auto it = t->terms.find(term); it != t->terms.end()) return it->second;
  return term;
}

void Localization::SetFallbackLanguage(const std::string& language) {
  const Table* t = Find(language, false, false);
  if (!t) return;
  // Fallback looks this up by exact name, hence the exact match above.
  S().fallback = language;
  if (!S().chosen && t->enabled) S().current = language;
  ++S().revision;
}

bool Localization::HasTerm(const std::string& term) {
  const Table* t = Fallback();
  return t && t->terms.count(term);
}

// Disabled languages are checked as well; one that lacks nothing gets no entry.
std::map<std::string, std::vector<std::string>> Localization::MissingTerms() {
  std::map<std::string, std::vector<std::string>> missing;
  const Table* reference = Fallback();
  if (!reference) return missing;
  for (const Table& t : S().tables)
    for (const auto& [term, text] : reference->terms)
      if (!t.terms.count(term)) missing[t.language].push_back(term);
  return missing;
}

unsigned Localization::Revision() { return S().revision; }

void LocalizedLabel::Refresh() {
  Label* label = GetComponent<Label>();
  // Returns without noting the revision, so LateUpdate tries again until there is a label and a
  // term.
  if (!label || term.empty()) return;
  label->text = prefix + Localization::GetTerm(term) + suffix;
  shown_ = Localization::Revision();
  shownTerm_ = term;
}

void LocalizedLabel::LateUpdate() {
  // A change of prefix or suffix alone is not noticed here; call Refresh after it.
  if (shown_ != Localization::Revision() || shownTerm_ != term) Refresh();
}

}  // namespace engine
