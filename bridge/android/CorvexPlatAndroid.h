#pragma once

#include "bridge/ICorvexBridge.h"
#include "engine/core/HostMessages.h"
#include "engine/core/Scene.h"

namespace orv {

// The native layer on a phone: each call is a static method of one of the
// host's classes (CorvexUtil); the host's answers come back through
// HostInbox into the engine's message queue.
class CorvexPlatAndroid final : public ICorvexBridge {
 public:
  explicit CorvexPlatAndroid(engine::Scene& scene);
  ~CorvexPlatAndroid() override;
  CorvexPlatAndroid(const CorvexPlatAndroid&) = delete;
  CorvexPlatAndroid& operator=(const CorvexPlatAndroid&) = delete;

  void AppHideSplash() override;
  void AppStar() override;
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
  engine::HostMessages* messages_;  // the engine's; open to the host while this lives
};

}  // namespace orv
