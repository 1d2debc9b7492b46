// Built into the game's library on a phone only: the host's System.loadLibrary
// runs this on a Java thread, the one kind of thread whose class loader sees
// the application's classes, so the host classes are found here.
#include <jni.h>

#include "bridge/android/CorvexUtil.h"
#include "bridge/android/JavaVm.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  orv::jni::SetVm(vm);
  orv::CorvexUtil::Init();
  return JNI_VERSION_1_6;
}
