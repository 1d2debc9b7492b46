#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Backend.h"
#include "engine/platform/WebBrowser.h"

// The desktop's backends, on SDL: audio, images and text, the software
// renderer, the system browser and the window. Only this folder includes SDL.
namespace engine {

class FrameHost;

// SDL_mixer on the default audio device; the silent backend (and one log
// line) when there is none.
std::unique_ptr<AudioBackend> MakeMixerAudioBackend();
// SDL_mixer on a silent device, strict about damaged files: decodes every
// clip as the game would, for checking the assets.
std::unique_ptr<AudioBackend> MakeDecodingAudioBackend();

// Image files and text through the platform (tools use it to write art).
std::unique_ptr<MediaCodec> MakeMediaCodec();

// Decodes image files on any thread (for decoding ahead of need); made on the main thread.
std::function<bool(const std::string& path, Bitmap& out)> MakeImageDecoder();

// The desktop's own browser (a headless run uses LoggingWebBrowser).
std::unique_ptr<WebBrowser> MakeSystemWebBrowser();

// A renderer drawing into memory at this size (screenshots, golden tests).
std::unique_ptr<RenderSystem> MakeSoftwareRenderSystem(Vec2i size, std::vector<std::filesystem::path> assetRoots);

// A real window on the desktop. Declare it before the engine it draws, so
// the engine (and its renderer) go first and the window after.
class DesktopWindow {
 public:
  DesktopWindow();
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // False, with the reason in `error`, when there is no display to open it on.
  bool Open(std::string& error);
  // Gives the engine a renderer drawing into the window (before the scene is built).
  bool Attach(Engine& engine, std::vector<std::filesystem::path> assetRoots, std::string& error);
  // Runs frames on the real clock until closed or the limits are reached; the exit code.
  int Run(Engine& engine, const RunLimits& limits);

 private:
  void ShowPainted(Engine& engine, FrameHost& host);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
