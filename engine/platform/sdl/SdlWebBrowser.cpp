#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlPlatform.h"

namespace engine {

namespace {
// SDL hands the address to the desktop's opener as one argument, never to a shell.
class SdlWebBrowser final : public WebBrowser {
 protected:
  bool Show(const std::string& address) override {
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    Log::Error("browser: cannot open " + address + " (" + SDL_GetError() + ")");
    return false;
  }
};
}  // namespace

std::unique_ptr<WebBrowser> MakeSystemWebBrowser() { return std::make_unique<SdlWebBrowser>(); }

}  // namespace engine
