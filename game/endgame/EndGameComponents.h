#pragma once

namespace orv {

// Makes the dialogs at the end of a game (and the gift and treasure opened from
// the victory) and the star effect nameable in layouts.
void RegisterEndGameComponents();

}  // namespace orv
