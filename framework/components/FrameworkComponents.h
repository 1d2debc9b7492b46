#pragma once

#include "engine/layout/Layout.h"

namespace orv {

// Makes the framework's widgets and adapters nameable in layouts.
void RegisterFrameworkComponents();

// A dialog class nameable in layouts; its layout may say whether a tap
// outside closes it ("canceledOnOutside", else `outsideCloses`).
template <class T>
void RegisterDialog(const char* type, bool outsideCloses = false) {
  engine::ComponentTypes::Register(type, [outsideCloses](engine::FieldReader& f) -> engine::ComponentFactory {
    const bool outside = f.Bool("canceledOnOutside", outsideCloses);
    return {[=](engine::Node& n) { n.AddComponent<T>().canceledOnOutside = outside; }, nullptr};
  });
}

// For a dialog's own file, at namespace scope: registers T under its layout's
// name as the program starts, so a new dialog touches no list of types.
//   [[maybe_unused]] const bool kRegistered = RegisterDialogType<NoticeDlg>();
template <class T>
bool RegisterDialogType(bool outsideCloses = false) {
  RegisterDialog<T>(T::kLayout, outsideCloses);
  return true;
}

}  // namespace orv
