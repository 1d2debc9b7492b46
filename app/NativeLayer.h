#pragma once

#include "bridge/CorvexBridge.h"
#include "bridge/desktop/CorvexPlatDesktop.h"
#include "engine/core/Scene.h"

namespace orv {

// The bridge on the desktop's native layer, under the name the host
// addresses; its videos and toasts on `screen` (null: the engine's overlays).
CorvexBridge& AddNativeBridge(engine::Scene& scene, DesktopNativeConfig config,
                              std::unique_ptr<StandInScreen> screen = nullptr);

}  // namespace orv
