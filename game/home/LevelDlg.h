#pragma once

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "framework/activity/Activity.h"
#include "framework/ui/Widgets.h"

namespace orv {

// One level in the list: its number, or a lock past the current level, and its best stars.
class SectionLvlItem : public engine::Component {
 public:
  engine::Handle<engine::Label> lblLvl;
  engine::Handle<engine::Label> lblLocked;  // the number on the lock, so a scrolled list still reads
  engine::Handle<engine::Image> icoLock, face;
  engine::NodeHandle current;  // the ring around the level to play next
  std::vector<engine::Handle<ToggleImage>> stars;
  engine::Handle<UIButton> btn;
  engine::Handle<UIDialog> dlg;
  int lvl = 0;
  static constexpr float kNudge = 0.3f, kNudgeStrength = 8, kNudgeVolume = 0.5f;

  void Bind();
  void SetData(int index);
  void OnItemClick();
};

// A row of five levels, recycled by the list as it scrolls.
class LvlDlgItem : public engine::Component {
 public:
  static constexpr int kCells = 5;
  std::vector<engine::Handle<SectionLvlItem>> items;
  engine::Handle<UIDialog> dlg;

  bool Created() const { return dlg.Get() != nullptr; }
  void OnCreate(UIDialog& owner);
  void SetData(int index);
};

// Every level in rows of five, the reached ones open for replay.
class LevelDlg : public UIDialog {
 public:
  static constexpr const char* kLayout = "LevelDlg";
  static constexpr int kRows = 400;

  engine::Handle<engine::ListView> grid;

  static LevelDlg* ShowDlg();
  // The row at the top of the list when level c is the one to play: its own
  // row early on, later two rows above it so it sits third.
  static int TopRow(int c) { return c < 16 ? c / LvlDlgItem::kCells : c / LvlDlgItem::kCells - 2; }

  void OnCreate(Activity& context) override;
  void OnShown() override;
  // False for a row outside the list.
  bool OnGetItemByIndex(int index, Node& row);
};

// Registers the level list's component types.
void RegisterLevelComponents();

}  // namespace orv
