#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orv {

// What the host's native layer does for the game: one implementation per
// host (the phone's, the desktop's). Every call returns at once; outcomes
// come back later as messages to the bridge's scene object.
class ICorvexBridge {
 public:
  virtual ~ICorvexBridge() = default;

  virtual void AppHideSplash() = 0;
  virtual void AppStar() = 0;
  // Whether rating has a store page to open (a phone's host always has its store's).
  virtual bool AppCanRate() const { return true; }
  virtual void AppShare(const std::string& title, const std::string& msg) = 0;
  virtual int AppOSVersion() = 0;
  virtual void AppVibrate(std::int64_t million) = 0;
  virtual void AppToast(const std::string& msg, int time) = 0;
  virtual void AppGameExit() = 0;
  virtual void AdBannerShow() = 0;
  virtual void AdBannerHide() = 0;
  virtual void AdInterstitialShow(const std::string& scenePortal) = 0;
  virtual bool AdInterstitialIsReady(const std::string& scenePortal) = 0;
  virtual void AdRewardShow(const std::string& scenePortal, const std::string& subPortal) = 0;
  virtual bool AdRewardIsReady(const std::string& scenePortal) = 0;
  virtual void AdRewardBadgeCheck(const std::string& scenePortal, const std::vector<std::string>& subPortal) = 0;
  virtual void AdNativeShow(const std::string& scene) = 0;
  virtual void AdNativeHide(const std::string& scene) = 0;
  // Button taps send no JSON at all, which is not the same as an empty text.
  virtual void AnalysisLog(const std::string& category, const std::optional<std::string>& json) = 0;
};

}  // namespace orv
