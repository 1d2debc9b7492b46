/*
 * Drives the bridge facade against a real Java VM, where a Java host writes down the calls it
 * receives. A call goes through the facade and the Android implementation into a static Java
 * method, and Take reads the record back as text. Answers travel the other way: a Java thread
 * posts a message, and a later frame hands it to the waiting action on the main thread. So a test
 * settles the host and then runs a frame before it looks at what was paid. The Java side outlives
 * each test, so its settings and late answers must be cleared away.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/Content.h"
#include "app/JniTestHost.h"
#include "app/MainScene.h"
#include "bridge/CorvexBridge.h"
#include "bridge/android/CorvexPlatAndroid.h"
#include "bridge/android/CorvexUtil.h"
#include "bridge/android/JavaText.h"
#include "engine/core/Log.h"
#include "game/board/GTileGame.h"
#include "game/core/OrvInfo.h"
#include "game/shell/GameReadyDlg.h"
#include "game/shell/OrvAct.h"
#include "tests/GameWorld.h"

using namespace orv;
using Lines = std::vector<std::string>;

namespace {
// The tests' Java host: its record of calls and its controls.
struct TestHost {
  // The take method is not in this table: it returns a String array and is called through the raw
  // JNI environment below. sendLater expects the delay first, then two arrays in which handler i
  // goes with text i.
  jni::JavaClass cls{"com.corvex.plug.app.TestHost",
                     {{"throwNext", "(Ljava/lang/String;)V"},
                      {"answerRewards", "(Ljava/lang/String;)V"},
                      {"sendLater", "(I[Ljava/lang/String;[Ljava/lang/String;)V"},
                      {"settle", "()V"}}};

  // The calls since the last take, as "Class.Method(Type value, ...)".
  Lines Take() {
    JNIEnv& env = *jni::Env();
    jni::LocalFrame frame(env);
    auto calls = static_cast<jobjectArray>(
        env.CallStaticObjectMethod(cls.Get(), env.GetStaticMethodID(cls.Get(), "take", "()[Ljava/lang/String;")));
    Lines out;
    // Checked before calls is used: JNI forbids most calls while an exception is pending. The line
    // returned matches no expected list, so the test fails with a readable text.
    if (jni::ClearException(env, "TestHost.take")) return {"TestHost.take threw"};
    for (jsize i = 0; i < env.GetArrayLength(calls); ++i)
      out.push_back(jni::FromJava(env, static_cast<jstring>(env.GetObjectArrayElement(calls, i))));
    return out;
  }
  // Waits until the host's outstanding answers have been sent. It does not deliver them: the
  // actions run only in a later frame.
  void Settle() { cls.CallVoid("settle"); }
  // Sent in order from a Java thread of its own.
  void Send(const Lines& handlers, const Lines& texts, int delayMs = 0) {
    cls.CallVoid("sendLater", delayMs, handlers, texts);
  }
};

// The bridge on the phone's implementation, as on a phone: nothing waits
// for the host's answers but the test.
struct JniWorld : TestWorld {
  // The frame starts the component, and the Take after it throws away whatever that start made the
  // host record, so a test's first Take holds only its own calls.
  JniWorld() {
    Make(CorvexBridge::kObjectName).AddComponent<CorvexBridge>(std::make_unique<CorvexPlatAndroid>(scene()));
    Frames(1);
    host.Take();
  }
  // Puts the paying answer back, since a test may have changed it and the Java host outlives this
  // world. The drain comes while the scene still exists, so no late answer spills into the next
  // test.
  ~JniWorld() {
    host.cls.CallVoid("answerRewards", std::optional<std::string>(R"({"result":1})"));
    Drain();
  }
  // Every answer under way delivered.
  void Drain() {
    // In this order, because a frame run first would miss an answer posted just after it.
    host.Settle();
    Frames(1);
  }
  void Reward(const std::string& name) {
    CorvexBridge::AdRewardShow("", "", [this, name] { Note("ok" + name); }, [this, name] { Note("fail" + name); });
  }
  // A wrong thread adds a line of its own, so an exact comparison of the trace fails as well.
  void Note(const std::string& what) {
    trace.push_back(what);
    if (std::this_thread::get_id() != main) trace.push_back("off the main thread");
  }

  TestHost host;
  Lines trace;
  std::thread::id main = std::this_thread::get_id();
};

// Arguments are written with their Java types, so a wrong boxing shows. The vibration length
// 5000000123 is above 4294967295 and would come out as 705032827 if it were cut to 32 bits. The
// part of arrives before the bracket also names the method for throwNext.
struct Call {
  const char* name;
  std::function<void()> call;
  const char* arrives;
};
// Every call of the facade, with what the host's static method receives.
const Call kCalls[] = {
    {"AppHideSplash", [] { CorvexBridge::AppHideSplash(); }, "CorvexApp.AppHideSplash()"},
    {"AppStar", [] { CorvexBridge::AppStar(); }, "CorvexApp.AppStar()"},
    {"AppShare", [] { CorvexBridge::AppShare("Orv Tiles", "Clear the board"); },
     R"(CorvexApp.AppShare(String "Orv Tiles", String "Clear the board"))"},
    {"AppOSVersion", [] { CorvexBridge::AppOSVersion(); }, "CorvexApp.AppOSVersion()"},
    {"AppVibrate beyond 32 bits", [] { CorvexBridge::AppVibrate(5'000'000'123); }, "CorvexApp.AppVibrate(Long 5000000123)"},
    {"AppToast with an emoji", [] { CorvexBridge::AppToast("Bravo 🎉 ünï", 0); },
     R"(CorvexApp.AppToast(String "Bravo 🎉 ünï", Integer 0))"},
    {"AppGameExit", [] { CorvexBridge::AppGameExit(); }, "CorvexApp.AppGameExit()"},
    {"AdBannerShow", [] { CorvexBridge::AdBannerShow(); }, "CorvexAdvert.BannerShow()"},
    {"AdBannerHide", [] { CorvexBridge::AdBannerHide(); }, "CorvexAdvert.BannerHide()"},
    {"AdNativeShow", [] { CorvexBridge::AdNativeShow("Home"); }, R"(CorvexAdvert.NativeShow(String "Home"))"},
    {"AdNativeHide", [] { CorvexBridge::AdNativeHide("Home"); }, R"(CorvexAdvert.NativeHide(String "Home"))"},
    {"AdInterstitialShow", [] { CorvexBridge::AdInterstitialShow("Eliminate", nullptr, nullptr); },
     R"(CorvexAdvert.InterstitialShow(String "Eliminate"))"},
    {"AdInterstitialIsReady", [] { CorvexBridge::AdInterstitialIsReady("Eliminate"); },
     R"(CorvexAdvert.InterstitialIsReady(String "Eliminate"))"},
    {"AdRewardShow", [] { CorvexBridge::AdRewardShow("Gift", "PickAll", nullptr, nullptr); },
     R"(CorvexAdvert.RewardShow(String "Gift", String "PickAll"))"},
    {"AdRewardIsReady", [] { CorvexBridge::AdRewardIsReady("Wheel"); }, R"(CorvexAdvert.RewardIsReady(String "Wheel"))"},
    {"AdRewardBadgeCheck", [] { CorvexBridge::AdRewardBadgeCheck("SignIn", {"Mul2", ""}); },
     R"(CorvexAdvert.RewardBadgeCheck(String "SignIn", String[] {String "Mul2", String ""}))"},
    {"AnalysisLog with JSON", [] { CorvexBridge::AnalysisLog("GameStart", R"({"lvl":3})"); },
     R"(CorvexAnaly.Log(String "GameStart", String "{"lvl":3}"))"},
    {"AnalysisLog of a tap: no JSON at all", [] { CorvexBridge::AnalysisLog("BtnHomeGift"); },
     R"(CorvexAnaly.Log(String "BtnHomeGift", null))"},
};

// A component that runs an action in the middle of its frame and notes the frame's end.
struct MidFrame final : engine::Component {
  std::function<void()> during;
  std::function<void()> atEnd;
  void Update() override {
    // Emptied before it runs, so the action happens in one frame only.
    if (auto run = std::exchange(during, nullptr)) run();
  }
  void LateUpdate() override {
    if (atEnd) atEnd();
  }
};
}  // namespace

TEST(CorvexPlatAndroid, EveryCallReachesItsStaticMethodWithItsArguments) {
  JniWorld w;
  for (const Call& c : kCalls) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    c.call();
    EXPECT_EQ(w.host.Take(), Lines{c.arrives});
    EXPECT_EQ(log.ErrorCount(), 0) << log.Text();
  }
}

TEST(CorvexPlatAndroid, TheIntegerAndBothBooleansComeBack) {
  JniWorld w;
  EXPECT_EQ(CorvexBridge::AppOSVersion(), 34);
  EXPECT_TRUE(CorvexBridge::AdInterstitialIsReady("ready"));
  EXPECT_FALSE(CorvexBridge::AdInterstitialIsReady("Eliminate"));
  EXPECT_TRUE(CorvexBridge::AdRewardIsReady("ready"));
  EXPECT_FALSE(CorvexBridge::AdRewardIsReady("Wheel"));
}

TEST(CorvexPlatAndroid, AThrowingHostMethodIsOneErrorLineAndTheGameGoesOn) {
  JniWorld w;
  for (const Call& c : kCalls) {
    SCOPED_TRACE(c.name);
    // For the AppShare row this gives CorvexApp.AppShare, the spelling that both throwNext and the
    // error line use.
    const std::string method = std::string(c.arrives).substr(0, std::string(c.arrives).find('('));
    w.host.cls.CallVoid("throwNext", method);
    engine::LogCapture log;
    c.call();
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains(method + " threw java.lang.IllegalStateException: thrown by the test host in " + method))
        << log.Text();
    CorvexBridge::AppStar();  // a call made with the exception still pending would stop the VM
    // The throwing call leaves no record, and the throw is spent after one call: even in the
    // AppStar row the second AppStar arrives.
    EXPECT_EQ(w.host.Take(), Lines{"CorvexApp.AppStar()"});
  }
  // A call that returns a value gives 0 or false when the host throws; the name ready is used
  // because it would otherwise give true.
  w.host.cls.CallVoid("throwNext", std::string("CorvexApp.AppOSVersion"));
  EXPECT_EQ(CorvexBridge::AppOSVersion(), 0);
  w.host.cls.CallVoid("throwNext", std::string("CorvexAdvert.RewardIsReady"));
  EXPECT_FALSE(CorvexBridge::AdRewardIsReady("ready"));
}

TEST(CorvexPlatAndroid, AMissingClassOrMethodIsOneErrorLineAndItsCallsDoNothing) {
  JniWorld w;
  {
    engine::LogCapture log;
    // The lookup fails once, in the constructor. The calls after it do nothing or return 0 and add
    // no further error line.
    jni::JavaClass missing("com.corvex.plug.app.CorvexNowhere", {{"AppStar", "()V"}, {"AppOSVersion", "()I"}});
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("no class com.corvex.plug.app.CorvexNowhere")) << log.Text();
    missing.CallVoid("AppStar");
    EXPECT_EQ(missing.CallInt("AppOSVersion"), 0);
    EXPECT_EQ(log.ErrorCount(), 1);
  }
  engine::LogCapture log;
  // JNI finds a method by its name and exact signature. The host's AppStar takes no argument, so
  // asking for (I)V fails, while AppHideSplash from the same table still works.
  jni::JavaClass app(CorvexUtil::kApp, {{"AppStar", "(I)V"}, {"AppHideSplash", "()V"}});
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("CorvexApp has no static AppStar(I)V")) << log.Text();
  app.CallVoid("AppStar", 1);
  app.CallVoid("AppHideSplash");
  EXPECT_EQ(w.host.Take(), Lines{"CorvexApp.AppHideSplash()"});
  EXPECT_EQ(log.ErrorCount(), 1);
}

TEST(CorvexPlatAndroid, AThreadTheVmHasNotSeenJoinsItForTheCall) {
  JniWorld w;
  // A thread started by C++ has no JNI environment until it is attached to the VM. The join makes
  // sure the call is over before the record is read.
  std::thread([] { CorvexBridge::AppShare("from", "another thread"); }).join();
  EXPECT_EQ(w.host.Take(), Lines{R"(CorvexApp.AppShare(String "from", String "another thread"))"});
}

TEST(CorvexPlatAndroid, AVideoAnsweredFromAJavaThreadPaysOnTheMainThreadAtTheNextFrame) {
  JniWorld w;
  auto& probe = w.Make("Probe").AddComponent<MidFrame>();
  // Tapped in the middle of a frame; the host's answer comes 50 ms later
  // from a thread of its own, while the frame still runs.
  probe.during = [&w] {
    w.Reward("A");
    // Holds the frame until the Java thread has sent its answer. The payment must still wait:
    // "answered" and "frame ends" come first in the trace, and okA opens the next frame.
    w.host.Settle();
    w.Note("answered");
  };
  probe.atEnd = [&w] { w.Note("frame ends"); };
  w.Frames(1);
  EXPECT_EQ(w.trace, (Lines{"answered", "frame ends"}));
  w.Frames(1);
  EXPECT_EQ(w.trace, (Lines{"answered", "frame ends", "okA", "frame ends"}));
  EXPECT_EQ(w.host.Take(), Lines{R"(CorvexAdvert.RewardShow(String "", String ""))"});
}

TEST(CorvexPlatAndroid, MessagesFromAJavaThreadArriveAllInOrderAndBadOnesChangeNothing) {
  struct Case {
    const char* name;
    Lines handlers, texts;
    Lines trace;
    int errors;
  };
  // Message i is an interstitial result when odd and a reward result when even, and says no when i
  // % 3 is 1. So 0 gives okA, 1 gives failI, 2 finds no reward waiting and 3 gives okI. That makes
  // 1 + 150 = 151 lines: the interstitial's actions stay in place after an answer, the reward's do
  // not.
  Case many{"many at once, while frames run", {}, {}, {}, 0};
  for (int i = 0; i < 300; ++i) {
    const bool ok = i % 3 != 1;
    many.handlers.push_back(i % 2 ? "OnAdInterstitialRst" : "OnAdRewardRst");
    many.texts.push_back(i % 2 ? (ok ? "1" : "0") : (ok ? R"({"result":1})" : R"({"result":0})"));
    // One video waits: its first answer pays, the later ones find nothing waiting.
    if (i % 2 || i == 0) many.trace.push_back((ok ? "ok" : "fail") + std::string(i % 2 ? "I" : "A"));
  }
  const Case cases[] = {
      many,
      {"a malformed reward grants nothing and keeps the actions",
       {"OnAdRewardRst", "OnAdRewardRst"}, {R"({"result":1)", R"({"result":1})"}, {"okA"}, 1},
      {"an unknown handler is logged once and dropped",
       {"OnNoSuchHandler", "OnNoSuchHandler", "OnAdRewardRst"}, {"x", "y", R"({"result":0})"}, {"failA"}, 1},
      {"text beyond the first plane arrives whole", {"OnAdRewardRst"}, {R"({"result":1,"note":"🎉"})"}, {"okA"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JniWorld w;
    // The host's own answer to the request reads as nothing, so the request still waits.
    w.host.cls.CallVoid("answerRewards", std::optional<std::string>("{"));
    w.Reward("A");
    CorvexBridge::AdInterstitialShow("", [&w] { w.Note("okI"); }, [&w] { w.Note("failI"); });
    w.host.Settle();  // the interstitial's own answer
    w.Frames(1);
    // By now the interstitial's own answer has been noted and the unreadable reward text has been
    // read. Clearing the trace and opening the log only here keeps both out of the case's counts.
    w.trace.clear();
    engine::LogCapture log;
    w.host.Send(c.handlers, c.texts);
    w.Frames(3);
    w.Drain();
    EXPECT_EQ(w.trace, c.trace);
    EXPECT_EQ(log.ErrorCount(), c.errors) << log.Text();
  }
}

TEST(CorvexPlatAndroid, AnAnswerAfterTheGameHasGoneIsDropped) {
  // Kept apart from the world's own host, which goes with the world. The world's end drains the
  // answer to A, so the message sent below is the one that finds no game.
  TestHost host;
  {
    JniWorld w;
    w.Reward("A");
  }
  engine::LogCapture log;
  host.Send({"OnAdRewardRst"}, {R"({"result":1})"});
  host.Settle();
  EXPECT_TRUE(log.Contains("OnAdRewardRst: the game is not running; dropped")) << log.Text();
}

TEST(CorvexPlatAndroid, TheBoardsVideoButtonPaysThroughTheJavaHost) {
  GameWorld w;
  w.engine.Audio().SetRoots(AssetRoots());
  BuildMainScene(w.engine, std::nullopt);
  std::string error;
  ASSERT_TRUE(AddJniTestBridge(w.scene(), error)) << error;
  TestHost host;
  host.Settle();
  host.Take();
  w.Frames(1);
  EXPECT_EQ(host.Take(), (Lines{"CorvexAdvert.BannerHide()", "CorvexApp.AppHideSplash()"}));
  GameReadyDlg::ShowDlg(ReadyBy::Replay);
  w.Seconds(3);
  host.Take();
  const int coins = OrvInfo::Ins().coin;
  OrvAct::Ins()->game->OnBtnVideo();
  w.Frames(1);  // the frame waits for the host's answer: it pays as the next begins
  EXPECT_EQ(OrvInfo::Ins().coin, coins);
  w.Frames(1);
  EXPECT_EQ(OrvInfo::Ins().coin, coins + 100);
  const Lines calls = host.Take();
  EXPECT_EQ(calls.at(0), R"(CorvexAdvert.RewardShow(String "", String ""))");
  EXPECT_EQ(calls.at(1), R"(CorvexAnaly.Log(String "BtnGameVideo", null))");
}

TEST(JavaText, UnicodeBothWaysAndBrokenSequencesAsReplacements) {
  // In these cases each bad byte becomes one U+FFFD, which is EF BF BD in UTF-8, so broken text
  // does not come back as it was: two overlong bytes give two, the six bytes of an encoded
  // surrogate pair give six. The literals are split before b because b is a hex digit and would be
  // taken into the escape.
  const struct {
    const char* utf8;
    std::u16string utf16;
    const char* back;
  } cases[] = {
      {"plain", u"plain", "plain"},
      {"ü 中 🎉", u"ü 中 🎉", "ü 中 🎉"},
      {"a\xff" "b", u"a\uFFFDb", "a\xEF\xBF\xBD" "b"},                          // no lead byte
      {"\xc3", u"\uFFFD", "\xEF\xBF\xBD"},                                        // cut short
      {"\xc0\xaf", u"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong
      {"\xed\xa0\xbd\xed\xb8\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD",       // JNI's spelling of an emoji
       "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(jni::ToUtf16(c.utf8), c.utf16);
    EXPECT_EQ(jni::ToUtf8(jni::ToUtf16(c.utf8)), c.back);
  }
  // 0xD83C needs a low surrogate after it; x is not one, so the half becomes one replacement and x
  // is kept.
  EXPECT_EQ(jni::ToUtf8(std::u16string{char16_t{0xD83C}, u'x'}), "\xEF\xBF\xBDx");  // a lone surrogate
  // The length is passed because a string built from a bare pointer would stop at the zero.
  EXPECT_EQ(jni::ToUtf16(std::string("a\0b", 3)), (std::u16string{u'a', u'\0', u'b'}));
}
