/*
 * Drives the coin market inside a booted game, with each test seeding a balance, opening the
 * market from the home screen and tapping its offers. Results are read back from the stored coins,
 * the running total in OrvInfo and the labels on the home screen, board and dialog, which have to
 * agree. A prop purchase takes effect at the tap, while a video pays only after the world has been
 * run forward with Seconds. The later tests close or reopen the market to show that payment and
 * counters do not depend on it staying open.
 */
#include <gtest/gtest.h>

#include "framework/ui/Toast.h"
#include "game/core/OrvInfo.h"
#include "game/core/StorageOrv.h"
#include "game/home/MarketDlg.h"
#include "game/shell/CollectDlg.h"
#include "tests/game/MainWorld.h"

using namespace orv;
using Json = nlohmann::json;

namespace {
// Construction ends with the market open and 0.4 s run, so a test can tap straight away. The
// helpers dereference the current dialog unchecked and take paths relative to its node.
struct MarketWorld : MainWorld {
  explicit MarketWorld(int coins, AdAnswer ads = AdAnswer::Grant) : MainWorld(std::nullopt, ads) {
    // Stored coins and the running total are seeded together and before Boot, so both start from
    // the same number.
    OrvInfo::Ins().coin = StorageOrv::AddCoin(coins);
    Boot();
    TapNode(*homeNode().Find("BtnMarket"));
    Seconds(0.4);
  }
  MarketDlg& dlg() { return *DialogInstance<MarketDlg>::Current(); }
  engine::Node& Find(const char* path) { return *dlg().GetNode().Find(path); }
  bool Shows(const char* path) { return Find(path).ActiveInHierarchy(); }
  void ItemsTab() {
    TapNode(Find("Content/Tabs/Item"));
    Seconds(0.1);
  }
  // Gives an empty string when no toast exists, so the successful purchase can be compared the
  // same way as the refused one.
  std::string Toast() { return ToastMgr::Current() ? ToastMgr::Current()->label->text : ""; }
};
}  // namespace

TEST(MarketDlg, ThePropOffersCost100CoinsAndCloseTheMarketOrSayCoinLess) {
  struct Case {
    const char* offer;
    const char* key;
    // Ends the event name: Refresh has 2 and reports BtnMarketBuy2.
    int type;
  } offers[] = {{"Undo", keys::kPropUndo, 1}, {"Refresh", keys::kPropRefresh, 2}, {"Hint", keys::kPropHint, 3}};
  for (const Case& c : offers)
    for (const int coins : {100, 99}) {
      // A new world for each offer and balance keeps the event counts at 1. The balances sit on
      // both sides of the price: 100 is just enough and leaves 0, 99 is refused and stays 99.
      MarketWorld w(coins);
      w.ItemsTab();
      const int props = StorageOrv::GetProp(c.key, keys::kPropDefault);
      w.TapNode(w.Find((std::string("Content/Item/") + c.offer + "/BtnBuy").c_str()));
      const bool rich = coins == 100;
      EXPECT_EQ(StorageOrv::GetCoin(), rich ? 0 : 99) << c.offer << coins;
      EXPECT_EQ(OrvInfo::Ins().coin, rich ? 0 : 99);
      EXPECT_EQ(StorageOrv::GetProp(c.key, keys::kPropDefault), props + (rich ? 1 : 0));
      EXPECT_EQ(w.dlg().IsShowing(), !rich);
      EXPECT_EQ(w.Toast(), rich ? "" : "Not enough coins");
      EXPECT_EQ(w.home().CoinLanding()->text, rich ? "0" : "99");
      // The tap is reported whether or not the purchase goes through.
      EXPECT_EQ(w.Events("BtnMarketBuy" + std::to_string(c.type)), 1);
      EXPECT_EQ(w.Events("BtnHomeMarket"), 1);
    }
}

TEST(MarketDlg, ABuyTappedAgainWhileTheMarketClosesIsNotCharged) {
  // 300 coins would pay for three hints, so a lack of coins cannot be what stops the second tap.
  // One charge leaves 200.
  MarketWorld w(300);
  w.ItemsTab();
  engine::Node& buy = w.Find("Content/Item/Hint/BtnBuy");
  w.TapNode(buy);
  w.TapNode(buy);  // during the exit
  EXPECT_EQ(StorageOrv::GetCoin(), 200);
  EXPECT_EQ(StorageOrv::GetProp(keys::kPropHint, keys::kPropDefault), keys::kPropDefault + 1);
}

TEST(MarketDlg, TheVideoOfferPays100AtOnceAndLeavesTheMarketOpen) {
  MarketWorld w(5);
  ASSERT_TRUE(w.Shows("Content/Store/FreeVideo"));
  w.TapNode(w.Find("Content/Store/FreeVideo/BtnBuy"));
  EXPECT_EQ(w.Args("AdRewardShow"), (std::vector<Json>{Json::array({"", ""})}));
  EXPECT_EQ(w.Events("BtnMarketPayFreeVideo"), 1);
  w.Seconds(3.2);
  EXPECT_EQ(StorageOrv::GetCoin(), 105);
  EXPECT_EQ(OrvInfo::Ins().coin, 105);
  EXPECT_EQ(w.home().CoinLanding()->text, "105");
  EXPECT_EQ(w.game().lblCoin->text, "105");
  const CollectDlg& collect = *CollectDlg::Current();
  EXPECT_TRUE(collect.IsShowing());
  ASSERT_EQ(collect.rewards.size(), 1u);
  EXPECT_EQ(collect.rewards[0].type, RewardType::Coin);
  EXPECT_EQ(collect.rewards[0].num, 100);
  EXPECT_EQ(collect.animLbl.Get(), nullptr);
  // The collect dialog only shows the reward: with its time run out the total is still 105, not
  // 205.
  w.Seconds(2.5);
  EXPECT_EQ(StorageOrv::GetCoin(), 105);
  EXPECT_TRUE(w.dlg().IsShowing());
}

// The panel says what the player has to spend, at every opening and as soon
// as a video has paid.
TEST(MarketDlg, TheCounterShowsTheCoinsAtEveryOpeningAndAfterAVideo) {
  MarketWorld w(250);
  // The same label is read after closing and reopening, so this relies on the dialog's node
  // outliving its exit.
  const Label& counter = *w.dlg().lblCoin.Get();
  EXPECT_TRUE(counter.GetNode().ActiveInHierarchy());
  EXPECT_EQ(counter.text, "250");
  w.TapNode(w.Find("Content/Store/FreeVideo/BtnBuy"));
  w.Seconds(3.2);  // the stand-in video pays
  EXPECT_EQ(counter.text, "350");
  w.Seconds(2.5);  // the collect dialog has gone
  w.TapNode(w.Find("Content/BtnClose"));
  w.Seconds(0.4);
  OrvInfo::Ins().coin = StorageOrv::AddCoin(-300);
  // Nothing runs between the opening and the check, so the counter has to be set as the dialog
  // opens: 350 - 300 = 50.
  MarketDlg::ShowDlg(0);
  EXPECT_EQ(counter.text, "50");
}

TEST(MarketDlg, AVideoNotWatchedPaysNothing) {
  MarketWorld w(5, AdAnswer::Cancel);
  w.TapNode(w.Find("Content/Store/FreeVideo/BtnBuy"));
  // Longer than the 3.2 s after which a watched video has paid, so a late payment would show up
  // here.
  w.Seconds(4);
  EXPECT_EQ(StorageOrv::GetCoin(), 5);
  EXPECT_TRUE(w.dlg().IsShowing());
}

TEST(MarketDlg, TheTabsAreOneChoiceAndEveryOpeningShowsTheStore) {
  MarketWorld w(0);
  // Reads store tab, store panel, item tab, item panel, in that order and afresh at each call.
  auto tabs = [&w] {
    return std::vector<bool>{w.dlg().tgStore->IsOn(), w.Shows("Content/Store"), w.dlg().tgItem->IsOn(), w.Shows("Content/Item")};
  };
  EXPECT_EQ(tabs(), (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(w.dlg().lblStore->color, MarketDlg::CY);
  EXPECT_EQ(w.dlg().lblItem->color, MarketDlg::CN);
  w.TapNode(w.Find("Content/Tabs/Store"));  // the tab that is on stays on
  EXPECT_EQ(tabs(), (std::vector<bool>{true, true, false, false}));
  w.ItemsTab();
  EXPECT_EQ(tabs(), (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(w.dlg().lblStore->color, MarketDlg::CN);
  EXPECT_EQ(w.dlg().lblItem->color, MarketDlg::CY);
  w.TapNode(w.Find("Content/BtnClose"));
  w.Seconds(0.3);
  MarketDlg::ShowDlg(0);
  EXPECT_EQ(tabs(), (std::vector<bool>{true, true, false, false}));
}

// The market pays and nothing more: every counter of coins and props hears
// the stock change by itself, even once the market has gone.
TEST(MarketDlg, WhatItSellsReachesEveryCounterWithoutTheMarket) {
  MarketWorld w(250);
  const Label& home = *w.home().CoinLanding();
  const Label& board = *w.game().lblCoin.Get();
  w.TapNode(w.Find("Content/Store/FreeVideo/BtnBuy"));
  w.dlg().Dismiss();  // while the video plays
  w.Seconds(0.4);
  ASSERT_FALSE(w.dlg().IsShowing());
  // With the 0.4 s above this makes the same 3.2 s as in the other video tests.
  w.Seconds(2.8);  // the stand-in video pays
  EXPECT_EQ(StorageOrv::GetCoin(), 350);
  EXPECT_EQ(home.text, "350");
  EXPECT_EQ(board.text, "350");
  w.Seconds(2.5);  // the collect dialog has gone

  // Opened with 1, the market lets the Hint offer be tapped without a tap on the Item tab first.
  MarketDlg::ShowDlg(1);
  w.Seconds(0.4);
  const Label& hints = *w.game().lblHint.Get();
  const int before = StorageOrv::GetProp(keys::kPropHint, keys::kPropDefault);
  EXPECT_EQ(hints.text, std::to_string(before));
  w.TapNode(w.Find("Content/Item/Hint/BtnBuy"));
  EXPECT_EQ(hints.text, std::to_string(before + 1));
  EXPECT_EQ(home.text, "250");
  EXPECT_EQ(board.text, "250");
  OrvInfo::Ins().AddCoin(7);  // whoever pays
  EXPECT_EQ(home.text, "257");
  // The dialog's own counter still follows, although the purchase has already started to close it.
  EXPECT_EQ(w.dlg().lblCoin->text, "257");
}
