#pragma once

#include <jni.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "bridge/android/JavaVm.h"

namespace orv::jni {

// One class of the host and the static methods the game calls on it, looked
// up once. A class or method that is not there is one error line, and
// calling it does nothing. Every call checks for a Java exception after it:
// one error line naming the method, and the game goes on.
class JavaClass {
 public:
  struct Method {
    const char* name;
    const char* signature;
  };

  // `name` as Java spells it: "com.corvex.plug.app.CorvexApp".
  JavaClass(std::string_view name, std::initializer_list<Method> methods);
  ~JavaClass();
  JavaClass(const JavaClass&) = delete;
  JavaClass& operator=(const JavaClass&) = delete;

  // A global reference, or null when the class is missing.
  jclass Get() const { return class_; }
  bool Has(std::string_view method) const { return Id(method) != nullptr; }

  template <class... Args>
  void CallVoid(std::string_view method, const Args&... args) {
    Call<void>(method, args...);
  }
  template <class... Args>
  int CallInt(std::string_view method, const Args&... args) {
    return Call<jint>(method, args...).value_or(0);
  }
  template <class... Args>
  bool CallBool(std::string_view method, const Args&... args) {
    return Call<jboolean>(method, args...).value_or(JNI_FALSE) == JNI_TRUE;
  }

 private:
  struct Found {
    std::string name;
    jmethodID id;
  };

  jmethodID Id(std::string_view method) const;
  std::string Label(std::string_view method) const { return shortName_ + "." + std::string(method); }

  static jint Arg(JNIEnv&, int v) { return v; }
  static jlong Arg(JNIEnv&, std::int64_t v) { return v; }
  static jstring Arg(JNIEnv& env, const std::string& v);
  static jstring Arg(JNIEnv& env, const std::optional<std::string>& v);
  static jobjectArray Arg(JNIEnv& env, const std::vector<std::string>& v);

  template <class R, class... Args>
  auto Call(std::string_view method, const Args&... args) {
    using Out = std::conditional_t<std::is_void_v<R>, bool, R>;
    std::optional<Out> out;
    const jmethodID id = Id(method);
    JNIEnv* env = id ? Env() : nullptr;
    if (!env) return out;
    LocalFrame frame(*env, static_cast<jint>(sizeof...(Args)) + 4);
    // Texts are made before the call: one that cannot be made is an
    // exception to clear, not a call made with one pending.
    auto jargs = std::make_tuple(Arg(*env, args)...);
    if (!frame.ok() || ClearException(*env, Label(method).c_str())) return out;
    std::apply(
        [&](auto... a) {
          if constexpr (std::is_void_v<R>) env->CallStaticVoidMethod(class_, id, a...), out = true;
          else if constexpr (std::is_same_v<R, jint>) out = env->CallStaticIntMethod(class_, id, a...);
          else out = env->CallStaticBooleanMethod(class_, id, a...);
        },
        jargs);
    if (ClearException(*env, Label(method).c_str())) out.reset();
    return out;
  }

  std::string shortName_;
  jclass class_ = nullptr;
  std::vector<Found> methods_;
};

}  // namespace orv::jni
