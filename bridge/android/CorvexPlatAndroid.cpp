/*
 * Forwards the game's native calls to static Java methods on the host's app, advert and analytics
 * classes, which CorvexUtil finds and shares. Methods are chosen by text name, so each name here
 * must match an entry in CorvexUtil's tables: one that isn't there does nothing. The object's
 * lifetime also frames the way back, as the constructor opens HostInbox on the engine's queue and
 * the destructor closes it.
 */
#include "bridge/android/CorvexPlatAndroid.h"

#include "bridge/android/CorvexUtil.h"
#include "bridge/android/HostInbox.h"
#include "engine/core/Log.h"

namespace orv {

CorvexPlatAndroid::CorvexPlatAndroid(engine::Scene& scene)
    : messages_(scene.Services().Find<engine::HostMessages>()) {
  CorvexUtil::Init();
  if (messages_) HostInbox::Open(*messages_);
  else engine::Log::Error("native layer: no message queue; the host's answers are dropped");
}

// Hands over its own queue because Close clears the inbox only on a match, so a bridge that has
// since opened another queue keeps it.
CorvexPlatAndroid::~CorvexPlatAndroid() {
  if (messages_) HostInbox::Close(*messages_);
}

void CorvexPlatAndroid::AppHideSplash() { CorvexUtil::App().CallVoid("AppHideSplash"); }
void CorvexPlatAndroid::AppStar() { CorvexUtil::App().CallVoid("AppStar"); }
void CorvexPlatAndroid::AppShare(const std::string& title, const std::string& msg) {
  CorvexUtil::App().CallVoid("AppShare", title, msg);
}
// Reads 0 when the method is missing or throws, so 0 can also mean that no version was obtained.
int CorvexPlatAndroid::AppOSVersion() { return CorvexUtil::App().CallInt("AppOSVersion"); }
// The 64-bit type matters: it selects the jlong overload of Arg, as the (J)V signature requires.
void CorvexPlatAndroid::AppVibrate(std::int64_t million) { CorvexUtil::App().CallVoid("AppVibrate", million); }
void CorvexPlatAndroid::AppToast(const std::string& msg, int time) { CorvexUtil::App().CallVoid("AppToast", msg, time); }
void CorvexPlatAndroid::AppGameExit() { CorvexUtil::App().CallVoid("AppGameExit"); }

void CorvexPlatAndroid::AdBannerShow() { CorvexUtil::Advert().CallVoid("BannerShow"); }
void CorvexPlatAndroid::AdBannerHide() { CorvexUtil::Advert().CallVoid("BannerHide"); }
void CorvexPlatAndroid::AdNativeShow(const std::string& scene) { CorvexUtil::Advert().CallVoid("NativeShow", scene); }
void CorvexPlatAndroid::AdNativeHide(const std::string& scene) { CorvexUtil::Advert().CallVoid("NativeHide", scene); }
void CorvexPlatAndroid::AdInterstitialShow(const std::string& scenePortal) {
  CorvexUtil::Advert().CallVoid("InterstitialShow", scenePortal);
}
// A missing class, a missing method or a Java exception reads as false, that is, not ready.
bool CorvexPlatAndroid::AdInterstitialIsReady(const std::string& scenePortal) {
  return CorvexUtil::Advert().CallBool("InterstitialIsReady", scenePortal);
}
void CorvexPlatAndroid::AdRewardShow(const std::string& scenePortal, const std::string& subPortal) {
  CorvexUtil::Advert().CallVoid("RewardShow", scenePortal, subPortal);
}
bool CorvexPlatAndroid::AdRewardIsReady(const std::string& scenePortal) {
  return CorvexUtil::Advert().CallBool("RewardIsReady", scenePortal);
}
void CorvexPlatAndroid::AdRewardBadgeCheck(const std::string& scenePortal, const std::vector<std::string>& subPortal) {
  CorvexUtil::Advert().CallVoid("RewardBadgeCheck", scenePortal, subPortal);
}

void CorvexPlatAndroid::AnalysisLog(const std::string& category, const std::optional<std::string>& json) {
  CorvexUtil::Analy().CallVoid("Log", category, json);
}

}  // namespace orv
