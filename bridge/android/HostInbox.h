#pragma once

#include <jni.h>

#include <string>

#include "bridge/android/JavaClass.h"
#include "engine/core/HostMessages.h"

namespace orv {

// The host's way back to the game: result messages addressed to the bridge
// by handler name, posted from any Java thread. They are only queued here;
// the engine hands them to the bridge on the main thread between frames.
class HostInbox {
 public:
  // The native method the host declares on its app class and calls.
  static constexpr const char* kMethod = "SendToGame";
  static constexpr const char* kSignature = "(Ljava/lang/String;Ljava/lang/String;)V";

  // Ties the native method to the host's class. A library the host loads is
  // found by its symbol as well; a VM started inside this process needs this.
  static void Bind(jni::JavaClass& app);
  // While a queue is open, messages go to it; otherwise one log line each.
  static void Open(engine::HostMessages& queue);
  static void Close(engine::HostMessages& queue);
  // A handler the bridge does not have is logged once and dropped.
  static void Post(std::string handler, std::string text);
};

}  // namespace orv

extern "C" JNIEXPORT void JNICALL Java_com_corvex_plug_app_CorvexApp_SendToGame(JNIEnv* env, jclass, jstring handler,
                                                                               jstring text);
