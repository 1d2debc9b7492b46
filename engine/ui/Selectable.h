#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class Transition { None, ColorTint };

struct ColorBlock {
  Color normal{1, 1, 1, 1};
  Color highlighted{0.96f, 0.96f, 0.96f, 1};
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color selected{0.96f, 0.96f, 0.96f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
  Color For(SelectionState state) const;
};

// Something the pointer presses: it tracks hover, press and interactable and
// tints its target graphic for each state.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterExitHandler {
 public:
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Handle<Graphic> targetGraphic;

  SelectionState CurrentState() const { return state_; }
  // Its own flag and every canvas group above it.
  bool IsInteractable() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Runs after every change of state; `instant` when no fade should play.
  virtual void DoStateTransition(SelectionState state, bool instant);
  void Evaluate(bool instant);

 private:
  SelectionState state_ = SelectionState::Normal;
  bool pressed_ = false, hovered_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  void AddListener(std::function<void()> onClick) { listeners_.push_back(std::move(onClick)); }
  void RemoveAllListeners() { listeners_.clear(); }
  void OnPointerClick(PointerEventData& e) override;
  // As a click would, for code and tests.
  void Click();

 private:
  std::vector<std::function<void()>> listeners_;
};

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Handle<Graphic> graphic;  // shown while on
  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on, bool notify = true);
  void AddListener(std::function<void(bool)> onValueChanged) { listeners_.push_back(std::move(onValueChanged)); }
  void OnPointerClick(PointerEventData& e) override;

 protected:
  void OnEnable() override;

 private:
  void ShowGraphic();
  bool isOn_ = false;
  std::vector<std::function<void(bool)>> listeners_;
};

// Cross-fades a graphic's tint in unscaled time, replacing a running cross-fade.
void CrossFadeTint(Graphic& graphic, Color to, float seconds);

}  // namespace engine
