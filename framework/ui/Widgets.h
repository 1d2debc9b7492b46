#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

namespace orv {

using engine::Graphic;
using engine::Handle;
using engine::Image;
using engine::Label;

// A button that clicks when pressed and tints its child graphics with it.
class UIButton : public engine::Button {
 public:
  bool isSound = true;
  bool colorChild = true;
  std::vector<Handle<Graphic>> items;  // empty: every graphic under the button
  engine::NodeHandle icon;
  Handle<Label> label;
  const engine::AudioClip* clip = nullptr;  // none: the menu click

  void SetText(const std::string& text);
  void SoundPlay();
  void OnPointerDown(engine::PointerEventData& e) override;

 protected:
  void DoStateTransition(engine::SelectionState state, bool instant) override;
};

// Shows the open or the close sprite; a state without a sprite hides the image.
class ToggleImage : public engine::Component {
 public:
  const engine::Sprite* open = nullptr;
  const engine::Sprite* close = nullptr;
  Handle<Image> img;  // none: the image on this node
  void SetOpen(bool isOpen);
};

// A labelled icon: a reward, a counter.
class UIAtlas : public engine::Component {
 public:
  Handle<Image> bg, icon;
  Handle<Label> label;
  void SetText(const std::string& text);
};

// Groups three images for the layouts; no behaviour.
class UIHoleImage : public engine::Component {
 public:
  Handle<Image> ico, mask, gray;
};

class ExtUI {
 public:
  // Counts the label from start to last (floor of the value) in unscaled
  // time; a new count on the same label replaces the running one.
  static engine::TweenRef AnimScore(Label& lbl, float start, float last, float duration);
  static void SetText(Label& ui, const std::string& text) { ui.text = text; }
};

}  // namespace orv
