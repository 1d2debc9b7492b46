#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/ICorvexBridge.h"
#include "engine/core/Component.h"
#include "engine/core/HostMessages.h"
#include "engine/core/Node.h"

namespace orv {

// The one way to the host's native layer: adverts, analytics, toasts, rating,
// exiting. Every static call forwards to the host's implementation; results
// arrive later as messages to this object, which run the actions the game
// stored with its requests.
class CorvexBridge final : public engine::Component, public engine::IHostMessageReceiver {
 public:
  using Action = std::function<void()>;

  // The scene object the host addresses its messages to.
  static constexpr const char* kObjectName = "CorvexBridge";
  // The handlers it takes messages for.
  static constexpr std::array<std::string_view, 5> kHandlers = {
      "OnAdRewardRst", "OnAdInterstitialRst", "OnAdRewardNoFill", "OnAppResumeByHome", "OnAdSplashClose"};
  // Shown when there is no video, until the game puts up its own words.
  static constexpr const char* kNoFillText = "Ads is not ready，please try later or check your network.";

  explicit CorvexBridge(std::unique_ptr<ICorvexBridge> plat) : plat_(std::move(plat)) {}
  static CorvexBridge* Ins() { return ins_.Get(); }

  // Run when the host reports it: the player came back from the device's
  // home screen; its splash advert closed; no rewarded video to show.
  static inline Action HomeResumeCB;
  static inline Action AdSplashCloseCB;
  static inline Action AdRewardNoFillCB;

  static void AppHideSplash();
  static void AppStar();
  // False without a bridge: no button may promise what nothing can do.
  static bool AppCanRate();
  static void AppShare(const std::string& title, const std::string& msg);
  static int AppOSVersion();
  static void AppVibrate(std::int64_t million);
  static void AppToast(const std::string& msg, int time);
  static void AppGameExit();
  static void AdBannerShow();
  static void AdBannerHide();
  static void AdNativeShow(const std::string& scene);
  static void AdNativeHide(const std::string& scene);
  // Both requests keep their actions until the next request of their kind;
  // either action may be empty.
  static void AdInterstitialShow(const std::string& scenePortal, Action okCB, Action failCB);
  static bool AdInterstitialIsReady(const std::string& scenePortal);
  static void AdRewardShow(const std::string& scenePortal, const std::string& subPortal, Action okCB, Action failCB);
  static bool AdRewardIsReady(const std::string& scenePortal);
  static void AdRewardBadgeCheck(const std::string& scenePortal, const std::vector<std::string>& subPortal);
  static void AnalysisLog(const std::string& category, const std::optional<std::string>& json = std::nullopt);

  // The host's result messages.
  void OnAdRewardRst(const std::string& msg);
  void OnAdInterstitialRst(const std::string& msg);
  void OnAdRewardNoFill(const std::string& msg);
  void OnAppResumeByHome(const std::string& msg);
  void OnAdSplashClose();
  void OnHostMessage(std::string_view handler, const std::string& text) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  // The host's implementation, or null (one log line) when no bridge is in the scene.
  static ICorvexBridge* Plat(const char* call);

  std::unique_ptr<ICorvexBridge> plat_;
  static inline engine::Handle<CorvexBridge> ins_;
  static inline Action AdRewardOkCB, AdRewardFailCB;
  static inline Action AdInterstitialOkCB, AdInterstitialFailCB;
};

}  // namespace orv
