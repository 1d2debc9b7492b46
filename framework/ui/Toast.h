#pragma once

#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "framework/app/MonoSingleton.h"

namespace orv {

// A short message that fades in over the screen and away by itself.
class UIToast : public engine::Component {
 public:
  engine::Handle<engine::Label> label;
  engine::Handle<engine::CanvasGroup> canvas;
  engine::SequenceRef tween;

  void SetLabel(const std::string& text);
  // Destroys the node, then kills the sequence without completing it.
  void Destroy();

  static constexpr float kFadeSeconds = 0.3f;
  static constexpr float kHoldSeconds = 1.5f;

 protected:
  void Start() override;
};

// Where toasts appear; shows them and cancels the latest.
class ToastMgr : public MonoSingleton<ToastMgr> {
 public:
  static void Show(const std::string& msg);
  static void Cancel();
  static UIToast* Current() { return current_.Get(); }

  static constexpr float kOffsetY = -280;

 private:
  static inline engine::Handle<UIToast> current_;
};

}  // namespace orv
