#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"
#include "framework/prefs/Preference.h"
#include "game/core/OrvInfo.h"
#include "game/core/StorageOrv.h"
#include "game/endgame/GiftDlg.h"
#include "game/endgame/GameVictoryDlg.h"
#include "tests/game/MainWorld.h"

using namespace orv;
using Json = nlohmann::json;

namespace {
// The home screen with the gift dialog open over it, as six keys open it.
struct GiftWorld : MainWorld {
  explicit GiftWorld(AdAnswer ads = AdAnswer::Grant, int coins = 40) : MainWorld(std::nullopt, ads) {
    OrvInfo::Ins().coin = StorageOrv::AddCoin(coins);
    Boot();
    Open();
  }
  void Open() {
    GiftDlg::ShowDlg(nullptr);
    Seconds(0.4);  // past the entry
  }
  GiftDlg& dlg() { return *DialogInstance<GiftDlg>::Current(); }
  GiftItem& chest(std::size_t i) { return *dlg().chests.at(i).Get(); }
  std::vector<int> Amounts() {
    std::vector<int> out;
    for (const auto& c : dlg().chests) out.push_back(c->coin);
    return out;
  }
  GiftItem& ChestOf(int amount) {
    for (const auto& c : dlg().chests)
      if (c->coin == amount) return *c.Get();
    throw std::logic_error("no chest holds that amount");
  }
  bool Shown(const Handle<UIButton>& b) { return b->GetNode().ActiveInHierarchy(); }
  bool Showing() { return dlg().IsShowing() && dlg().GetNode().ActiveSelf(); }
};
}  // namespace

TEST(GiftDlg, TheChestsHide50100And150EachOnceInANewOrderEachShowing) {
  GiftWorld w;
  std::set<std::vector<int>> orders;
  for (int i = 0; i < 60; ++i) {
    w.Open();
    std::vector<int> amounts = w.Amounts();
    orders.insert(amounts);
    std::sort(amounts.begin(), amounts.end());
    ASSERT_EQ(amounts, (std::vector<int>{50, 100, 150}));
    for (std::size_t c = 0; c < 3; ++c) {
      EXPECT_FALSE(w.chest(c).isOpen);
      EXPECT_EQ(w.chest(c).chest->sprite, w.dlg().spChestN);
      EXPECT_FALSE(w.chest(c).lblCoin->GetNode().ActiveSelf());  // nothing gives the amount away
    }
  }
  EXPECT_EQ(orders.size(), 6u);
}

TEST(GiftDlg, Picking100ThenTheVideoPays100Then200MoreAndClosesItself) {
  GiftWorld w(AdAnswer::Grant, 40);
  EXPECT_FALSE(w.Shown(w.dlg().btnClose));
  EXPECT_FALSE(w.Shown(w.dlg().btnReward));
  GiftItem& picked = w.ChestOf(100);
  w.TapNode(picked.GetNode());
  EXPECT_TRUE(picked.isSelected && picked.isOpen);
  EXPECT_EQ(picked.chest->sprite, w.dlg().spChestY);
  EXPECT_EQ(picked.lblCoin->color, GiftItem::ylc);
  EXPECT_FALSE(w.dlg().lblTip->GetNode().ActiveSelf());
  EXPECT_TRUE(w.Shown(w.dlg().btnClose));
  w.Seconds(0.25);
  EXPECT_FALSE(w.Shown(w.dlg().btnReward));
  w.Seconds(0.1);
  EXPECT_TRUE(w.Shown(w.dlg().btnReward));
  w.Seconds(3);
  EXPECT_EQ(StorageOrv::GetCoin(), 140);

  w.TapNode(w.dlg().btnReward->GetNode());
  EXPECT_EQ(w.Args("AdRewardShow"), (std::vector<Json>{Json::array({"Gift", "PickAll"})}));
  w.Seconds(3.1);  // the stand-in video plays out and pays
  EXPECT_FALSE(w.Shown(w.dlg().btnReward));
  for (std::size_t c = 0; c < 3; ++c) {
    EXPECT_TRUE(w.chest(c).isOpen);
    EXPECT_EQ(w.chest(c).isSelected, &w.chest(c) == &picked);
    if (&w.chest(c) != &picked) {
      EXPECT_EQ(w.chest(c).lblCoin->color, (engine::Color{1, 1, 1, 1}));
    }
  }
  w.Seconds(0.5);
  EXPECT_FALSE(w.Shown(w.dlg().btnReward)) << "the offer never comes back";
  EXPECT_EQ(StorageOrv::GetCoin(), 340);
  EXPECT_EQ(OrvInfo::Ins().coin, 340);
  w.Seconds(3.8);
  EXPECT_TRUE(w.Showing());
  w.Seconds(0.4);  // 4.5 s after the video paid, and the exit
  EXPECT_FALSE(w.Showing());
  EXPECT_EQ(w.home().CoinLanding()->text, "340");
}

namespace {
// How far down the panel what it shows reaches: 0 at its top, 1 at its bottom.
float LowestShown(const engine::Node& panel) {
  const auto bottomOf = [](const engine::Node& n) {
    const engine::RectF r = n.GetComponent<engine::UIRect>()->Rect();
    return n.TransformPoint({r.x, r.y, 0}).y;
  };
  const engine::RectF box = panel.GetComponent<engine::UIRect>()->Rect();
  const float top = panel.TransformPoint({0, box.y + box.h, 0}).y, bottom = bottomOf(panel);
  float lowest = top;
  for (const engine::Graphic* g : panel.GetComponentsInChildren<engine::Graphic>())
    if (&g->GetNode() != &panel && g->Enabled() && g->DrawColor().a > 0 && g->GetNode().GetComponent<engine::UIRect>())
      lowest = std::min(lowest, bottomOf(g->GetNode()));
  return (top - lowest) / (top - bottom);
}
}  // namespace

// While the player chooses, the prompt holds the place the video offer takes
// after the pick: the panel has no empty lower half in either.
TEST(GiftDlg, ThePanelIsFilledToItsFootBeforeAndAfterThePick) {
  GiftWorld w;
  const engine::Node& panel = *w.dlg().GetNode().Find("Content");
  EXPECT_GT(LowestShown(panel), 0.8f) << "choosing";
  w.TapNode(w.chest(0).GetNode());
  w.Seconds(0.35);
  EXPECT_GT(LowestShown(panel), 0.8f) << "picked";
}

TEST(GiftDlg, AnyPickEmptiesTheKeysWhateverTheyWere) {
  for (const int before : {0, 3, 6, 11})
    for (std::size_t c = 0; c < 3; ++c) {
      GiftWorld w;
      Preference::PutInt(keys::kTreasure, before);
      w.TapNode(w.chest(c).GetNode());
      EXPECT_EQ(Preference::GetInt(keys::kTreasure, -1), 0) << before << " chest " << c;
    }
}

TEST(GiftDlg, OnlyOneChestIsPicked) {
  GiftWorld w(AdAnswer::Grant, 0);
  const int first = w.chest(0).coin;
  w.TapNode(w.chest(0).GetNode());
  w.TapNode(w.chest(2).GetNode());
  w.Seconds(4);
  EXPECT_FALSE(w.chest(2).isOpen);
  EXPECT_EQ(StorageOrv::GetCoin(), first);
}

TEST(GiftDlg, TheBackKeyNeverClosesIt) {
  GiftWorld w;
  for (const bool picked : {false, true}) {
    if (picked) w.TapNode(w.chest(1).GetNode());
    w.engine.Input().BackKeyUp();
    w.Seconds(2.5);  // the collect dialog has come and gone
    EXPECT_TRUE(w.Showing()) << picked;
  }
  EXPECT_TRUE(w.Args("AppGameExit").empty());
  w.TapNode(w.dlg().btnClose->GetNode());
  w.Seconds(0.3);
  EXPECT_FALSE(w.Showing());
}

TEST(GiftDlg, AVideoThatFailsClosesTheDialogAndThePickIsPaidAllTheSame) {
  GiftWorld w(AdAnswer::Cancel, 0);
  GiftItem& picked = w.ChestOf(150);
  w.TapNode(picked.GetNode());
  EXPECT_EQ(StorageOrv::GetCoin(), 150) << "stored at the pick";
  w.Seconds(2.5);
  w.TapNode(w.dlg().btnReward->GetNode());
  w.Seconds(5);
  EXPECT_FALSE(w.Showing());
  EXPECT_EQ(StorageOrv::GetCoin(), 150);
}

// The self-close after the video belongs to that showing: a gift opened again
// in the meantime stays open.
TEST(GiftDlg, TheCloseAfterTheVideoSparesTheNextShowing) {
  GiftWorld w;
  w.TapNode(w.chest(0).GetNode());
  w.Seconds(2.5);
  w.TapNode(w.dlg().btnReward->GetNode());
  w.Seconds(3.1);  // the video has paid; the close is due 4.5 s later
  w.engine.Input().BackKeyUp();  // the collect dialog has the back key
  w.Seconds(2.5);
  w.TapNode(w.dlg().btnClose->GetNode());
  w.Seconds(0.5);
  w.Open();
  w.Seconds(2);
  EXPECT_TRUE(w.Showing());
  EXPECT_FALSE(w.chest(0).isOpen || w.chest(1).isOpen || w.chest(2).isOpen);
}

// The sixth key opens the gift over the victory; a pick and the close leave
// the victory's key row empty and its chest shut.
TEST(GiftDlg, FromAVictoryAPickAndTheCloseEmptyTheKeyRow) {
  MainWorld w(0);
  w.Boot();
  w.Seconds(4);
  Preference::PutInt(keys::kTreasure, 5);
  w.game().services.victoryDialog();
  w.Seconds(3);
  GiftDlg* gift = DialogInstance<GiftDlg>::Current();
  ASSERT_TRUE(gift && gift->IsShowing());
  GameVictoryDlg& victory = *GameVictoryDlg::Current();
  EXPECT_EQ(gift->winDlg.Get(), &victory);
  w.TapNode(gift->chests[0]->GetNode());
  w.Seconds(2.5);
  w.TapNode(gift->btnClose->GetNode());
  w.Seconds(0.3);
  EXPECT_FALSE(gift->IsShowing());
  for (const auto& slot : victory.keys) EXPECT_EQ(slot->img->sprite, slot->close);
  EXPECT_EQ(victory.box->img->sprite, victory.box->close);
  EXPECT_FALSE(victory.btnTreasure->interactable);
}
