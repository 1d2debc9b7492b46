#include "app/NativeLayer.h"

#if ORV_BRIDGE_ANDROID
#include "bridge/android/CorvexPlatAndroid.h"
#endif

namespace orv {

CorvexBridge& AddNativeBridge(engine::Scene& scene, DesktopNativeConfig config) {
  engine::Node& node = scene.CreateNode(CorvexBridge::kObjectName);
#if ORV_BRIDGE_ANDROID
  (void)config;  // the phone's host answers for itself
  return node.AddComponent<CorvexBridge>(std::make_unique<CorvexPlatAndroid>(scene));
#else
  return node.AddComponent<CorvexBridge>(std::make_unique<CorvexPlatDesktop>(scene, std::move(config)));
#endif
}

}  // namespace orv
