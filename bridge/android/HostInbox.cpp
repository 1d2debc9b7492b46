/*
 * Carries the host's answers from Java into the engine's message queue. The native entry point
 * converts both texts to UTF-8 and calls Post, which checks the handler name and queues the
 * message for the bridge's scene object. Open, Close and Post share one locked state, since Java
 * may call from any thread.
 */
#include "bridge/android/HostInbox.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "bridge/CorvexBridge.h"
#include "bridge/android/JavaText.h"
#include "engine/core/Log.h"

namespace orv {

namespace {
struct Inbox {
  std::mutex mutex;
  engine::HostMessages* queue = nullptr;  // the engine's, while its bridge lives
  // Handler names already reported, kept so that a host repeating one does not flood the log.
  std::set<std::string, std::less<>> unknown;
};
Inbox& State() {
  static Inbox inbox;
  return inbox;
}
}  // namespace

void HostInbox::Bind(jni::JavaClass& app) {
  JNIEnv* env = jni::Env();
  if (!env || !app.Get()) return;
  const JNINativeMethod entry{const_cast<char*>(kMethod), const_cast<char*>(kSignature),
                              reinterpret_cast<void*>(&Java_com_corvex_plug_app_CorvexApp_SendToGame)};
  if (env->RegisterNatives(app.Get(), &entry, 1) != JNI_OK) {
    // A failed registration leaves a Java exception pending, and it has to be cleared before
    // further JNI calls are made.
    if (env->ExceptionCheck()) env->ExceptionClear();
    engine::Log::Error(std::string("java: CorvexApp declares no native ") + kMethod + kSignature +
                       "; the host cannot answer the game");
  }
}

void HostInbox::Open(engine::HostMessages& queue) {
  std::lock_guard lock(State().mutex);
  State().queue = &queue;
}

void HostInbox::Close(engine::HostMessages& queue) {
  std::lock_guard lock(State().mutex);
  if (State().queue == &queue) State().queue = nullptr;
}

void HostInbox::Post(std::string handler, std::string text) {
  Inbox& inbox = State();
  // Held until the message is queued, so Close cannot return, and the queue cannot go away, in the
  // middle of a Post.
  std::lock_guard lock(inbox.mutex);
  const auto& names = CorvexBridge::kHandlers;
  // Checked ahead of the queue, so a wrong name is reported even while no game is running.
  if (std::find(names.begin(), names.end(), handler) == names.end()) {
    if (inbox.unknown.insert(handler).second)
      engine::Log::Error("host message " + handler + ": the bridge has no such handler; dropped");
    return;
  }
  if (!inbox.queue) {
    engine::Log::Error("host message " + handler + ": the game is not running; dropped");
    return;
  }
  inbox.queue->Post(CorvexBridge::kObjectName, std::move(handler), std::move(text));
}

}  // namespace orv

extern "C" JNIEXPORT void JNICALL Java_com_corvex_plug_app_CorvexApp_SendToGame(JNIEnv* env, jclass, jstring handler,
                                                                               jstring text) {
  orv::HostInbox::Post(orv::jni::FromJava(*env, handler), orv::jni::FromJava(*env, text));
}
