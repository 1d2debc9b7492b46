/*
 * Shows the levels as a scrolling list of rows and opens the ready dialog for the one tapped. The
 * list asks LevelDlg for a row by index; the row binds its cells on first use and afterwards only
 * refills them with new level numbers. A cell's look is worked out from currLevel and stars in
 * OrvInfo at the moment it is filled, so a change there shows only after the next fill. The tapped
 * level travels to the ready dialog through gLvl.
 */
#include "game/home/LevelDlg.h"

#include <algorithm>
#include <string>

#include "engine/layout/Binding.h"
#include "engine/layout/Layout.h"
#include "engine/tween/NodeTweens.h"
#include "framework/sound/SoundMgr.h"
#include "game/core/OrvInfo.h"
#include "game/core/ResTile.h"
#include "game/shell/GameReadyDlg.h"
#include "game/shell/OrvAct.h"
#include "framework/components/FrameworkComponents.h"

namespace orv {

namespace {
// Faces and numbers by state: played, next to play, locked.
constexpr engine::Color kPlayedFace{1, 0.957f, 0.886f, 1}, kPlayedText{0.353f, 0.275f, 0.212f, 1};
constexpr engine::Color kNextFace{0.361f, 0.761f, 0.435f, 1}, kNextText{1, 1, 1, 1};
constexpr engine::Color kLockedFace{0.831f, 0.639f, 0.494f, 1};

// A level beyond the saved array, or an entry that is no number, counts as 0 stars, so a short
// save needs no padding. Fractions are cut after the clamp: 2.7 gives 2, 9 gives 3, -1 gives 0.
int StarsOf(int lvl) {
  const JsonData& stars = OrvInfo::Ins().stars;
  if (lvl < 0 || std::size_t(lvl) >= stars.size() || !stars[std::size_t(lvl)].is_number()) return 0;
  // Only three marks show; a wild number in a damaged save must not overflow.
  return int(std::clamp(stars[std::size_t(lvl)].get<double>(), 0.0, 3.0));
}
}  // namespace

// --- SectionLvlItem ----------------------------------------------------------------

void SectionLvlItem::Bind() {
  Node& root = GetNode();
  lblLvl = engine::BindHandle<engine::Label>(root, "Label");
  icoLock = engine::BindHandle<engine::Image>(root, "Lock");
  lblLocked = engine::BindHandle<engine::Label>(root, "Lock/Number");
  face = engine::Handle<engine::Image>(GetComponent<engine::Image>());
  current = engine::NodeHandle(root.Find("Current"));
  // The position in this vector is the star's rank, 0 to 2, which SetData compares with the stars
  // won, so it must start empty.
  stars.clear();
  for (const char* path : {"Stars/Star0", "Stars/Star1", "Stars/Star2"}) stars.emplace_back(engine::Bind<ToggleImage>(root, path));
  btn = engine::Handle<UIButton>(GetComponent<UIButton>());
  // The listener keeps a handle, not the raw pointer, so a tap after the cell is gone finds null
  // and does nothing.
  if (UIButton* b = btn.Get())
    b->AddListener([self = engine::Handle<SectionLvlItem>(this)] {
      if (SectionLvlItem* cell = self.Get()) cell->OnItemClick();
    });
}

// Levels count from 0 but read from 1. With currLevel 7, index 7 is the next one and shows 8,
// index 6 is played, index 8 is locked. Each part is set for both outcomes, because a recycled
// cell still carries the look of its last level.
void SectionLvlItem::SetData(int index) {
  const int c = OrvInfo::Ins().currLevel;
  lvl = index;
  const bool open = c >= lvl, next = c == lvl;
  if (engine::Label* l = lblLvl.Get()) {
    l->SetText(std::to_string(index + 1));
    l->color = next ? kNextText : kPlayedText;
    l->GetNode().SetActive(open);
  }
  // A locked cell answers a tap too: it shakes (OnItemClick).
  if (UIButton* b = btn.Get()) b->interactable = true;
  if (engine::Image* lock = icoLock.Get()) lock->GetNode().SetActive(!open);
  if (engine::Label* l = lblLocked.Get()) l->SetText(std::to_string(index + 1));
  // Locked is tested first, then next: the next level is open as well and would otherwise get the
  // played face.
  if (engine::Image* f = face.Get()) f->color = !open ? kLockedFace : next ? kNextFace : kPlayedFace;
  if (Node* ring = current.Get()) ring->SetActive(next);
  const int s = StarsOf(lvl);
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (ToggleImage* star = stars[i].Get()) {
      // Only levels below the current one light stars. With 2 stars won, marks 0 and 1 are on and
      // mark 2 is off.
      star->SetOpen(lvl < c && int(i) < s);
      // A locked level shows its lock alone.
      if (Node* row = star->GetNode().Parent()) row->SetActive(open);
    }
}

void SectionLvlItem::OnItemClick() {
  if (lvl > OrvInfo::Ins().currLevel) {
    // Locked: a small shake and a soft sound say why nothing opens.
    const engine::TweenTag tag = engine::TagOf(GetNode());
    // A shake still running on this cell is ended first, so quick taps do not pile up on one node.
    engine::tweens::Kill(tag, true);
    engine::tweens::ShakePosition(GetNode(), kNudge, kNudgeStrength, 14).SetId(tag);
    if (ResTile* res = ResTile::Ins()) SoundMgr::SoundPlay2D(res->asShake, 1, kNudgeVolume);
    return;
  }
  if (UIDialog* d = dlg.Get()) d->Dismiss();
  // Stored before the ready dialog is shown, so the choice is in place when it opens.
  OrvInfo::Ins().gLvl = lvl;
  GameReadyDlg::ShowDlg(ReadyBy::Level);
  OrvAct::AnalogBtn("BtnSectionItem");
}

// --- LvlDlgItem ----------------------------------------------------------------------

void LvlDlgItem::OnCreate(UIDialog& owner) {
  // This handle is also the row's mark of being set up: Created() tests it.
  dlg = engine::Handle<UIDialog>(owner);
  items.clear();
  // The order in which the cells are found becomes the order of their levels.
  for (SectionLvlItem* cell : GetNode().GetComponentsInChildren<SectionLvlItem>(true)) {
    cell->Bind();
    cell->dlg = dlg;
    cell->lvl = 0;
    items.emplace_back(cell);
  }
  if (items.size() != std::size_t(kCells))
    engine::Log::Error("level row: " + std::to_string(items.size()) + " cells, " + std::to_string(kCells) + " wanted");
}

// Row 3 fills its cells with levels 15 to 19, shown as 16 to 20.
void LvlDlgItem::SetData(int index) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (SectionLvlItem* cell = items[i].Get()) cell->SetData(index * kCells + int(i));
}

// --- LevelDlg --------------------------------------------------------------------------

LevelDlg* LevelDlg::ShowDlg() {
  return ShowDialog<LevelDlg>(OrvAct::Ins());
}

void LevelDlg::OnCreate(Activity& context) {
  UIDialog::OnCreate(context);
  engine::OnClick(GetNode(), "BtnClose", [self = engine::Handle<LevelDlg>(this)] {
    if (LevelDlg* d = self.Get()) d->Dismiss();
  });
  grid = engine::BindHandle<engine::ListView>(GetNode(), "Content/Grid");
  engine::ListView* list = grid.Get();
  if (!list) return;
  // The source of rows is set before their count, so the list can fill a row as soon as it knows
  // there are any.
  list->provider = [self = engine::Handle<LevelDlg>(this)](int index, Node& row) {
    if (LevelDlg* d = self.Get()) d->OnGetItemByIndex(index, row);
  };
  list->SetRowCount(kRows);
}

void LevelDlg::OnShown() {
  UIDialog::OnShown();
  engine::ListView* list = grid.Get();
  if (!list) return;
  // Level 15 puts its own row 3 on top; from level 16 on, also in row 3, the top is two rows
  // higher, row 1.
  list->ScrollToRow(TopRow(OrvInfo::Ins().currLevel));
  // Rows filled earlier keep their old look, so they are asked for again in case the progress has
  // changed since.
  list->Refresh();
}

bool LevelDlg::OnGetItemByIndex(int index, Node& row) {
  if (index < 0 || index >= kRows) return false;
  auto* item = row.GetComponent<LvlDlgItem>();
  if (!item) return false;
  // Once per row: a second OnCreate would add a second click listener to each cell, and one tap
  // would then act twice.
  if (!item->Created()) item->OnCreate(*this);
  item->SetData(index);
  return true;
}

void RegisterLevelComponents() {
  using engine::ComponentFactory;
  using engine::ComponentTypes;
  using engine::FieldReader;
  RegisterDialog<LevelDlg>("LevelDlg", true);
  ComponentTypes::Register("LvlDlgItem", [](FieldReader&) -> ComponentFactory {
    return {[](Node& n) { n.AddComponent<LvlDlgItem>(); }, nullptr};
  });
  ComponentTypes::Register("SectionLvlItem", [](FieldReader&) -> ComponentFactory {
    return {[](Node& n) { n.AddComponent<SectionLvlItem>(); }, nullptr};
  });
}

}  // namespace orv
