#pragma once

#include <memory>

#include "bridge/android/JavaClass.h"

namespace orv {

// The host's three classes the game calls, found once, with the static
// methods of each (names and Java signatures as the host declares them).
class CorvexUtil {
 public:
  static constexpr const char* kApp = "com.corvex.plug.app.CorvexApp";
  static constexpr const char* kAdvert = "com.corvex.plug.app.CorvexAdvert";
  static constexpr const char* kAnaly = "com.corvex.plug.app.CorvexAnaly";

  // Makes the instance when there is none. On a phone the host's loading
  // thread does it, the one thread that sees the application's classes.
  static void Init();
  static CorvexUtil& Instance();
  static jni::JavaClass& App() { return Instance().app_; }
  static jni::JavaClass& Advert() { return Instance().advert_; }
  static jni::JavaClass& Analy() { return Instance().analy_; }

 private:
  CorvexUtil();
  static std::unique_ptr<CorvexUtil>& Slot();

  jni::JavaClass app_, advert_, analy_;
};

}  // namespace orv
