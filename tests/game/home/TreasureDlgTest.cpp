/*
 * Checks what the treasure chest pays for a watched video, what it shows, and when it resets the
 * stored treasure count. TreasureWorld answers the ad as told, and its Open runs the whole path
 * from showing the dialog to the reward. Payment is measured as the change in storage, apart from
 * what the collect dialog claims to show.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/prefs/Preference.h"
#include "game/core/OrvInfo.h"
#include "game/core/StorageOrv.h"
#include "game/home/TreasureDlg.h"
#include "game/screens/CollectDlg.h"
#include "tests/game/MainWorld.h"

using namespace orv;
using Json = nlohmann::json;

namespace {
struct TreasureWorld : MainWorld {
  explicit TreasureWorld(AdAnswer ads = AdAnswer::Grant) : MainWorld(std::nullopt, ads) { Boot(); }
  TreasureDlg& dlg() { return *DialogInstance<TreasureDlg>::Current(); }
  bool Showing() { return dlg().IsShowing(); }
  // Opens the chest as `victory` would, watches the video, and gives what it paid.
  int Open(UIDialog* victory) {
    TreasureDlg::ShowDlg(victory);
    Seconds(0.4);
    // Read after the dialog opens and before the tap, so the difference is what the video alone
    // paid.
    const int before = StorageOrv::GetCoin();
    TapNode(*dlg().GetNode().Find("Content/BtnVideo"));
    Seconds(3.2);
    return StorageOrv::GetCoin() - before;
  }
  // A prop not stored yet reads as the default stock, so a first gain still shows as exactly one
  // more.
  int Prop(const char* key) { return StorageOrv::GetProp(key, keys::kPropDefault); }
};

const char* const kProps[] = {keys::kPropUndo, keys::kPropHint, keys::kPropRefresh};
}  // namespace

TEST(TreasureDlg, AVideoPays25To49CoinsAndOneOfEachPropAtOnce) {
  TreasureWorld w;
  // Both start outside 25 to 49 on the wrong side, so the first payment replaces them both.
  int low = 99, high = 0;
  for (int i = 0; i < 30; ++i) {
    const int props[] = {w.Prop(kProps[0]), w.Prop(kProps[1]), w.Prop(kProps[2])};
    const int paid = w.Open(nullptr);
    low = std::min(low, paid), high = std::max(high, paid);
    EXPECT_FALSE(w.Showing());
    EXPECT_EQ(OrvInfo::Ins().coin, StorageOrv::GetCoin());
    for (int p = 0; p < 3; ++p) EXPECT_EQ(w.Prop(kProps[p]), props[p] + 1) << kProps[p];
    // The collect dialog only shows it: no landing label, nothing more to credit.
    EXPECT_EQ(CollectDlg::landing, nullptr);
    EXPECT_EQ(CollectDlg::shownUnit, 10);
    // Stops the test here if the size is wrong, as the lines below index up to 3.
    ASSERT_EQ(CollectDlg::shown.size(), 4u);
    EXPECT_EQ(CollectDlg::shown[0].type, RewardType::Coin);
    EXPECT_EQ(CollectDlg::shown[0].num, paid);
    for (int k = 1; k < 4; ++k) EXPECT_EQ(CollectDlg::shown[k].num, 1);
    EXPECT_EQ(CollectDlg::shown[1].type, RewardType::Refresh);
    EXPECT_EQ(CollectDlg::shown[2].type, RewardType::Tip);
    EXPECT_EQ(CollectDlg::shown[3].type, RewardType::Undo);
  }
  EXPECT_GE(low, 25);
  EXPECT_LE(high, 49);
  // A fixed payment would pass both bounds above; over 30 openings the amount has to vary.
  EXPECT_LT(low, high);
  EXPECT_EQ(w.Events("BtnTreasureVideo"), 30);
  EXPECT_EQ(w.Args("AdRewardShow")[0], Json::array({"", ""}));
}

TEST(TreasureDlg, OpenedFromTheBoardItKeepsTheKeysFromAVictoryItEmptiesThem) {
  TreasureWorld w;
  UIDialog& victory = w.Make("Victory").AddComponent<UIDialog>();
  Preference::PutInt(keys::kTreasure, 4);
  w.game().OnBtnTreasure();  // the board's button
  EXPECT_EQ(w.Events("BtnGameTreasure"), 1);
  ASSERT_TRUE(w.Showing());
  EXPECT_EQ(w.dlg().victory.Get(), nullptr);
  // The steps of Open written out, because Open would call ShowDlg itself and bypass the board's
  // button.
  w.Seconds(0.4);
  w.TapNode(*w.dlg().GetNode().Find("Content/BtnVideo"));
  w.Seconds(3.2);
  EXPECT_EQ(Preference::GetInt(keys::kTreasure, -1), 4);
  // The count is still 4 here, so the 0 below comes from this opening, which differs in having a
  // victory dialog passed in.
  w.Open(&victory);
  EXPECT_EQ(Preference::GetInt(keys::kTreasure, -1), 0);
}

TEST(TreasureDlg, AVideoNotWatchedPaysNothingAndLeavesItOpen) {
  TreasureWorld w(AdAnswer::Cancel);
  const int undo = w.Prop(keys::kPropUndo);
  EXPECT_EQ(w.Open(nullptr), 0);
  EXPECT_TRUE(w.Showing());
  EXPECT_EQ(w.Prop(keys::kPropUndo), undo);
}
