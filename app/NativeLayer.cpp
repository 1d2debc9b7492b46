#include "app/NativeLayer.h"

#include "engine/localization/Localization.h"
#include "framework/app/GameApp.h"

namespace orv {

CorvexBridge& AddNativeBridge(engine::Scene& scene, DesktopNativeConfig config) {
  auto& bridge = scene.CreateNode(CorvexBridge::kObjectName)
                     .AddComponent<CorvexBridge>(std::make_unique<CorvexPlatDesktop>(scene, std::move(config)));
  if (GameApp* app = GameApp::Ins())
    app->PostDelayed(1, [] {
      CorvexBridge::AdRewardNoFillCB = [] { CorvexBridge::AppToast(engine::Localization::GetTerm("ToastAdNoFill"), 0); };
    });
  return bridge;
}

}  // namespace orv
