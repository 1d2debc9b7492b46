/*
 * Plays a scripted demonstration on a small tile board inside a dialog. OnCreate binds the
 * layout's nodes and fills the board with pooled tiles; when the enter animation completes,
 * LoopForGuide schedules one tween sequence per step, in which the hand taps a tile, the tile
 * flies to the tray, and a third tile empties it. The last step's sequence puts the tiles back and
 * starts the next run until runs_ reaches kRuns. Sequences carry the tag of the tile's or the
 * hand's node, which is how StopDemo and Dismiss cancel a run. The trigger handlers tint tiles as
 * higher ones come and go.
 */
#include "game/tutorial/GameGuideDlg.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/layout/Binding.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/UIRect.h"
#include "framework/ext/ExtScene.h"
#include "framework/pool/MonoPool.h"
#include "framework/prefs/Preference.h"
#include "game/core/OrvInfo.h"
#include "game/board/OrvTile.h"
#include "game/core/ResTile.h"
#include "game/core/StorageOrv.h"
#include "game/shell/OrvAct.h"

namespace orv {

namespace tw = engine::tweens;

namespace {
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1}, kWhite{1, 1, 1, 1};
constexpr int kOnTop = 10000;

// The sensor sits on a child node of its tile, so the tile is looked up on the parent; a sensor
// without a parent, or under something else, gives null and the trigger handlers ignore it.
OrvGuideTile* GuideTileOf(engine::BoxTrigger2D& sensor) {
  Node* parent = sensor.GetNode().Parent();
  return parent ? parent->GetComponent<OrvGuideTile>() : nullptr;
}
}  // namespace

// --- Tiles and their sensors ---------------------------------------------------------

OrvGuideTile* MonoPoolOrv::SpawnGuide(MonoPoolMgr& pools) {
  Node* node = pools.Spawn(kGuideItem);
  OrvGuideTile* tile = node ? node->GetComponent<OrvGuideTile>() : nullptr;
  if (!tile) {
    if (node) engine::Log::Error("GuideItem has no OrvGuideTile");
    return nullptr;
  }
  if (engine::BoxTrigger2D* box = tile->box.Get()) box->GetNode().SetActive(true);
  // A tween still carrying this node's tag from an earlier use would move or shrink the tile after
  // BuildGrid has placed it.
  tw::Kill(engine::TagOf(*node));
  return tile;
}

void OrvGuideTBox::OnTriggerEnter2D(engine::BoxTrigger2D& other) {
  const OrvGuideTile* them = GuideTileOf(other);
  const OrvGuideTile* me = tile.Get();
  if (!them || !me) return;
  // Only strictly higher layers count. OnTriggerExit2D must apply the same test, and the layers
  // must not change between the two calls, or the count would not return to zero and the tile
  // would stay grey.
  if (them->layer > me->layer) ++triggerCount;
  Shade();
}

void OrvGuideTBox::OnTriggerExit2D(engine::BoxTrigger2D& other) {
  const OrvGuideTile* them = GuideTileOf(other);
  const OrvGuideTile* me = tile.Get();
  if (!them || !me) return;
  if (them->layer > me->layer) --triggerCount;
  Shade();
}

void OrvGuideTBox::Shade() {
  OrvGuideTile* me = tile.Get();
  engine::SpriteRenderer* r = me ? me->render.Get() : nullptr;
  if (!r) return;
  if (triggerCount > 0) r->color = kGrey;
  else r->color = kWhite;
}

// --- The hand ------------------------------------------------------------------------

void OrvHand::Click(OrvGuideTile& tile, Vec3 pos, bool isFirst, bool isEnd) {
  // Relative to the call, the press shows after 0.35 + 0.05 = 0.40 and the release at 0.50, ahead
  // of the tile's flight, which LoopForGuide starts at kToTray = 0.75.
  Node& self = GetNode();
  if (isFirst) {
    self.SetActive(true);
    self.SetPosition(kStart);
  }
  // The callbacks run later, when the hand or the tile may be gone, so they hold handles and look
  // them up again instead of keeping references.
  const Handle<OrvHand> me(this);
  const Handle<OrvGuideTile> tapped(&tile);
  auto show = [me](const engine::Sprite* OrvHand::*which) {
    if (OrvHand* h = me.Get())
      if (engine::SpriteRenderer* r = h->img.Get()) r->sprite = h->*which;
  };
  auto seq = tw::Sequence();
  seq.Append(tw::Move(self, pos + kFingertip, kReach));
  seq.AppendInterval(kPress);
  // The tapped tile is lifted over its neighbours, whose orders are layer * 100 + index, such as
  // 202 for the third tile of layer 2. LayerReset gives it back its own order.
  seq.AppendCallback([show, tapped] {
    show(&OrvHand::spClick);
    if (OrvGuideTile* t = tapped.Get())
      if (engine::SpriteRenderer* r = t->render.Get()) r->sortingOrder = kOnTop;
  });
  seq.AppendInterval(kRelease);
  seq.AppendCallback([show] { show(&OrvHand::spNormal); });
  if (isEnd) {
    seq.AppendInterval(kLinger);
    seq.AppendCallback([me] {
      if (OrvHand* h = me.Get()) h->GetNode().SetActive(false);
    });
  }
  // Hide, and Dismiss through the same tag, find the sequence by this id.
  seq.SetId(engine::TagOf(self));
}

void OrvHand::Hide() {
  tw::Kill(engine::TagOf(GetNode()));
  // A kill between press and release skips the callback that restores the normal picture, so it is
  // restored here.
  if (engine::SpriteRenderer* r = img.Get()) r->sprite = spNormal;
  GetNode().SetActive(false);
}

// --- The dialog ----------------------------------------------------------------------

void GameGuideDlg::Check() {
  OrvInfo& info = OrvInfo::Ins();
  // Only level index 0 has a guide; its key and dialog use the number counted from one, so both
  // get 1.
  if (info.gLvl != 0) return;
  const std::string key = StorageOrv::GuideKey(info.gLvl + 1);
  if (Preference::GetBool(key, false)) return;
  ShowDlg(info.gLvl + 1);
  // Remembered before the player sees anything: closing the game at once still counts.
  Preference::PutBool(key, true);
}

GameGuideDlg* GameGuideDlg::ShowDlg(int lvl) {
  GameGuideDlg* dlg = ShowDialog<GameGuideDlg>(OrvAct::Ins(), [lvl](GameGuideDlg& d) { d.lvl = lvl; });
  if (!dlg) return nullptr;
  OrvAct::AnalogBtn("Guide" + std::to_string(lvl) + "Show");
  return dlg;
}

void GameGuideDlg::OnCreate(Activity& context) {
  UIDialog::OnCreate(context);
  Node& root = GetNode();
  uiBoard = engine::BindHandle<engine::Image>(root, "Content/Board");
  uiBox = engine::BindHandle<engine::Image>(root, "Content/Tray");
  // A missing node is logged and the dialog still opens; Anchor, BuildGrid and LoopForGuide test
  // these handles before using them.
  for (auto [field, path] : {std::pair{&objBoard, "World/Board"}, {&objBox, "World/Box"}, {&objOther, "World/Other"}}) {
    *field = engine::NodeHandle(root.Find(path));
    if (!*field) engine::Log::Error("layout '" + root.Name() + "' has nothing to bind at '" + path + "'");
  }
  hand = engine::BindHandle<OrvHand>(root, "World/Hand");
  engine::OnClicks(root, *this, {{"BtnOk", &GameGuideDlg::Dismiss}});
  if (ResTile* res = ResTile::Ins(); res && res->guide) data = *res->guide;
  Anchor();
  // The tray has to start empty because LoopForGuide clears it by child index and would take a
  // leftover child for a tile.
  for (Node* n : {objBoard.Get(), objBox.Get()})
    if (n) ExtScene::ClearChildren(*n, true);
  BuildGrid();
}

void GameGuideDlg::Anchor() {
  // The little board lives in world units on top of the canvas: one unit of
  // its own is one of the world, wherever the canvas is scaled.
  Node* board = objBoard.Get();
  Node* world = board ? board->Parent() : nullptr;
  if (!world || !world->Parent()) return;
  const Vec3 s = world->Parent()->LossyScale();
  // The inverse of the parent's scale cancels it: under a canvas scale of 0.01 the local scale
  // becomes 100. A zero scale is skipped, as it has no inverse.
  if (s.x != 0 && s.y != 0) world->SetLocalScale({1 / s.x, 1 / s.y, 1});
  if (const engine::Image* img = uiBoard.Get()) board->SetPosition(img->GetNode().Position());
  if (Node* box = objBox.Get(); box && uiBox)
    box->SetPosition(uiBox->GetNode().Position());
  // The slots lie where this screen's offset puts them; the tray's picture follows them.
  Node* art = GetNode().Find("Content/TrayArt");
  auto* artRect = art ? art->GetComponent<engine::UIRect>() : nullptr;
  auto* boxRect = uiBox ? uiBox->GetComponent<engine::UIRect>() : nullptr;
  const float unit = art && art->Parent() ? art->Parent()->LossyScale().x : 0;  // world per canvas unit
  if (artRect && boxRect && unit > 0) {
    // The middle of the three slots lies one gap right of the first: with an offset of 1.9 that is
    // 0.68 - 1.9 = -1.22 from the tray's centre, then divided by unit to get canvas units.
    const float middle = kSlotGap - FirstSlotOffset(Services().Get<engine::ScreenState>().size);
    artRect->anchoredPosition.x = boxRect->anchoredPosition.x + middle / unit;
  }
}

void GameGuideDlg::LateUpdate() {
  // The canvas lays its nodes out only now: the markers may have moved.
  if (IsShowing()) Anchor();
}

void GameGuideDlg::BuildGrid() {
  MonoPoolMgr* pools = MonoPoolMgr::Ins();
  ResTile* res = ResTile::Ins();
  Node* board = objBoard.Get();
  if (!pools || !res || !board) return;
  const std::vector<const engine::Sprite*>& sprites = res->GetTile(0);
  // The lists are filled by group, not by the tile's layer field, and in placement order, because
  // a guide step names its tile by group and index.
  layer0.clear();
  layer1.clear();
  for (int group = 0; group < 2; ++group) {
    int m = 0, layer = -1;
    for (const OrvGuide::Tile& placed : data.Place(group)) {
      // The index restarts whenever the layer changes, so the second tile of layer 1 gets order
      // 101.
      if (placed.layer != layer) layer = placed.layer, m = 0;
      OrvGuideTile* tile = MonoPoolOrv::SpawnGuide(*pools);
      if (!tile) continue;
      Node& node = tile->GetNode();
      node.SetParent(board, false);
      tile->layer = placed.layer;
      tile->order = placed.layer * 100 + m++;
      tile->icon = placed.icon;
      tile->position = {placed.position.x, placed.position.y, 0};
      if (engine::SpriteRenderer* r = tile->render.Get()) {
        r->sortingOrder = tile->order;
        // A negative icon turns into a huge unsigned index, so this one comparison catches both
        // ends of the range and leaves the sprite null.
        r->sprite = std::size_t(placed.icon) < sprites.size() ? sprites[std::size_t(placed.icon)] : nullptr;
        r->color = kWhite;
      }
      node.SetLocalPosition(tile->position);
      node.SetLocalScale({ItemScale, ItemScale, 1});
      (group == 0 ? layer0 : layer1).emplace_back(tile);
    }
  }
}

void GameGuideDlg::LayerReset(const std::vector<Handle<OrvGuideTile>>& layer) {
  Node* board = objBoard.Get();
  for (const Handle<OrvGuideTile>& h : layer) {
    OrvGuideTile* tile = h.Get();
    if (!tile || !board) continue;
    Node& node = tile->GetNode();
    // Tweens go first, otherwise a flight or shrink still running would overwrite the position and
    // scale set below.
    tw::Kill(engine::TagOf(node));
    if (engine::SpriteRenderer* r = tile->render.Get()) r->sortingOrder = tile->order;
    node.SetParent(board, false);
    // Tree order is drawing order inside a canvas: the tiles go back in placement order.
    node.SetSiblingIndex(int(board->ChildCount()) - 1);
    node.SetLocalScale({ItemScale, ItemScale, 1});
    node.SetLocalPosition(tile->position);
  }
}

void GameGuideDlg::OnShown() {
  UIDialog::OnShown();
  StopDemo();
  runs_ = 0;
}

// Also the start state of a run: layer0 goes back before layer1, which rebuilds the sibling order
// BuildGrid made.
void GameGuideDlg::StopDemo() {
  if (OrvHand* h = hand.Get()) h->Hide();
  LayerReset(layer0);
  LayerReset(layer1);
}

void GameGuideDlg::OnAnimEnter(int complete) {
  UIDialog::OnAnimEnter(complete);
  // The run waits for the completed animation and is skipped if the dialog has been closed
  // meanwhile.
  if (complete == 1 && IsShowing()) LoopForGuide();
}

void GameGuideDlg::OnPointerClick(engine::PointerEventData& e) {
  UIDialog::OnPointerClick(e);
  // A touch during a run is ignored; starting again then would schedule a second set of sequences
  // on the same tiles.
  if (!IsShowing() || !Resting()) return;
  runs_ = 0;
  LoopForGuide();
}

void GameGuideDlg::Dismiss() {
  UIDialog::Dismiss();
  // The demonstration restarts itself: without this it would play on unseen for the whole run.
  if (OrvHand* h = hand.Get()) tw::Kill(engine::TagOf(h->GetNode()));
  for (const auto* layer : {&layer0, &layer1})
    for (const Handle<OrvGuideTile>& t : *layer)
      if (OrvGuideTile* tile = t.Get()) tw::Kill(engine::TagOf(tile->GetNode()));
  OrvAct::AnalogBtn("Guide" + std::to_string(lvl) + "Hide");
}

float GameGuideDlg::FirstSlotOffset(engine::Vec2i screen) {
  if (screen.x <= 0 || screen.y <= 0) return 1.9f;
  // The offset shrinks on taller screens: 720 x 1280 gives 1.9, while 1080 x 2340 gives 1.7778 /
  // 2.1667 * 1.9, about 1.56. The early return keeps a screen without a size from dividing by
  // zero.
  return 1.7777778f / (float(screen.y) / float(screen.x)) * 1.9f;
}

void GameGuideDlg::LoopForGuide() {
  Node* box = objBox.Get();
  Node* other = objOther.Get();
  if (!box || !other) return;
  const float e = FirstSlotOffset(Services().Get<engine::ScreenState>().size);
  const Handle<GameGuideDlg> self(this);
  // An empty step list would wrap size() - 1 around to a huge value.
  const std::size_t last = data.steps.empty() ? 0 : data.steps.size() - 1;
  for (std::size_t i = 0; i < data.steps.size(); ++i) {
    const engine::Vec2i step = data.steps[i];
    const auto& list = step.x == 0 ? layer0 : layer1;
    OrvGuideTile* tile = step.y >= 0 && std::size_t(step.y) < list.size() ? list[std::size_t(step.y)].Get() : nullptr;
    if (!tile) continue;
    // Slots repeat every three steps, so step 4 lands in the middle one.
    tile->target = box->Position() + Vec3{float(i % 3) * kSlotGap - e, 0, 0};
    const Handle<OrvGuideTile> tapped(tile);
    // Taps start at 0.5, 1.7, 2.9 and so on; a step whose tile is missing still uses up its time
    // and slot.
    const double t = kFirstTap + kTapEvery * double(i);
    auto seq = tw::Sequence();
    // Reparenting keeps the world position, so the tile stays put until its flight, yet already
    // counts as a child of the tray for the clearing below.
    seq.InsertCallback(t, [self, tapped, first = i == 0, end = i == last] {
      GameGuideDlg* d = self.Get();
      OrvGuideTile* tl = tapped.Get();
      if (!d || !tl) return;
      if (OrvHand* h = d->hand.Get()) h->Click(*tl, tl->GetNode().Position(), first, end);
      if (Node* b = d->objBox.Get()) tl->GetNode().SetParent(b, true);
    });
    seq.Insert(t + kToTray, tw::Move(tile->GetNode(), tile->target, kFlight));
    if (i % 3 == 2)
      seq.InsertCallback(t + kClear, [self] {
        GameGuideDlg* d = self.Get();
        Node* b = d ? d->objBox.Get() : nullptr;
        Node* gone = d ? d->objOther.Get() : nullptr;
        if (!b || !gone) return;
        // Runs as the third flight lands, at 0.75 + 0.2 = 0.95. It goes from the last child down
        // because moving a child out shifts the ones after it. The shrink ends at 1.15, before the
        // next tap at 1.2.
        for (std::size_t k = 3; k-- > 0;) {
          if (k >= b->ChildCount()) continue;
          Node& n = *b->Child(k);
          n.SetParent(gone, true);
          tw::Scale(n, {0, 0, 1}, kShrink).SetId(engine::TagOf(n));
        }
      });
    if (i == last)
      seq.InsertCallback(t + kRestart, [self] {
        if (GameGuideDlg* d = self.Get(); d && d->IsShowing()) {
          // This kills the sequence now running too, since it carries the last tile's tag; the
          // hand's own exit at 1.5 is also cut off, as the restart comes at 1.45.
          d->StopDemo();
          if (++d->runs_ < kRuns) d->LoopForGuide();
        }
      });
    seq.SetId(engine::TagOf(tile->GetNode()));
  }
}

}  // namespace orv
