/*
 * Resolves a Java class and its static methods once, then serves calls by name from the stored
 * ids. The constructor fills the table and leaves out whatever it cannot find; the Call template
 * in the header looks up the id, converts arguments through the Arg overloads and checks for
 * exceptions.
 */
#include "bridge/android/JavaClass.h"

#include <algorithm>

#include "bridge/android/JavaText.h"
#include "engine/core/Log.h"

namespace orv::jni {

JavaClass::JavaClass(std::string_view name, std::initializer_list<Method> methods)
    : shortName_(name.substr(name.rfind('.') + 1)) {
  JNIEnv* env = Env();
  if (!env) {
    engine::Log::Error("java: no Java VM to find " + std::string(name) + " in; its calls do nothing");
    return;
  }
  std::string slashed(name);
  // FindClass wants slashes between packages, not dots.
  std::replace(slashed.begin(), slashed.end(), '.', '/');
  LocalFrame frame(*env);
  jclass local = env->FindClass(slashed.c_str());
  if (!local) {
    if (env->ExceptionCheck()) env->ExceptionClear();
    engine::Log::Error("java: no class " + std::string(name) + "; its calls do nothing");
    return;
  }
  // The local reference ends with the frame above; the global one keeps the class, and so its
  // method ids, valid across threads.
  class_ = static_cast<jclass>(env->NewGlobalRef(local));
  for (const Method& m : methods) {
    jmethodID id = env->GetStaticMethodID(class_, m.name, m.signature);
    if (!id) {
      if (env->ExceptionCheck()) env->ExceptionClear();
      engine::Log::Error("java: " + std::string(name) + " has no static " + m.name + m.signature +
                         "; calling it does nothing");
      continue;
    }
    methods_.push_back({m.name, id});
  }
}

JavaClass::~JavaClass() {
  if (!class_) return;
  if (JNIEnv* env = Env()) env->DeleteGlobalRef(class_);
}

jmethodID JavaClass::Id(std::string_view method) const {
  for (const Found& f : methods_)
    if (f.name == method) return f.id;
  return nullptr;
}

jstring JavaClass::Arg(JNIEnv& env, const std::string& v) { return ToJava(env, v); }

jstring JavaClass::Arg(JNIEnv& env, const std::optional<std::string>& v) { return v ? ToJava(env, *v) : nullptr; }

jobjectArray JavaClass::Arg(JNIEnv& env, const std::vector<std::string>& v) {
  jclass string = env.FindClass("java/lang/String");
  if (!string) return nullptr;
  jobjectArray array = env.NewObjectArray(static_cast<jsize>(v.size()), string, nullptr);
  for (std::size_t i = 0; array && i < v.size(); ++i) {
    jstring item = ToJava(env, v[i]);
    // The exception stays pending here, and Call sees it before it would invoke the method.
    if (!item) return nullptr;
    env.SetObjectArrayElement(array, static_cast<jsize>(i), item);
    // Freed at each turn, so a long list does not pile up local references in the caller's small
    // frame.
    env.DeleteLocalRef(item);
  }
  return array;
}

}  // namespace orv::jni
