/*
 * Checks an address for its scheme, the start of its host and its characters, and hands it to the
 * subclass's Show only if it passes. The check covers form alone, so a well-formed address may
 * still lead nowhere.
 */
#include "engine/platform/WebBrowser.h"

#include <cctype>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Only s is lowered, so head must be given in lower case. The cast matters because tolower is
// undefined for negative char values.
bool StartsWithNoCase(std::string_view s, std::string_view head) {
  if (s.size() < head.size()) return false;
  for (std::size_t i = 0; i < head.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != head[i]) return false;
  return true;
}
}  // namespace

bool WebBrowser::IsWebAddress(std::string_view address) {
  std::string_view rest;
  if (StartsWithNoCase(address, "https://"))
    rest = address.substr(8);
  else if (StartsWithNoCase(address, "http://"))
    rest = address.substr(7);
  else
    return false;
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;  // no host
  // Visible ASCII only, and none of the characters an address never holds unescaped.
  for (const char c : address)
    if (c <= ' ' || c > '~' || std::strchr("\"'<>\\^`{|}", c)) return false;
  return true;
}

bool WebBrowser::Open(const std::string& address) {
  if (!IsWebAddress(address)) {
    Log::Error("browser: refused to open '" + address + "', not an http(s) address");
    return false;
  }
  return Show(address);
}

bool LoggingWebBrowser::Show(const std::string& address) {
  Log::Info("browser: would open " + address);
  return true;
}

}  // namespace engine
