#pragma once

namespace orv {

// Makes the dialogs at the end of a game and the star effect nameable in layouts.
void RegisterEndGameComponents();

}  // namespace orv
