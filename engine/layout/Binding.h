#pragma once

#include <functional>
#include <initializer_list>
#include <utility>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Selectable.h"

namespace engine {

// The first node of that name at or below `root`, depth first.
Node* FindByName(Node& root, std::string_view name);

// A game class's field bound by node path; a missing one is said once and is null.
template <class T>
T* Bind(Node& root, std::string_view path) {
  Node* n = path.empty() ? &root : root.Find(path);
  T* t = n ? n->GetComponent<T>() : nullptr;
  if (!t) Log::Error("layout '" + root.Name() + "' has nothing to bind at '" + std::string(path) + "'");
  return t;
}

// The same, held weakly: for a field that may outlive its node.
template <class T>
Handle<T> BindHandle(Node& root, std::string_view path) {
  return Handle<T>(Bind<T>(root, path));
}

// Wires the button on the node of that name to a handler; false (one line) when there is none.
bool OnClick(Node& root, std::string_view buttonName, std::function<void()> handler);

// Wires each named button to a member of `owner`, held weakly: a click that
// comes after the owner is gone does nothing.
template <class T>
void OnClicks(Node& root, T& owner, std::initializer_list<std::pair<std::string_view, void (T::*)()>> buttons) {
  const Handle<T> self(&owner);
  // A pair, not a structured binding: the browser's clang 14 cannot capture those.
  for (const auto& button : buttons)
    OnClick(root, button.first, [self, handler = button.second] {
      if (T* t = self.Get()) (t->*handler)();
    });
}

}  // namespace engine
