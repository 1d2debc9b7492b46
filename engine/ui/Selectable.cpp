/*
 * Turns pointer events and interactability into a selection state, and fades a graphic's tint to
 * match; buttons and toggles add clicks on top. The pointer handlers only set a flag and call
 * Evaluate, which picks the state and passes a change on to DoStateTransition. Update calls
 * Evaluate as well, so an interactable flag or canvas group changed by other code shows without a
 * notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Canvas.h"

namespace engine {

Color ColorBlock::For(SelectionState state) const {
  Color c;
  switch (state) {
    case SelectionState::Normal: c = normal; break;
    case SelectionState::Highlighted: c = highlighted; break;
    case SelectionState::Pressed: c = pressed; break;
    case SelectionState::Selected: c = selected; break;
    case SelectionState::Disabled: c = disabled; break;
  }
  // Alpha is scaled too: the default disabled alpha of 0.5 with a multiplier of 2 comes out as 1,
  // with no clamping here.
  return {c.r * colorMultiplier, c.g * colorMultiplier, c.b * colorMultiplier, c.a * colorMultiplier};
}

void CrossFadeTint(Graphic& graphic, Color to, float seconds) {
  // Killed even for an instant change, or the running fade would overwrite the new tint on its
  // next step.
  graphic.tintTween.Kill();
  if (seconds <= 0) {
    graphic.tint = to;
    return;
  }
  Handle<Graphic> h(graphic);
  graphic.tintTween = tweens::ColorTo([h] { return h ? h->tint : Color{}; },
                         [h](Color c) {
                           if (Graphic* g = h.Get()) g->tint = c;
                         },
                         to, seconds, graphic.Id())
      .SetEase(Ease::Linear)
      .SetUpdate(true);
}

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (const Node* n = &GetNode(); n; n = n->Parent())
    if (const auto* group = n->GetComponent<CanvasGroup>(); group && !group->interactable) return false;
  return true;
}

void Selectable::Evaluate(bool instant) {
  // The first match wins: disabled beats pressed, and pressed beats hovered, so a press that
  // slides off the graphic stays Pressed until the pointer is released.
  SelectionState next = SelectionState::Normal;
  if (!IsInteractable())
    next = SelectionState::Disabled;
  else if (pressed_)
    next = SelectionState::Pressed;
  else if (hovered_)
    next = SelectionState::Highlighted;
  // An instant call goes through even when the state is unchanged, which lets OnEnable apply the
  // tint at once.
  if (next == state_ && !instant) return;
  state_ = next;
  DoStateTransition(state_, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (transition != Transition::ColorTint) return;
  // No target named: the graphic on the selectable's own node, as layouts link it.
  if (!targetGraphic) targetGraphic = Handle<Graphic>(GetComponent<Graphic>());
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  CrossFadeTint(*g, colors.For(state), instant ? 0 : colors.fadeDuration);
}

void Selectable::OnEnable() { Evaluate(true); }

void Selectable::OnDisable() {
  // Forgotten here so that a press or hover from before the disabling cannot show again when the
  // component is enabled.
  pressed_ = hovered_ = false;
  state_ = SelectionState::Normal;
  if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint) CrossFadeTint(*g, colors.For(state_), 0);
}

void Selectable::Update() { Evaluate(false); }

void Selectable::OnPointerDown(PointerEventData&) {
  pressed_ = true;
  Evaluate(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  Evaluate(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  hovered_ = true;
  Evaluate(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  Evaluate(false);
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

void Button::Click() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  // A listener may add or clear listeners: call a copy.
  const auto listeners = listeners_;
  for (const auto& l : listeners)
    if (l) l();
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->GetNode().SetActive(isOn_);
}

void Toggle::SetIsOn(bool on, bool notify) {
  // Setting the current value notifies nobody, so a listener that sets the same value back does
  // not recurse.
  if (on == isOn_) return;
  isOn_ = on;
  ShowGraphic();
  if (!notify) return;
  const auto listeners = listeners_;
  for (const auto& l : listeners)
    if (l) l(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine
