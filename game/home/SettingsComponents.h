#pragma once

namespace orv {

// Makes the settings, the consent dialog and the tutorial nameable in layouts.
void RegisterSettingsComponents();

}  // namespace orv
