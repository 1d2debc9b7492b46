/*
 * Stands in for a phone's native layer: the game's calls are written to a log, and interstitial
 * and reward requests also get an answer. CorvexPlatDesktop logs a call through NativeChannel,
 * then hands whatever the player should see to a StandInScreen. EngineScreen builds videos and
 * toasts as nodes in the scene; a video's end comes back through a callback into
 * NativeChannel::Answer, which posts to HostMessages. Callbacks and delayed tasks share ownership
 * of the channel, so they do not depend on the bridge object's lifetime.
 */
#include "bridge/desktop/CorvexPlatDesktop.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "bridge/CorvexBridge.h"
#include "engine/core/Log.h"
#include "engine/core/QuitRequest.h"
#include "engine/core/Tasks.h"
#include "engine/layout/Binding.h"
#include "engine/layout/Layout.h"
#include "engine/localization/Localization.h"
#include "engine/platform/WebBrowser.h"
#include "engine/runtime/InputSystem.h"

namespace orv {

namespace {
// Parameters are taken by value: the coroutine outlives the call that starts it, and references to
// the caller's strings would dangle once it suspends.
engine::Task AnswerAfter(double seconds, std::shared_ptr<NativeChannel> channel, std::string handler,
                         std::string text) {
  co_await engine::WaitSeconds{seconds, true};
  channel->Answer(handler, text);
}

// A part of an overlay's layout; none on a bare overlay.
template <class T>
engine::Handle<T> Part(engine::Node& overlay, std::string_view path) {
  // A missing node and a node without a T both give an empty handle, so callers test the handle.
  engine::Node* n = overlay.Find(path);
  return engine::Handle<T>(n ? n->GetComponent<T>() : nullptr);
}
}  // namespace

std::optional<AdAnswer> ParseAdAnswer(std::string_view text) {
  if (text == "grant") return AdAnswer::Grant;
  if (text == "cancel") return AdAnswer::Cancel;
  if (text == "nofill") return AdAnswer::NoFill;
  return std::nullopt;
}

NativeLogFile::NativeLogFile(const std::filesystem::path& file) : file_(file), out_(file, std::ios::trunc) {
  // A file that cannot be opened is reported here once; Write then sees failed_ and drops its
  // lines.
  if (!out_) Fail();
}

void NativeLogFile::Write(const std::string& line) {
  if (failed_) return;
  // The flush also ties the test below to this line: without it a full disk might show only when
  // the buffer empties, some lines later.
  out_ << line << '\n' << std::flush;
  if (!out_) Fail();
}

void NativeLogFile::Fail() {
  failed_ = true;
  engine::Log::Error("native log: cannot write " + file_.string() + ": " + std::strerror(errno));
}

NativeChannel::NativeChannel(engine::Scene& scene, std::function<void(const std::string&)> writeLine)
    : time_(scene.Services().Find<engine::FrameTime>()),
      messages_(scene.Services().Find<engine::HostMessages>()),
      writeLine_(std::move(writeLine)) {}

void NativeChannel::Write(nlohmann::ordered_json line) {
  // Indent -1 keeps the object on one line. Broken UTF-8 is replaced, where the default handler
  // would throw out of a log call.
  if (writeLine_) writeLine_(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

double NativeChannel::Now() const {
  return time_ ? static_cast<double>(time_->unscaledNow) / 1e6 : 0.0;  // divided: 0.016667, not 0.016666999…
}

void NativeChannel::Call(std::string_view op, nlohmann::ordered_json args) {
  // Ordered JSON keeps t, op, args in this order. A braced list such as {msg, time} arrives as an
  // array: toast "Hi" with time 0 logs ["Hi",0], and a call without arguments logs [].
  Write({{"t", Now()}, {"op", op}, {"args", std::move(args)}});
}

void NativeChannel::Answer(const std::string& handler, const std::string& text) {
  // Written before it is posted, so the log has the answer even when no queue takes it.
  Write({{"t", Now()}, {"answer", handler}, {"text", text}});
  if (messages_) messages_->Post(CorvexBridge::kObjectName, handler, text);
  else engine::Log::Error("native layer: no message queue for " + handler);
}

// config_ must stay declared before channel_: members are built in declaration order, and the
// channel moves writeLine out of the stored config.
CorvexPlatDesktop::CorvexPlatDesktop(engine::Scene& scene, DesktopNativeConfig config,
                                     std::unique_ptr<StandInScreen> screen)
    : scene_(scene), config_(std::move(config)),
      channel_(std::make_shared<NativeChannel>(scene, std::move(config_.writeLine))),
      screen_(screen ? std::move(screen) : std::make_unique<EngineScreen>(scene)) {}

void CorvexPlatDesktop::AppHideSplash() { channel_->Call("AppHideSplash"); }

void CorvexPlatDesktop::AppStar() {
  channel_->Call("AppStar");
  if (config_.storePage.empty()) {
    engine::Log::Info("native layer: this build names no store page to rate the game on");
    return;
  }
  if (auto* browser = scene_.Services().Find<engine::WebBrowser>()) browser->Open(config_.storePage);
  else engine::Log::Error("native layer: no browser to open the store page with");
}

bool CorvexPlatDesktop::AppCanRate() const { return engine::WebBrowser::IsWebAddress(config_.storePage); }

void CorvexPlatDesktop::AppShare(const std::string& title, const std::string& msg) {
  channel_->Call("AppShare", {title, msg});
}

int CorvexPlatDesktop::AppOSVersion() {
  channel_->Call("AppOSVersion");
  return 0;  // no phone system underneath
}

void CorvexPlatDesktop::AppVibrate(std::int64_t million) { channel_->Call("AppVibrate", {million}); }

void CorvexPlatDesktop::AppToast(const std::string& msg, int time) {
  channel_->Call("AppToast", {msg, time});
  // 0 gives the short toast of 2 s, any other number the long one of 3.5 s.
  screen_->Toast(msg, time == 0 ? kShortToastSeconds : kLongToastSeconds);
}

void CorvexPlatDesktop::AppGameExit() {
  channel_->Call("AppGameExit");
  screen_->Exit();
}

void CorvexPlatDesktop::AdBannerShow() { channel_->Call("AdBannerShow"); }
void CorvexPlatDesktop::AdBannerHide() { channel_->Call("AdBannerHide"); }

void CorvexPlatDesktop::AdInterstitialShow(const std::string& scenePortal) {
  channel_->Call("AdInterstitialShow", {scenePortal});
  channel_->Answer("OnAdInterstitialRst", "1");
}

bool CorvexPlatDesktop::AdInterstitialIsReady(const std::string& scenePortal) {
  channel_->Call("AdInterstitialIsReady", {scenePortal});
  return true;
}

void CorvexPlatDesktop::AdRewardShow(const std::string& scenePortal, const std::string& subPortal) {
  channel_->Call("AdRewardShow", {scenePortal, subPortal});
  // Grant and Cancel both play the video and differ only in what its end reports.
  if (config_.ads != AdAnswer::NoFill) return PlayVideo();
  auto* tasks = scene_.Services().Find<engine::TaskRunner>();
  auto* time = scene_.Services().Find<engine::FrameTime>();
  // The refusal comes kNoFillSeconds (0.3 s) later, not within the request.
  if (tasks && time) tasks->Start(AnswerAfter(kNoFillSeconds, channel_, "OnAdRewardNoFill", ""), {}, *time);
}

void CorvexPlatDesktop::PlayVideo() {
  const bool pays = config_.ads == AdAnswer::Grant;
  // Pays only when both hold: skipping under Grant gives result 0, and so does watching to the end
  // under Cancel.
  screen_->PlayVideo([channel = channel_, pays](bool watched) {
    channel->Answer("OnAdRewardRst", watched && pays ? R"({"result":1})" : R"({"result":0})");
  });
}

void EngineScreen::PlayVideo(std::function<void(bool watched)> onEnd) {
  // The callback is cleared before Skip, because Skip leads to End, which would otherwise run it
  // and answer the replaced request as a cancel.
  if (NativeVideo* old = video_.Get()) {
    old->onEnd = nullptr;
    old->Skip();
  }
  const engine::NodeTemplate* layout = Layout("NativeVideo");
  engine::Node& node = layout ? scene_.Instantiate(*layout) : scene_.CreateNode("NativeVideo");
  auto& video = node.AddComponent<NativeVideo>();
  video.countdown = Part<engine::Label>(node, "Countdown");
  video.progress = Part<engine::UIRect>(node, "Progress/Fill");
  // The listeners below hold a handle, not a pointer: a press after the video is destroyed finds
  // null and skips nothing.
  engine::Handle<NativeVideo> self(video);
  if (auto skip = Part<engine::Button>(node, "Skip"))
    skip->AddListener([self] {
      if (NativeVideo* v = self.Get()) v->Skip();
    });
  video.onEnd = std::move(onEnd);
  video_ = self;
  // While it plays the back key is its Skip, and nothing beneath sees it.
  if (auto* input = scene_.Services().Find<engine::InputSystem>())
    input->AddBackTaker(engine::NodeHandle(node), [self] {
      if (NativeVideo* v = self.Get()) v->Skip();
      return true;
    });
}

void EngineScreen::Toast(const std::string& msg, double seconds) {
  if (NativeToast* old = toast_.Get()) scene_.Destroy(old->GetNode());
  const engine::NodeTemplate* layout = Layout("NativeToast");
  if (!layout) return;  // without the overlay, the log line is all a toast is
  engine::Node& node = scene_.Instantiate(*layout);
  auto& toast = node.AddComponent<NativeToast>();
  toast.seconds = seconds;
  toast.group = Part<engine::CanvasGroup>(node, "");
  if (auto label = Part<engine::Label>(node, "Pill/Message")) label->text = msg;
  toast_ = engine::Handle<NativeToast>(toast);
}

void EngineScreen::Exit() {
  const auto* time = scene_.Services().Find<engine::FrameTime>();
  // Without a clock now stays 0, so a second call always counts as soon enough and quits.
  const double now = time ? time->UnscaledSeconds() : 0;
  // Asked at 10.0 s, a call at 11.5 s quits, while one at 12.5 s is too late: it asks again and
  // restarts the window.
  if (!exitAsked_ || now - *exitAsked_ > kExitAgainSeconds) {
    exitAsked_ = now;
    Toast(engine::Localization::GetTerm("ToastExitAgain"), kExitAgainSeconds);
    return;
  }
  if (auto* quit = scene_.Services().Find<engine::QuitRequest>()) quit->Request();
}

const engine::NodeTemplate* EngineScreen::Layout(const char* name) const {
  auto* lib = scene_.Services().Find<engine::LayoutLibrary>();
  return lib ? lib->Find(name) : nullptr;
}

bool CorvexPlatDesktop::AdRewardIsReady(const std::string& scenePortal) {
  channel_->Call("AdRewardIsReady", {scenePortal});
  // Cancel counts as ready too: a video does play there, it just pays nothing.
  return config_.ads != AdAnswer::NoFill;
}

void CorvexPlatDesktop::AdRewardBadgeCheck(const std::string& scenePortal, const std::vector<std::string>& subPortal) {
  channel_->Call("AdRewardBadgeCheck", {scenePortal, subPortal});
}

void CorvexPlatDesktop::AdNativeShow(const std::string& scene) { channel_->Call("AdNativeShow", {scene}); }
void CorvexPlatDesktop::AdNativeHide(const std::string& scene) { channel_->Call("AdNativeHide", {scene}); }

void CorvexPlatDesktop::AnalysisLog(const std::string& category, const std::optional<std::string>& json) {
  // The JSON text is logged as a string, not parsed, so malformed text cannot break the line; an
  // absent one is logged as null.
  channel_->Call("AnalysisLog", {category, json ? nlohmann::ordered_json(*json) : nlohmann::ordered_json()});
}

}  // namespace orv
