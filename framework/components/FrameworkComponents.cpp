/*
 * Teaches the layout engine to build the framework's components by type name. For each type a
 * reader lambda copies the layout's fields into plain values and returns a pair: one lambda that
 * adds the component to a node and fills in its own values, and one, or null, that links it to the
 * nodes it refers to. Both hold copies of the values, so neither needs the reader again. Links go
 * through Ref and sounds through LookUpClip; a lookup that finds nothing yields an empty handle or
 * a null pointer and the build goes on.
 */
#include "framework/components/FrameworkComponents.h"

#include "engine/core/Log.h"
#include "engine/layout/Layout.h"
#include "framework/activity/Activity.h"
#include "framework/app/ResCorvex.h"
#include "framework/pool/MonoPool.h"
#include "framework/screen/ScreenAdapters.h"
#include "framework/sound/SoundMgr.h"
#include "framework/ui/TapCollider2DEvent.h"
#include "framework/ui/Toast.h"
#include "framework/ui/Widgets.h"

namespace orv {

namespace {
using engine::ComponentFactory;
using engine::ComponentTypes;
using engine::FieldReader;
using engine::Node;
using engine::ResolveNodeRef;

// The empty handle stands for three cases alike: no reference given, no such node, or a node
// without a T on it. A caller that must tell them apart tests the string itself, as MonoAudio's
// link does.
template <class T>
engine::Handle<T> Ref(Node& self, Node& root, const std::string& ref) {
  if (ref.empty()) return {};
  Node* n = ResolveNodeRef(self, root, ref);
  return engine::Handle<T>(n ? n->GetComponent<T>() : nullptr);
}

// Refs the layout names but no live node answers: said once, at link time.
void Missing(Node& self, const std::string& what) {
  engine::Log::Error("layout link: '" + self.Name() + "' has no " + what);
}

// A sound by resource path; none when the path is empty or names no sound
// (one error line), or when no scene runs.
const engine::AudioClip* LookUpClip(const std::string& path) {
  // The lookup is made once, as the component is built, and nothing here tries again: a component
  // made while no scene runs is given a null clip.
  if (path.empty() || !engine::Scene::Running()) return nullptr;
  return SoundMgr::GetAudioClip(path);
}

}  // namespace

void RegisterFrameworkComponents() {
  static bool done = false;
  if (done) return;
  // Set before the registering starts, so a nested call returns at once instead of registering
  // everything again.
  done = true;
  engine::RegisterEngineComponents();
  ComponentTypes::Register("UIButton", [](FieldReader& f) -> ComponentFactory {
    const engine::SelectableFields s = engine::ReadSelectable(f);
    const bool isSound = f.Bool("isSound", true), colorChild = f.Bool("colorChild", true);
    const std::vector<std::string> items = f.StringList("items");
    const std::string icon = f.NodeRef("icon"), label = f.NodeRef("label"), clip = f.ClipName("clip");
    return {[=](Node& n) {
              auto& b = n.AddComponent<UIButton>();
              engine::ApplySelectable(s, b);
              b.isSound = isSound, b.colorChild = colorChild;
              b.clip = LookUpClip(clip);
            },
            [=](Node& self, Node& root) {
              // The first lambda keeps no pointer to what it added, so the link step finds the
              // button again on its node. The pair thus holds nothing tied to one node.
              auto* b = self.GetComponent<UIButton>();
              if (!b) return;
              engine::LinkSelectable(s, *b, self, root);
              // Only graphics that resolve join the list, in layout order. With three names of
              // which the second matches nothing, b->items grows by two and one error line names
              // the second.
              for (const auto& item : items)
                if (auto g = Ref<engine::Graphic>(self, root, item)) b->items.push_back(g);
                else Missing(self, "graphic at '" + item + "'");
              // With no icon named, the guard leaves the component's own value in place. The label
              // has no such guard: an empty reference empties it.
              if (!icon.empty()) b->icon = engine::NodeHandle(ResolveNodeRef(self, root, icon));
              b->label = Ref<engine::Label>(self, root, label);
            }};
  });
  ComponentTypes::Register("ToggleImage", [](FieldReader& f) -> ComponentFactory {
    const std::string open = f.SpriteName("open"), close = f.SpriteName("close"), img = f.NodeRef("img");
    return {[=](Node& n) {
              auto& t = n.AddComponent<ToggleImage>();
              t.open = engine::LookUpSprite(n, open), t.close = engine::LookUpSprite(n, close);
            },
            [=](Node& self, Node& root) {
              // An unnamed img leaves the member as the component set it, while a named one that
              // fails to resolve replaces it with an empty handle.
              if (auto* t = self.GetComponent<ToggleImage>(); t && !img.empty()) t->img = Ref<engine::Image>(self, root, img);
            }};
  });
  // Every field is a reference to a node, so the first lambda only adds the component and captures
  // nothing; the three handles are filled at link time.
  ComponentTypes::Register("UIAtlas", [](FieldReader& f) -> ComponentFactory {
    const std::string bg = f.NodeRef("bg"), label = f.NodeRef("label"), icon = f.NodeRef("icon");
    return {[](Node& n) { n.AddComponent<UIAtlas>(); },
            [=](Node& self, Node& root) {
              auto* a = self.GetComponent<UIAtlas>();
              if (!a) return;
              a->bg = Ref<engine::Image>(self, root, bg), a->icon = Ref<engine::Image>(self, root, icon);
              a->label = Ref<engine::Label>(self, root, label);
            }};
  });
  ComponentTypes::Register("UIHoleImage", [](FieldReader& f) -> ComponentFactory {
    const std::string ico = f.NodeRef("ico"), mask = f.NodeRef("mask"), gray = f.NodeRef("gray");
    return {[](Node& n) { n.AddComponent<UIHoleImage>(); },
            [=](Node& self, Node& root) {
              auto* h = self.GetComponent<UIHoleImage>();
              if (!h) return;
              h->ico = Ref<engine::Image>(self, root, ico), h->mask = Ref<engine::Image>(self, root, mask);
              h->gray = Ref<engine::Image>(self, root, gray);
            }};
  });
  ComponentTypes::Register("UIToast", [](FieldReader& f) -> ComponentFactory {
    const std::string label = f.NodeRef("label"), canvas = f.NodeRef("canvas");
    return {[](Node& n) { n.AddComponent<UIToast>(); },
            [=](Node& self, Node& root) {
              auto* t = self.GetComponent<UIToast>();
              if (!t) return;
              t->label = Ref<engine::Label>(self, root, label);
              t->canvas = Ref<engine::CanvasGroup>(self, root, canvas);
            }};
  });
  // Takes the shared default, so a plain UIDialog whose layout does not mention canceledOnOutside
  // gets false. A class with its own kLayout can register from its own file through
  // RegisterDialogType.
  RegisterDialog<UIDialog>("UIDialog");
  ComponentTypes::Register("MonoDeSpawn", [](FieldReader& f) -> ComponentFactory {
    const float delay = f.Float("delay", 3);
    // A null second entry means there is nothing to link: no field of this type refers to a node.
    return {[=](Node& n) { n.AddComponent<MonoDeSpawn>().delay = delay; }, nullptr};
  });
  ComponentTypes::Register("MonoActive", [](FieldReader& f) -> ComponentFactory {
    // These defaults are assigned even when the layout is silent, so 0.3 and true replace whatever
    // the class itself starts with. Changing a default in the class alone does not change nodes
    // built from layouts.
    const float delay = f.Float("delay", 0.3f);
    const bool fromEnable = f.Bool("deFromEnable", true);
    return {[=](Node& n) {
              auto& a = n.AddComponent<MonoActive>();
              a.delay = delay, a.deFromEnable = fromEnable;
            }, nullptr};
  });
  ComponentTypes::Register("MonoDestroy", [](FieldReader& f) -> ComponentFactory {
    const float time = f.Float("time", 1);
    const bool isAuto = f.Bool("isAuto", true);
    return {[=](Node& n) {
              auto& d = n.AddComponent<MonoDestroy>();
              d.time = time, d.isAuto = isAuto;
            }, nullptr};
  });
  ComponentTypes::Register("MonoRotate", [](FieldReader& f) -> ComponentFactory {
    const float speed = f.Float("speed", -200), seconds = f.Float("seconds", 0);
    return {[=](Node& n) {
              auto& r = n.AddComponent<MonoRotate>();
              r.speed = speed, r.seconds = seconds;
            }, nullptr};
  });
  ComponentTypes::Register("AudioSource", [](FieldReader& f) -> ComponentFactory {
    const std::string clip = f.ClipName("clip");
    const bool loop = f.Bool("loop", false);
    const float volume = f.Float("volume", 1);
    return {[=](Node& n) {
              auto& a = n.AddComponent<engine::AudioSource>();
              a.clip = LookUpClip(clip), a.loop = loop;
              a.SetVolume(volume);
            }, nullptr};
  });
  ComponentTypes::Register("MonoAudio", [](FieldReader& f) -> ComponentFactory {
    const std::string source = f.NodeRef("audioSrc"), clip = f.ClipName("audioClip");
    const float delay = f.Float("delay", 0);
    const bool playOnCreate = f.Bool("playOnCreate", false);
    return {[=](Node& n) {
              auto& a = n.AddComponent<MonoAudio>();
              a.audioClip = LookUpClip(clip), a.delay = delay, a.playOnCreate = playOnCreate;
            },
            [=](Node& self, Node& root) {
              auto* a = self.GetComponent<MonoAudio>();
              // A source left out is allowed: audioSrc stays untouched and nothing is logged. One
              // that is named but not found is reported below, whether the node or its AudioSource
              // is absent.
              if (!a || source.empty()) return;
              a->audioSrc = Ref<engine::AudioSource>(self, root, source);
              if (!a->audioSrc) Missing(self, "audio source at '" + source + "'");
            }};
  });
  ComponentTypes::Register("SoundMgr", [](FieldReader& f) -> ComponentFactory {
    const int count = f.Int("count", 5);
    return {[=](Node& n) { n.AddComponent<SoundMgr>().count = count; }, nullptr};
  });
  ComponentTypes::Register("MonoPoolMgr", [](FieldReader& f) -> ComponentFactory {
    // Order and length carry over to pools.templates: with names A, B and C and no template B,
    // three entries are pushed and C is still the third.
    const std::vector<std::string> names = f.TemplateNames("templates");
    return {[=](Node& n) {
              auto& pools = n.AddComponent<MonoPoolMgr>();
              // None is skipped here, not even a missing one.
              for (const auto& name : names) pools.templates.push_back(engine::LookUpTemplate(n, name));
            }, nullptr};
  });
  ComponentTypes::Register("ResCorvex", [](FieldReader& f) -> ComponentFactory {
    const std::string toast = f.TemplateName("layToast"), menu = f.ClipName("sMenu");
    return {[=](Node& n) {
              auto& res = n.AddComponent<ResCorvex>();
              res.layToast = engine::LookUpTemplate(n, toast);
              res.sMenu = LookUpClip(menu);
            }, nullptr};
  });
  ComponentTypes::Register("ToastMgr", [](FieldReader&) -> ComponentFactory {
    return {[](Node& n) { n.AddComponent<ToastMgr>(); }, nullptr};
  });
  // CameraAdjustO and CameraAdjustP read the same two fields with the same defaults, so a layout
  // can swap one type name for the other and keep its fields. A default changed in one must be
  // changed in both to keep that true.
  ComponentTypes::Register("CameraAdjustO", [](FieldReader& f) -> ComponentFactory {
    const float w = f.Float("ManualWidth", 720), h = f.Float("ManualHeight", 1280);
    return {[=](Node& n) {
              auto& c = n.AddComponent<CameraAdjustO>();
              c.ManualWidth = w, c.ManualHeight = h;
            }, nullptr};
  });
  ComponentTypes::Register("CameraAdjustP", [](FieldReader& f) -> ComponentFactory {
    const float w = f.Float("ManualWidth", 720), h = f.Float("ManualHeight", 1280);
    return {[=](Node& n) {
              auto& c = n.AddComponent<CameraAdjustP>();
              c.ManualWidth = w, c.ManualHeight = h;
            }, nullptr};
  });
  ComponentTypes::Register("CanvasAdjustM", [](FieldReader&) -> ComponentFactory {
    return {[](Node& n) { n.AddComponent<CanvasAdjustM>(); }, nullptr};
  });
  ComponentTypes::Register("SafeAreaInset", [](FieldReader& f) -> ComponentFactory {
    const float top = f.Float("top", 0), bottom = f.Float("bottom", 0);
    return {[=](Node& n) {
              auto& s = n.AddComponent<SafeAreaInset>();
              s.top = top, s.bottom = bottom;
            }, nullptr};
  });
  // Reads no field and links nothing, so adding the component is the whole job, as for
  // CanvasAdjustM and ToastMgr.
  ComponentTypes::Register("TapCollider2DEvent", [](FieldReader&) -> ComponentFactory {
    return {[](Node& n) { n.AddComponent<TapCollider2DEvent>(); }, nullptr};
  });
}

}  // namespace orv
