/*
 * Checks which addresses Open hands to the virtual Show and which it refuses. A subclass records
 * the address instead of launching anything, and each case is judged by Open's result, the
 * recorded addresses and the errors logged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/WebBrowser.h"

namespace {
class AddressLog final : public engine::WebBrowser {
 public:
  std::vector<std::string> shown;

 protected:
  bool Show(const std::string& address) override {
    shown.push_back(address);
    // Reports success, so a false from Open in these tests comes from the address and not from a
    // failed launch.
    return true;
  }
};
}  // namespace

TEST(WebBrowser, OpensOnlyPlainHttpAndHttpsAddresses) {
  struct Case {
    const char* address;
    bool opens;
  };
  const Case cases[] = {
      {"https://orvtiles.example/rate?from=settings#top", true},
      {"HTTP://ORVTILES.EXAMPLE", true},
      {"http://127.0.0.1:8080/x", true},
      {"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://orvtiles.example/", false},
      {"orvtiles.example", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {" https://orvtiles.example", false},
      {"https://orvtiles.example/a b", false},
      {"https://orvtiles.example/\"$(reboot)\"", false},
      {"https://orvtiles.example/'x'", false},
      {"https://orvtiles.example/\n--help", false},
      {"https://orvtiles.example/é", false},
  };
  for (const Case& c : cases) {
    // A fresh browser and log per case keep the counts to that address alone.
    AddressLog browser;
    engine::LogCapture log;
    EXPECT_EQ(browser.Open(c.address), c.opens) << c.address;
    EXPECT_EQ(browser.shown.size(), c.opens ? 1u : 0u) << c.address;
    EXPECT_EQ(log.ErrorCount(), c.opens ? 0 : 1) << c.address;
  }
}
