// The game in a browser page. The page has mounted the save folder on the
// browser's storage and unpacked the asset bundle before this runs.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/AutoPlay.h"
#include "app/Content.h"
#include "app/MainScene.h"
#include "app/NativeLayer.h"
#include "app/Version.h"
#include "app/WebPageState.h"
#include "app/WebTesters.h"
#include "bridge/web/BrowserPage.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/web/WebAudio.h"
#include "engine/platform/web/WebPage.h"
#include "engine/prefs/PrefStore.h"
#include "game/localization/MonoLocalize.h"

namespace {
// clang-format off
EM_JS(void, orv_show_failure, (const char* message), {
  if (Module.onFailure) Module.onFailure(UTF8ToString(message));
});

// The browser's own language ("de-DE", "zh-Hant-TW"); malloc'd, the caller frees it.
EM_JS(char*, orv_browser_language, (), {
  const text = navigator.language || "";
  const size = lengthBytesUTF8(text) + 1, out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
// clang-format on

// How videos end, from the page's address as the desktop's --ads: "?ads=cancel".
orv::AdAnswer WebAds() {
  const std::string asked = orv::PageParameter("ads");
  if (asked.empty()) return orv::AdAnswer::Grant;
  if (const auto ads = orv::ParseAdAnswer(asked)) return *ads;
  engine::Log::Info("ads=" + asked + " is none of grant, cancel or nofill: videos pay");
  return orv::AdAnswer::Grant;
}

// The page calls into these for its whole life; nothing ever ends them.
std::unique_ptr<engine::WebBrowser> browser;
std::unique_ptr<engine::Engine> game;
}  // namespace

int main() {
  engine::Log::Info(std::string("orvtiles ") + orv::kVersion + " in a browser page");
  const orv::Options testers = orv::PageTesterOptions();
  if (testers.seed) {
    engine::Random::Shared().Seed(*testers.seed);
  } else {
    engine::Random::Shared().SeedFromEntropy();
  }
  browser = engine::webpage::MakeTabBrowser();
  game = std::make_unique<engine::Engine>(
      std::make_unique<engine::FilePrefStore>("/data/prefs.json", engine::webpage::PersistSaves));
  game->GetScene().Services().Provide<engine::WebBrowser>(browser.get());
  std::string error;
  if (!engine::webpage::Attach(*game, orv::AssetRoots(), error)) {
    engine::Log::Error("the page cannot draw: " + error);
    orv_show_failure(error.c_str());
    return 1;
  }
  game->Audio().SetRoots(orv::AssetRoots());
  game->Audio().SetBackend(engine::MakeWebAudioBackend());
  // A first visit speaks the browser's language when the game has it.
  char* language = orv_browser_language();
  orv::MonoLocalize::systemLocale = language ? language : "";
  std::free(language);
  orv::BuildMainScene(*game, testers.autoplay ? std::optional<int>(testers.autoplay->first) : testers.level);
  // The bot's lines go to the console as information, not as errors.
  if (testers.autoplay) orv::AddAutoPlayer(*game, testers.autoplay->first, testers.autoplay->second, stdout, stdout);
  // The desktop's stand-in native layer on the page's overlays; its calls go to the console.
  orv::AddNativeBridge(game->GetScene(), {WebAds(), orv::kStorePage, orv::PageConsoleLine},
                       orv::MakePageScreen(game->GetScene(), orv::MakeBrowserPage()));
  orv::AddPageState(game->GetScene());
  engine::webpage::Run(*game);
  return 0;
}
