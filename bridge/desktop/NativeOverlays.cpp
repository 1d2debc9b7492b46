/*
 * Runs the video and toast overlays on unscaled frame time. Each Update adds the frame's time,
 * redraws and tells FrameSchedule when it next needs a frame; once the time is up the component
 * destroys its own node. Time running out and Skip both lead to End, which reports which it was.
 */
#include "bridge/desktop/NativeOverlays.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/FrameSchedule.h"
#include "engine/core/Scene.h"
#include "engine/localization/Localization.h"

namespace orv {

void NativeVideo::Update() {
  played_ += Services().Get<engine::FrameTime>().unscaledDelta;
  const double left = kSeconds - engine::ToSeconds(played_);
  if (left <= 0) return End(true);
  Show(left);
  Services().Get<engine::FrameSchedule>().Now();  // the countdown
}

std::string NativeVideo::CountdownText(double left) {
  std::string text = engine::Localization::GetTerm("VideoRewardIn");
  if (const auto at = text.find("{0}"); at != std::string::npos)
    text.replace(at, 3, std::to_string(int(std::ceil(left))));
  return text;
}

void NativeVideo::Show(double left) {
  if (auto* label = countdown.Get()) label->text = CountdownText(left);
  // With 2.1 s of 3 left the bar stands at 1 - 0.7 = 0.3.
  if (auto* bar = progress.Get()) bar->anchorMax.x = float(std::clamp(1 - left / kSeconds, 0.0, 1.0));
}

void NativeVideo::End(bool watched) {
  if (ended_) return;
  ended_ = true;
  // Moved to a local, so it can still run after Destroy.
  auto run = std::move(onEnd);
  GetNode().GetScene().Destroy(GetNode());
  if (run) run(watched);
}

void NativeToast::Update() {
  shown_ += Services().Get<engine::FrameTime>().unscaledDelta;
  const double t = engine::ToSeconds(shown_);
  if (t >= seconds) {
    GetNode().GetScene().Destroy(GetNode());
    return;
  }
  // The nearer end sets the alpha: 0.1 s after the start or before the end gives 0.1 / 0.2 = 0.5.
  if (auto* g = group.Get()) g->alpha = float(std::clamp(std::min(t, seconds - t) / kFadeSeconds, 0.0, 1.0));
  // Between fading in and fading out it only waits.
  auto& schedule = Services().Get<engine::FrameSchedule>();
  const engine::FrameTime& time = Services().Get<engine::FrameTime>();
  if (t < kFadeSeconds || t > seconds - kFadeSeconds) schedule.Now();
  else schedule.AfterUnscaled(time, seconds - kFadeSeconds - t);
}

}  // namespace orv
