/*
 * Runs the tile board through a game: building the layers, turning taps into tray moves, matching,
 * undoing, keeping clock and stars, and clearing up. Bind stores handles to the nodes; GameStart
 * then picks the level, and BuildBoard plans it at once or orders a deal that CollectDeal fetches
 * when it is ready. Play opens when the top layer has slid in, and a tap then runs through
 * OnTapDown, TapUp and Land. Both GameStart and ExitClear advance game_, which ties delayed calls
 * and awaited deals to the game they were made for.
 */
#include "game/board/GTileGame.h"

#include "framework/ext/Json.h"

#include <algorithm>
#include <string>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/layout/Binding.h"
#include "engine/localization/Localization.h"
#include "engine/tween/NodeTweens.h"
#include "framework/app/GameApp.h"
#include "framework/pool/MonoPool.h"
#include "framework/prefs/Preference.h"
#include "framework/sound/SoundMgr.h"
#include "game/core/OrvInfo.h"
#include "game/core/ResTile.h"
#include "game/core/StorageOrv.h"

namespace orv {

namespace tw = engine::tweens;
using engine::Node;
using engine::NodeHandle;

namespace {
void Play(const engine::AudioClip* clip) { SoundMgr::SoundPlay2D(clip, 1, 1); }

// A missing node is logged and leaves a handle with nothing behind it, so the code that uses these
// handles tests Get() first.
NodeHandle FindNode(Node& root, const char* path) {
  Node* n = root.Find(path);
  if (!n) engine::Log::Error("layout '" + root.Name() + "' has no node at '" + path + "'");
  return NodeHandle(n);
}
}  // namespace

void GTileGame::Awake() {
  MonoSingleton<GTileGame>::Awake();
  WatchStock();
}

void GTileGame::Bind(Node& screen, Node& world) {
  uiGame = NodeHandle(screen);
  uiGrid = FindNode(screen, "Grid");
  uiBox = FindNode(screen, "Tray");
  btnAddT = FindNode(screen, "Tray/BtnAddT");
  lblSection = engine::BindHandle<Label>(screen, "TopBar/Section");
  lblCoin = engine::BindHandle<Label>(screen, "TopBar/Coin/Label");
  progress = engine::BindHandle<Image>(screen, "TopBar/Time/Fill");
  // Emptied first so that binding again does not double the list. A star's place in it is the
  // index StarsSync compares with the star count.
  stars.clear();
  for (const char* s : {"TopBar/Time/Star0", "TopBar/Time/Star1", "TopBar/Time/Star2"})
    stars.push_back(engine::BindHandle<ToggleImage>(screen, s));
  lblUndo = engine::BindHandle<Label>(screen, "Props/Undo/Count/Label");
  lblHint = engine::BindHandle<Label>(screen, "Props/Hint/Count/Label");
  lblRefresh = engine::BindHandle<Label>(screen, "Props/Refresh/Count/Label");
  icoUndo = engine::BindHandle<GTilePropBtn>(screen, "Props/Undo");
  icoHint = engine::BindHandle<GTilePropBtn>(screen, "Props/Hint");
  icoRefresh = engine::BindHandle<GTilePropBtn>(screen, "Props/Refresh");
  // The click handlers hold a handle rather than this, so a click that comes after the component
  // is gone does nothing.
  const Handle<GTileGame> self(this);
  const std::pair<const char*, void (GTileGame::*)()> buttons[] = {
      {"BtnPause", &GTileGame::OnBtnPause}, {"BtnTreasure", &GTileGame::OnBtnTreasure},
      {"BtnVideo", &GTileGame::OnBtnVideo}, {"Undo", &GTileGame::OnBtnUndo},
      {"Hint", &GTileGame::OnBtnHint},      {"Refresh", &GTileGame::OnBtnRefresh},
      {"TestUp", &GTileGame::OnTestUp},     {"TestDown", &GTileGame::OnTestDown}};
  for (const auto& button : buttons)
    engine::OnClick(screen, button.first, [self, handler = button.second] {
      if (GTileGame* g = self.Get()) (g->*handler)();
    });
  // Walks up from the screen and stops at the nearest scaler among the screen and its parents.
  for (Node* p = &screen; p; p = p->Parent())
    if (auto* s = p->GetComponent<engine::CanvasScaler>()) {
      canvas = Handle<engine::CanvasScaler>(s);
      break;
    }
  // Presses that miss every free tile land here, beneath the tiles.
  if (Node* catcher = world.Find("TapCatcher"))
    if (auto* relay = catcher->GetComponent<TapCollider2DEvent>()) relay->SetTap(this);
  objBoard = FindNode(world, "Board");
  tray = engine::BindHandle<TileTray>(world, "Box");
  objOther = FindNode(world, "Other");
  trayArt = FindNode(world, "TrayArt");
  unlock = FindNode(world, "Unlock");
}

// Readies the two boards likely to come next: the following level after a win, the same one for a
// replay. LateUpdate passes currLevel - 1, which puts currLevel itself first. Levels outside the
// asset are skipped.
void GTileGame::PrepareAfter(int level) {
  ResTile* res = ResTile::Ins();
  if (!dealer || !res || !res->data) return;
  const int levels = int(res->data->levels.size());
  for (int l : {level + 1, level})
    if (l >= 0 && l < levels) dealer->Prepare(l, res->GetLvl(l), OrvInfo::kTraySlotsWithExtra);
}

void GTileGame::LateUpdate() {
  if (isAnchorInit) return;
  // Set before the work, so the set-up below runs in the first LateUpdate alone.
  isAnchorInit = true;
  // The home screen's play button leads to the player's level: its deal first.
  if (StorageOrv::GetWinnable()) PrepareAfter(OrvInfo::Ins().currLevel - 1);
  OnAnchorInit();
  // The screen layout may settle a frame late.
  Invoke(0.2, [this] { OnAnchorInit(); });
  Hide(0);
}

// --- Construction ------------------------------------------------------------------

void GTileGame::ThemeSet(int index) {
  // Cleared first, so without a theme the list stays empty and GameStart tries theme 0 again.
  tilesAll.clear();
  if (ResTile* res = ResTile::Ins(); res && !res->theme.tiles.empty()) tilesAll = res->GetTile(index);
}

void GTileGame::OnAnchorInit() {
  Node* board = objBoard.Get();
  TileTray* box = tray.Get();
  Node* grid = uiGrid.Get();
  Node* trayArea = uiBox.Get();
  // All four nodes are needed; if one is missing, nothing is moved.
  if (!board || !box || !grid || !trayArea) return;
  const Vec3 g = grid->Position(), t = trayArea->Position();
  board->SetPosition({g.x, g.y, 0});
  box->GetNode().SetPosition({t.x, t.y, 0});
  if (Node* art = trayArt.Get()) art->SetPosition({t.x, t.y, 0});
  // The camera keeps the visible width on tall screens: the tray keeps its
  // 9:16 size there, lined up with the prop row, and the board fits its own
  // area at every game start (BuildBoard).
  box->scale = 1;
  box->GetNode().SetLocalScale({box->scale, box->scale, 1});
  if (Node* art = trayArt.Get()) art->SetLocalScale({box->scale, box->scale, 1});
}

// Measures two opposite corners in world space, so the scale of the canvas is counted. Without a
// rect the area is 0 by 0, and FitScale then falls back to scale 1.
Vec2 GTileGame::BoardArea() const {
  Node* grid = uiGrid.Get();
  auto* rect = grid ? grid->GetComponent<engine::UIRect>() : nullptr;
  if (!rect) return {};
  const engine::RectF r = rect->Rect();
  const Vec3 a = grid->TransformPoint({r.x, r.y, 0}), b = grid->TransformPoint({r.x + r.w, r.y + r.h, 0});
  return {std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

float GTileGame::ViewWidth() const {
  const engine::Camera* camera = Camera.Get() ? Camera.Get() : engine::Camera::Main();
  // orthographicSize is half the view's height: at 6.4 and an aspect of 9:16 the width is 2 * 6.4
  // * 0.5625 = 7.2, the same as the value used without a camera.
  return camera ? 2 * camera->orthographicSize * camera->Aspect() : 7.2f;
}

void GTileGame::UsedTileSet() {
  // The level's wish is held to kMaxUse and to the tiles the theme has. A negative count is raised
  // to 0 below, as it would put the end of the range before its start.
  const int n = std::min({lvl.use, kMaxUse, int(tilesAll.size())});
  tilesUsed.assign(tilesAll.begin(), tilesAll.begin() + std::max(n, 0));
}

void GTileGame::BuildBoard() {
  DelayBuild = 0;
  OrvInfo& info = OrvInfo::Ins();
  if (info.gIsTAdd) {
    Node* fx = unlock.Get();
    Node* button = btnAddT.Get();
    if (fx && button) fx->SetPosition(button->Position());
    NodeHandle fxHandle(fx);
    Invoke(0.45f, [fxHandle] {
      if (Node* n = fxHandle.Get()) n->SetActive(true);
      if (ResTile* res = ResTile::Ins()) Play(res->asUnlock);
    });
    DelayBuild = 0.6f;
  }
  // The first layer sets off after 0.3 s, or after 0.6 + 0.3 = 0.9 s when the unlock effect goes
  // first.
  DelayBuild += 0.3f;
  const int level = OrvInfo::Ins().gLvl;
  // Only one ticket is kept in waiting, so an order still open is given up before the next one
  // overwrites it.
  DropDeal();
  if (dealer && StorageOrv::GetWinnable()) {
    // The tiles show once the deal is final, never before: they never change.
    waiting = {dealer->Order(level, lvl, OrvInfo::Ins().gMaxBox), game_.Now(), false, Services().Get<engine::FrameTime>().Seconds(), {}, {}};
    // Comes after Order, so the board being waited for is asked for before the boards that may
    // follow.
    PrepareAfter(level);
    // Tried straight away: a deal that is already worked out builds its board in this same call.
    return CollectDeal();
  }
  // Planned at scale 1, so the deal and the drawing order are those of every screen.
  BuildPlan(PlanBoard(lvl, int(tilesUsed.size()), 1, engine::Random::Shared()), 0);
}

void GTileGame::CollectDeal() {
  // Ticket 0 stands for no order, which makes this cheap to call from every Update.
  if (!waiting.ticket) return;
  // A deal ordered for an earlier game must not reach the board of this one.
  if (!dealer || waiting.game != game_.Now()) return DropDeal();
  std::optional<PreparedDeal> deal = dealer->Collect(waiting.ticket);
  if (!deal) {
    Services().Get<engine::FrameSchedule>().Now();  // looked at again next frame
    return;
  }
  // Moved out and reset before anything is built, so the spent ticket is not collected a second
  // time.
  DealWait done = std::move(waiting);
  waiting = {};
  if (done.refresh) {
    Node* board = objBoard.Get();
    const int layers = board ? int(board->ChildCount()) : 0;
    // Starts from the icons in drawn, then lays the deal over them: icon i of the deal goes to the
    // tile whose order is orders[i].
    std::map<int, int> icons = std::move(done.drawn);
    for (std::size_t i = 0; i < deal->icons.size() && i < done.orders.size(); ++i) icons[done.orders[i]] = deal->icons[i];
    for (int i = layers - 1; i >= 0; --i) RefreshLayer(icons, i, layers);
    return;
  }
  // Places and orders come from the level alone, so planning again gives the same tiles;
  // ApplyIcons then replaces the icons drawn here with the ones worked out by the dealer.
  engine::Random random(deal->seed);
  BoardPlan plan = PlanBoard(lvl, int(tilesUsed.size()), 1, random);
  ApplyIcons(plan, deal->icons);
  // The time already spent waiting is taken off the entry pause: with a pause of 0.3 s and 0.2 s
  // waited, 0.1 s is left.
  BuildPlan(std::move(plan), float(Services().Get<engine::FrameTime>().Seconds() - done.since));
}

void GTileGame::DropDeal() {
  if (waiting.ticket && dealer) dealer->Drop(waiting.ticket);
  waiting = {};
}

void GTileGame::BuildPlan(BoardPlan plan, float waited) {
  // A wait shorter than the board's pause before its entry is not seen at all.
  DelayBuild = std::max(DelayBuild - waited, 0.f);
  // Measured while the plan is still at scale 1. After ScalePlan the extent would already hold the
  // scale, and the fit would come out wrong.
  boardScale = board::FitScale(HalfExtent(plan), BoardArea(), kBoardMargin, ViewWidth() * kLargestTileShare);
  ScalePlan(plan, boardScale);
  if (Node* b = objBoard.Get()) b->SetLocalScale({boardScale, boardScale, 1});
  shifter.Reset();
  for (std::size_t i = 0; i < plan.layers.size(); ++i) BuildLayer(plan.layers[i], int(i), int(plan.layers.size()));
}

// Puts the layer 16 units away from its place, where the slide begins: layer 0 above it, layer 1
// to the right, layer 2 below, layer 3 to the left.
void GTileGame::BuildDirection(Node& layer, int index) {
  layer.SetPosition(layer.Position() + board::EntryDirection(index) * board::kEntryDistance);
}

void GTileGame::BuildLayer(const PlannedLayer& planned, int index, int layerCount) {
  Node* board = objBoard.Get();
  MonoPoolMgr* pools = MonoPoolMgr::Ins();
  if (!board || !pools) return;
  Node* layer = MonoPoolOrv::SpawnLayer(*pools);
  if (!layer) return;
  layer->SetPosition(board->Position());
  layer->SetLocalScale({1, 1, 1});
  layer->SetParent(board, true);
  BuildDirection(*layer, index);

  const Handle<GTileGame> self(this);
  auto entry = tw::Sequence();
  // Layers set off 0.2 s apart: with a delay of 0.3 s, layer 3 leaves at 0.9 s.
  entry.AppendInterval(DelayBuild + 0.2 * index);
  entry.AppendCallback([] {
    if (ResTile* res = ResTile::Ins()) Play(res->asTrans);
  });
  entry.Append(tw::Move(*layer, board->Position(), kEntry));
  // The top layer leaves last, so its landing is the one that opens play.
  if (index == layerCount - 1)
    entry.AppendCallback([self] {
      GTileGame* g = self.Get();
      if (!g) return;
      g->status = Status::Start;
      if (g->services.boardReady) g->services.boardReady();
    });
  // The tag is how ExitClear finds this sequence to stop it.
  entry.SetId(engine::TagOf(*layer));

  const float s = board::kTileScale * boardScale;
  for (const PlannedTile& p : planned.tiles) {
    OrvTile* tile = MonoPoolOrv::SpawnTile(*pools, this);
    if (!tile) continue;
    Node& node = tile->GetNode();
    node.SetParent(layer, true);
    if (auto* r = tile->render.Get())
      r->sprite = IconSprite(p.icon);
    tile->Init(p.local, {s, s, 1}, p.icon, index, p.item);
    node.SetLocalPosition({p.local.x, p.local.y, 0});
    node.SetLocalScale({s, s, 1});
    node.SetLocalRotation(0);
    // The plan ranks the rows top down and left to right, as the layer draws.
    tile->SetOrder(p.order - index * board::kOrdersPerLayer);
    // This list is what counts as being on the board: TapUp takes a tile out, PropUndo puts it
    // back, and GameCheckVictory needs it empty.
    tiles.emplace_back(tile);
  }
}

// --- Taps -----------------------------------------------------------------------------

void GTileGame::OnTapDown(Node& obj, engine::PointerEventData& e) {
  if (!IsPlaying() || settling || !tray || tray->Full()) return;
  OrvTile* tile = obj.GetComponent<OrvTile>();
  if (!tile) return NudgeCovered(e.position);
  // A tile that has already gone to the tray takes no press.
  if (!OnBoard(*tile)) return;
  // A second finger takes over: the first tile drops back.
  if (OrvTile* old = focus.Get(); old && old != tile) Cancel(*old);
  // A press changes only the look of the tile; whether it moves is settled at the release, in
  // TapUp.
  focus = Handle<OrvTile>(tile);
  if (Node* sprite = tile->SpriteNode()) sprite->SetLocalScale({kPressScale, kPressScale, 1});
  if (auto* r = tile->render.Get()) r->sortingOrder = board::kOrderLifted;
  if (ResTile* res = ResTile::Ins()) Play(res->asTap);
}

void GTileGame::OnTapMove(Node&, engine::PointerEventData&) {}

void GTileGame::NudgeCovered(engine::Vec2 screen) {
  engine::Camera* camera = Camera.Get() ? Camera.Get() : engine::Camera::Main();
  if (!camera) return;
  const engine::Vec2 at = camera->ScreenToWorld(screen);
  // The tile drawn on top where the finger landed: a free one takes its own taps.
  OrvTile* top = nullptr;
  for (const auto& h : tiles)
    if (OrvTile* t = h.Get(); t && !t->isMoving && (!top || t->order > top->order))
      if (auto* r = t->render.Get(); r && r->Contains(at)) top = t;
  Node* sprite = top ? top->SpriteNode() : nullptr;
  if (!sprite) return;
  // A small shake and a soft sound: this one is held down by the tiles above it.
  tw::Kill(engine::TagOf(*sprite));
  // A shake stopped halfway leaves the sprite off its place, and repeated taps would otherwise
  // carry it further away.
  sprite->SetLocalPosition({0, 0, 0});
  tw::ShakePosition(*sprite, kNudge, kNudgeStrength, 14).SetId(engine::TagOf(*sprite));
  if (ResTile* res = ResTile::Ins()) SoundMgr::SoundPlay2D(res->asShake, 1, kNudgeVolume);
}

void GTileGame::OnTapUp(Node& obj, engine::PointerEventData& eventData) {
  // Only the release of the tile that holds the press counts.
  if (focus.Get() != obj.GetComponent<OrvTile>()) return;
  TapUp(&eventData);
}

// Puts back the look that OnTapDown changed. It leaves focus alone, which the callers set or clear
// themselves.
void GTileGame::Cancel(OrvTile& tile) {
  if (Node* sprite = tile.SpriteNode()) sprite->SetLocalScale({1, 1, 1});
  if (auto* r = tile.render.Get()) r->sortingOrder = tile.order;
}

void GTileGame::DropPress() {
  if (OrvTile* held = focus.Get()) Cancel(*held);
  focus = {};
}

bool GTileGame::DialogShowing() const {
  if (const Node* dialogs = dialogRoot.Get())
    for (std::size_t i = 0; i < dialogs->ChildCount(); ++i)
      if (dialogs->Child(i)->ActiveSelf()) return true;
  return false;
}

// Moves the pressed tile to the tray or lets it drop back. A null eventData skips the checks on
// play, dialogs, collider and release point, but the tile must still be in focus and on the board.
void GTileGame::TapUp(const engine::PointerEventData* eventData) {
  OrvTile* tile = focus.Get();
  if (!tile) return;
  focus = {};
  if (!OnBoard(*tile)) return;  // cleared away while it was pressed
  bool accepted = true;
  // A finger let go after the game ended, while the board moves on its own,
  // under a dialog, or over a tile covered since it was pressed.
  const auto* collider = tile->Collider();
  if (eventData && (!CanPlay() || DialogShowing() || !collider || !collider->Enabled())) accepted = false;
  if (eventData && accepted) {
    // The finger must still be over the tile's picture when it lifts; sliding off it calls the
    // move off.
    engine::Camera* camera = Camera.Get() ? Camera.Get() : engine::Camera::Main();
    auto* r = tile->render.Get();
    accepted = camera && r && r->Contains(camera->ScreenToWorld(eventData->position));
  }
  // Runs for a refused and an accepted tap alike, as both must lose the pressed size and the
  // lifted drawing order.
  Cancel(*tile);
  if (!accepted) return;

  TileTray* box = tray.Get();
  if (!box) return;
  const int slot = box->Insert(*tile);
  tile->OnTapMove();
  tiles.erase(std::remove(tiles.begin(), tiles.end(), Handle<OrvTile>(tile)), tiles.end());
  // Recorded before Land, because a match there looks up its three tiles in history and would miss
  // this one.
  OnRecordTap(*tile);
  box->Slide();
  Land(*tile, slot);
  if (ResTile* res = ResTile::Ins()) Play(res->asMove);
  // Asked after Land, which has already taken a match out of the tray, so a triple completed in
  // the last slot does not end the game.
  if (box->Full()) GameCheckOver();
}

const engine::Sprite* GTileGame::IconSprite(int icon) const {
  return icon >= 0 && icon < int(tilesUsed.size()) ? tilesUsed[std::size_t(icon)] : nullptr;
}

// --- Matching --------------------------------------------------------------------------------

void GTileGame::Land(OrvTile& tile, int slot) {
  TileTray* box = tray.Get();
  if (!box) return;
  // Read before the match below is worked out, so the tile flies to the slot it entered.
  const Vec3 target = box->SlotPosition(slot);
  Node& node = tile.GetNode();
  const Handle<OrvTile> handle(tile);
  const Handle<GTileGame> self(this);
  auto seq = tw::Sequence();
  seq.Append(tw::Move(node, target, kFlight));
  // From the board's size to the tray's on the way.
  seq.Join(tw::Scale(node, Vec3{board::kTileScale, board::kTileScale, 1}, kFlight));
  seq.AppendCallback([handle] {
    if (OrvTile* t = handle.Get()) t->isMoving = false;
  });
  // The match is settled here, while the tile is still in flight; the sequence only delays what is
  // seen and heard of it.
  const std::vector<Handle<OrvTile>> matches = box->Match(slot, objOther.Get());
  if (!matches.empty()) {
    OnRecordMatch(matches);
    const engine::AudioClip* clip = nullptr;
    // numMatch counts the matches made just before this one without a miss. The first plays clip
    // 0, the second clip 1, the third and later ones clip 2, or the last clip if there are fewer.
    if (ResTile* res = ResTile::Ins(); res && !res->asMatch.empty())
      clip = res->asMatch[std::size_t(std::min({numMatch, 2, int(res->asMatch.size()) - 1}))];
    seq.AppendInterval(kBeforeRemoval);
    seq.AppendCallback([self, matched = matches, clip] {
      if (GTileGame* g = self.Get()) g->Removal(matched, clip);
    });
    seq.AppendInterval(kAfterRemoval);
    OrvInfo::Ins().AddGTime(kMatchTime);
    GameCheckVictory();
    ++numMatch;
  } else {
    // A tile that lands without a match breaks the row, and the sounds start again from the first
    // clip.
    numMatch = 0;
  }
  const Handle<TileTray> slide(box);
  // Slides the tray once more at the end, after the wait for the removal if there was a match.
  seq.AppendCallback([slide] {
    if (TileTray* t = slide.Get()) t->Slide();
  });
  // PropUndo stops the flight by this tag when the tile is called back before it lands.
  seq.SetId(engine::TagOf(node));
}

void GTileGame::Removal(std::vector<Handle<OrvTile>> matched, const engine::AudioClip* clip) {
  Play(clip);
  // Near the end, with nine or fewer tiles left on the board, a match brings no advert.
  if (tiles.size() > 9) AdAfterMatch();
  MonoPoolMgr* pools = MonoPoolMgr::Ins();
  const Handle<GTileGame> self(this);
  for (const auto& m : matched) {
    OrvTile* tile = m.Get();
    if (!tile) continue;
    Node& node = tile->GetNode();
    if (Node* fx = pools ? MonoPoolOrv::SpawnTileBlast(*pools) : nullptr) {
      fx->SetLocalScale({1, 1, 1});
      fx->SetPosition(node.Position());
      fx->SetActive(true);
      const NodeHandle fxHandle(fx);
      // The effect goes back to the pool after 2 s. Node and pool are looked up again then, since
      // either may be gone by that time.
      Invoke(2, [fxHandle] {
        MonoPoolMgr* p = MonoPoolMgr::Ins();
        if (Node* n = fxHandle.Get(); n && p) p->DeSpawn(*n, 0);
      });
    }
    auto shrink = tw::Sequence();
    shrink.Append(tw::Scale(node, Vec3{0, 0, 1}, kShrink));
    shrink.AppendCallback([self, m] {
      MonoPoolMgr* p = MonoPoolMgr::Ins();
      if (OrvTile* t = m.Get(); self.Get() && t && p) p->DeSpawn(t->GetNode(), 0);
    });
    shrink.SetId(engine::TagOf(node));
  }
}

// --- History ---------------------------------------------------------------------------------

void GTileGame::OnRecordTap(const OrvTile& tile) {
  // Keeps the tile's home place for the way back; the order is the key by which the tray and
  // OnRecordMatch find it again.
  history.push_back({tile.original.x, tile.original.y, tile.layer, tile.icon, tile.order});
}

void GTileGame::OnRecordMatch(const std::vector<Handle<OrvTile>>& matched) {
  std::vector<std::size_t> found;
  for (const auto& m : matched) {
    const OrvTile* t = m.Get();
    if (!t) continue;
    for (std::size_t i = 0; i < history.size(); ++i)
      if (history[i].order == t->order) {
        found.push_back(i);
        break;
      }
  }
  // Sorted so that the erasing below can go from the back: taking out entry 2 first would move
  // entry 5 to 4 and the wrong record would go.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  // This only reports; the records that were found are still removed.
  if (found.size() != 3) engine::Log::Error("OnRecordMatch Error != 3");
  for (auto it = found.rbegin(); it != found.rend(); ++it) history.erase(history.begin() + std::ptrdiff_t(*it));
}

bool GTileGame::PropUndo() {
  if (history.empty()) return false;
  // The tile coming back may land on the one a finger holds.
  DropPress();
  // OnRecordMatch has taken matched tiles out, so the last entry is the newest tap that is not
  // part of a match.
  const GTileRecord record = history.back();
  history.pop_back();
  TileTray* box = tray.Get();
  OrvTile* tile = box ? box->Find(record.order) : nullptr;
  Node* layer = tile ? LayerNode(tile->layer) : nullptr;
  if (!tile || !layer) return false;
  box->TakeBack(record.order);
  Node& node = tile->GetNode();
  tiles.emplace_back(tile);
  // Its flight to the tray must not carry on and pull it back there.
  tw::Kill(engine::TagOf(node));
  node.SetParent(layer, true);
  // Place and size travel together under the tile's tag, so a later Kill on that tag stops both.
  tw::MoveLocal(node, {record.x, record.y, 0}, kUndoFlight).SetId(engine::TagOf(node));
  tw::Scale(node, tile->scale, kUndoFlight).SetId(engine::TagOf(node));
  if (auto* r = tile->render.Get()) r->sortingOrder = record.order;
  tile->OnUndo();
  box->Slide();
  return true;
}

// A layer's number is its child index under the board, because BuildPlan attaches the layers from
// 0 upward. Anything else put under the board in between would break this.
Node* GTileGame::LayerNode(int index) const {
  Node* board = objBoard.Get();
  if (!board || index < 0 || std::size_t(index) >= board->ChildCount()) return nullptr;
  return board->Child(std::size_t(index));
}

bool GTileGame::OnBoard(const OrvTile& tile) const {
  return std::any_of(tiles.begin(), tiles.end(), [&](const Handle<OrvTile>& h) { return h.Id() == tile.Id(); });
}

// --- The life of a game --------------------------------------------------------------------------

void GTileGame::GameStart() {
  // A new game number, so calls and deals still pending from the game before no longer apply.
  game_.Next();
  settling = false;
  history.clear();
  numMatch = 0;
  OrvInfo& info = OrvInfo::Ins();
  // From the level asked for, before the clamp: a higher level starts with a
  // fuller scale, so the bar starts lower and stars need faster play.
  TimeTotal = float(info.gLvl / 100 + 100);
  info.OnGameStart();
  if (tray) tray->SetCapacity(info.gMaxBox);
  // Levels count from 0, so 1999 is the 2000th. The check below still refuses it when the asset
  // holds fewer.
  if (info.gLvl >= 2000) info.gLvl = 1999;
  ResTile* res = ResTile::Ins();
  if (!res || !res->data || info.gLvl < 0 || std::size_t(info.gLvl) >= res->data->levels.size()) {
    engine::Log::Error("no level " + std::to_string(info.gLvl) + " to play");
    return;
  }
  lvl = res->GetLvl(info.gLvl);
  focus = {};
  if (tilesAll.empty()) ThemeSet(0);
  // Anchors and tile set come before BuildBoard, which needs the number of icons in use and the
  // board's place.
  OnAnchorInit();
  UsedTileSet();
  BuildBoard();
  PropNumUpdate();
  OnGUIStart();
  // Stays so until the top layer's landing sets Start.
  status = Status::Translation;
  ads.GameStarted();
  if (services.gameStarted) services.gameStarted(info.gLvl);
}

void GTileGame::GameCheckOver() {
  // The status changes at once although the dialog comes kEndDelay later, so the board is out of
  // play in the meantime.
  status = Status::Revive;
  Later(*this, &GTileGame::game_, kEndDelay, [](GTileGame& g) {
    const int level = OrvInfo::Ins().gLvl;
    if (g.services.gameEnded) g.services.gameEnded(level, false);
    if (g.services.gameOverDialog) return g.services.gameOverDialog();
    engine::Log::Info("tray full on level " + std::to_string(level) + ": playing it again");
    g.GameReplay();
  });
}

void GTileGame::GameCheckVictory() {
  // An empty board is not enough: tiles left in the tray mean the level is not cleared.
  if (!tiles.empty() || (tray && !tray->Empty())) return;
  status = Status::Over;
  Later(*this, &GTileGame::game_, kEndDelay, [](GTileGame& g) {
    const int level = OrvInfo::Ins().gLvl;
    if (g.services.gameEnded) g.services.gameEnded(level, true);
    if (g.services.victoryDialog) return g.services.victoryDialog();
    engine::Log::Info("level " + std::to_string(level) + " cleared: on to the next");
    g.GameNext();
  });
}

void GTileGame::OnReviveOk() {
  // A video that ends after the player gave up finds nothing to revive.
  if (status != Status::Revive) return;
  status = Status::Start;
  // Three undos follow, at once and after one and two steps. Taps are refused until the last is
  // done, so that none lands between them.
  settling = true;
  PropUndo();
  Later(*this, &GTileGame::game_, kReviveStep, [](GTileGame& g) { g.PropUndo(); });
  Later(*this, &GTileGame::game_, 2 * kReviveStep, [](GTileGame& g) {
    g.PropUndo();
    g.settling = false;
  });
}

void GTileGame::GameReplay() {
  ExitClear();
  // With this service set, starting the game is left to it; otherwise the game starts right here.
  if (services.gameEntry) return services.gameEntry(ReadyBy::Replay);
  GameStart();
}

void GTileGame::GameNext() {
  ExitClear();
  OrvInfo::Ins().gLvl += 1;
  if (services.gameEntry) return services.gameEntry(ReadyBy::NextLvl);
  GameStart();
}

void GTileGame::OnTestUp() {
  // Outside play a step would leave a won board's stars to the wrong level.
  if (!IsPlaying()) return;
  OrvInfo& info = OrvInfo::Ins();
  // Stops at level 0, so stepping up from there starts the same level again.
  info.gLvl = std::max(info.gLvl - 1, 0);
  ExitClear();
  GameStart();
}

void GTileGame::OnTestDown() {
  if (!IsPlaying()) return;
  OrvInfo::Ins().gLvl += 1;
  ExitClear();
  GameStart();
}

void GTileGame::Update() {
  // Without a worker, the deals ahead take a slice of every frame until done.
  if (dealer && dealer->Slice()) Services().Get<engine::FrameSchedule>().Now();
  CollectDeal();
  // Leaving here also stops the clock: time, stars and the advert wait stand still under a dialog.
  if (DialogShowing()) return DropPress();
  // The clock waits while the board refuses taps (a refresh's slide, a revive's undos).
  if (!CanPlay()) return;
  const float dt = Services().Get<engine::FrameTime>().DeltaTime();
  OrvInfo::Ins().AddGTime(-dt);
  StarsSync(false);
  ads.Played(dt);
  ScheduleBar();
}

// Asks for the next frame the clock needs: when a star is due to go out or the bar's edge crosses
// a pixel, whichever comes first.
void GTileGame::ScheduleBar() {
  const Image* bar = progress.Get();
  const auto* rect = bar ? bar->GetComponent<engine::UIRect>() : nullptr;
  const engine::Camera* camera = engine::Camera::Main();
  if (!rect || !camera || TimeTotal <= 0) return;
  // The bar's full width in screen pixels, from its own width, its world scale and the camera.
  const double pixels = double(rect->Size().x) * bar->GetNode().LossyScale().x * camera->PixelsPerWorldUnit();
  const double f = std::clamp(double(OrvInfo::Ins().gTime) / TimeTotal, 0.0, 1.0);
  if (f <= 0) return;
  // The next star to go, and the next whole pixel of the bar's edge (drawn rounded).
  double drop = f - (f >= 0.8 ? 0.8 : f >= 0.5 ? 0.5 : f >= 0.2 ? 0.2 : 0);
  if (pixels >= 1) {
    const double edge = f * pixels;
    // The drawn edge moves at half pixels: from 10.2 the next one down is 9.5, so 0.7 of a pixel
    // is left.
    double toPixel = edge - (std::ceil(edge - 0.5) - 0.5);
    if (toPixel <= 0) toPixel += 1;
    drop = std::min(drop, toPixel / pixels);
  }
  // A share of the bar becomes seconds here: with TimeTotal at 100, a drop of 0.01 is due in 1 s.
  Services().Get<engine::FrameSchedule>().AfterGame(Services().Get<engine::FrameTime>(), drop * TimeTotal);
}

void GTileGame::AdAfterMatch() {
  if (!ads.Due()) return;
  Later(*this, &GTileGame::game_, kAdDelay, [](GTileGame& game) {
    // The wait starts again only with an advert asked for: one dropped
    // with its game leaves the next match to ask.
    game.ads.Asked();
    if (game.services.interstitial) game.services.interstitial("Eliminate");
    else engine::Log::Info("an interstitial would show here (no advert service)");
  });
}

void GTileGame::DataSave() {
  JsonData list = JsonData::array();
  for (const GTileRecord& r : history) list.push_back({{"x", r.x}, {"y", r.y}, {"layer", r.layer}});
  Preference::PutString(KeyPlayData, JsonData{{"history", list}}.dump());
}

void GTileGame::DataRestore() {
  const JsonData data = engine::ParseJson(Preference::GetString(KeyPlayData, "{}"));
  if (data.is_object() && data.empty()) return;  // nothing saved
  const auto it = data.find("history");
  if (it == data.end() || !it->is_array()) {
    engine::Log::Error(std::string(KeyPlayData) + " holds no history; nothing restored");
    return;
  }
  for (const JsonData& e : *it) {
    if (!e.is_object()) continue;
    GTileRecord r;
    // A field of the wrong kind reads as its default, as every other read does.
    r.x = ExtJson::OptFloat(e, "x", 0);
    r.y = ExtJson::OptFloat(e, "y", 0);
    r.layer = ExtJson::OptInt(e, "layer", 0);
    // Restored records are added behind whatever history already holds.
    history.push_back(r);
  }
}

void GTileGame::ExitClear() {
  game_.Next();
  DropDeal();
  ads.Dropped();  // its call is dropped with the game
  settling = false;
  tiles.clear();
  focus = {};
  MonoPoolMgr* pools = MonoPoolMgr::Ins();
  Node* board = objBoard.Get();
  if (board) {
    for (std::size_t i = 0; i < board->ChildCount(); ++i) {
      Node* layer = board->Child(i);
      // Counted down, so a tile that leaves the layer does not shift the ones still to be visited.
      for (std::size_t k = layer->ChildCount(); k-- > 0;)
        if (pools) pools->DeSpawn(*layer->Child(k), 0);
      // The slide must not run on with its layer gone, nor may the top layer's last callback set
      // Start after the game was left.
      tw::Kill(engine::TagOf(*layer));
    }
    while (board->ChildCount() > 0) GameApp::Destroy(*board->Child(board->ChildCount() - 1));
  }
  if (TileTray* box = tray.Get()) box->Clear(pools);
}

void GTileGame::Show() {
  Node* ui = uiGame.Get();
  if (!ui) return;
  // Hide both zeroes the alpha and switches the node off, so both are undone here.
  if (auto* group = ui->GetComponent<engine::CanvasGroup>()) group->alpha = 1;
  ui->SetActive(true);
  if (Node* art = trayArt.Get()) art->SetActive(true);
}

void GTileGame::Hide(float delay) {
  // The board is cleared at once even with a delay; only switching off the screen and the tray art
  // waits.
  ExitClear();
  status = Status::Waiting;
  const NodeHandle ui = uiGame, art = trayArt;
  auto off = [ui, art] {
    // The tray's world art leaves with the screen it belongs to.
    if (Node* a = art.Get()) a->SetActive(false);
    Node* n = ui.Get();
    if (!n) return;
    if (auto* group = n->GetComponent<engine::CanvasGroup>()) group->alpha = 0;
    n->SetActive(false);
  };
  // Below 0.01 s it happens within this call, so the Hide(0) of LateUpdate leaves no frame with
  // the screen showing.
  if (delay >= 0.01f) {
    Invoke(delay, off);
  } else {
    off();
  }
}

void GTileGame::OnGUIStart() {
  // Forced, because the count may equal the last game's while the stars still have to be set.
  StarsSync(true);
  OrvInfo& info = OrvInfo::Ins();
  if (Label* l = lblSection.Get())
    if (auto* loc = l->GetComponent<engine::LocalizedLabel>()) {
      // Levels count from 0 but are shown from 1: gLvl 0 reads ': 1'.
      loc->suffix = ": " + std::to_string(info.gLvl + 1);
      loc->Refresh();
    }
  if (Node* b = btnAddT.Get()) b->SetActive(false);
}

void GTileGame::StarsSync(bool force) {
  Image* bar = progress.Get();
  if (!bar) return;
  // With TimeTotal at 100, a gTime of 65 fills 0.65 of the bar and keeps two stars; the third
  // needs 80 or more.
  bar->fillAmount = std::clamp(OrvInfo::Ins().gTime / TimeTotal, 0.f, 1.f);
  const float f = bar->fillAmount;
  const int count = f < 0.2f ? 0 : f < 0.5f ? 1 : f < 0.8f ? 2 : 3;
  OrvInfo& info = OrvInfo::Ins();
  if (count == info.gStar && !force) return;
  info.gStar = count;
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (ToggleImage* t = stars[i].Get()) t->SetOpen(int(i) < count);
}

// --- The board for tools ------------------------------------------------------------------------

BoardModel GTileGame::Model() const {
  BoardModel m;
  const TileTray* box = tray.Get();
  const Node* board = objBoard.Get();
  // Centres are the board's position plus each tile's original place, not where its node is now,
  // so a layer still sliding in gives the same centres.
  const Vec3 home = board ? board->Position() : Vec3{};
  auto view = [](const OrvTile& t, Vec2 center) {
    BoardModel::Tile v{t.order, t.layer, t.icon, center, {}};
    if (const auto* b = t.box.Get()) {
      // Size and offset of the box are in the tile's own units, and its world scale turns them
      // into world units.
      const Vec3 s = b->GetNode().LossyScale();
      v.size = {b->size.x * s.x, b->size.y * s.y};
      v.center = {center.x + b->offset.x * s.x, center.y + b->offset.y * s.y};
    }
    return v;
  };
  for (const auto& h : tiles)
    if (const OrvTile* t = h.Get()) m.board.push_back(view(*t, {home.x + t->original.x, home.y + t->original.y}));
  // Tray tiles have no place on the board, so they start from a centre of 0; their icon, order and
  // place in the row are what the tray needs.
  std::vector<BoardModel::Tile> slots;
  for (const OrvTile* t : box ? box->Tiles() : std::vector<OrvTile*>{}) slots.push_back(view(*t, {}));
  // Without a tray the model gets an empty one with kTraySlots slots.
  m.tray = Tray<BoardModel::Tile>(std::move(slots), box ? box->Slots().Capacity() : OrvInfo::kTraySlots);
  return m;
}

}  // namespace orv
