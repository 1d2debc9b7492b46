// The game screen's buttons and the props: counters, hint and refresh.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/NodeTweens.h"
#include "game/board/GTileGame.h"
#include "game/core/OrvInfo.h"
#include "game/core/StorageOrv.h"

namespace orv {

namespace tw = engine::tweens;
using engine::Node;

namespace {
// Entries keep the order in which icons first appear, so 4, 7, 4 gives {4, 2}, {7, 1}. The hint
// searches take the first entry that fits, so this order decides which icon they choose.
void Count(GTileGame::Ration& counts, int icon) {
  auto it = std::find_if(counts.begin(), counts.end(), [icon](const auto& c) { return c.first == icon; });
  if (it == counts.end()) counts.emplace_back(icon, 1);
  else ++it->second;
}

// An icon that was never counted gives 0, so a tray icon with no free tile on the board fails the
// hint's test without a special case.
int CountOf(const GTileGame::Ration& counts, int icon) {
  auto it = std::find_if(counts.begin(), counts.end(), [icon](const auto& c) { return c.first == icon; });
  return it == counts.end() ? 0 : it->second;
}
}  // namespace

// --- Buttons ---------------------------------------------------------------------------

void GTileGame::Event(const std::string& category) {
  if (services.buttonEvent) services.buttonEvent(category);
}

void GTileGame::RewardVideo(std::function<void()> ok) {
  // The reward callback is handed over whole; with no video service it is dropped and nothing is
  // granted.
  if (services.rewardVideo) return services.rewardVideo(std::move(ok));
  engine::Log::Info("no rewarded video to show");
}

void GTileGame::ShowCollected(int coins) {
  if (services.collectCoins) services.collectCoins(coins);
}

void GTileGame::OnBtnPause() {
  // Over a game that is ending the pause dialog could lead to a second board.
  if (status == Status::Revive || status == Status::Over) return;
  if (services.pauseDialog) services.pauseDialog();
  Event("BtnGamePause");
}

void GTileGame::OnBtnTreasure() {
  if (services.treasureDialog) services.treasureDialog();
  Event("BtnGameTreasure");
}

void GTileGame::OnBtnVideo() {
  // The video may finish after this board is gone, so the callback holds a handle and checks it
  // before paying.
  const Handle<GTileGame> self(this);
  RewardVideo([self] {
    GTileGame* g = self.Get();
    if (!g) return;
    // The coins are credited before the dialog opens, since ShowCollected only displays an amount
    // and adds nothing.
    g->Services().Get<OrvInfo>().AddCoin(100);
    g->ShowCollected(100);
  });
  // Reported for the press itself, whether or not the video is watched to the end.
  Event("BtnGameVideo");
}

void GTileGame::OnBtnUndo() {
  // The event below is sent even when the button is not bound.
  if (GTilePropBtn* b = icoUndo.Get()) b->OnClick(*this, keys::kPropUndo);
  Event("BtnGameUndo");
}

void GTileGame::OnBtnHint() {
  if (GTilePropBtn* b = icoHint.Get()) b->OnClick(*this, keys::kPropHint);
  Event("BtnGameHint");
}

void GTileGame::OnBtnRefresh() {
  if (GTilePropBtn* b = icoRefresh.Get()) b->OnClick(*this, keys::kPropRefresh);
  Event("BtnGameRefresh");
}

// --- Counters ----------------------------------------------------------------------------

void GTileGame::PropNumUpdate() {
  const OrvInfo& info = Services().Get<OrvInfo>();
  if (Label* l = lblCoin.Get()) l->text = std::to_string(info.coin);
  const std::tuple<Handle<Label>, Handle<GTilePropBtn>, const char*> props[] = {
      {lblUndo, icoUndo, keys::kPropUndo}, {lblRefresh, icoRefresh, keys::kPropRefresh}, {lblHint, icoHint, keys::kPropHint}};
  for (const auto& [label, button, key] : props) {
    const int num = info.Prop(key);
    if (Label* l = label.Get()) {
      l->text = std::to_string(num);
      // The count's plate goes with it; the add marker takes its place.
      Node& plate = l->GetNode().Parent() ? *l->GetNode().Parent() : l->GetNode();
      // At zero the whole plate is hidden, not just the number. A label without a parent is its
      // own plate.
      plate.SetActive(num > 0);
    }
    if (GTilePropBtn* b = button.Get()) b->Refresh(num);
  }
}

// Coins and props also arrive from outside the props (rewards, the market):
// the counters follow whatever changed them.
void GTileGame::WatchStock() {
  Services().Get<OrvInfo>().stockChanged.Connect(*this, [this] { PropNumUpdate(); });
}

// --- Hint -----------------------------------------------------------------------------------

bool GTileGame::PropHint() {
  // Must come before the hint's taps: they go through focus, the same field a held tile uses.
  DropPress();
  Ration inTray, canNum;
  for (int icon : tray ? tray->Icons() : std::vector<int>{}) Count(inTray, icon);
  std::vector<Handle<OrvTile>> canTap;
  for (const auto& h : tiles)
    if (const OrvTile* t = h.Get())
      if (const auto* c = t->Collider(); c && c->Enabled()) {
        // Only a tile whose collider is enabled counts as free; the list keeps the order of tiles.
        canTap.push_back(h);
        Count(canNum, t->icon);
      }
  // Tries the cheapest match first: one tile to complete a pair, then two to join a single, then
  // three alike from the board. The first success stops the chain, so one hint makes one match at
  // most. False means nothing was tapped.
  return HintBoxX(inTray, canTap, canNum, 2) || HintBoxX(inTray, canTap, canNum, 1) || HintBox0(inTray, canTap, canNum);
}

void GTileGame::HintTap(OrvTile& tile) {
  // TapUp acts on the focused tile, and a null event makes the tap count as accepted.
  focus = Handle<OrvTile>(tile);
  TapUp(nullptr);
}

// Taps the first `n` free tiles of `icon`, in board order.
void GTileGame::HintTapIcon(const std::vector<Handle<OrvTile>>& canTap, int icon, int n) {
  // Walks the list PropHint collected rather than tiles, so taps may change the board's list
  // without upsetting this loop.
  for (const auto& h : canTap)
    if (OrvTile* t = h.Get(); t && n > 0 && t->icon == icon) {
      HintTap(*t);
      --n;
    }
}

bool GTileGame::HintBoxX(const Ration& ration, const std::vector<Handle<OrvTile>>& canTap, const Ration& canNum, int x) {
  // With x = 2 and two of icon 5 in the tray, need is 1: the tray must have room for one tile and
  // the board one free 5. With x = 1 both figures are 2.
  const int need = 3 - x;
  if (!tray || !tray->HasRoom(need)) return false;
  for (const auto& [icon, count] : ration) {
    if (count != x || CountOf(canNum, icon) < need) continue;
    HintTapIcon(canTap, icon, need);
    return true;
  }
  return false;
}

bool GTileGame::HintBox0(const Ration&, const std::vector<Handle<OrvTile>>& canTap, const Ration& canNum) {
  if (!tray || !tray->HasRoom(3)) return false;
  for (const auto& [icon, count] : canNum) {
    if (count < 3) continue;
    HintTapIcon(canTap, icon, 3);
    return true;
  }
  return false;
}

// --- Refresh ----------------------------------------------------------------------------------

void GTileGame::PropRefresh() {
  DropPress();
  board::IconDeal deal =
      board::RefreshDeal(tray ? tray->Icons() : std::vector<int>{}, int(tiles.size()), int(tilesUsed.size()), engine::Random::Shared());
  Node* board = objBoard.Get();
  const int layers = board ? int(board->ChildCount()) : 0;
  // Leaves before settling is set: with no layer to slide back, nothing would clear it.
  if (layers == 0) return;
  // The new icons, drawn as the layers come back, top first.
  std::map<int, int> icons;
  for (int i = layers - 1; i >= 0; --i)
    if (Node* layer = LayerNode(i))
      for (std::size_t k = 0; k < layer->ChildCount(); ++k)
        if (OrvTile* tile = layer->Child(k)->GetComponent<OrvTile>(); tile && !deal.ration.empty())
          icons[tile->order] = board::DrawIcon(deal, engine::Random::Shared());
  // The layers are away for a moment: what lies beneath must not take taps.
  settling = true;
  for (int i = layers - 1; i >= 0; --i)
    if (Node* layer = LayerNode(i)) BuildDirection(*layer, i);
  if (dealer && StorageOrv::GetWinnable()) {
    // Model counts sliding layers as arrived, so it can be taken although they were just sent
    // away. The new icons go into this copy only; the real tiles change in RefreshLayer.
    BoardModel position = Model();
    for (BoardModel::Tile& t : position.board)
      if (const auto it = icons.find(t.order); it != icons.end()) t.icon = it->second;
    // They come back once the new icons are proved: away, nobody sees them change.
    std::vector<int> orders;
    for (const BoardModel::Tile& t : position.board) orders.push_back(t.order);
    // A ticket other than 0 makes DealPending true, and the game number ties the answer to this
    // game. The position is passed to the dealer before the drawn icons are moved into the wait.
    waiting = {dealer->OrderRefresh(OrvInfo::Ins().gLvl, position, int(tilesUsed.size())), game_.Now(), true,
               Services().Get<engine::FrameTime>().Seconds(), std::move(icons), std::move(orders)};
    return CollectDeal();
  }
  // Without a dealer the drawn icons are final and the layers return at once.
  for (int i = layers - 1; i >= 0; --i) RefreshLayer(icons, i, layers);
}

void GTileGame::RefreshLayer(const std::map<int, int>& icons, int index, int layerCount) {
  Node* board = objBoard.Get();
  Node* layer = LayerNode(index);
  if (!board || !layer) return;
  const Handle<GTileGame> self(this);
  auto back = tw::Sequence();
  // Lower layers return first. With three layers the starts are 0, 0.2 and 0.4 seconds, and the
  // top one arrives at 0.65.
  back.AppendInterval(kRefreshStep * index);
  back.Append(tw::Move(*layer, board->Position(), kEntry));
  // The top layer starts last, so its arrival is the moment taps and props may work again.
  if (index == layerCount - 1)
    back.AppendCallback([self] {
      if (GTileGame* g = self.Get()) g->settling = false;
    });
  back.SetId(engine::TagOf(*layer));

  // Runs at once, not as part of the sequence, so the tiles slide in already changed.
  for (std::size_t k = 0; k < layer->ChildCount(); ++k) {
    OrvTile* tile = layer->Child(k)->GetComponent<OrvTile>();
    const auto it = tile ? icons.find(tile->order) : icons.end();
    // A tile with no drawn icon, as when the deal's ration was empty, keeps the one it has.
    if (it == icons.end()) continue;
    const int icon = it->second;
    if (auto* r = tile->render.Get()) r->sprite = IconSprite(icon);
    tile->OnRefresh(icon);
  }
}

}  // namespace orv
