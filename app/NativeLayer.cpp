/*
 * Puts the native bridge on a new node of the scene, backed by the Android layer or the desktop
 * one as ORV_BRIDGE_ANDROID decides at compile time.
 */
#include "app/NativeLayer.h"

#if ORV_BRIDGE_ANDROID
#include "bridge/android/CorvexPlatAndroid.h"
#endif

namespace orv {

CorvexBridge& AddNativeBridge(engine::Scene& scene, DesktopNativeConfig config,
                              std::unique_ptr<StandInScreen> screen) {
  engine::Node& node = scene.CreateNode(CorvexBridge::kObjectName);
#if ORV_BRIDGE_ANDROID
  (void)config;  // the phone's host answers for itself
  (void)screen;
  return node.AddComponent<CorvexBridge>(std::make_unique<CorvexPlatAndroid>(scene));
#else
  // `config` and `screen` are handed over here and must not be used afterwards.
  return node.AddComponent<CorvexBridge>(std::make_unique<CorvexPlatDesktop>(scene, std::move(config), std::move(screen)));
#endif
}

}  // namespace orv
