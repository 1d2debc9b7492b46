#include "framework/ui/Widgets.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "framework/app/ResCorvex.h"
#include "framework/sound/SoundMgr.h"

namespace orv {

void UIButton::SetText(const std::string& text) {
  if (Label* l = label.Get()) l->text = text;
}

void UIButton::SoundPlay() {
  if (!isSound) return;
  const engine::AudioClip* c = clip;
  if (!c)
    if (ResCorvex* res = ResCorvex::Ins()) c = res->sMenu;
  SoundMgr::SoundPlay(c, 1, 1);
}

void UIButton::OnPointerDown(engine::PointerEventData& e) {
  Button::OnPointerDown(e);
  SoundPlay();
}

void UIButton::DoStateTransition(engine::SelectionState state, bool instant) {
  Button::DoStateTransition(state, instant);
  if (!colorChild || transition != engine::Transition::ColorTint) return;
  // The state's colour as set, without the multiplier.
  engine::ColorBlock plain = colors;
  plain.colorMultiplier = 1;
  const engine::Color to = plain.For(state);
  const float seconds = instant ? 0 : colors.fadeDuration;
  // Graphics are tinted even while hidden, so they show in the state's
  // colour: the listed items, or without a list the whole subtree (a button
  // coming back into view sets its state before its children count as shown).
  std::vector<Graphic*> graphics;
  for (const auto& h : items)
    if (Graphic* g = h.Get()) graphics.push_back(g);
  if (items.empty()) graphics = GetNode().GetComponentsInChildren<Graphic>(true);
  for (Graphic* g : graphics) engine::CrossFadeTint(*g, to, seconds);
}

void ToggleImage::SetOpen(bool isOpen) {
  if (!img) img = Handle<Image>(GetComponent<Image>());
  Image* image = img.Get();
  if (!image) return;
  image->sprite = isOpen ? open : close;
  image->GetNode().SetActive(image->sprite != nullptr);
}

void UIAtlas::SetText(const std::string& text) {
  if (Label* l = label.Get()) l->text = text;
}

engine::TweenRef ExtUI::AnimScore(Label& lbl, float start, float last, float duration) {
  const engine::TweenTag tag = engine::TagOf(lbl);
  engine::tweens::Kill(tag, false);
  lbl.text = std::to_string(long(std::floor(start)));  // the count shows its start at once
  Handle<Label> h(lbl);
  auto seq = engine::tweens::Sequence();
  seq.Append(engine::tweens::Float(start, last, duration,
                                   [h](float v) {
                                     if (Label* l = h.Get()) l->text = std::to_string(long(std::floor(v)));
                                   },
                                   lbl.Id()))
      .SetId(tag)
      .SetUpdate(true);
  return seq;
}

}  // namespace orv
