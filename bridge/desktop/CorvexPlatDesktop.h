#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "bridge/ICorvexBridge.h"
#include "bridge/desktop/NativeOverlays.h"
#include "engine/core/HostMessages.h"
#include "engine/core/Scene.h"

namespace orv {

// How the desktop answers a rewarded video: watched to the end and paid,
// closed unpaid, or no video to show.
enum class AdAnswer { Grant, Cancel, NoFill };
// "grant", "cancel" or "nofill"; none for anything else.
std::optional<AdAnswer> ParseAdAnswer(std::string_view text);

// Where the stand-in shows its videos and toasts, and what exiting does:
// the engine's own overlays on the desktop, the page's in a browser.
class StandInScreen {
 public:
  virtual ~StandInScreen() = default;
  // onEnd(watched) runs once, as the video goes away. A video asked for
  // while one plays starts it over; the first is never answered.
  virtual void PlayVideo(std::function<void(bool watched)> onEnd) = 0;
  // One toast at a time: a new one takes the place of the one showing.
  virtual void Toast(const std::string& msg, double seconds) = 0;
  virtual void Exit() = 0;
};

// The desktop's screen: overlays drawn by the engine from their layouts
// (none in a scene without layouts: a video still takes its time unseen),
// and exiting ends the run.
class EngineScreen final : public StandInScreen {
 public:
  // A stray Escape must not end a level: the first asks, a second this soon quits.
  static constexpr double kExitAgainSeconds = 2;

  explicit EngineScreen(engine::Scene& scene) : scene_(scene) {}
  void PlayVideo(std::function<void(bool watched)> onEnd) override;
  void Toast(const std::string& msg, double seconds) override;
  void Exit() override;

 private:
  const engine::NodeTemplate* Layout(const char* name) const;

  engine::Scene& scene_;
  engine::Handle<NativeVideo> video_;
  engine::Handle<NativeToast> toast_;
  std::optional<double> exitAsked_;  // play time of the press that asked
};

struct DesktopNativeConfig {
  AdAnswer ads = AdAnswer::Grant;
  // Where rating sends the player; opened only when it is an http(s) address.
  std::string storePage;
  // Takes each line of the native log; empty keeps none.
  std::function<void(const std::string&)> writeLine;
};

// The native log's lines go to this file, which each run starts afresh.
// When it cannot be made or a line cannot be written, one log line, the
// lines are dropped, and the run is to fail as it ends.
class NativeLogFile {
 public:
  explicit NativeLogFile(const std::filesystem::path& file);
  // Each line, flushed at once: whoever reads it (a test, a bot) sees every call as it comes.
  void Write(const std::string& line);
  bool Failed() const { return failed_; }

 private:
  void Fail();
  std::filesystem::path file_;
  std::ofstream out_;
  bool failed_ = false;
};

// The desktop's transcript of the native layer and its way back to the
// game: answers are written down, then queued for the bridge exactly as the
// phone's host posts them.
class NativeChannel {
 public:
  NativeChannel(engine::Scene& scene, std::function<void(const std::string&)> writeLine);
  void Call(std::string_view op, nlohmann::ordered_json args = nlohmann::ordered_json::array());
  void Answer(const std::string& handler, const std::string& text);

 private:
  void Write(nlohmann::ordered_json line);
  double Now() const;  // real play time, in seconds

  const engine::FrameTime* time_;
  engine::HostMessages* messages_;
  std::function<void(const std::string&)> writeLine_;
};

// The native layer on a desktop (and in a browser page, on the page's
// screen): every call is one line of the native log; videos play as an
// overlay and answer through the message queue; interstitials always
// succeed; toasts show near the bottom; rating opens the store page in the
// browser.
class CorvexPlatDesktop final : public ICorvexBridge {
 public:
  static constexpr double kNoFillSeconds = 0.3;
  static constexpr double kLongToastSeconds = 3.5, kShortToastSeconds = 2;

  // `screen` null: the engine's overlays.
  CorvexPlatDesktop(engine::Scene& scene, DesktopNativeConfig config, std::unique_ptr<StandInScreen> screen = nullptr);

  void AppHideSplash() override;
  void AppStar() override;
  bool AppCanRate() const override;
  void AppShare(const std::string& title, const std::string& msg) override;
  int AppOSVersion() override;
  void AppVibrate(std::int64_t million) override;
  void AppToast(const std::string& msg, int time) override;
  void AppGameExit() override;
  void AdBannerShow() override;
  void AdBannerHide() override;
  void AdInterstitialShow(const std::string& scenePortal) override;
  bool AdInterstitialIsReady(const std::string& scenePortal) override;
  void AdRewardShow(const std::string& scenePortal, const std::string& subPortal) override;
  bool AdRewardIsReady(const std::string& scenePortal) override;
  void AdRewardBadgeCheck(const std::string& scenePortal, const std::vector<std::string>& subPortal) override;
  void AdNativeShow(const std::string& scene) override;
  void AdNativeHide(const std::string& scene) override;
  void AnalysisLog(const std::string& category, const std::optional<std::string>& json) override;

 private:
  void PlayVideo();

  engine::Scene& scene_;
  DesktopNativeConfig config_;
  std::shared_ptr<NativeChannel> channel_;
  std::unique_ptr<StandInScreen> screen_;
};

}  // namespace orv
