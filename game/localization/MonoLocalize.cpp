/*
 * Chooses the language a run starts in and reads the list of languages offered to the player. The
 * start applies a language first and parses the JSON list second, because the final step looks up
 * the current language's display name in that list. Applying a language and saving one are
 * separate calls, so a language taken from the locale is not stored as a pick.
 */
#include "game/localization/MonoLocalize.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "framework/ext/Json.h"
#include "framework/prefs/Preference.h"
#include "game/core/StorageOrv.h"
#include "game/localization/SystemLanguage.h"

namespace orv {

using engine::Localization;

void MonoLocalize::SetLanguage(const std::string& langName) {
  if (Localization::HasLanguage(langName, true, true)) Localization::SetCurrentLanguage(langName);
}

void MonoLocalize::RememberLanguage(const std::string& langName) {
  if (Localization::HasLanguage(langName, true, true)) Preference::PutString(keys::kLanguage, langName);
}

std::string MonoLocalize::StartLanguage(const std::string& saved, const std::string& locale) {
  // Empty names are skipped: with nothing saved, "de_DE.UTF-8" yields "German", which is returned
  // if its table is accepted.
  for (const std::string& name : {saved, LanguageOfLocale(locale)})
    if (!name.empty() && Localization::HasLanguage(name, true, true)) return name;
  return "English";
}

void MonoLocalize::Awake() {
  MonoSingleton::Awake();
  currentLang = "Language";
}

void MonoLocalize::Start() {
  ApplyStartLanguage();
  ReadList();
}

void MonoLocalize::ApplyStartLanguage() {
  // Labels follow in this frame's late update, so the first frame already speaks it.
  SetLanguage(StartLanguage(Preference::GetString(keys::kLanguage, ""), systemLocale));
}

void MonoLocalize::ReadList() {
  data.clear();
  try {
    const JsonData list = JArray::Parse(langJson);
    // Any other JSON root is logged below and leaves `data` empty.
    if (!list.is_array()) throw std::runtime_error("not a list");
    for (const JsonData& entry : list)
      data.emplace_back(ExtJson::OptString(entry, 0, ""), ExtJson::OptString(entry, 1, ""));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("MonoLocalize: the language list does not read: ") + e.what());
  }
  OnLangClose();
}

// Without a matching entry `currentLang` keeps its previous text.
void MonoLocalize::OnLangClose() {
  for (const LangData& d : data)
    if (d.lang == Localization::CurrentLanguage()) {
      currentLang = d.text;
      return;
    }
}

}  // namespace orv
