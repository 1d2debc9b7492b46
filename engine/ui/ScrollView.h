#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/input/Pointer.h"
#include "engine/ui/UIRect.h"

namespace engine {

// Scrolls its content vertically inside its own rectangle, by drag with
// inertia, by the mouse wheel or by code. The content hangs from the top: offset 0 shows its top.
// A press while it moves stops it and clicks nothing under the finger.
class ScrollView : public Component, public IDragHandler, public IScrollHandler {
 public:
  Handle<UIRect> content;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept per second

  float Offset() const { return offset_; }
  float MaxOffset() const;
  void SetOffset(float offset);
  float Velocity() const { return velocity_; }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  // The wheel moves the content as a drag of as many pixels would, without inertia.
  void OnScroll(PointerEventData& e) override;

 protected:
  void Update() override;

 private:
  float PixelsPerUnit() const;
  float offset_ = 0;
  float velocity_ = 0;  // canvas units a second, positive scrolls down
  bool dragging_ = false;
  float dragged_ = 0;   // this frame's drag, for the velocity
};

// Rows of one template, only as many as fill the view, re-bound as it scrolls.
class ListView : public Component {
 public:
  const NodeTemplate* rowTemplate = nullptr;
  float rowHeight = 100;
  // Fills the row node for a row index.
  std::function<void(int row, Node& node)> provider;

  void SetRowCount(int count);
  int RowCount() const { return rowCount_; }
  void ScrollToRow(int row);
  // Binds every visible row again (after the data changed).
  void Refresh();
  // The node showing a row, if it is on screen.
  Node* RowNode(int row) const;
  std::size_t LiveRows() const { return rows_.size(); }

 protected:
  void LateUpdate() override;

 private:
  struct Row {
    NodeHandle node;
    int index = -1;
  };
  ScrollView* View() const { return GetComponent<ScrollView>(); }
  void Place(bool rebindAll);
  int rowCount_ = 0;
  std::vector<Row> rows_;
};

}  // namespace engine
