/*
 * Turns layout JSON into node templates and gathers the problems it meets on the way. Text goes
 * through LoadText to ReadNode, which walks the tree recursively and gives component fields to a
 * reader found by type name in a process-wide registry. Names of sprites, fonts, controllers,
 * clips and other layouts are only noted while reading and are looked up in Validate, so that
 * belongs after loading. The templates hold functions that add and link the components later, when
 * nodes are built.
 */
#include "engine/layout/Layout.h"

#include <cmath>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/core/JsonFiles.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Assets.h"
#include "engine/ui/UIRect.h"

namespace engine {

// --- FieldReader ---------------------------------------------------------------

namespace {
// Far beyond any screen, order or size a layout means; what is larger is a
// damaged file, and a float or int cast of it could be undefined.
constexpr double kLargestNumber = 1e6;
// The type test has to come first, since get<double> throws on text or an object.
bool Sane(const nlohmann::json& v) { return v.is_number() && std::fabs(v.get<double>()) <= kLargestNumber; }
}  // namespace

// Marks the key as used even when it is absent, so Finish reports just the keys nobody asked for.
// The pointer leads into def_ and lives no longer than that JSON.
const nlohmann::json* FieldReader::Get(const char* key) {
  used_.insert(key);
  const auto it = def_.find(key);
  return it == def_.end() ? nullptr : &*it;
}

float FieldReader::Float(const char* key, float dv) {
  const auto* v = Get(key);
  if (!v) return dv;
  // An absent field takes the default silently; a bad one takes it too but leaves a problem, so
  // reading goes on.
  if (!Sane(*v)) {
    problems_.push_back(std::string("'") + key + "' must be a number from -1e6 to 1e6");
    return dv;
  }
  return v->get<float>();
}

int FieldReader::Int(const char* key, int dv) {
  const auto* v = Get(key);
  if (!v) return dv;
  // A number written with a fraction counts as a float even when it is whole, so 3 passes and 3.0
  // is refused. The range is checked before the conversion to int.
  if (!v->is_number_integer() || !Sane(*v)) {
    problems_.push_back(std::string("'") + key + "' must be a whole number from -1e6 to 1e6");
    return dv;
  }
  return v->get<int>();
}

bool FieldReader::Bool(const char* key, bool dv) {
  const auto* v = Get(key);
  if (!v) return dv;
  if (!v->is_boolean()) {
    problems_.push_back(std::string("'") + key + "' must be true or false");
    return dv;
  }
  return v->get<bool>();
}

std::string FieldReader::String(const char* key, const std::string& dv) {
  const auto* v = Get(key);
  if (!v) return dv;
  if (!v->is_string()) {
    problems_.push_back(std::string("'") + key + "' must be text");
    return dv;
  }
  return v->get<std::string>();
}

Vec2 FieldReader::Vector2(const char* key, Vec2 dv) {
  const auto* v = Get(key);
  if (!v) return dv;
  // A single number fills both parts: "scale": 2 reads as {2, 2}.
  if (Sane(*v)) return {v->get<float>(), v->get<float>()};
  if (!v->is_array() || v->size() != 2 || !Sane((*v)[0]) || !Sane((*v)[1])) {
    problems_.push_back(std::string("'") + key + "' must be [x, y], each from -1e6 to 1e6");
    return dv;
  }
  return {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

Color FieldReader::Colour(const char* key, Color dv) {
  const auto* v = Get(key);
  if (!v) return dv;
  if (v->is_string()) {
    const std::string s = v->get<std::string>();
    // With the digits checked here, stoul cannot throw, and at most eight of them fit in 32 bits.
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
      const unsigned long n = std::stoul(s.substr(1), nullptr, 16);
      // Six digits get an opaque alpha byte: "#ff8000" becomes 0xff8000ff, which reads as 1,
      // 0.502, 0, 1.
      const unsigned long rgba = s.size() == 7 ? (n << 8) | 0xff : n;
      return {float((rgba >> 24) & 0xff) / 255, float((rgba >> 16) & 0xff) / 255, float((rgba >> 8) & 0xff) / 255,
              float(rgba & 0xff) / 255};
    }
  } else if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
    // The elements are all checked before one is converted, because get<float> throws on a text.
    // Three numbers get alpha 1.
    bool numbers = true;
    for (const auto& c : *v) numbers = numbers && Sane(c);
    if (numbers)
      return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
              v->size() == 4 ? (*v)[3].get<float>() : 1.f};
  }
  problems_.push_back(std::string("'") + key + "' must be a colour (\"#rrggbbaa\" or [r, g, b, a])");
  return dv;
}

// The match is exact, case included, and the result is a position in `names`, so a caller that
// casts it to an enum must list the names in the enum's order.
int FieldReader::Choice(const char* key, const std::vector<std::string>& names, int dv) {
  const auto* v = Get(key);
  if (!v) return dv;
  if (v->is_string())
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == v->get<std::string>()) return int(i);
  std::string all;
  for (const auto& n : names) all += (all.empty() ? "" : ", ") + n;
  problems_.push_back(std::string("'") + key + "' must be one of: " + all);
  return dv;
}

// The name is noted, not looked up, so layouts can be read before there are assets. An empty name
// means no sprite and is not noted.
std::string FieldReader::SpriteName(const char* key) {
  std::string name = String(key, "");
  if (!name.empty()) sprites_.push_back(name);
  return name;
}

std::string FieldReader::FontName(const char* key, const std::string& dv) {
  std::string name = String(key, dv);
  // The default is noted as well, so Validate also reports a default font that is not packaged.
  fonts_.push_back(name);
  return name;
}

std::vector<std::string> FieldReader::StringList(const char* key) {
  const auto* v = Get(key);
  std::vector<std::string> out;
  if (!v) return out;
  // One element that is not text rejects the whole list, so a caller never gets a shortened one.
  bool ok = v->is_array();
  if (ok)
    for (const auto& e : *v) ok = ok && e.is_string();
  if (!ok) {
    problems_.push_back(std::string("'") + key + "' must be a list of texts");
    return out;
  }
  for (const auto& e : *v) out.push_back(e.get<std::string>());
  return out;
}

std::string FieldReader::ControllerName(const char* key) {
  std::string name = String(key, "");
  if (!name.empty()) controllers_.push_back(name);
  return name;
}

std::string FieldReader::ClipName(const char* key) {
  std::string name = String(key, "");
  if (!name.empty()) clips_.push_back(name);
  return name;
}

std::string FieldReader::TemplateName(const char* key) {
  std::string name = String(key, "");
  if (!name.empty()) templates_.push_back(name);
  return name;
}

std::vector<std::string> FieldReader::TemplateNames(const char* key) {
  std::vector<std::string> names = StringList(key);
  templates_.insert(templates_.end(), names.begin(), names.end());
  return names;
}

std::string FieldReader::NodeRef(const char* key) { return String(key, ""); }

// Call it after the last field is read, since a field not yet asked for would count as unknown. It
// catches misspelt keys, whose value would otherwise be silently replaced by the default.
void FieldReader::Finish() {
  for (const auto& [key, value] : def_.items())
    if (!used_.count(key)) problems_.push_back("unknown field '" + key + "'");
}

Node* ResolveNodeRef(Node& self, Node& root, const std::string& ref) {
  if (ref.empty() || ref == ".") return &self;
  // The leading slash is cut because Find gets a path relative to the root: "/a/b" looks up "a/b"
  // there.
  if (ref[0] == '/') return ref.size() == 1 ? &root : root.Find(std::string_view(ref).substr(1));
  return self.Find(ref);
}

const Sprite* LookUpSprite(const Node& node, const std::string& name) {
  if (name.empty()) return nullptr;
  Assets* assets = node.GetScene().Services().Find<Assets>();
  return assets ? assets->GetSprite(name) : nullptr;
}

const NodeTemplate* LookUpTemplate(const Node& node, const std::string& name) {
  if (name.empty()) return nullptr;
  const LayoutLibrary* layouts = node.GetScene().Services().Find<LayoutLibrary>();
  return layouts ? layouts->Find(name) : nullptr;
}

// --- ComponentTypes ------------------------------------------------------------

namespace {
// A static inside a function is built on first use, so Register works even from another file's
// static initialiser.
std::map<std::string, ComponentReader>& Readers() {
  static std::map<std::string, ComponentReader> readers;
  return readers;
}
}  // namespace

// Registering a type again replaces its reader.
void ComponentTypes::Register(const std::string& type, ComponentReader reader) { Readers()[type] = std::move(reader); }

const ComponentReader* ComponentTypes::Find(const std::string& type) {
  RegisterEngineComponents();
  const auto it = Readers().find(type);
  // Map elements stay in place when others are added, so the pointer survives later registrations.
  return it == Readers().end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentTypes::Names() {
  RegisterEngineComponents();
  std::vector<std::string> out;
  for (const auto& [name, r] : Readers()) out.push_back(name);
  return out;
}

// --- LayoutLibrary -------------------------------------------------------------

NodeTemplate LayoutLibrary::ReadNode(const nlohmann::json& j, const std::string& file, const std::string& parentPath) {
  // Problems are gathered and reading goes on, so one load reports as much of a file as it can.
  NodeTemplate t;
  if (!j.is_object()) {
    // Without an object there is no name to build a path from, so the parent's path is given. The
    // empty template returned still takes its place among the parent's children.
    errors_.push_back({file, parentPath, "a node must be an object"});
    return t;
  }
  std::vector<std::string> problems;
  FieldReader node(j, problems);
  t.name = node.String("name", "");
  const std::string path = parentPath.empty() ? t.name : parentPath + "/" + t.name;
  if (t.name.empty()) problems.push_back("a node needs a name");
  t.active = node.Bool("active", true);
  const Vec2 pos = node.Vector2("position", {});
  t.position = {pos.x, pos.y, node.Float("depth", 0)};
  const Vec2 scale = node.Vector2("scale", {1, 1});
  t.scale = {scale.x, scale.y, 1};
  t.rotation = node.Float("rotation", 0);
  Needs needs{file, path, {}, {}, {}, {}, {}};
  if (const auto it = j.find("rect"); it != j.end()) {
    // The presence of "rect" is enough to put the node on the canvas, even with no fields in it.
    t.onCanvas = true;
    // A list of its own lets these messages get the "rect: " prefix below; component fields do the
    // same with their type.
    std::vector<std::string> rectProblems;
    FieldReader rect(*it, rectProblems);
    // Never attached to a node; it only supplies the component's own defaults for absent fields.
    UIRect proto;
    const Vec2 anchorMin = rect.Vector2("anchorMin", proto.anchorMin), anchorMax = rect.Vector2("anchorMax", proto.anchorMax);
    const Vec2 pivot = rect.Vector2("pivot", proto.pivot), at = rect.Vector2("pos", {}), size = rect.Vector2("size", proto.sizeDelta);
    rect.Finish();
    for (auto& p : rectProblems) problems.push_back("rect: " + p);
    // Captures by value, since the locals and the parsed JSON are gone by the time a node is
    // built. It is pushed ahead of the listed components.
    t.components.push_back([=](Node& n) {
      auto& r = n.AddComponent<UIRect>();
      r.anchorMin = anchorMin, r.anchorMax = anchorMax, r.pivot = pivot, r.anchoredPosition = at, r.sizeDelta = size;
    });
  }
  if (const auto it = j.find("components"); it != j.end()) {
    for (const auto& def : *it) {
      const std::string type = Read(def, "type", "");
      const ComponentReader* reader = ComponentTypes::Find(type);
      if (!reader) {
        // An unknown type costs only that component; the others and the children are still read.
        problems.push_back("unknown component type '" + type + "'");
        continue;
      }
      std::vector<std::string> fieldProblems;
      FieldReader fields(def, fieldProblems);
      ComponentFactory f = (*reader)(fields);
      // Comes after the reader has run, which is what marks the component's fields as used.
      fields.Finish();
      for (auto& p : fieldProblems) problems.push_back(type + ": " + p);
      needs.sprites.insert(needs.sprites.end(), fields.Sprites().begin(), fields.Sprites().end());
      needs.fonts.insert(needs.fonts.end(), fields.Fonts().begin(), fields.Fonts().end());
      needs.controllers.insert(needs.controllers.end(), fields.Controllers().begin(), fields.Controllers().end());
      needs.clips.insert(needs.clips.end(), fields.Clips().begin(), fields.Clips().end());
      needs.templates.insert(needs.templates.end(), fields.Templates().begin(), fields.Templates().end());
      if (f.add) t.components.push_back(f.add);
      if (f.link) t.links.push_back(f.link);
    }
  }
  // Children get this node's path as their prefix, so "Coins" under "Hud" is reported as
  // "Hud/Coins". Their errors land in errors_ before this node's own.
  if (const auto it = j.find("children"); it != j.end())
    for (const auto& child : *it) t.children.push_back(ReadNode(child, file, path));
  // These three were taken straight from the JSON, not through `node`, so Finish would call them
  // unknown fields.
  for (const char* key : {"components", "children", "rect"}) node.Skip(key);
  node.Finish();
  for (auto& p : problems) errors_.push_back({file, path, p});
  if (!needs.sprites.empty() || !needs.fonts.empty() || !needs.controllers.empty() || !needs.clips.empty() ||
      !needs.templates.empty())
    needs_.push_back(std::move(needs));
  return t;
}

bool LayoutLibrary::LoadText(const std::string& name, const std::string& text, const std::string& file) {
  const nlohmann::json doc = ParseJson(text);
  if (doc.is_discarded()) {
    errors_.push_back({file, "", "not valid JSON"});
    return false;
  }
  // errors_ gathers over many files; comparing its size makes the result speak of this text alone.
  const std::size_t before = errors_.size();
  NodeTemplate t = ReadNode(doc, file, "");
  if (t.name != name) errors_.push_back({file, t.name, "the root node must be named after the file ('" + name + "')"});
  // Stored even when it has problems, so Find offers whatever could be read. A second layout of
  // the same name replaces the first, but the errors and needs noted for the first remain.
  layouts_[name] = std::move(t);
  return errors_.size() == before;
}

void LayoutLibrary::LoadFolder(const std::filesystem::path& folder) {
  // The file name without its extension becomes the layout's name: "shop.json" must hold a root
  // node called "shop". The result is dropped, as the problems are in errors_.
  ForEachJsonFile(folder, [this](const std::filesystem::path& file, const std::string& text) {
    LoadText(file.stem().string(), text, file.filename().string());
  });
}

const NodeTemplate* LayoutLibrary::Find(const std::string& name) const {
  const auto it = layouts_.find(name);
  return it == layouts_.end() ? nullptr : &it->second;
}

std::vector<std::string> LayoutLibrary::Names() const {
  std::vector<std::string> out;
  for (const auto& [n, t] : layouts_) out.push_back(n);
  return out;
}

// Layouts may name one another across files, so run it once they are all loaded. It changes
// nothing in the library and can be repeated.
std::vector<LayoutError> LayoutLibrary::Validate(const Assets& assets,
                                                const std::function<bool(const std::string&)>& hasClip) const {
  std::vector<LayoutError> out = errors_;
  // A name is reported once for each use. The part before the first slash is the atlas: "ui/coin"
  // asks whether "ui" is broken, and a name without a slash is asked about whole.
  for (const Needs& n : needs_) {
    // A sprite of an atlas that could not be read is that atlas's one problem, said already.
    for (const auto& s : n.sprites)
      if (!assets.HasSprite(s) && !assets.IsBroken(s.substr(0, s.find('/')))) out.push_back({n.file, n.node, "sprite '" + s + "' is not in any atlas"});
    for (const auto& f : n.fonts)
      if (!assets.HasFont(f)) out.push_back({n.file, n.node, "font '" + f + "' is not packaged"});
    for (const auto& c : n.controllers)
      if (!AnimControllers::Find(c)) out.push_back({n.file, n.node, "animator controller '" + c + "' does not exist"});
    // Without a `hasClip` sounds go unchecked; calling an empty std::function would throw.
    if (hasClip)
      for (const auto& c : n.clips)
        if (!hasClip(c)) out.push_back({n.file, n.node, "sound '" + c + "' is not packaged"});
    for (const auto& t : n.templates)
      if (!Find(t)) out.push_back({n.file, n.node, "layout '" + t + "' does not exist"});
  }
  return out;
}

}  // namespace engine
