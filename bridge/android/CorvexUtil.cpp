/*
 * Looks up the host's three Java classes with their static methods and keeps the result for the
 * whole process. The first call to Instance, from Init or from an accessor, builds it under a
 * lock, and the constructor then binds the host's callback to the app class. The VM must be set
 * before that first call.
 */
#include "bridge/android/CorvexUtil.h"

#include <mutex>

#include "bridge/android/HostInbox.h"

namespace orv {

namespace {
constexpr const char* kNone = "()V";
constexpr const char* kText = "(Ljava/lang/String;)V";
constexpr const char* kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";
std::mutex g_making;
}  // namespace

// Name and signature must both match the Java declaration: (J)V takes one long and returns
// nothing, (Ljava/lang/String;)Z takes a text and returns a boolean.
CorvexUtil::CorvexUtil()
    : app_(kApp, {{"AppHideSplash", kNone},
                  {"AppStar", kNone},
                  {"AppShare", kTwoTexts},
                  {"AppOSVersion", "()I"},
                  {"AppVibrate", "(J)V"},
                  {"AppToast", "(Ljava/lang/String;I)V"},
                  {"AppGameExit", kNone}}),
      advert_(kAdvert, {{"BannerShow", kNone},
                        {"BannerHide", kNone},
                        {"NativeShow", kText},
                        {"NativeHide", kText},
                        {"InterstitialShow", kText},
                        {"InterstitialIsReady", "(Ljava/lang/String;)Z"},
                        {"RewardShow", kTwoTexts},
                        {"RewardIsReady", "(Ljava/lang/String;)Z"},
                        {"RewardBadgeCheck", "(Ljava/lang/String;[Ljava/lang/String;)V"}}),
      analy_(kAnaly, {{"Log", kTwoTexts}}) {
  HostInbox::Bind(app_);
}

std::unique_ptr<CorvexUtil>& CorvexUtil::Slot() {
  static std::unique_ptr<CorvexUtil> ins;
  return ins;
}

void CorvexUtil::Init() { Instance(); }

CorvexUtil& CorvexUtil::Instance() {
  std::lock_guard lock(g_making);
  auto& ins = Slot();
  // An instance whose lookups failed still counts as made, so they are not tried again.
  if (!ins) ins.reset(new CorvexUtil());
  return *ins;
}

}  // namespace orv
