/*
 * Searches a layout's tree by node name and attaches click handlers to its buttons.
 */
#include "engine/layout/Binding.h"

namespace engine {

Node* FindByName(Node& root, std::string_view name) {
  if (root.Name() == name) return &root;
  for (std::size_t i = 0; i < root.ChildCount(); ++i)
    if (Node* hit = FindByName(*root.Child(i), name)) return hit;
  return nullptr;
}

bool OnClick(Node& root, std::string_view buttonName, std::function<void()> handler) {
  Node* n = FindByName(root, buttonName);
  // The search ends at the first match, so that node must hold the Button itself; a later namesake
  // is not tried.
  Button* b = n ? n->GetComponent<Button>() : nullptr;
  if (!b) {
    Log::Error("layout '" + root.Name() + "' has no button '" + std::string(buttonName) + "'");
    return false;
  }
  b->AddListener(std::move(handler));
  return true;
}

}  // namespace engine
