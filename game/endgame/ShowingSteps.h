#pragma once

#include <functional>

#include "framework/activity/Activity.h"
#include "framework/app/Later.h"

namespace orv {

// The delayed steps of a dialog belong to the showing that started them: one
// left over from an earlier showing must not act on a later one.
class ShowingSteps {
 public:
  // A new showing: the steps of the ones before are dropped.
  void Begin() { showing_.Next(); }
  // `step` runs `seconds` later unless the dialog was shown again meanwhile
  // or, with `whileShown`, hidden.
  void Later(UIDialog& dlg, double seconds, std::function<void()> step, bool whileShown = true) {
    // Asked only while the dialog lives, and these steps are a part of it.
    auto due = [this, at = showing_.Now(), whileShown](const UIDialog& d) {
      return showing_.Now() == at && (!whileShown || d.IsShowing());
    };
    orv::Later<UIDialog>(dlg, seconds, [step = std::move(step)](UIDialog&) { step(); }, std::move(due));
  }

 private:
  Epoch showing_;
};

}  // namespace orv
