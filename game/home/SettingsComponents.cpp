/*
 * Makes the settings, consent and tutorial dialogs, with the tutorial's tile, sensor and hand,
 * available to layouts by name. Dialogs go through the shared dialog helper; the tutorial parts
 * need their own functions because they hold sprites or links to other nodes. Those links are made
 * in a second step, after the component has been added. A repeated call does nothing.
 */
#include "game/home/SettingsComponents.h"

#include "engine/layout/Layout.h"
#include "game/tutorial/GameGuideDlg.h"
#include "game/home/PrivacyDlg.h"
#include "game/home/SettingDlg.h"
#include "framework/components/FrameworkComponents.h"

namespace orv {

namespace {
using engine::ComponentFactory;
using engine::ComponentTypes;
using engine::FieldReader;

// Every way of failing, from a blank reference to a node without a T, ends in the same empty
// handle.
template <class T>
engine::Handle<T> On(Node& self, Node& root, const std::string& ref) {
  Node* n = ref.empty() ? nullptr : engine::ResolveNodeRef(self, root, ref);
  return engine::Handle<T>(n ? n->GetComponent<T>() : nullptr);
}
}  // namespace

void RegisterSettingsComponents() {
  // The flag is set before the registrations and never cleared, so they run once per process. It
  // has no lock of its own for two threads calling together.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterDialog<SettingDlg>("SettingDlg");
  RegisterDialog<PrivacyDlg>("PrivacyDlg");
  RegisterDialog<GameGuideDlg>("GameGuideDlg");
  ComponentTypes::Register("OrvGuideTile", [](FieldReader& f) -> ComponentFactory {
    const std::string render = f.NodeRef("render"), box = f.NodeRef("box");
    return {[](Node& n) { n.AddComponent<OrvGuideTile>(); },
            [=](Node& self, Node& root) {
              auto* t = self.GetComponent<OrvGuideTile>();
              if (!t) return;
              t->render = On<engine::SpriteRenderer>(self, root, render);
              t->box = On<engine::BoxTrigger2D>(self, root, box);
              // The tile is kept even when a link is missing; the log entry is the only sign, so
              // users of these handles still have to test them.
              if (!t->render || !t->box) engine::Log::Error("layout link: OrvGuideTile needs a sprite and a box");
            }};
  });
  ComponentTypes::Register("OrvGuideTBox", [](FieldReader&) -> ComponentFactory {
    // The sensor sits on a child of its tile.
    return {[](Node& n) { n.AddComponent<OrvGuideTBox>(); },
            [](Node& self, Node&) {
              auto* b = self.GetComponent<OrvGuideTBox>();
              Node* parent = self.Parent();
              // The parent is looked at one level up only. A sensor nested deeper, or under a
              // parent that is no tile, ends with an empty handle.
              if (b && parent) b->tile = engine::Handle<OrvGuideTile>(parent->GetComponent<OrvGuideTile>());
            }};
  });
  ComponentTypes::Register("OrvHand", [](FieldReader& f) -> ComponentFactory {
    const std::string normal = f.SpriteName("spNormal"), click = f.SpriteName("spClick"), img = f.NodeRef("img");
    return {[=](Node& n) {
              auto& h = n.AddComponent<OrvHand>();
              h.spNormal = engine::LookUpSprite(n, normal), h.spClick = engine::LookUpSprite(n, click);
            },
            [=](Node& self, Node& root) {
              auto* h = self.GetComponent<OrvHand>();
              if (!h) return;
              // A hand with no "img" reference draws with the renderer on its own node; a
              // reference that is given but fails does not fall back to it.
              h->img = img.empty() ? engine::Handle<engine::SpriteRenderer>(self.GetComponent<engine::SpriteRenderer>())
                                   : On<engine::SpriteRenderer>(self, root, img);
            }};
  });
}

}  // namespace orv
