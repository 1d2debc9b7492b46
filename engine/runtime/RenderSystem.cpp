#include "engine/runtime/RenderSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiPass.h"

namespace engine {

RenderSystem::RenderSystem(std::unique_ptr<RenderDevice> device, std::unique_ptr<MediaCodec> codec,
                           std::vector<std::filesystem::path> assetRoots)
    : device_(std::move(device)), codec_(std::move(codec)) {
  assets_ = std::make_unique<Assets>(*device_, *codec_, std::move(assetRoots));
  text_ = std::make_unique<TextCache>(*assets_);
}

RenderSystem::~RenderSystem() {
  // The text cache was built on the assets, and the assets on the device and codec, so they are
  // torn down in reverse while the device and codec still exist.
  text_.reset();
  assets_.reset();
}

namespace {
// Sprites below a canvas belong to the UI pass, drawn in its tree order.
void CollectSprites(const Node& node, const Node::WorldPose& parentPose,
                    std::vector<std::pair<const SpriteRenderer*, const Node::WorldPose*>>& out) {
  if (!node.ActiveInHierarchy() || node.GetComponent<Canvas>()) return;
  // The list stores the address of this pose and of each component, so neither may go away before
  // PaintWorld has built its quads.
  const Node::WorldPose& pose = node.PoseUnder(parentPose);
  node.ForEachComponent<SpriteRenderer>([&](const SpriteRenderer& s) {
    if (s.IsActiveAndEnabled() && s.sprite) out.emplace_back(&s, &pose);
  });
  for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectSprites(*node.Child(i), pose, out);
}
}  // namespace

void RenderSystem::PaintWorld(Scene& scene, const Camera& camera) {
  // Tree order is the order of the walk; sorting keeps it for equal orders.
  sprites_.clear();
  const Node& root = scene.Root();
  const Node::WorldPose& rootPose = root.Pose();
  if (root.GetComponent<Canvas>()) return;
  for (std::size_t i = 0; i < root.ChildCount(); ++i) CollectSprites(*root.Child(i), rootPose, sprites_);
  const auto byOrder = [](const auto& a, const auto& b) { return a.first->sortingOrder < b.first->sortingOrder; };
  // The check is one linear pass, and it spares the sort on frames that are already in order.
  if (!std::is_sorted(sprites_.begin(), sprites_.end(), byOrder))  // boards are usually built layer by layer
    std::stable_sort(sprites_.begin(), sprites_.end(), byOrder);
  const ScreenMapping view = camera.Mapping();
  // A board alternates between a few sprites (faces, icons): their shapes once a frame.
  struct Shape {
    const Sprite* sprite = nullptr;
    RectF bounds, uv;
  } shapes[2];
  for (const auto& [s, pose] : sprites_) {
    const Affine2D& m = pose->affine;
    // The two entries are keyed by sprite alone, which works because LocalBounds depends on
    // nothing else in the renderer. Sprites drawn A, B, A, B miss twice and then hit; a third
    // sprite C pushes out the older entry.
    Shape* shape = shapes[0].sprite == s->sprite ? &shapes[0] : shapes[1].sprite == s->sprite ? &shapes[1] : nullptr;
    if (!shape) {
      shapes[1] = shapes[0];
      shapes[0] = {s->sprite, s->LocalBounds(), UiPainter::SpriteUv(*s->sprite)};
      shape = &shapes[0];
    }
    const RectF& b = shape->bounds;
    const RectF& uv = shape->uv;
    const auto color = s->color;  // clang 14 lambdas cannot name a structured binding
    auto at = [&](float x, float y, float u, float v) {
      const Vec2 p = view.ToScreen(m.Apply({x, y}));
      return Vertex{p.x, p.y, color, u, v};
    };
    // Corners run top left, top right, bottom right, bottom left. Local y points up while v grows
    // downwards, so the upper edge b.y + b.h takes uv.y.
    const Vertex quad[4] = {at(b.x, b.y + b.h, uv.x, uv.y), at(b.x + b.w, b.y + b.h, uv.x + uv.w, uv.y),
                            at(b.x + b.w, b.y, uv.x + uv.w, uv.y + uv.h), at(b.x, b.y, uv.x, uv.y + uv.h)};
    list_.AddQuad(assets_->Use(*s->sprite), quad);
  }
}

void RenderSystem::BuildFrame(Scene& scene, Vec2i screen) {
  list_.Clear();
  if (assets_->Codec().GlyphsCame()) text_->Clear();
  const Camera* camera = Camera::Main();
  if (!camera) return;
  clear_ = camera->background;
  PaintWorld(scene, *camera);
  UiPainter painter(list_, camera->Mapping(), *assets_, *text_, 1);
  RunUiPass(scene, *camera, screen, &painter, nullptr);
}

bool RenderSystem::RenderFrame(Scene& scene, Vec2i screen) {
  BuildFrame(scene, screen);
  const bool same = shown_ && clear_ == drawnClear_ && list_.SamePicture(drawn_);
  if (!same) {
    device_->Render(list_, clear_);
    drawn_.CopyPicture(list_);
    drawnClear_ = clear_;
    shown_ = true;
  }
  // Counted in frames built, drawn or not, so what a screen stopped using goes as before.
  text_->EndFrame();
  assets_->EndFrame();
  return !same;
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
  Bitmap pixels;
  if (!device_->ReadPixels(pixels)) {
    Log::Error("the renderer keeps no pixels to save");
    return false;
  }
  for (std::size_t i = 3; i < pixels.pixels.size(); i += 4) pixels.pixels[i] = 255;  // screens are opaque
  return codec_->SavePng(pixels, path);
}

}  // namespace engine
