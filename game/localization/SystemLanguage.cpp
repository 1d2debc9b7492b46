/*
 * Turns the desktop's locale settings into the name of a language table. One function picks the
 * raw locale string from the environment, the other reduces it to a language code and looks that
 * up; neither keeps state.
 */
#include "game/localization/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace orv {

namespace {
// The unsigned char parameter keeps bytes above 127 from reaching std::tolower as negative values,
// which is undefined.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}
}  // namespace

std::string LanguageOfLocale(const std::string& locale) {
  // language[_TERRITORY][.codeset][@modifier]; "zh-Hant-TW" spellings too.
  std::string name = Lower(locale.substr(0, locale.find_first_of(".@")));
  std::replace(name.begin(), name.end(), '-', '_');
  const std::string language = name.substr(0, name.find('_'));
  // "zh-Hant-TW" arrives here as "zh_hant_tw", giving "zh" and "_hant_tw"; the kept underscore
  // lets "_tw" match only where a part begins.
  const std::string rest = name.size() > language.size() ? name.substr(language.size()) : "";
  if (language == "zh") {
    const bool traditional = rest.find("hant") != std::string::npos || rest.find("_tw") != std::string::npos ||
                             rest.find("_hk") != std::string::npos || rest.find("_mo") != std::string::npos;
    return traditional ? "ChineseTraditional" : "ChineseSimplified";
  }
  static const std::pair<const char*, const char*> kTables[] = {
      {"en", "English"}, {"ja", "Japanese"},   {"ko", "Korean"}, {"es", "Spanish"}, {"pt", "Portuguese"},
      {"de", "German"},  {"fr", "French"},     {"ru", "Russian"}};
  for (const auto& [code, table] : kTables)
    if (language == code) return table;
  return "";
}

std::string MessagesLocale(const std::function<const char*(const char*)>& env) {
  // A variable set to an empty string counts as unset.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = env(variable); value && *value) return value;
  return "";
}

}  // namespace orv
