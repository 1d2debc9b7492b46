#include "bridge/CorvexBridge.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace orv {

namespace {
// An action may replace its own slot (a granted video asking for the next
// one), so it runs from a copy.
void Run(const CorvexBridge::Action& slot) {
  // An empty action copies to an empty function, which tests false, so nothing is called.
  if (CorvexBridge::Action run = slot) run();
}

// The reward's "result" read the forgiving way the game reads numbers: a
// whole number, as a number or as text; anything else is 0.
int ResultOf(const nlohmann::json& msg) {
  if (!msg.is_object()) return 0;
  const auto it = msg.find("result");
  if (it == msg.end()) return 0;
  constexpr double kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  if (it->is_number()) {
    const double d = it->get<double>();
    // The range is checked before the cast, because casting a double that does not fit an int is
    // undefined. 2.0 gives 2, while 2.5 and 3e9 give 0.
    return std::isfinite(d) && d == std::trunc(d) && d >= kMin && d <= kMax ? static_cast<int>(d) : 0;
  }
  if (!it->is_string()) return 0;
  // This views the string inside msg without copying it; trimming only moves the view's ends.
  std::string_view text = it->get_ref<const std::string&>();
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  // from_chars does not accept a leading plus, so "+5" is cut to "5". "+-5" and a lone "+" are
  // left as they are and fail to parse, giving 0.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12abc" stops early and gives 0, as does a number too large
  // for int.
  return ec == std::errc() && end == text.data() + text.size() && !text.empty() ? value : 0;
}
}  // namespace

// The pointer is borrowed from the bridge that owns it, so callers use it at once and do not keep
// it. The argument only names the call in the log.
ICorvexBridge* CorvexBridge::Plat(const char* call) {
  CorvexBridge* bridge = Ins();
  if (bridge && bridge->plat_) return bridge->plat_.get();
  engine::Log::Info(std::string("CorvexBridge: no native layer for ") + call);
  return nullptr;
}

void CorvexBridge::Awake() {
  // The newest bridge becomes the one that static calls reach. Static actions outlive a scene, so
  // any left from an earlier one are dropped here, as they may hold objects that are gone.
  ins_ = engine::Handle<CorvexBridge>(this);
  HomeResumeCB = AdSplashCloseCB = AdRewardNoFillCB = nullptr;
  AdRewardOkCB = AdRewardFailCB = AdInterstitialOkCB = AdInterstitialFailCB = nullptr;
}

// Runs after Awake has cleared the actions. A home-resume or no-fill action set between the two is
// overwritten here, so the game's own must be set later.
void CorvexBridge::Start() {
  AppHideSplash();
  // Back from the device's home screen: an interstitial, with nothing to run after it.
  HomeResumeCB = [] { AdInterstitialShow("HomeResume", nullptr, nullptr); };
  AdRewardNoFillCB = [] { AppToast(kNoFillText, 0); };
}

void CorvexBridge::AppHideSplash() {
  if (auto* p = Plat("AppHideSplash")) p->AppHideSplash();
}
bool CorvexBridge::AppCanRate() {
  const CorvexBridge* b = ins_.Get();
  return b && b->plat_ && b->plat_->AppCanRate();
}

void CorvexBridge::AppStar() {
  if (auto* p = Plat("AppStar")) p->AppStar();
}
void CorvexBridge::AppShare(const std::string& title, const std::string& msg) {
  if (auto* p = Plat("AppShare")) p->AppShare(title, msg);
}
int CorvexBridge::AppOSVersion() {
  auto* p = Plat("AppOSVersion");
  return p ? p->AppOSVersion() : 0;
}
void CorvexBridge::AppVibrate(std::int64_t million) {
  if (auto* p = Plat("AppVibrate")) p->AppVibrate(million);
}
void CorvexBridge::AppToast(const std::string& msg, int time) {
  if (auto* p = Plat("AppToast")) p->AppToast(msg, time);
}
void CorvexBridge::AppGameExit() {
  if (auto* p = Plat("AppGameExit")) p->AppGameExit();
}
void CorvexBridge::AdBannerShow() {
  if (auto* p = Plat("AdBannerShow")) p->AdBannerShow();
}
void CorvexBridge::AdBannerHide() {
  if (auto* p = Plat("AdBannerHide")) p->AdBannerHide();
}
void CorvexBridge::AdNativeShow(const std::string& scene) {
  if (auto* p = Plat("AdNativeShow")) p->AdNativeShow(scene);
}
void CorvexBridge::AdNativeHide(const std::string& scene) {
  if (auto* p = Plat("AdNativeHide")) p->AdNativeHide(scene);
}

void CorvexBridge::AdInterstitialShow(const std::string& scenePortal, Action okCB, Action failCB) {
  // The actions are stored before the host is asked, so they are in place even if it answers
  // within the call. Passing null clears the previous request's action.
  AdInterstitialOkCB = std::move(okCB);
  AdInterstitialFailCB = std::move(failCB);
  if (auto* p = Plat("AdInterstitialShow")) p->AdInterstitialShow(scenePortal);
}
bool CorvexBridge::AdInterstitialIsReady(const std::string& scenePortal) {
  auto* p = Plat("AdInterstitialIsReady");
  return p && p->AdInterstitialIsReady(scenePortal);
}
void CorvexBridge::AdRewardShow(const std::string& scenePortal, const std::string& subPortal, Action okCB,
                                Action failCB) {
  // Reward actions have their own pair, so an interstitial request leaves them alone.
  AdRewardOkCB = std::move(okCB);
  AdRewardFailCB = std::move(failCB);
  if (auto* p = Plat("AdRewardShow")) p->AdRewardShow(scenePortal, subPortal);
}
bool CorvexBridge::AdRewardIsReady(const std::string& scenePortal) {
  auto* p = Plat("AdRewardIsReady");
  return p && p->AdRewardIsReady(scenePortal);
}
void CorvexBridge::AdRewardBadgeCheck(const std::string& scenePortal, const std::vector<std::string>& subPortal) {
  if (auto* p = Plat("AdRewardBadgeCheck")) p->AdRewardBadgeCheck(scenePortal, subPortal);
}
void CorvexBridge::AnalysisLog(const std::string& category, const std::optional<std::string>& json) {
  if (auto* p = Plat("AnalysisLog")) p->AnalysisLog(category, json);
}

void CorvexBridge::OnAdRewardRst(const std::string& msg) {
  if (!AdRewardOkCB && !AdRewardFailCB) {
    // The host's answers name no request: with none waiting this one is stale.
    engine::Log::Info("CorvexBridge.OnAdRewardRst: no video is waiting; the answer is dropped");
    return;
  }
  const nlohmann::json result = engine::ParseJson(msg.empty() ? std::string_view("{}") : std::string_view(msg));
  if (result.is_discarded()) {
    // Nothing is granted; the stored actions wait for a result that reads.
    engine::Log::Error("CorvexBridge.OnAdRewardRst: the result is not JSON (or nests too deep)");
    return;
  }
  if (!result.is_object()) {
    engine::Log::Error("CorvexBridge.OnAdRewardRst: not an object: " + msg);
    return;
  }
  // One answer per request: the slots empty before the action runs, so the
  // action may ask for the next video.
  const bool granted = ResultOf(result) >= 1;
  Action ok = std::exchange(AdRewardOkCB, nullptr), fail = std::exchange(AdRewardFailCB, nullptr);
  if (granted) {
    if (ok) ok();
    // A kill right after the grant must not lose what it paid.
    if (auto* prefs = Services().Find<engine::PrefStore>()) prefs->SaveIfRequested();
  } else if (fail) {
    fail();
  }
}

void CorvexBridge::OnAdInterstitialRst(const std::string& msg) {
  // Unlike the reward message this is compared as plain text: only exactly "1" counts as ok, and "
  // 1" does not.
  Run(msg == "1" ? AdInterstitialOkCB : AdInterstitialFailCB);
}

void CorvexBridge::OnAdRewardNoFill(const std::string&) {
  // No video: the request is over, and nothing waits for an answer.
  AdRewardOkCB = AdRewardFailCB = nullptr;
  Run(AdRewardNoFillCB);
}
void CorvexBridge::OnAppResumeByHome(const std::string&) { Run(HomeResumeCB); }
void CorvexBridge::OnAdSplashClose() { Run(AdSplashCloseCB); }

// Names must match exactly, including case. They are the same five as kHandlers, so a new handler
// has to be added in both places.
void CorvexBridge::OnHostMessage(std::string_view handler, const std::string& text) {
  if (handler == "OnAdRewardRst") OnAdRewardRst(text);
  else if (handler == "OnAdInterstitialRst") OnAdInterstitialRst(text);
  else if (handler == "OnAdRewardNoFill") OnAdRewardNoFill(text);
  else if (handler == "OnAppResumeByHome") OnAppResumeByHome(text);
  else if (handler == "OnAdSplashClose") OnAdSplashClose();
  else engine::Log::Error("CorvexBridge: no handler named " + std::string(handler));
}

}  // namespace orv
