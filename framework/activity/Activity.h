#pragma once

#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Tasks.h"
#include "engine/core/TypeName.h"
#include "engine/input/Pointer.h"
#include "engine/layout/Layout.h"

namespace orv {

using engine::Node;
using engine::NodeHandle;

// The root controller of the screen: its dialog layer, the back key, the
// screen size and the application hooks.
class Activity : public engine::Component {
 public:
  NodeHandle DlgMgr;  // every dialog is a child; the last child is on top

  void AddDlg(Node& dlg);
  // Gives the back key to the showing dialogs from the top, then to OnBackPressed(true).
  virtual void CatchBackPressed();
  virtual void OnBackPressed(bool sound);
  engine::Vec2i Resolution() const { return resolution; }

 protected:
  virtual void OnCreate() {}
  virtual void OnAppPause() {}
  virtual void OnAppResume() {}
  virtual void OnAppFocus() {}
  virtual void OnAppUnFocus() {}
  // Started once per change of the screen size; the base waits a frame.
  virtual engine::Task OnOrientationChange();

  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override { focused ? OnAppFocus() : OnAppUnFocus(); }
  void OnApplicationPause(bool paused) override { paused ? OnAppPause() : OnAppResume(); }

  engine::Vec2i resolution;
};

// A pop-up window on the activity's dialog layer, shown and hidden through its
// animator: entry on activation, exit on the "AnimExit" trigger.
// Its buttons act only while it is showing: the canvas group on its node is
// interactable exactly then, so a second tap during the exit does nothing.
// Only a tap on the backdrop itself (the dialog's own node) counts as outside.
class UIDialog : public engine::Component, public engine::IAnimEventReceiver, public engine::IPointerClickHandler {
 public:
  UIDialog() : AnimExit(engine::Animator::StringToHash("AnimExit")) {}

  Activity* Context() const { return context_.Get(); }
  bool IsShowing() const { return isShowing_; }
  bool canceledOnOutside = false;

  virtual void OnCreate(Activity& context);
  void Show();
  virtual void OnShown() {}
  virtual void Dismiss();
  // True: the key is consumed.
  virtual bool OnBackPressed();
  virtual void OnAnimEnter(int /*complete*/) {}
  virtual void OnAnimExit(int complete);
  UIDialog& SetOnDismissListener(std::function<void()> action);
  void OnBGClick();

  void OnAnimEvent(const std::string& function, int arg) override;
  void OnPointerClick(engine::PointerEventData& e) override;

 protected:
  engine::Handle<engine::Animator> animator;
  const std::uint32_t AnimExit;
  std::function<void()> OnDismiss;

 private:
  void SetButtonsLive(bool live);
  // Dims the screen once however many dialogs stand open: only one dialog
  // of the layer keeps its backdrop's colour.
  void DimOnce();
  engine::Handle<Activity> context_;
  engine::Color backdrop_{};  // the backdrop's own colour, from the layout
  bool isShowing_ = false;
  bool entered_ = false;  // its entry has played to the end
  bool closePending_ = false;  // no exit animation: the close waits for the next frame
};

// The one instance of a dialog class, made from its layout on first use.
// Open a dialog with ShowDialog<T> (below); Current() is the instance, if made.
template <class T>
class DialogInstance {
 public:
  static T* Get(const engine::NodeTemplate* layout, Activity& context) {
    if (T* live = instance_.Get()) return live;
    if (!layout) {
      engine::Log::Error(engine::TypeName<T>() + ": no dialog layout to make it from");
      return nullptr;
    }
    Node& node = context.GetNode().GetScene().Instantiate(*layout);
    T* dlg = node.GetComponent<T>();
    if (!dlg) {
      engine::Log::Error("layout '" + layout->name + "' has no " + engine::TypeName<T>() + " on its root");
      context.GetNode().GetScene().Destroy(node);
      return nullptr;
    }
    instance_ = engine::Handle<T>(dlg);
    dlg->OnCreate(context);
    return dlg;
  }
  static T* Current() { return instance_.Get(); }

 private:
  static inline engine::Handle<T> instance_;
};

// Shows dialog T on `activity`: its one instance, made on first use from the
// layout `T::kLayout` of the scene's LayoutLibrary (or the `layout` given).
// `setup` runs on it just before it shows (its arguments). Null, with one error
// line naming the dialog and the layout, when there is no activity, no such
// layout, or no T on the layout's root.
template <class T>
T* ShowDialog(Activity* activity, const engine::NodeTemplate* layout, const std::function<void(T&)>& setup = {}) {
  if (!activity) {
    engine::Log::Error(engine::TypeName<T>() + ": no activity to show it on");
    return nullptr;
  }
  if (!layout && !DialogInstance<T>::Current()) {
    engine::Log::Error(engine::TypeName<T>() + ": dialog layout '" + std::string(T::kLayout) + "' missing");
    return nullptr;
  }
  T* dlg = DialogInstance<T>::Get(layout, *activity);
  if (!dlg) return nullptr;
  if (setup) setup(*dlg);
  dlg->Show();
  return dlg;
}

template <class T>
T* ShowDialog(Activity* activity, const std::function<void(T&)>& setup = {}) {
  const engine::LayoutLibrary* layouts =
      activity ? activity->GetNode().GetScene().Services().template Find<engine::LayoutLibrary>() : nullptr;
  return ShowDialog<T>(activity, layouts ? layouts->Find(T::kLayout) : nullptr, setup);
}

// A non-modal panel that knows its activity.
class UIPanel : public engine::Component {
 public:
  virtual void OnCreate(Activity& context) { this->context = engine::Handle<Activity>(context); }
  engine::Handle<Activity> context;
};

}  // namespace orv
