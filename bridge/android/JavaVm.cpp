#include "bridge/android/JavaVm.h"

#include <atomic>
#include <string>

#include "bridge/android/JavaText.h"
#include "engine/core/Log.h"

namespace orv::jni {

namespace {
std::atomic<JavaVM*> g_vm{nullptr};

// A thread this code attached leaves the VM as it ends; a VM that still
// counts a finished thread waits for it forever when shutting down.
struct AttachedThread {
  JavaVM* vm = nullptr;
  ~AttachedThread() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local AttachedThread t_attached;
}  // namespace

void SetVm(JavaVM* vm) { g_vm = vm; }
JavaVM* Vm() { return g_vm; }

JNIEnv* Env() {
  JavaVM* vm = g_vm;
  if (!vm) return nullptr;
  void* env = nullptr;
  const jint got = vm->GetEnv(&env, JNI_VERSION_1_6);
  if (got == JNI_OK) return static_cast<JNIEnv*>(env);
  if (got != JNI_EDETACHED) return nullptr;
  JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("OrvTiles native"), nullptr};
  if (vm->AttachCurrentThread(&env, &args) != JNI_OK) {
    engine::Log::Error("java: this thread cannot join the Java VM");
    return nullptr;
  }
  t_attached.vm = vm;
  return static_cast<JNIEnv*>(env);
}

bool ClearException(JNIEnv& env, const char* what) {
  if (!env.ExceptionCheck()) return false;
  jthrowable thrown = env.ExceptionOccurred();
  env.ExceptionClear();
  std::string line = std::string(what) + " threw";
  // Its own toString may throw in turn: then the line names no reason.
  if (jclass cls = env.GetObjectClass(thrown)) {
    if (jmethodID toString = env.GetMethodID(cls, "toString", "()Ljava/lang/String;")) {
      auto text = static_cast<jstring>(env.CallObjectMethod(thrown, toString));
      if (env.ExceptionCheck()) env.ExceptionClear();
      else if (text) line += " " + FromJava(env, text);
      if (text) env.DeleteLocalRef(text);
    }
    if (env.ExceptionCheck()) env.ExceptionClear();
    env.DeleteLocalRef(cls);
  }
  env.DeleteLocalRef(thrown);
  engine::Log::Error(line);
  return true;
}

}  // namespace orv::jni
