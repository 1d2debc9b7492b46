#include <cstdlib>
#include <iostream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/AutoPlay.h"
#include "app/BoardCheck.h"
#include "app/BoardScene.h"
#include "app/Content.h"
#include "app/JniTestHost.h"
#include "app/MainScene.h"
#include "app/NativeLayer.h"
#include "app/Script.h"
#include "app/Validate.h"
#include "app/Options.h"
#include "app/Version.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/headless/VirtualClock.h"
#include "engine/render/ImagePrefetch.h"
#include "framework/prefs/Preference.h"
#include "game/core/OrvInfo.h"
#include "game/localization/MonoLocalize.h"
#include "game/localization/SystemLanguage.h"
#include "game/home/PrivacyDlg.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Big buffers (decoded images, the GL driver's textures) are mapped and
  // unmapped in one piece. Left alone, glibc raises this threshold after the
  // first big free, and the images decoded on the prefetch threads then stay
  // in those threads' heaps, unused, once they are drawn: megabytes a window holds.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  orv::Options options;
  std::string error;
  if (!orv::ParseOptions({argv + 1, argv + argc}, options, error)) {
    std::cerr << "orvtiles: " << error << '\n';
    return 2;
  }
  if (options.help) {
    std::cout << orv::HelpText();
    return 0;
  }
  if (options.version) {
    std::cout << "orvtiles " << orv::kVersion << '\n';
    return 0;
  }

  const auto dataDir = options.dataDir.value_or(orv::DefaultDataDir());
  if (!orv::PrepareDataDir(dataDir, error)) {
    std::cerr << "orvtiles: " << error << "; nothing can be saved there, choose another with --data-dir\n";
    return 2;
  }
  engine::Log::OpenFile(dataDir / "orvtiles.log");
  if (options.wallClock) engine::WallClock::Pin(*options.wallClock);
  if (options.seed)
    engine::Random::Shared().Seed(*options.seed);
  else
    engine::Random::Shared().SeedFromEntropy();

  // The window outlives the engine, whose renderer draws into it.
  engine::DesktopWindow window;
  const bool windowed = !options.headless && !options.validate && !options.checkBoards;
  if (windowed && !window.Open(error)) {
    std::cerr << "orvtiles: no display to open a window on (" << error << "); try --headless\n";
    return 2;
  }
  // Services outlive the engine whose scene offers them.
  const std::unique_ptr<engine::WebBrowser> browser =
      windowed ? engine::MakeSystemWebBrowser() : std::make_unique<engine::LoggingWebBrowser>();
  engine::Engine engine(std::make_unique<engine::FilePrefStore>(dataDir / "prefs.json"));
  engine.GetScene().Services().Provide<engine::WebBrowser>(browser.get());
  // The first screen's images decode while the renderer starts.
  auto prefetch = windowed ? std::make_unique<engine::ImagePrefetch>(orv::FirstScreenImages(orv::AssetRoots()),
                                                                     engine::MakeImageDecoder())
                           : nullptr;
  if (windowed && !window.Attach(engine, orv::AssetRoots(), error)) {
    std::cerr << "orvtiles: the window cannot draw (" << error << ")\n";
    return 2;
  }
  if (prefetch) engine.Render()->GetAssets().UsePrefetch(std::move(prefetch));
  engine.Audio().SetRoots(orv::AssetRoots());
  if (windowed) engine.Audio().SetBackend(engine::MakeMixerAudioBackend());
  if (options.validate) {
    engine.Audio().SetBackend(engine::MakeDecodingAudioBackend());
    engine.SetRenderSystem(std::make_unique<engine::RenderSystem>(
        std::make_unique<engine::NullRenderDevice>(engine::Vec2i{options.width, options.height}),
        engine::MakeMediaCodec(), orv::AssetRoots()));
    return orv::ValidateContent(engine).empty() ? 0 : 1;
  }
  const engine::Vec2i designSize{options.width, options.height};
  if (options.headless) engine.Screen().size = designSize;
  // Scripts are read before anything is built: a bad one stops the run at once.
  std::vector<orv::ScriptStep> script;
  if (!options.script.empty() && !orv::LoadScript(options.script, script, error)) {
    std::cerr << "orvtiles: " << options.script << ": " << error << '\n';
    return 2;
  }
  if (options.headless && (!options.screenshot.empty() || !options.script.empty())) {
    engine.SetRenderSystem(engine::MakeSoftwareRenderSystem(designSize, orv::AssetRoots()));
    if (engine.Render()) engine.Render()->GetAssets().LoadAllAtlases();
  }
  if (options.headless && options.autoplay && !engine.Render()) {
    // Tiles take taps at their drawn size: the atlases load, nothing is drawn.
    engine.SetRenderSystem(std::make_unique<engine::RenderSystem>(
        std::make_unique<engine::NullRenderDevice>(designSize), engine::MakeMediaCodec(), orv::AssetRoots()));
  }
  if (options.checkBoards) {
    orv::GTileGame* game = orv::BuildBoardScene(engine);
    return game && orv::CheckBoards(engine, *game, 0, 1999) == 0 ? 0 : 1;
  }
  // A fresh install speaks the desktop's language when the game has it.
  orv::MonoLocalize::systemLocale = orv::MessagesLocale([](const char* name) { return std::getenv(name); });
  std::shared_ptr<orv::NativeLogFile> nativeLog;
  if (!options.previewLayout.empty()) {
    if (!orv::BuildPreviewScene(engine, options.previewLayout)) return 1;
  } else {
    if (options.agreed) orv::Preference::PutBool(orv::PrivacyMgr::KeyAgreed, true);
    orv::BuildMainScene(engine, options.autoplay ? std::optional<int>(options.autoplay->first) : options.level,
                        options.testers, windowed);
    if (options.autoplay) orv::AddAutoPlayer(engine, options.autoplay->first, options.autoplay->second);
    if (!options.jniTestBridge) {
      nativeLog = std::make_shared<orv::NativeLogFile>(options.nativeLog.value_or(dataDir / "native.log"));
      orv::AddNativeBridge(engine.GetScene(), {options.ads, orv::kStorePage,
                                               [nativeLog](const std::string& line) { nativeLog->Write(line); }});
    } else if (!orv::AddJniTestBridge(engine.GetScene(), error)) {
      std::cerr << "orvtiles: " << error << '\n';
      return 2;
    }
  }
  // A native log that could not be written fails the run as it ends (said in the log as it happened).
  const auto finish = [&nativeLog](int code) { return code == 0 && nativeLog && nativeLog->Failed() ? 1 : code; };
  engine::RunLimits limits{options.frames, options.seconds};
  if (options.headless && !script.empty()) {
    const int code = orv::RunScript(engine, script);
    return finish(code != 0 ? code : engine::RunHeadless(engine, limits, options.screenshot));
  }
  if (options.headless && options.autoplay && !options.frames && !options.seconds) {
    // Until the bot is done; a level that never ends stops the run after 20 minutes of its time.
    engine::VirtualClock clock(engine);
    const int levels = options.autoplay->second - options.autoplay->first + 1;
    for (int minute = 0; minute < 20 * levels && !engine.QuitRequested(); ++minute) clock.AdvanceSeconds(60);
    const bool ended = engine.QuitRequested();
    const int code = finish(engine::RunHeadless(engine, {0, std::nullopt}, options.screenshot));
    // A run that could not play its levels fails and says so, whatever it printed.
    if (!ended) {
      std::cerr << "orvtiles: autoplay: the levels did not end within 20 minutes of play each\n";
      return 1;
    }
    return code;
  }
  if (options.headless) return finish(engine::RunHeadless(engine, limits, options.screenshot));
  return finish(window.Run(engine, limits));
}
