#pragma once

namespace orv {

// Makes the framework's widgets and adapters nameable in layouts.
void RegisterFrameworkComponents();

}  // namespace orv
