/*
 * Reads term tables, layouts and the language list and gathers their characters in one map from
 * character to the first text that used it. The Add methods all end in AddText and return readable
 * errors instead of throwing on malformed JSON, so a caller can gather every complaint before it
 * stops. Missing then tests the gathered characters against a font, so it belongs after the last
 * Add call.
 */
#include "tools/glyphbake/Collect.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Utf8.h"

namespace glyphbake {

namespace {
// Looks only in the folder itself, not below it. A folder that cannot be opened sets the error
// code and yields an empty list.
std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());  // the first use named is the same on every machine
  return files;
}

bool Parse(const std::filesystem::path& file, nlohmann::json& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  // With exceptions turned off, bad syntax gives a discarded value, which the next line turns into
  // false.
  out = nlohmann::json::parse(in, nullptr, false);
  return !out.is_discarded();
}

void CollectTexts(const nlohmann::json& node, const std::string& layout, CharacterSet& set) {
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      // Only a string under this key is text. Any other value is searched further, so nested
      // children are found at every depth.
      if (key == "text" && value.is_string())
        set.AddText(value.get<std::string>(), "text \"" + value.get<std::string>() + "\" in layout " + layout);
      else
        CollectTexts(value, layout, set);
    }
  } else if (node.is_array()) {
    for (const auto& e : node) CollectTexts(e, layout, set);
  }
}
}  // namespace

void CharacterSet::AddText(std::string_view utf8, const std::string& where) {
  // emplace leaves an existing entry alone, so the first place stays on record and the order of
  // the Add calls decides which text is named.
  for (const char32_t c : engine::DecodeUtf8(utf8))
    if (c >= 0x20) seen_.emplace(c, where);  // line breaks draw nothing
}

std::vector<std::string> CharacterSet::AddTermTables(const std::filesystem::path& folder) {
  std::vector<std::string> errors;
  const auto files = JsonFiles(folder);
  // A missing folder ends up here too, as an error. AddLayouts has no such check and accepts a
  // folder without files.
  if (files.empty()) errors.push_back(folder.string() + ": no term tables");
  for (const auto& file : files) {
    nlohmann::json doc;
    if (!Parse(file, doc) || !doc.is_object() || !doc.contains("terms") || !doc["terms"].is_object()) {
      errors.push_back(file.string() + ": not a term table");
      continue;
    }
    // A table that does not state its language goes by its file name: German.json becomes German.
    const std::string language = doc.value("language", file.stem().string());
    for (const auto& [term, text] : doc["terms"].items())
      if (text.is_string()) AddText(text.get<std::string>(), "term \"" + term + "\" in " + language);
  }
  return errors;
}

std::vector<std::string> CharacterSet::AddLayouts(const std::filesystem::path& folder) {
  std::vector<std::string> errors;
  for (const auto& file : JsonFiles(folder)) {
    nlohmann::json doc;
    if (!Parse(file, doc)) {
      errors.push_back(file.string() + ": not JSON");
      continue;
    }
    CollectTexts(doc, file.stem().string(), *this);
  }
  return errors;
}

std::vector<std::string> CharacterSet::AddLanguageList(const std::filesystem::path& file) {
  nlohmann::json doc;
  if (!Parse(file, doc) || !doc.is_array()) return {file.string() + ": not a language list"};
  // Rows that are not a pair of strings are passed over without an error. Only the second string
  // is collected; the first just names the row.
  for (const auto& row : doc)
    if (row.is_array() && row.size() == 2 && row[0].is_string() && row[1].is_string())
      AddText(row[1].get<std::string>(), "the name of " + row[0].get<std::string>() + " in the language list");
  return {};
}

std::vector<std::string> CharacterSet::Missing(const std::function<bool(char32_t)>& has) const {
  std::vector<std::string> lines;
  // The map is sorted, so lines come in code point order.
  for (const auto& [c, where] : seen_) {
    if (has(c)) continue;
    char code[16];
    // Pads to at least four hex digits, so ß reads U+00DF, while larger code points take as many
    // as they need.
    std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
    lines.push_back("the font has no glyph for \"" + engine::EncodeUtf8(c) + "\" (" + code + "), used by " + where);
  }
  return lines;
}

}  // namespace glyphbake
