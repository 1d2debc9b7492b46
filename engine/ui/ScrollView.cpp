#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameSchedule.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/scene2d/Camera.h"

namespace engine {

float ScrollView::MaxOffset() const {
  const auto* view = GetComponent<UIRect>();
  const UIRect* c = content.Get();
  if (!view || !c) return 0;
  return std::max(0.f, c->sizeDelta.y - view->Size().y);
}

void ScrollView::SetOffset(float offset) {
  offset_ = std::clamp(offset, 0.f, MaxOffset());
  if (UIRect* c = content.Get()) c->anchoredPosition.y = offset_;
}

float ScrollView::PixelsPerUnit() const {
  const Camera* camera = Camera::Main();
  const float k = camera ? camera->PixelsPerWorldUnit() : 1.f;
  return std::max(1e-6f, k * GetNode().LossyScale().y);
}

void ScrollView::OnInitializePotentialDrag(PointerEventData& e) {
  // The finger meant to stop the list, not to press what scrolled under it.
  if (velocity_ != 0 && !dragging_) e.eligibleForClick = false;
  velocity_ = 0;
}

void ScrollView::OnBeginDrag(PointerEventData&) {
  dragging_ = true;
  velocity_ = 0;
}

void ScrollView::OnDrag(PointerEventData& e) {
  // Screen y grows downwards; dragging up scrolls down.
  const float units = -e.delta.y / PixelsPerUnit();
  dragged_ += units;
  SetOffset(offset_ + units);
}

void ScrollView::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollView::OnScroll(PointerEventData& e) {
  velocity_ = 0;
  SetOffset(offset_ + e.wheel / PixelsPerUnit());
}

void ScrollView::Update() {
  const float dt = Services().Get<FrameTime>().UnscaledDeltaTime();
  if (dragging_) {
    // Smoothed, so one uneven frame does not fling the list.
    if (dt > 0) velocity_ = Lerp(velocity_, dragged_ / dt, 0.5f);
    dragged_ = 0;
    return;
  }
  if (!inertia || velocity_ == 0) return;
  Services().Get<FrameSchedule>().Now();
  SetOffset(offset_ + velocity_ * dt);
  velocity_ *= std::pow(decelerationRate, dt);
  if (std::abs(velocity_) < 1 || offset_ <= 0 || offset_ >= MaxOffset()) velocity_ = 0;
}

void ListView::SetRowCount(int count) {
  rowCount_ = std::max(0, count);
  if (ScrollView* v = View())
    if (UIRect* c = v->content.Get()) c->sizeDelta.y = float(rowCount_) * rowHeight;
  Place(true);
}

void ListView::ScrollToRow(int row) {
  if (ScrollView* v = View()) v->SetOffset(float(std::clamp(row, 0, std::max(0, rowCount_ - 1))) * rowHeight);
  Place(false);
}

void ListView::Refresh() { Place(true); }

Node* ListView::RowNode(int row) const {
  for (const Row& r : rows_)
    if (r.index == row) return r.node.Get();
  return nullptr;
}

void ListView::LateUpdate() { Place(false); }

void ListView::Place(bool rebindAll) {
  ScrollView* view = View();
  const UIRect* viewRect = GetComponent<UIRect>();
  UIRect* content = view ? view->content.Get() : nullptr;
  if (!view || !viewRect || !content || !rowTemplate || rowHeight <= 0) return;
  // Enough rows to cover the view while one row scrolls out and the next in.
  const int visible = std::min(rowCount_, int(std::ceil(viewRect->Size().y / rowHeight)) + 1);
  Scene& scene = GetNode().GetScene();
  while (int(rows_.size()) < visible) rows_.push_back({NodeHandle(scene.Instantiate(*rowTemplate, &content->GetNode())), -1});
  while (int(rows_.size()) > visible) {
    if (Node* n = rows_.back().node.Get()) scene.Destroy(*n);
    rows_.pop_back();
  }
  // Scrolled before the view had its size (a list opened at its end): it ends at the last row.
  if (view->Offset() > view->MaxOffset()) view->SetOffset(view->Offset());
  const int first = std::clamp(int(std::floor(view->Offset() / rowHeight)), 0, std::max(0, rowCount_ - visible));
  for (int i = 0; i < visible; ++i) {
    const int index = first + i;
    // Each index keeps one slot (index modulo the row count), so scrolling by
    // one row re-binds only the row that came into view.
    Row& row = rows_[std::size_t(index % visible)];
    Node* node = row.node.Get();
    if (!node) continue;
    if (auto* r = node->GetComponent<UIRect>()) {
      r->anchorMin = {0, 1}, r->anchorMax = {1, 1}, r->pivot = {0.5f, 1};
      r->sizeDelta = {0, rowHeight};
      r->anchoredPosition = {0, -float(index) * rowHeight};
    }
    if (row.index != index || rebindAll) {
      row.index = index;
      if (provider) provider(index, *node);
    }
  }
}

}  // namespace engine
