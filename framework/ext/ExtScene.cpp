/*
 * Small scene-graph helpers for re-parenting, emptying a node, unpacking colours and placing
 * nodes.
 */
#include "framework/ext/ExtScene.h"

#include "framework/app/GameApp.h"

namespace orv {

void ExtScene::AddActor(Node& parent, Node& child, bool worldPositionStays) {
  // Zeroed before the move: with worldPositionStays false the local position carries over and
  // becomes the offset from the new parent.
  if (!worldPositionStays) ExtSceneTransLocal::SetLocalPos(child, 0, 0);
  child.SetParent(&parent, worldPositionStays);
  // Comes last because keeping the world placement may have changed the local scale.
  child.SetLocalScale(Vec3::One());
}

void ExtScene::ClearChildren(Node& ui, bool cleanUp) {
  // Counts down because each detach shortens the child list.
  for (int i = static_cast<int>(ui.ChildCount()) - 1; i >= 0; --i) {
    Node* child = ui.Child(static_cast<std::size_t>(i));
    if (!child) continue;
    child->SetParent(nullptr);
    if (cleanUp) GameApp::Destroy(*child);
  }
}

Color ExtSceneColor::ToColor(std::uint32_t rgba) {
  // For example, 0xFF8000FF gives red 1, green 128/255 or about 0.502, blue 0 and alpha 1.
  auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xffu) / 255.f; };
  return {channel(24), channel(16), channel(8), channel(0)};
}

Node& ExtSceneTransLocal::SetLocalPos(Node& node, float x, float y) {
  node.SetLocalPosition({x, y, node.LocalPosition().z});
  return node;
}

Node& ExtSceneTransLocal::SetLocalPos(Node& node, Vec3 pos) {
  node.SetLocalPosition(pos);
  return node;
}

}  // namespace orv
