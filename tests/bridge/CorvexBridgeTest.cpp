/*
 * Checks the bridge between the game and its native host, using the desktop's native layer as the
 * host. Requests go out through static CorvexBridge calls, and the world keeps the native log of
 * them as JSON lines; answers come back as messages posted to the bridge's object under a handler
 * name and delivered when the next frame begins. The tests compare which actions ran, which toasts
 * were shown and what was logged. Actions and translations are static, so each case builds a new
 * BridgeWorld instead of sharing one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/NativeLayer.h"
#include "engine/core/QuitRequest.h"
#include "engine/layout/Layout.h"
#include "engine/localization/Localization.h"
#include "engine/platform/WebBrowser.h"
#include "engine/ui/Selectable.h"
#include "framework/app/GameApp.h"
#include "framework/components/FrameworkComponents.h"
#include "tests/UiWorld.h"

using namespace orv;
using Trace = std::vector<std::string>;

namespace {
// Records what it is asked to open.
class RecordingBrowser final : public engine::WebBrowser {
 public:
  std::vector<std::string> opened;

 protected:
  // Returning true reports the page as shown, while the address is only kept for the test to
  // compare.
  bool Show(const std::string& address) override {
    opened.push_back(address);
    return true;
  }
};

// The bridge on the desktop's native layer, as the game starts it, with the
// shipped overlays; the native log is kept in memory.
struct BridgeWorld : UiWorld {
  // The order counts. Components are registered before GameApp is added, the translations are
  // cleared because they are static and may be left from another world, and the layouts and
  // browser are provided before the native bridge starts. GameApp must exist before Ins() is used
  // to post the delayed step.
  explicit BridgeWorld(AdAnswer ads = AdAnswer::Grant, std::string storePage = {}) {
    RegisterFrameworkComponents();
    engine::Localization::Clear();
    engine::Localization::LoadFolder(ORV_SOURCE_ASSETS "/lang");
    engine::Localization::SetCurrentLanguage("English");
    lib.LoadFolder(ORV_SOURCE_ASSETS "/layouts");
    scene().Services().Provide(&lib);
    scene().Services().Provide<engine::WebBrowser>(&browser);
    Make("GameApp").AddComponent<GameApp>();
    AddNativeBridge(scene(), {ads, std::move(storePage), [this](const std::string& line) { log.push_back(line); }});
    // What the main activity puts in one second in.
    GameApp::Ins()->PostDelayed(1, [] {
      // Until this runs, one second in, a missing video is reported in the bridge's built-in
      // words. The cases that wait 0.5 or 1 second before the answer stand on either side of that
      // moment.
      CorvexBridge::AdRewardNoFillCB = [] { CorvexBridge::AppToast(engine::Localization::GetTerm("ToastAdNoFill"), 0); };
    });
    // One frame passes before a test starts, so the clock already reads 1/60 s.
    Frames(1);
  }
  ~BridgeWorld() { engine::Localization::Clear(); }

  // A rewarded video whose actions say which request they belong to.
  void Reward(const std::string& name, bool withFail = true) {
    // The cast to Action is needed because a lambda and nullptr share no common type for the
    // conditional operator. A null fail action stands for a caller that passes none.
    CorvexBridge::AdRewardShow("", "", [this, name] { trace.push_back("ok" + name); },
                               withFail ? CorvexBridge::Action([this, name] { trace.push_back("fail" + name); })
                                        : nullptr);
  }
  void Interstitial(const std::string& name) {
    CorvexBridge::AdInterstitialShow("", [this, name] { trace.push_back("ok" + name); },
                                     [this, name] { trace.push_back("fail" + name); });
  }
  // As the phone's host sends it: queued, delivered as the next frame begins.
  void Host(const char* handler, const std::string& text) {
    // Post only queues the message; the frame that follows delivers it, so the action has run by
    // the time Host returns.
    engine.Messages().Post(CorvexBridge::kObjectName, handler, text);
    Frames(1);
  }
  // What the player saw: the actions that ran and the toasts, in order.
  Trace Seen() const {
    // The actions come first and the toasts after them, each group in its own order. When a case
    // yields both, the list does not tell which of the two came first.
    Trace seen = trace;
    for (const auto& line : log) {
      const auto j = nlohmann::json::parse(line);
      if (j.value("op", "") == "AppToast") seen.push_back("toast: " + j["args"][0].get<std::string>());
    }
    return seen;
  }
  // Lines of the native log for one operation.
  std::vector<nlohmann::json> Calls(const std::string& op) const {
    // Returns the whole parsed lines, so a caller can read the arguments as well as count the
    // calls.
    std::vector<nlohmann::json> out;
    for (const auto& line : log)
      if (const auto j = nlohmann::json::parse(line); j.value("op", "") == op) out.push_back(j);
    return out;
  }

  // The scene is handed plain pointers to lib and browser, so they belong to the world and not to
  // its constructor.
  engine::LayoutLibrary lib;
  RecordingBrowser browser;
  Trace trace;
  std::vector<std::string> log;
};

// The two texts tell apart which path showed the toast: the bridge's fallback, or the callback set
// after the first second, which looks up the English term.
const std::string kBuiltIn = std::string("toast: ") + CorvexBridge::kNoFillText;
const std::string kLocalized = "toast: No video right now. Please try again later or check your network.";
}  // namespace

TEST(CorvexBridge, ResultMessagesRunTheActionsOfTheLatestRequest) {
  struct Case {
    const char* name;
    AdAnswer ads;
    std::function<void(BridgeWorld&)> play;
    Trace seen;
  };
  // With Grant the desktop would also answer by itself, but only after the video's length. A host
  // message sent a frame after the request comes first and uses up the pair, so most rows see the
  // host's answer alone. Interstitials differ: the desktop answers within a frame, and their
  // actions stay in place, so every further answer runs one again. That is why one request can
  // give okI followed by three failI.
  const Case cases[] = {
      {"result 1 pays", AdAnswer::Grant, [](BridgeWorld& w) { w.Reward("A"); w.Host("OnAdRewardRst", R"({"result":1})"); }, {"okA"}},
      {"any larger result pays", AdAnswer::Grant, [](BridgeWorld& w) { w.Reward("A"); w.Host("OnAdRewardRst", R"({"result":7})"); }, {"okA"}},
      {"a result as text is read as its number", AdAnswer::Grant, [](BridgeWorld& w) { w.Reward("A"); w.Host("OnAdRewardRst", R"({"result":"1"})"); }, {"okA"}},
      {"result 0 fails", AdAnswer::Grant, [](BridgeWorld& w) { w.Reward("A"); w.Host("OnAdRewardRst", R"({"result":0})"); }, {"failA"}},
      {"a negative result fails", AdAnswer::Grant, [](BridgeWorld& w) { w.Reward("A"); w.Host("OnAdRewardRst", R"({"result":-1})"); }, {"failA"}},
      {"no result fails", AdAnswer::Grant, [](BridgeWorld& w) { w.Reward("A"); w.Host("OnAdRewardRst", R"({"other":1})"); }, {"failA"}},
      {"a result that is no whole number fails", AdAnswer::Grant, [](BridgeWorld& w) { w.Reward("A"); w.Host("OnAdRewardRst", R"({"result":1.5})"); w.Reward("B"); w.Host("OnAdRewardRst", R"({"result":"yes"})"); }, {"failA", "failB"}},
      {"an empty message fails", AdAnswer::Grant, [](BridgeWorld& w) { w.Reward("A"); w.Host("OnAdRewardRst", ""); }, {"failA"}},
      {"a malformed message grants nothing and keeps the actions", AdAnswer::Grant,
       [](BridgeWorld& w) { w.Reward("A"); w.Host("OnAdRewardRst", R"({"result":1)"); w.Host("OnAdRewardRst", R"({"result":1})"); }, {"okA"}},
      {"a second request replaces the pair", AdAnswer::Grant,
       [](BridgeWorld& w) { w.Reward("A"); w.Reward("B"); w.Host("OnAdRewardRst", R"({"result":1})"); w.Host("OnAdRewardRst", R"({"result":0})"); }, {"okB"}},
      {"valid JSON that is no object runs nothing and keeps the actions", AdAnswer::Grant,
       [](BridgeWorld& w) { w.Reward("A"); for (const char* m : {"5", "[1]", "null", "\"1\""}) w.Host("OnAdRewardRst", m); w.Host("OnAdRewardRst", R"({"result":1})"); }, {"okA"}},
      // One answer per request; later ones find nothing waiting.
      {"a result that comes twice pays once", AdAnswer::Grant,
       [](BridgeWorld& w) { w.Reward("A"); w.Host("OnAdRewardRst", R"({"result":1})"); w.Host("OnAdRewardRst", R"({"result":1})"); }, {"okA"}},
      {"a grant after a cancel pays nothing", AdAnswer::Grant,
       [](BridgeWorld& w) { w.Reward("A"); w.Host("OnAdRewardRst", R"({"result":0})"); w.Host("OnAdRewardRst", R"({"result":1})"); }, {"failA"}},
      {"a grant after no video pays nothing", AdAnswer::Grant,
       [](BridgeWorld& w) { w.Reward("A"); w.Seconds(1); w.Host("OnAdRewardNoFill", ""); w.Host("OnAdRewardRst", R"({"result":1})"); }, {kLocalized}},
      {"an answer before any request runs nothing", AdAnswer::Grant,
       [](BridgeWorld& w) { w.Host("OnAdRewardRst", R"({"result":1})"); w.Reward("A"); w.Host("OnAdRewardRst", R"({"result":1})"); }, {"okA"}},
      {"an empty fail slot does nothing", AdAnswer::Grant, [](BridgeWorld& w) { w.Reward("A", false); w.Host("OnAdRewardRst", R"({"result":0})"); }, {}},
      // The action replaces its own slot while it runs.
      {"a paid action may ask for the next video", AdAnswer::Grant,
       [](BridgeWorld& w) {
         const std::string name = "A, then another";
         // The action asks for B while it is still running, which overwrites the slot it was
         // called from. It reads its captured name after that, so the bridge has to move the
         // action out of the slot before calling it, or the name would be destroyed under it. The
         // first result then pays A and the second pays B.
         CorvexBridge::AdRewardShow("", "", [&w, name] { w.Reward("B"); w.trace.push_back("ok " + name); }, nullptr);
         w.Host("OnAdRewardRst", R"({"result":1})");
         w.Host("OnAdRewardRst", R"({"result":1})");
       }, {"ok A, then another", "okB"}},
      {"interstitial \"1\" succeeds: the desktop's own answer, then the host's", AdAnswer::Grant, [](BridgeWorld& w) { w.Interstitial("I"); w.Host("OnAdInterstitialRst", "1"); }, {"okI", "okI"}},
      {"interstitial \"0\", \"true\" or nothing fails", AdAnswer::Grant,
       [](BridgeWorld& w) { w.Interstitial("I"); w.Frames(1); w.Host("OnAdInterstitialRst", "0"); w.Host("OnAdInterstitialRst", "true"); w.Host("OnAdInterstitialRst", ""); },
       {"okI", "failI", "failI", "failI"}},
      {"back from the home screen: an interstitial with empty slots", AdAnswer::Grant,
       [](BridgeWorld& w) {
         // The single okI belongs to the request made before the resume. The resume asks for its
         // own interstitial, tagged HomeResume, with empty slots, so neither the desktop's answer
         // in the next frame nor the host's "1" may run I's action again.
         w.Interstitial("I");
         w.Host("OnAppResumeByHome", "");
         EXPECT_EQ(w.Calls("AdInterstitialShow").back()["args"], nlohmann::json::array({"HomeResume"}));
         w.Frames(1);
         w.Host("OnAdInterstitialRst", "1");
       }, {"okI"}},
      {"the splash closing does nothing", AdAnswer::Grant, [](BridgeWorld& w) { w.Host("OnAdSplashClose", ""); }, {}},
      {"no video in the first second: the built-in words", AdAnswer::Grant,
       [](BridgeWorld& w) { w.Reward("A"); w.Seconds(0.5); w.Host("OnAdRewardNoFill", ""); }, {kBuiltIn}},
      {"no video after the first second: the player's language", AdAnswer::Grant,
       [](BridgeWorld& w) { w.Reward("A"); w.Seconds(1); w.Host("OnAdRewardNoFill", ""); }, {kLocalized}},
      // The desktop's own answers.
      {"desktop grant: paid once the video has played", AdAnswer::Grant,
       [](BridgeWorld& w) { w.Reward("A"); w.Seconds(NativeVideo::kSeconds - 0.1); w.trace.push_back("|"); w.Seconds(0.2); }, {"|", "okA"}},
      {"desktop cancel: the video plays, unpaid", AdAnswer::Cancel,
       [](BridgeWorld& w) { w.Reward("A"); w.Seconds(NativeVideo::kSeconds + 0.1); }, {"failA"}},
      {"desktop skip: a cancel, and nothing more", AdAnswer::Grant,
       [](BridgeWorld& w) {
         w.Reward("A");
         w.Seconds(1);
         w.scene().Find("NativeVideo/Skip")->GetComponent<engine::Button>()->Click();
         // Waits out the full length of the video after the skip, to show that the grant it would
         // have earned does not arrive later.
         w.Seconds(NativeVideo::kSeconds);
         EXPECT_EQ(w.scene().Find("NativeVideo"), nullptr);
       }, {"failA"}},
      {"desktop no-fill: the toast, neither action", AdAnswer::NoFill,
       [](BridgeWorld& w) { w.Reward("A"); w.Seconds(0.5); w.Seconds(1); w.Reward("B"); w.Seconds(0.5); }, {kBuiltIn, kLocalized}},
  };
  for (const Case& c : cases) {
    // A new world for each row. The callback an earlier row set after one second must not survive
    // into this one, or the rows that expect the built-in words would see the translated ones.
    BridgeWorld w(c.ads);
    c.play(w);
    EXPECT_EQ(w.Seen(), c.seen) << c.name;
  }
}

// A kill just after the answer must not lose the reward: the grant is saved
// while the answer is delivered, before the frame goes on.
TEST(CorvexBridge, AGrantIsSavedAsItIsPaid) {
  for (const char* answer : {R"({"result":1})", R"({"result":0})"}) {
    BridgeWorld w;
    // The paid action only asks for a save. Writing it out is left to the code that delivers the
    // answer, which is the behaviour checked here.
    CorvexBridge::AdRewardShow("", "", [&w] { w.prefs->SetInt("Paid", 1); w.prefs->RequestSave(); }, [] {});
    const int saves = w.prefs->SaveCount();
    w.engine.Messages().Post(CorvexBridge::kObjectName, "OnAdRewardRst", answer);
    // Delivers the queue directly, without running a frame, so a save counted below can only have
    // happened during delivery.
    w.engine.Messages().Deliver(w.scene());
    // The text before the digit, {"result": with its brace and quotes, is ten characters long, so
    // index 10 holds the 1 or the 0.
    const bool paid = answer[10] == '1';
    // The count was read after the request, so a paid answer must add exactly one save and an
    // unpaid one none.
    EXPECT_EQ(w.prefs->SaveCount(), saves + (paid ? 1 : 0)) << answer;
    EXPECT_EQ(w.prefs->HasKey("Paid"), paid) << answer;
  }
}

TEST(CorvexBridge, AnalyticsReachTheNativeLogAsOneJsonLineEach) {
  BridgeWorld w;
  // Drops the lines written while the bridge started, such as AppHideSplash.
  w.log.clear();
  CorvexBridge::AnalysisLog("GameStart", R"({"lvl":3})");
  CorvexBridge::AnalysisLog("GameOver", R"({"lvl":3,"win":1})");
  CorvexBridge::AnalysisLog("BtnHomePlay");  // a button tap sends no JSON at all
  CorvexBridge::AnalysisLog("Btn\"主页\"", "");
  EXPECT_EQ(w.log, (std::vector<std::string>{
                       R"({"t":0.016667,"op":"AnalysisLog","args":["GameStart","{\"lvl\":3}"]})",
                       R"({"t":0.016667,"op":"AnalysisLog","args":["GameOver","{\"lvl\":3,\"win\":1}"]})",
                       R"({"t":0.016667,"op":"AnalysisLog","args":["BtnHomePlay",null]})",
                       R"({"t":0.016667,"op":"AnalysisLog","args":["Btn\"主页\"",""]})",
                   }));
}

TEST(CorvexBridge, DesktopToastsRatingAndExit) {
  BridgeWorld w(AdAnswer::Grant, "https://orvtiles.example/rate");
  EXPECT_EQ(w.Calls("AppHideSplash").size(), 1u);  // as the bridge starts

  // A toast near the bottom, above everything, gone after its time; a new one replaces it.
  CorvexBridge::AppToast("one", 0);
  // Both toasts are asked for before a frame runs, so finding "two" shows that the later one
  // replaced the earlier instead of waiting behind it.
  CorvexBridge::AppToast("two", 0);
  w.Frames(1);
  engine::Node* toast = w.scene().Find("NativeToast");
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->Find("Pill/Message")->GetComponent<engine::Label>()->text, "two");
  // The view is 12.8 units high with the camera at its middle, so its lower edge is 6.4 below. A
  // point more than 12.8 / 4 = 3.2 below the camera is in the lowest quarter.
  EXPECT_LT(toast->Find("Pill")->Position().y, w.camera->GetNode().Position().y - 12.8f / 4);  // lowest quarter
  // The duration argument 0 asks for the short toast. One frame has already passed, so after this
  // wait its time is over.
  w.Seconds(CorvexPlatDesktop::kShortToastSeconds);
  EXPECT_EQ(w.scene().Find("NativeToast"), nullptr);

  // The page comes from the world's constructor argument. No browser really opens, as the
  // recording one only notes the address.
  CorvexBridge::AppStar();
  EXPECT_EQ(w.browser.opened, (std::vector<std::string>{"https://orvtiles.example/rate"}));

}

// A stray Escape must not end a level: the desktop asks first, and only a
// second press soon after quits.
TEST(CorvexBridge, DesktopExitAsksFirst) {
  struct Case {
    const char* name;
    // A negative gap stands for no second press.
    double gap;  // between the two presses; none: one press
    bool quits;
  };
  const Case cases[] = {{"one press asks and plays on", -1, false},
                        {"a second press within two seconds quits", 1.9, true},
                        {"a second press later asks again", 2.1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BridgeWorld w;
    CorvexBridge::AppGameExit();
    w.Frames(1);
    engine::Node* toast = w.scene().Find("NativeToast");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->Find("Pill/Message")->GetComponent<engine::Label>()->text, "Press Esc again to quit");
    if (c.gap >= 0) {
      // The frame run after the first press counts too: 1.9 + 1/60 is about 1.92 s, still inside
      // the two seconds, while 2.1 is past them.
      w.Seconds(c.gap);
      CorvexBridge::AppGameExit();
    }
    // Quitting is read from the frame counter. Once a quit has been asked for, running three more
    // frames leaves it where it was; otherwise it moves on.
    const auto frame = w.engine.Time().frame;
    w.Frames(3);
    EXPECT_EQ(w.engine.Time().frame == frame, c.quits);
    if (!c.quits) {
      // For the late press this is a new toast, since that press counts as a first one and asks
      // again.
      EXPECT_NE(w.scene().Find("NativeToast"), nullptr);
    }
  }
}
