#pragma once

#include <functional>

#include "framework/activity/Activity.h"

namespace orv {

// The delayed steps of a dialog belong to the showing that started them: one
// left over from an earlier showing must not act on a later one.
class ShowingSteps {
 public:
  // A new showing: the steps of the ones before are dropped.
  void Begin() { ++showing_; }
  // `step` runs `seconds` later unless the dialog was shown again meanwhile
  // or, with `whileShown`, hidden.
  void Later(UIDialog& dlg, double seconds, std::function<void()> step, bool whileShown = true) {
    // The call belongs to the dialog's component, so `this` lives as long as it does.
    dlg.Invoke(seconds, [this, &dlg, showing = showing_, whileShown, step = std::move(step)] {
      if (showing != showing_ || (whileShown && !dlg.IsShowing())) return;
      step();
    });
  }

 private:
  int showing_ = 0;
};

}  // namespace orv
