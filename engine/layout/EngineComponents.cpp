// The engine's component types as layouts name them.
#include "engine/anim/Animator.h"
#include "engine/layout/Layout.h"
#include "engine/localization/Localization.h"
#include "engine/physics/Triggers.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {
// The order carries meaning: Choice returns a name's index and the Label reader casts it to
// TextAlign, so the two must list the same order. Index 4, the Label default, is middleCenter.
const std::vector<std::string> kAlign = {"upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter",
                                         "middleRight", "lowerLeft", "lowerCenter", "lowerRight"};

}  // namespace

// No node exists yet, so the values wait in a plain struct that the add and link steps copy.
// Colours a layout leaves out come from a default ColorBlock, so those defaults live in one place.
SelectableFields ReadSelectable(FieldReader& f) {
  SelectableFields s;
  const ColorBlock c;
  s.interactable = f.Bool("interactable", true);
  s.transition = f.Choice("transition", {"none", "colorTint"}, 1);
  s.normal = f.Colour("normalColor", c.normal);
  s.highlighted = f.Colour("highlightedColor", c.highlighted);
  s.pressed = f.Colour("pressedColor", c.pressed);
  s.selected = f.Colour("selectedColor", c.selected);
  s.disabled = f.Colour("disabledColor", c.disabled);
  s.colorMultiplier = f.Float("colorMultiplier", 1);
  s.fadeDuration = f.Float("fadeDuration", c.fadeDuration);
  s.target = f.NodeRef("target");
  return s;
}

void ApplySelectable(const SelectableFields& s, Selectable& sel) {
  sel.interactable = s.interactable;
  sel.transition = Transition(s.transition);
  // Filled by position, so the order must follow ColorBlock's members; two colours swapped here
  // would still compile.
  sel.colors = {s.normal, s.highlighted, s.pressed, s.selected, s.disabled, s.colorMultiplier, s.fadeDuration};
}

// Belongs in the link step because the target may lie in a part of the tree that is not built yet
// when the selectable is added.
void LinkSelectable(const SelectableFields& s, Selectable& sel, Node& self, Node& root) {
  // No target named: the graphic on the selectable's own node.
  Node* n = ResolveNodeRef(self, root, s.target);
  // A reference that leads nowhere, or to a node without a Graphic, gives an empty handle and no
  // log line.
  sel.targetGraphic = Handle<Graphic>(n ? n->GetComponent<Graphic>() : nullptr);
}

void RegisterEngineComponents() {
  // ComponentTypes::Find and Names call this every time, and the flag ends the repeats at once. It
  // also decides who wins a name: a type registered under one of these names after the first run
  // stays, one registered before it is replaced.
  static bool done = false;
  if (done) return;
  done = true;

  // The types below follow this pattern: the outer function reads the fields once while the layout
  // loads, and the inner one runs for each node built from the template. The inner one captures by
  // value because the reader and these locals are gone by then.
  ComponentTypes::Register("Camera", [](FieldReader& f) -> ComponentFactory {
    const float size = f.Float("orthographicSize", 6.4f), fov = f.Float("fieldOfView", 60);
    const bool ortho = f.Bool("orthographic", true), main = f.Bool("main", true);
    const Color bg = f.Colour("background", Camera{}.background);
    return {[=](Node& n) {
              auto& c = n.AddComponent<Camera>();
              c.orthographicSize = size, c.fieldOfView = fov, c.orthographic = ortho, c.isMain = main, c.background = bg;
            }, nullptr};
  });
  ComponentTypes::Register("SpriteRenderer", [](FieldReader& f) -> ComponentFactory {
    // Only the name is kept here. The sprite is looked up when the node is built, because the
    // assets belong to a scene and a template has none.
    const std::string sprite = f.SpriteName("sprite");
    const Color color = f.Colour("color", {});
    const int order = f.Int("sortingOrder", 0);
    return {[=](Node& n) {
              auto& s = n.AddComponent<SpriteRenderer>();
              s.sprite = LookUpSprite(n, sprite), s.color = color, s.sortingOrder = order;
            }, nullptr};
  });
  ComponentTypes::Register("BoxCollider2D", [](FieldReader& f) -> ComponentFactory {
    const Vec2 size = f.Vector2("size", {1, 1}), offset = f.Vector2("offset", {});
    const bool enabled = f.Bool("enabled", true);
    return {[=](Node& n) {
              auto& c = n.AddComponent<BoxCollider2D>();
              c.size = size, c.offset = offset;
              c.SetEnabled(enabled);
            }, nullptr};
  });
  ComponentTypes::Register("Animator", [](FieldReader& f) -> ComponentFactory {
    const std::string controller = f.ControllerName("controller");
    return {[=](Node& n) {
              auto& a = n.AddComponent<Animator>();
              a.controller = AnimControllers::Find(controller);
              // An empty name means no controller was asked for and stays quiet. An unknown name
              // is logged for each node built with it, and the node keeps its Animator.
              if (!a.controller && !controller.empty()) Log::Error("animator controller not found: " + controller);
            }, nullptr};
  });
  ComponentTypes::Register("BoxTrigger2D", [](FieldReader& f) -> ComponentFactory {
    const Vec2 size = f.Vector2("size", {1, 1}), offset = f.Vector2("offset", {});
    return {[=](Node& n) {
              auto& t = n.AddComponent<BoxTrigger2D>();
              t.size = size, t.offset = offset;
            }, nullptr};
  });
  ComponentTypes::Register("Canvas", [](FieldReader& f) -> ComponentFactory {
    const int order = f.Int("sortingOrder", 0);
    return {[=](Node& n) { n.AddComponent<Canvas>().sortingOrder = order; }, nullptr};
  });
  ComponentTypes::Register("CanvasScaler", [](FieldReader& f) -> ComponentFactory {
    const Vec2 reference = f.Vector2("referenceResolution", {720, 1280});
    // An index again: matchWidthOrHeight is 0, expand 1 and shrink 2, and ScreenMatchMode must
    // number them alike.
    const int mode = f.Choice("screenMatchMode", {"matchWidthOrHeight", "expand", "shrink"}, 0);
    const float match = f.Float("matchWidthOrHeight", 0);
    return {[=](Node& n) {
              auto& s = n.AddComponent<CanvasScaler>();
              s.referenceResolution = reference, s.screenMatchMode = ScreenMatchMode(mode), s.matchWidthOrHeight = match;
            }, nullptr};
  });
  ComponentTypes::Register("CanvasGroup", [](FieldReader& f) -> ComponentFactory {
    const float alpha = f.Float("alpha", 1);
    const bool interactable = f.Bool("interactable", true), blocks = f.Bool("blocksRaycasts", true);
    return {[=](Node& n) {
              auto& g = n.AddComponent<CanvasGroup>();
              g.alpha = alpha, g.interactable = interactable, g.blocksRaycasts = blocks;
            }, nullptr};
  });
  // Reads no fields, so anything beside "type" in its entry is reported as unknown.
  ComponentTypes::Register("RectMask", [](FieldReader&) -> ComponentFactory {
    return {[](Node& n) { n.AddComponent<RectMask>(); }, nullptr};
  });
  ComponentTypes::Register("ScrollView", [](FieldReader& f) -> ComponentFactory {
    const std::string content = f.NodeRef("content");
    const bool inertia = f.Bool("inertia", true);
    const float rate = f.Float("decelerationRate", 0.135f);
    return {[=](Node& n) {
              auto& v = n.AddComponent<ScrollView>();
              v.inertia = inertia, v.decelerationRate = rate;
            },
            [=](Node& self, Node& root) {
              // Fetched again because these functions belong to the template and serve each node
              // built from it, so the add step has no place to keep a pointer.
              auto* v = self.GetComponent<ScrollView>();
              Node* c = ResolveNodeRef(self, root, content);
              // An omitted "content" resolves to the node itself, so the test against self keeps
              // the view from taking its own rect as its content; "." is dropped the same way.
              if (v && c && c != &self) v->content = Handle<UIRect>(c->GetComponent<UIRect>());
            }};
  });
  ComponentTypes::Register("ListView", [](FieldReader& f) -> ComponentFactory {
    const float rowHeight = f.Float("rowHeight", 100);
    const std::string row = f.TemplateName("template");
    return {[=](Node& n) {
              auto& l = n.AddComponent<ListView>();
              l.rowHeight = rowHeight;
              // Looked up when the node is built, so the row's layout may be loaded after the one
              // that names it.
              l.rowTemplate = LookUpTemplate(n, row);
            }, nullptr};
  });
  ComponentTypes::Register("Image", [](FieldReader& f) -> ComponentFactory {
    const std::string sprite = f.SpriteName("sprite");
    const Color color = f.Colour("color", {});
    // The fill fields below are read whatever the type is, so a simple image may carry them
    // without a report. A layout that says just "filled" gets method 2, radial360, clockwise, with
    // an amount of 1.
    const int type = f.Choice("imageType", {"simple", "sliced", "filled"}, 0);
    const int method = f.Choice("fillMethod", {"horizontal", "vertical", "radial360"}, 2);
    const int origin = f.Int("fillOrigin", 0);
    const float amount = f.Float("fillAmount", 1);
    const bool clockwise = f.Bool("fillClockwise", true), raycast = f.Bool("raycastTarget", true);
    return {[=](Node& n) {
              auto& i = n.AddComponent<Image>();
              i.sprite = LookUpSprite(n, sprite), i.color = color, i.type = ImageType(type);
              i.fillMethod = FillMethod(method), i.fillOrigin = origin, i.fillAmount = amount;
              i.fillClockwise = clockwise, i.raycastTarget = raycast;
            }, nullptr};
  });
  ComponentTypes::Register("Label", [](FieldReader& f) -> ComponentFactory {
    const std::string text = f.String("text", ""), term = f.String("term", "");
    // Read even when "term" is empty, so they count as known fields; without a term they have no
    // effect.
    const std::string termPrefix = f.String("termPrefix", ""), termSuffix = f.String("termSuffix", "");
    const std::string font = f.FontName("font", "ui");
    const float size = f.Float("fontSize", 28), outline = f.Float("outline", 0);
    const Color color = f.Colour("color", {}), outlineColor = f.Colour("outlineColor", {0, 0, 0, 1});
    const Vec2 shadow = f.Vector2("shadowOffset", {});
    const Color shadowColor = f.Colour("shadowColor", {0, 0, 0, 0.5f});
    const int align = f.Choice("align", kAlign, 4);
    const bool wrap = f.Bool("wrap", true), raycast = f.Bool("raycastTarget", false);
    const bool shrink = f.Bool("shrinkToFit", true);
    return {[=](Node& n) {
              auto& l = n.AddComponent<Label>();
              l.shrinkToFit = shrink;
              l.text = text, l.font = font, l.fontSize = size, l.outline = outline, l.color = color;
              l.outlineColor = outlineColor, l.shadowOffset = shadow, l.shadowColor = shadowColor;
              l.alignment = TextAlign(align), l.wrap = wrap, l.raycastTarget = raycast;
              // A term makes it a localized label: its text follows the current language.
              if (!term.empty()) {
                auto& loc = n.AddComponent<LocalizedLabel>();
                loc.term = term, loc.prefix = termPrefix, loc.suffix = termSuffix;
              }
            }, nullptr};
  });
  ComponentTypes::Register("Button", [](FieldReader& f) -> ComponentFactory {
    // Copied into both functions: the add step uses everything but the target, the link step just
    // the target.
    const SelectableFields s = ReadSelectable(f);
    return {[=](Node& n) { ApplySelectable(s, n.AddComponent<Button>()); },
            [=](Node& self, Node& root) {
              if (auto* b = self.GetComponent<Button>()) LinkSelectable(s, *b, self, root);
            }};
  });
  ComponentTypes::Register("Toggle", [](FieldReader& f) -> ComponentFactory {
    const SelectableFields s = ReadSelectable(f);
    const bool on = f.Bool("isOn", false);
    const std::string graphic = f.NodeRef("graphic");
    return {[=](Node& n) {
              auto& t = n.AddComponent<Toggle>();
              ApplySelectable(s, t);
              t.SetIsOn(on, false);
            },
            [=](Node& self, Node& root) {
              auto* t = self.GetComponent<Toggle>();
              if (!t) return;
              LinkSelectable(s, *t, self, root);
              // ResolveNodeRef takes "" as the node itself, so an omitted "graphic" is caught
              // first and leaves the toggle's graphic unset. This differs from "target", where
              // leaving it out means the node's own graphic; here that has to be written as ".".
              if (Node* g = graphic.empty() ? nullptr : ResolveNodeRef(self, root, graphic))
                t->graphic = Handle<Graphic>(g->GetComponent<Graphic>());
            }};
  });
}

}  // namespace engine
