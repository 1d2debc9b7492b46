/*
 * Opens the treasure chest over a running level and checks what a reward video pays and what it
 * leaves alone. TreasureWorld boots into the first level with a chosen ad answer; its Open shows
 * the chest, taps the video button and returns the coins gained. Who opened the chest matters:
 * with a victory dialog it empties the stored keys and that dialog's key row, with null it leaves
 * the keys as they are.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/prefs/Preference.h"
#include "game/core/OrvInfo.h"
#include "game/core/StorageOrv.h"
#include "game/endgame/TreasureDlg.h"
#include "game/shell/CollectDlg.h"
#include "game/endgame/GameVictoryDlg.h"
#include "tests/game/MainWorld.h"

using namespace orv;
using Json = nlohmann::json;

namespace {
struct TreasureWorld : MainWorld {
  explicit TreasureWorld(AdAnswer ads = AdAnswer::Grant) : MainWorld(0, ads) {
    Boot();
    Seconds(4);  // the first level under way
  }
  TreasureDlg& dlg() { return *DialogInstance<TreasureDlg>::Current(); }
  bool Showing() { return dlg().IsShowing(); }
  // Opens the chest as `victory` would, watches the video, and gives what it paid.
  int Open(GameVictoryDlg* victory) {
    TreasureDlg::ShowDlg(victory);
    Seconds(0.4);
    // Read once the chest is up and just before the tap, so the difference holds only what the
    // video brought; a cancelled video gives 0.
    const int before = StorageOrv::GetCoin();
    TapNode(*dlg().GetNode().Find("Content/BtnVideo"));
    Seconds(3.2);
    return StorageOrv::GetCoin() - before;
  }
  int Prop(const char* key) { return StorageOrv::GetProp(key, keys::kPropDefault); }
};

const char* const kProps[] = {keys::kPropUndo, keys::kPropHint, keys::kPropRefresh};
}  // namespace

TEST(TreasureDlg, AVideoPays25To49CoinsAndOneOfEachPropAtOnce) {
  TreasureWorld w;
  // Both start on the wrong side of the expected range, so the first payment replaces them: a
  // payout of 31 makes low and high 31.
  int low = 99, high = 0;
  for (int i = 0; i < 30; ++i) {
    const int props[] = {w.Prop(kProps[0]), w.Prop(kProps[1]), w.Prop(kProps[2])};
    const int before = StorageOrv::GetCoin();
    const int paid = w.Open(nullptr);
    low = std::min(low, paid), high = std::max(high, paid);
    EXPECT_FALSE(w.Showing());
    EXPECT_EQ(OrvInfo::Ins().coin, StorageOrv::GetCoin());
    for (int p = 0; p < 3; ++p) EXPECT_EQ(w.Prop(kProps[p]), props[p] + 1) << kProps[p];
    // The collect dialog only shows it: no landing label, nothing more to credit.
    const CollectDlg& collect = *CollectDlg::Current();
    EXPECT_TRUE(collect.IsShowing());
    EXPECT_EQ(collect.animLbl.Get(), nullptr);
    EXPECT_EQ(collect.unit, 10);
    const std::vector<std::pair<RewardType, int>> want = {
        {RewardType::Coin, paid}, {RewardType::Refresh, 1}, {RewardType::Tip, 1}, {RewardType::Undo, 1}};
    std::vector<std::pair<RewardType, int>> shown;
    for (const RewardItem& r : collect.rewards) shown.emplace_back(r.type, r.num);
    EXPECT_EQ(shown, want);
    w.Seconds(2);
    // With 100 coins before and 30 paid, the balance must still be 130 after the collect dialog
    // has had two seconds to play.
    EXPECT_EQ(StorageOrv::GetCoin() - paid, before) << "the collect dialog credits nothing more";
  }
  EXPECT_GE(low, 25);
  EXPECT_LE(high, 49);
  // Thirty equal payments would leave low equal to high, so this proves that the amount varies.
  EXPECT_LT(low, high);
  EXPECT_EQ(w.Events("BtnTreasureVideo"), 30);
  EXPECT_EQ(w.Args("AdRewardShow")[0], Json::array({"", ""}));
}

TEST(TreasureDlg, OpenedFromTheBoardItKeepsTheKeysFromAVictoryItEmptiesThem) {
  TreasureWorld w;
  // Four keys, so that the win further down makes five. The board's chest must leave the 4 alone
  // and the victory's must store 0; reading with a default of -1 tells a stored 0 from a missing
  // key.
  Preference::PutInt(keys::kTreasure, 4);
  w.game().OnBtnTreasure();  // the board's button
  EXPECT_EQ(w.Events("BtnGameTreasure"), 1);
  ASSERT_TRUE(w.Showing());
  EXPECT_EQ(w.dlg().victory.Get(), nullptr);
  w.Seconds(0.4);
  w.TapNode(*w.dlg().GetNode().Find("Content/BtnVideo"));
  w.Seconds(3.2);
  EXPECT_EQ(Preference::GetInt(keys::kTreasure, -1), 4);

  w.game().services.victoryDialog();  // a win adds the fifth key
  w.Seconds(3);
  GameVictoryDlg& victory = *GameVictoryDlg::Current();
  victory.OnBtnTreasure();
  EXPECT_EQ(w.Events("BtnGVictoryTreasure"), 1);
  EXPECT_EQ(w.dlg().victory.Get(), &victory);
  w.Seconds(0.4);
  w.TapNode(*w.dlg().GetNode().Find("Content/BtnVideo"));
  w.Seconds(3.2);
  EXPECT_EQ(Preference::GetInt(keys::kTreasure, -1), 0);
  for (const auto& slot : victory.keys) EXPECT_EQ(slot->img->sprite, slot->close) << "the key row is empty again";
}

TEST(TreasureDlg, AVideoNotWatchedPaysNothingAndLeavesItOpen) {
  TreasureWorld w(AdAnswer::Cancel);
  const int undo = w.Prop(keys::kPropUndo);
  EXPECT_EQ(w.Open(nullptr), 0);
  EXPECT_TRUE(w.Showing());
  EXPECT_EQ(w.Prop(keys::kPropUndo), undo);
}
