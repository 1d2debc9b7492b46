#pragma once

namespace orv {

// Registers the reward screens' component types: collect, sign-in, wheel.
void RegisterRewardComponents();

}  // namespace orv
