#pragma once

#include <functional>
#include <string>

namespace orv {

// The term table that speaks a locale ("de_DE.UTF-8" is "German",
// "zh_TW" is "ChineseTraditional"); empty when the game has none for it.
std::string LanguageOfLocale(const std::string& locale);

// The desktop's locale for messages, by the usual precedence of LC_ALL,
// LC_MESSAGES and LANG; `env` reads one variable (null when unset).
std::string MessagesLocale(const std::function<const char*(const char*)>& env);

}  // namespace orv
