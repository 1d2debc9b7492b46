/*
 * Times the page's video and toast in Update and turns what the player did there into game events.
 * PlayVideo stores the callback, and EndVideo answers it after the time runs out, a skip or a
 * Back. The game's side holds a PageScreen, which reaches the component through a handle and
 * checks it on each call.
 */
#include "bridge/web/PageOverlays.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "engine/runtime/InputSystem.h"

namespace orv {

void PageOverlays::PlayVideo(std::function<void(bool watched)> onEnd) {
  onEnd_ = std::move(onEnd);
  played_ = 0;
  playing_ = true;
  page->TakeSkip();  // a skip asked for before this video is not for it
  page->ShowVideo(engine::Localization::GetTerm("VideoAdvert"), engine::Localization::GetTerm("VideoSkip"));
  page->SetVideo(NativeVideo::CountdownText(NativeVideo::kSeconds), 0);
}

void PageOverlays::EndVideo(bool watched) {
  playing_ = false;
  page->HideVideo();
  // The state is reset and the callback moved out first, so the callback may start another video.
  if (auto run = std::move(onEnd_)) run(watched);
}

void PageOverlays::Toast(const std::string& msg, double seconds) {
  page->ShowToast(msg);
  // The fade is part of the time: a 2 second toast waits 1,800,000 microseconds, then fades for
  // 0.2 seconds.
  toastLeft_ = engine::Micros(std::llround(std::max(0.0, seconds - kFadeSeconds) * 1e6));
}

void PageOverlays::Exit() {
  const auto& time = Services().Get<engine::FrameTime>();
  if (historyBackFrame_ == time.frame) {
    page->LeavePage();
    return;
  }
  engine::Log::Info("native layer: the page stays open when the game exits; only the browser's Back leaves it");
}

void PageOverlays::Update() {
  const auto& time = Services().Get<engine::FrameTime>();
  if (page->TakeHistoryBack()) {
    if (playing_) {
      EndVideo(false);
    } else {
      Services().Get<engine::InputSystem>().BackKeyUp();
      // A Back taken in frame 100 lets Exit leave the page in frame 101 alone.
      historyBackFrame_ = time.frame + 1;
    }
  }
  if (playing_) {
    played_ += time.unscaledDelta;
    const double left = NativeVideo::kSeconds - engine::ToSeconds(played_);
    // Tested before the time, so a skip in the video's last frame still counts as unwatched.
    if (page->TakeSkip()) EndVideo(false);
    else if (left <= 0) EndVideo(true);
    else page->SetVideo(NativeVideo::CountdownText(left), std::clamp(1 - left / NativeVideo::kSeconds, 0.0, 1.0));
  }
  if (toastLeft_) {
    *toastLeft_ -= time.unscaledDelta;
    if (*toastLeft_ <= 0) {
      toastLeft_.reset();
      page->FadeToast();
    }
  }
}

namespace {
class PageScreen final : public StandInScreen {
 public:
  explicit PageScreen(engine::Handle<PageOverlays> overlays) : overlays_(std::move(overlays)) {}

  void PlayVideo(std::function<void(bool watched)> onEnd) override {
    if (PageOverlays* o = Live("a video")) o->PlayVideo(std::move(onEnd));
  }
  void Toast(const std::string& msg, double seconds) override {
    if (PageOverlays* o = Live("a toast")) o->Toast(msg, seconds);
  }
  void Exit() override {
    if (PageOverlays* o = Live("exiting")) o->Exit();
  }

 private:
  PageOverlays* Live(const char* what) const {
    PageOverlays* o = overlays_.Get();
    // A video asked for now is dropped, and its callback does not run.
    if (!o) engine::Log::Error(std::string("native layer: the page's overlays are gone, for ") + what);
    return o;
  }
  engine::Handle<PageOverlays> overlays_;
};
}  // namespace

std::unique_ptr<StandInScreen> MakePageScreen(engine::Scene& scene, std::shared_ptr<BridgePage> page) {
  auto& overlays = scene.CreateNode("PageOverlays").AddComponent<PageOverlays>();
  overlays.page = std::move(page);
  return std::make_unique<PageScreen>(engine::Handle<PageOverlays>(overlays));
}

}  // namespace orv
