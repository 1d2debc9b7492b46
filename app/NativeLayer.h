#pragma once

#include "bridge/CorvexBridge.h"
#include "bridge/desktop/CorvexPlatDesktop.h"
#include "engine/core/Scene.h"

namespace orv {

// The bridge on the desktop's native layer, under the name the host
// addresses. Until the main activity is built, this also puts up the
// localized no-video toast one second in, as the activity will.
CorvexBridge& AddNativeBridge(engine::Scene& scene, DesktopNativeConfig config);

}  // namespace orv
