/*
 * Checks the background grid by tapping nodes of a booted home screen and letting game time pass.
 * Every test goes through ThemeWorld, where Open has to run before Cell, TapCell or Price, and a
 * locked cell has to be tapped before Buy. Coins and ownership are written straight to storage
 * beforehand. Results are then read back from the preferences, from OrvInfo and from the nodes on
 * screen, so that the three have to agree.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/prefs/PrefStore.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "framework/prefs/Preference.h"
#include "framework/ui/Toast.h"
#include "game/core/OrvInfo.h"
#include "game/core/StorageOrv.h"
#include "game/home/MarketDlg.h"
#include "game/home/ThemeDlg.h"
#include "tests/game/MainWorld.h"

using namespace orv;

namespace {
// The main scene started, the theme grid a tap away.
struct ThemeWorld : MainWorld {
  // The save has to come in here, since Boot runs within the constructor and a test can't slip
  // anything in before it.
  explicit ThemeWorld(const Saved& saved = {}) : MainWorld(std::nullopt, orv::AdAnswer::Grant, saved) { Boot(); }

  ThemeDlg& Open() {
    TapNode(*homeNode().Find("BtnTheme"));
    Seconds(0.4);
    return *DialogInstance<ThemeDlg>::Current();
  }
  // Looks the dialog up afresh on each call, so the grid must have been opened first; at() throws
  // on an index past the last cell.
  ThemeBGItem& Cell(int i) { return *DialogInstance<ThemeDlg>::Current()->bgs.at(std::size_t(i)).Get(); }
  void TapCell(int i) {
    TapNode(Cell(i).GetNode());
    Seconds(0.4);
  }
  // The unlock dialog while it shows.
  ThemeUnlockDlg* Unlock() {
    // Current() may still give the dialog after it has closed, so a hidden one counts as none.
    ThemeUnlockDlg* d = DialogInstance<ThemeUnlockDlg>::Current();
    return d && d->IsShowing() ? d : nullptr;
  }
  void Buy() {
    // Needs the unlock dialog on screen: Unlock() is dereferenced unchecked.
    TapNode(*Unlock()->GetNode().Find("Content/BtnBuy"));
    Seconds(0.4);
  }
  static void Own(std::initializer_list<int> backgrounds) {
    for (int i : backgrounds) Preference::PutBool(StorageOrv::ThemeUnlockKey(i), true);
  }
  // Storage can only be added to here, so the difference is added: from 0 to 300 adds 300. The
  // result goes into OrvInfo to keep both in step.
  static void SetCoins(int coins) { OrvInfo::Ins().coin = StorageOrv::AddCoin(coins - StorageOrv::GetCoin()); }
  const engine::Sprite* Backdrop() { return act().bg->sprite; }
  std::string Price(int i) { return Cell(i).lblPrice->text; }
};
}  // namespace

// The price is 300 plus 200 for each background already bought: three owned give 300 + 3 * 200 =
// 900, seven give 1700.
TEST(ThemeDlg, ThePriceFollowsTheBackgroundsOwnedNotTheOneTapped) {
  struct Case {
    std::initializer_list<int> owned;
    int tapped;
    const char* price;
  } cases[] = {{{}, 2, "300"}, {{}, 9, "300"}, {{3}, 9, "500"}, {{2, 4, 6}, 5, "900"},
               {{2, 3, 4, 5, 6, 7, 8}, 9, "1700"}};
  for (const Case& c : cases) {
    ThemeWorld w;
    // Written before the grid opens, so that its cells are filled with these unlocks in place.
    ThemeWorld::Own(c.owned);
    w.Open();
    EXPECT_EQ(w.Price(c.tapped), c.price) << c.tapped;
    w.TapCell(c.tapped);
    ASSERT_TRUE(w.Unlock()) << c.tapped;
    EXPECT_EQ(w.Unlock()->lblCoin->text, c.price);
    EXPECT_EQ(w.Events("BtnThemeItem" + std::to_string(c.tapped)), 1);
  }
}

TEST(ThemeDlg, ExactCoinsUnlockSelectAndShowTheBackgroundEverywhereAtOnce) {
  ThemeWorld w;
  ThemeWorld::SetCoins(300);
  // SetCoins touches no label, so the board's is refreshed by hand; otherwise the "0" below could
  // pass without the purchase updating it.
  w.game().PropNumUpdate();
  ASSERT_EQ(w.game().lblCoin->text, "300");
  w.Open();
  ASSERT_TRUE(w.Cell(4).Locked());
  w.TapCell(4);
  w.Buy();
  EXPECT_FALSE(w.Unlock());
  EXPECT_EQ(OrvInfo::Ins().coin, 0);
  EXPECT_EQ(StorageOrv::GetCoin(), 0);
  EXPECT_EQ(w.home().CoinLanding()->text, "0");
  EXPECT_EQ(w.game().lblCoin->text, "0");
  EXPECT_TRUE(Preference::GetBool(StorageOrv::ThemeUnlockKey(4), false));
  EXPECT_EQ(Preference::GetInt(keys::kThemeBG, -1), 4);
  EXPECT_EQ(OrvInfo::Ins().bg, 4);
  EXPECT_EQ(w.Backdrop(), ResTile::Ins()->GetBG(4));
  // The grid shows the change: the new one open and chosen, the old one no longer chosen.
  EXPECT_FALSE(w.Cell(4).suo->GetNode().ActiveSelf());
  EXPECT_TRUE(w.Cell(4).toggle->GetNode().ActiveSelf());
  EXPECT_FALSE(w.Cell(0).toggle->GetNode().ActiveSelf());
  // One background is owned now, so the next costs 300 + 200.
  EXPECT_EQ(w.Price(5), "500");
}

TEST(ThemeDlg, ShortOfCoinsNothingIsBoughtTheMarketOpensOnItsStoreAndTheUnlockStaysBeneath) {
  ThemeWorld w;
  // One coin short of the first price, the closest case that must fail.
  ThemeWorld::SetCoins(299);
  w.Open();
  w.TapCell(2);
  w.Buy();
  ASSERT_TRUE(w.Unlock());
  EXPECT_EQ(StorageOrv::GetCoin(), 299);
  EXPECT_TRUE(w.Cell(2).Locked());
  EXPECT_EQ(OrvInfo::Ins().bg, 0);
  MarketDlg* market = DialogInstance<MarketDlg>::Current();
  ASSERT_TRUE(market && market->IsShowing());
  EXPECT_TRUE(market->tgStore->IsOn());
  EXPECT_TRUE(w.Unlock()->IsShowing());
}

TEST(ThemeDlg, FreeBackgroundsAreChosenAtOnceAndTheChosenOneDoesNothing) {
  // Background 0 is left out because a new game starts with it chosen, so tapping it would change
  // nothing.
  for (const int i : {1, 10, 11}) {
    ThemeWorld w;
    w.Open();
    EXPECT_FALSE(w.Cell(i).suo->GetNode().ActiveSelf()) << i;
    EXPECT_FALSE(w.Cell(i).price->ActiveSelf()) << i;
    w.TapCell(i);
    EXPECT_FALSE(w.Unlock()) << i;
    EXPECT_EQ(Preference::GetInt(keys::kThemeBG, -1), i);
    EXPECT_EQ(w.Backdrop(), ResTile::Ins()->GetBG(i));
    EXPECT_EQ(w.Events("BtnThemeItem" + std::to_string(i)), 1);
    w.TapCell(i);
    EXPECT_EQ(w.Events("BtnThemeItem" + std::to_string(i)), 1) << "the chosen one again sends nothing";
  }
}

TEST(ThemeDlg, AnUnlockAndTheChoiceSurviveARestart) {
  MainWorld::Saved saved;
  {
    // The first world ends with this block, as both are reached through the same static accessors;
    // only the saved values outlive it.
    ThemeWorld w;
    ThemeWorld::SetCoins(1000);
    w.Open();
    w.TapCell(7);
    w.Buy();
    ASSERT_EQ(Preference::GetInt(keys::kThemeBG, -1), 7);
    // The stored form, written and read back as a save file would be.
    ASSERT_TRUE(engine::FilePrefStore::Parse(engine::FilePrefStore::Serialize(w.prefs->Values()), saved));
  }
  ThemeWorld w(saved);
  EXPECT_EQ(OrvInfo::Ins().bg, 7);
  EXPECT_EQ(w.Backdrop(), ResTile::Ins()->GetBG(7));
  // 1000 less the first price of 300.
  EXPECT_EQ(OrvInfo::Ins().coin, 700);
  w.Open();
  EXPECT_FALSE(w.Cell(7).Locked());
  EXPECT_TRUE(w.Cell(7).toggle->GetNode().ActiveSelf());
  EXPECT_EQ(OrvInfo::Ins().bgUnlockNum, 3);
  EXPECT_EQ(w.Price(2), "500");
}

TEST(ThemeDlg, EveryBackgroundHasItsCellInOrder) {
  ThemeWorld w;
  ThemeDlg& d = w.Open();
  ASSERT_EQ(d.bgs.size(), std::size_t(OrvInfo::kBackgrounds));
  for (int i = 0; i < OrvInfo::kBackgrounds; ++i) {
    EXPECT_EQ(d.bgs[std::size_t(i)]->index(), i);
    EXPECT_EQ(d.bgs[std::size_t(i)]->bg->sprite, ResTile::Ins()->GetBGThumb(i));
  }
}
