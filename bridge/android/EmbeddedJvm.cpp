/*
 * Loads libjvm at run time, creates a Java VM through its exported entry point and registers it
 * with SetVm, where Env finds it. One lock covers the whole start, so threads arriving together
 * get the same VM.
 */
#include "bridge/android/EmbeddedJvm.h"

#include <dlfcn.h>

#include <mutex>

#include "bridge/android/JavaVm.h"

namespace orv::jni {

JavaVM* StartEmbeddedJvm(const std::string& libjvm, const std::vector<std::string>& options, std::string& error) {
  static std::mutex mutex;
  static JavaVM* started = nullptr;  // the VM's own; it lives as long as the process
  std::lock_guard lock(mutex);
  if (started) return started;
  // Kept open for good, as the VM it holds.
  void* lib = dlopen(libjvm.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!lib) {
    error = "cannot open the Java VM library " + libjvm + " (" + dlerror() + ")";
    return nullptr;
  }
  using Create = jint (*)(JavaVM**, void**, void*);
  auto create = reinterpret_cast<Create>(dlsym(lib, "JNI_CreateJavaVM"));
  if (!create) {
    error = libjvm + " has no JNI_CreateJavaVM";
    return nullptr;
  }
  std::vector<JavaVMOption> vmOptions;
  // These entries point into the caller's strings without copying them, so options must stay
  // unchanged until create returns.
  for (const std::string& o : options) vmOptions.push_back({const_cast<char*>(o.c_str()), nullptr});
  // JNI_FALSE here makes an unrecognized option fail the start instead of being ignored.
  JavaVMInitArgs args{JNI_VERSION_1_8, static_cast<jint>(vmOptions.size()), vmOptions.data(), JNI_FALSE};
  JavaVM* vm = nullptr;
  void* env = nullptr;
  if (const jint rc = create(&vm, &env, &args); rc != JNI_OK) {
    error = "the Java VM did not start (code " + std::to_string(rc) + ")";
    return nullptr;
  }
  SetVm(vm);
  return started = vm;
}

}  // namespace orv::jni
