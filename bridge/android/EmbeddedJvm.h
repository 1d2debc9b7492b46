#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace orv::jni {

// A Java VM started inside this process from a JDK's libjvm (opened at run
// time, so the game itself never needs Java), for a desktop that runs the
// phone's bridge over test host classes. A process holds one VM for good: a
// second call returns the first VM, whatever its options. Null, with the
// reason, when the library or the VM fails. It becomes the VM of SetVm.
JavaVM* StartEmbeddedJvm(const std::string& libjvm, const std::vector<std::string>& options, std::string& error);

}  // namespace orv::jni
