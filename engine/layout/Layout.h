#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Assets;

// What went wrong where: the file, the node's path in it, the problem.
struct LayoutError {
  std::string file, node, message;
  std::string Text() const { return file + ": " + (node.empty() ? "" : node + ": ") + message; }
};

// Reads one component's fields, remembering every problem and every field
// it did not know.
class FieldReader {
 public:
  FieldReader(const nlohmann::json& def, std::vector<std::string>& problems) : def_(def), problems_(problems) {}
  float Float(const char* key, float dv);
  int Int(const char* key, int dv);
  bool Bool(const char* key, bool dv);
  std::string String(const char* key, const std::string& dv);
  Vec2 Vector2(const char* key, Vec2 dv);
  // "#rrggbb", "#rrggbbaa" or [r, g, b, a] in 0..1.
  Color Colour(const char* key, Color dv);
  // One of the names, as its index.
  int Choice(const char* key, const std::vector<std::string>& names, int dv);
  // A sprite name; checked against the assets when validating.
  std::string SpriteName(const char* key);
  std::string FontName(const char* key, const std::string& dv);
  std::vector<std::string> StringList(const char* key);
  // An animator controller's name; checked when validating.
  std::string ControllerName(const char* key);
  // A sound's resource path ("sound/tap"); checked when validating.
  std::string ClipName(const char* key);
  // Names of other layouts, used as templates; checked when validating.
  std::string TemplateName(const char* key);
  std::vector<std::string> TemplateNames(const char* key);
  // A path to another node: "." is this node, "/" the layout's root, "/a/b"
  // below the root, "a/b" below this node; absent is "".
  std::string NodeRef(const char* key);
  bool Has(const char* key) const { return def_.contains(key); }
  // A field read by someone else.
  void Skip(const char* key) { used_.insert(key); }
  void Finish();
  const std::vector<std::string>& Sprites() const { return sprites_; }
  const std::vector<std::string>& Fonts() const { return fonts_; }
  const std::vector<std::string>& Controllers() const { return controllers_; }
  const std::vector<std::string>& Clips() const { return clips_; }
  const std::vector<std::string>& Templates() const { return templates_; }

 private:
  const nlohmann::json* Get(const char* key);
  const nlohmann::json& def_;
  std::vector<std::string>& problems_;
  std::set<std::string> used_{"type"};
  std::vector<std::string> sprites_, fonts_, controllers_, clips_, templates_;
};

// Resolves a node reference of FieldReader::NodeRef at link time.
Node* ResolveNodeRef(Node& self, Node& root, const std::string& ref);
// The sprite by name from the assets of the scene `node` is built in, or none when nothing draws.
const struct Sprite* LookUpSprite(const Node& node, const std::string& name);
// A layout by name from the library the scene `node` is built in offers, or none.
const NodeTemplate* LookUpTemplate(const Node& node, const std::string& name);

// Component types a layout may name. Each reads its fields and returns how
// to add the configured component to a node (and, optionally, a link step).
struct ComponentFactory {
  std::function<void(Node&)> add;
  std::function<void(Node&, Node&)> link;
};
using ComponentReader = std::function<ComponentFactory(FieldReader&)>;

class ComponentTypes {
 public:
  static void Register(const std::string& type, ComponentReader reader);
  static const ComponentReader* Find(const std::string& type);
  static std::vector<std::string> Names();
};

// Every layout file of a folder, turned into templates.
class LayoutLibrary {
 public:
  // Loads every *.json of the folder; problems are kept, not thrown.
  void LoadFolder(const std::filesystem::path& folder);
  bool LoadText(const std::string& name, const std::string& text, const std::string& file);
  const NodeTemplate* Find(const std::string& name) const;
  std::vector<std::string> Names() const;
  const std::vector<LayoutError>& Errors() const { return errors_; }
  // Loading problems plus sprites and fonts the assets do not have (and
  // sounds `hasClip` does not know, when given).
  std::vector<LayoutError> Validate(const Assets& assets,
                                    const std::function<bool(const std::string&)>& hasClip = {}) const;

 private:
  NodeTemplate ReadNode(const nlohmann::json& j, const std::string& file, const std::string& path);
  std::map<std::string, NodeTemplate> layouts_;
  std::vector<LayoutError> errors_;
  struct Needs {
    std::string file, node;
    std::vector<std::string> sprites, fonts, controllers, clips, templates;
  };
  std::vector<Needs> needs_;
};

// Registers the engine's own component types (done once, on first use).
void RegisterEngineComponents();

// A selectable's settings as layouts write them, for widgets built on one.
struct SelectableFields {
  bool interactable = true;
  int transition = 1;  // Transition
  Color normal, highlighted, pressed, selected, disabled;
  float colorMultiplier = 1, fadeDuration = 0.1f;
  std::string target;  // the target graphic's node
};
SelectableFields ReadSelectable(FieldReader& f);
// Applies the settings; the target graphic is linked once the tree exists.
void ApplySelectable(const SelectableFields& s, class Selectable& sel);
void LinkSelectable(const SelectableFields& s, class Selectable& sel, Node& self, Node& root);

}  // namespace engine
