#include "app/NativeLayer.h"


namespace orv {

CorvexBridge& AddNativeBridge(engine::Scene& scene, DesktopNativeConfig config) {
  return scene.CreateNode(CorvexBridge::kObjectName)
      .AddComponent<CorvexBridge>(std::make_unique<CorvexPlatDesktop>(scene, std::move(config)));
}

}  // namespace orv
