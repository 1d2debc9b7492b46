#pragma once

#include <string>
#include <string_view>

namespace engine {

// Opens web pages in the player's browser, for whoever asks through the
// scene's services. Only plain http and https addresses ever reach a browser:
// anything else (files, other schemes, blanks, quotes, control characters)
// is refused with one log line.
class WebBrowser {
 public:
  virtual ~WebBrowser() = default;
  // False when the address was refused or could not be opened.
  bool Open(const std::string& address);
  static bool IsWebAddress(std::string_view address);

 protected:
  virtual bool Show(const std::string& address) = 0;
};

// Headless runs: says in the log which page it would have opened.
class LoggingWebBrowser final : public WebBrowser {
 protected:
  bool Show(const std::string& address) override;
};

}  // namespace engine
