#pragma once

#include <jni.h>

namespace orv::jni {

// The Java VM the host runs the game in: handed over when the host loads
// the game's library, or by whoever started a VM inside this process.
void SetVm(JavaVM* vm);
JavaVM* Vm();

// This thread's JNI environment, attaching the thread to the VM when it is
// not yet (it is detached again as it ends); null without a VM.
JNIEnv* Env();

// Local references made between its making and its end are released at its
// end: the game's own threads never return to Java, which would free them.
class LocalFrame {
 public:
  explicit LocalFrame(JNIEnv& env, jint capacity = 8) : env_(env), pushed_(env.PushLocalFrame(capacity) == 0) {}
  ~LocalFrame() {
    if (pushed_) env_.PopLocalFrame(nullptr);
  }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;
  bool ok() const { return pushed_; }

 private:
  JNIEnv& env_;
  bool pushed_;
};

// A pending Java exception, described and cleared; false when there is none.
// `what` names the call for the log line.
bool ClearException(JNIEnv& env, const char* what);

}  // namespace orv::jni
