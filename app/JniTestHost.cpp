#include "app/JniTestHost.h"

#if ORV_JNI_TEST_HOST
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "bridge/CorvexBridge.h"
#include "bridge/android/CorvexPlatAndroid.h"
#include "bridge/android/EmbeddedJvm.h"
#include "bridge/android/JavaClass.h"
#endif

namespace orv {

#if ORV_JNI_TEST_HOST
namespace {
// Ends each frame once the host's answers under way have been queued: they
// reach the game as the next frame begins, however fast frames go.
class HostSettle final : public engine::Component {
 public:
  jni::JavaClass host{"com.corvex.plug.app.TestHost", {{"settle", "()V"}}};

 protected:
  void LateUpdate() override { host.CallVoid("settle"); }
};
}  // namespace

bool StartJniTestVm(std::string& error) {
#if defined(__SANITIZE_ADDRESS__)
  // The VM catches its own SIGSEGV (null checks, safepoints), which the
  // sanitizer takes for a crash unless told to leave it alone.
  const char* options = std::getenv("ASAN_OPTIONS");
  if (!options || !std::strstr(options, "handle_segv=0") || !std::strstr(options, "detect_leaks=0")) {
    error = "--bridge jni-test in a build with the address sanitizer needs "
            "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0 (the Java VM handles its own "
            "SIGSEGV); or use a build without it";
    return false;
  }
#endif
  if (std::error_code ec; !std::filesystem::is_regular_file(ORV_TEST_HOST_JAR, ec)) {
    error = "the tests' Java host is not built: no " ORV_TEST_HOST_JAR;
    return false;
  }
  // -Xcheck:jni: a misused JNI call stops the run instead of going unseen.
  // -Xrs: the game, not the VM, answers Ctrl-C.
  return jni::StartEmbeddedJvm(ORV_LIBJVM, {"-Djava.class.path=" ORV_TEST_HOST_JAR, "-Xcheck:jni", "-Xrs"}, error);
}

bool AddJniTestBridge(engine::Scene& scene, std::string& error) {
  if (!StartJniTestVm(error)) return false;
  engine::Node& node = scene.CreateNode(CorvexBridge::kObjectName);
  node.AddComponent<CorvexBridge>(std::make_unique<CorvexPlatAndroid>(scene));
  node.AddComponent<HostSettle>();
  return true;
}
#else
bool StartJniTestVm(std::string& error) {
  error = "this build has no Java VM for --bridge jni-test (install openjdk-17-jdk-headless and build the tests)";
  return false;
}
bool AddJniTestBridge(engine::Scene&, std::string& error) { return StartJniTestVm(error); }
#endif

}  // namespace orv
