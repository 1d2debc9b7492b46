/*
 * Teaches the layout system how to build the reward dialogs and the calendar cell from their
 * names. Each registration gives back a pair of functions: the first adds the component to a node,
 * the second, where there is one, links it to other nodes. Field values are read from the layout
 * up front and copied into those functions, so later builds don't touch the reader again.
 */
#include "game/home/RewardComponents.h"

#include "engine/layout/Layout.h"
#include "game/shell/CollectDlg.h"
#include "game/home/SignInDlg.h"
#include "game/home/WheelDlg.h"

namespace orv {

namespace {
// Gives an empty handle when the reference is blank, resolves to no node, or names a node without
// a T, so callers test the handle and not the steps before it.
template <class T>
Handle<T> Ref(Node& self, Node& root, const std::string& ref) {
  Node* n = ref.empty() ? nullptr : engine::ResolveNodeRef(self, root, ref);
  return Handle<T>(n ? n->GetComponent<T>() : nullptr);
}
}  // namespace

void RegisterRewardComponents() {
  using engine::ComponentFactory;
  using engine::FieldReader;
  engine::ComponentTypes::Register("CollectDlg", [](FieldReader&) -> ComponentFactory {
    return {[](Node& n) { n.AddComponent<CollectDlg>(); }, nullptr};
  });
  engine::ComponentTypes::Register("WheelDlg", [](FieldReader&) -> ComponentFactory {
    return {[](Node& n) { n.AddComponent<WheelDlg>(); }, nullptr};
  });
  engine::ComponentTypes::Register("SignInDlg", [](FieldReader& f) -> ComponentFactory {
    const std::string open = f.SpriteName("bgOpen"), close = f.SpriteName("bgClose");
    const std::string flashOpen = f.SpriteName("flashOpen"), flashClose = f.SpriteName("flashClose");
    return {[=](Node& n) {
              auto& d = n.AddComponent<SignInDlg>();
              // Sprites are looked up through the node being built, so this waits until the node
              // exists; only the names are known earlier.
              d.bgOpen = engine::LookUpSprite(n, open), d.bgClose = engine::LookUpSprite(n, close);
              d.flashOpen = engine::LookUpSprite(n, flashOpen), d.flashClose = engine::LookUpSprite(n, flashClose);
            },
            nullptr};
  });
  engine::ComponentTypes::Register("SignInItem", [](FieldReader& f) -> ComponentFactory {
    const std::string reward = f.NodeRef("lblReward"), day = f.NodeRef("lblDay"), tick = f.NodeRef("icoRewarded");
    return {[](Node& n) { n.AddComponent<SignInItem>(); },
            [=](Node& self, Node& root) {
              // Links by node reference wait for this second function, since a reference may name
              // a node other than the cell itself.
              auto* item = self.GetComponent<SignInItem>();
              if (!item) return;
              item->lblReward = Ref<Label>(self, root, reward);
              item->lblDay = Ref<Label>(self, root, day);
              if (Node* n = tick.empty() ? nullptr : engine::ResolveNodeRef(self, root, tick))
                item->icoRewarded = engine::NodeHandle(*n);
            }};
  });
}

}  // namespace orv
