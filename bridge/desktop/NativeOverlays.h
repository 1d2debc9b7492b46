#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"

namespace orv {

// The desktop's stand-in for a rewarded video: it counts down on real play
// time and ends by itself; skipping it first is a cancel. Without a layout
// it plays unseen and just takes its time.
class NativeVideo final : public engine::Component {
 public:
  static constexpr double kSeconds = 3;

  std::function<void(bool watched)> onEnd;  // once, as the video goes away
  engine::Handle<engine::Label> countdown;
  engine::Handle<engine::UIRect> progress;  // stretched from the left as it plays

  void Skip() { End(false); }
  // "Reward in 3" while 2.1 seconds are left, in the player's language.
  static std::string CountdownText(double left);

 protected:
  void Update() override;

 private:
  void Show(double left);
  void End(bool watched);

  engine::Micros played_ = 0;
  bool ended_ = false;
};

// A system toast near the bottom of the screen: fades in, stays, fades away.
class NativeToast final : public engine::Component {
 public:
  static constexpr double kFadeSeconds = 0.2;

  double seconds = 2;  // on screen, fades included
  engine::Handle<engine::CanvasGroup> group;

 protected:
  void Update() override;

 private:
  engine::Micros shown_ = 0;
};

}  // namespace orv
