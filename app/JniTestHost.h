#pragma once

#include <string>

#include "engine/core/Scene.h"

namespace orv {

// For testers: the phone's bridge, over JNI, into the tests' stand-in host
// classes in a Java VM started inside this process (a build tree with a JDK
// only). Its rewarded videos answer 50 ms later from a Java thread; each
// frame ends by waiting for the answers under way, so a headless run plays
// the same on any machine.
bool StartJniTestVm(std::string& error);
bool AddJniTestBridge(engine::Scene& scene, std::string& error);

}  // namespace orv
