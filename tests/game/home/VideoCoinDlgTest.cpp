/*
 * Checks the free coins dialog: how the home screen's counter opens it, and what a watched or
 * cancelled video pays. Each case builds its own MainWorld, so coins and logged events start
 * afresh.
 */
#include <gtest/gtest.h>

#include "game/core/OrvInfo.h"
#include "game/core/StorageOrv.h"
#include "game/home/VideoCoinDlg.h"
#include "game/home/SignInDlg.h"
#include "tests/game/MainWorld.h"

using namespace orv;
using Json = nlohmann::json;

TEST(VideoCoinDlg, TheHomeCoinCounterOpensItAndAnyOpeningEndsTheGreeting) {
  // The "+" badge sticks out past the counter's edge: a tap there counts too.
  for (const char* spot : {"TopBar/Coin", "TopBar/Coin/Add"}) {
    MainWorld w;
    w.Boot();
    // Set after Boot, so that a false afterwards can only come from the opening.
    SignInDlg::isAutoJump = true;
    w.TapNode(*w.homeNode().Find(spot));
    EXPECT_FALSE(SignInDlg::isAutoJump) << spot;
    ASSERT_TRUE(DialogInstance<VideoCoinDlg>::Current()) << spot;
    EXPECT_TRUE(DialogInstance<VideoCoinDlg>::Current()->IsShowing()) << spot;
    // The badge sits inside the counter, yet a tap on it must count once, not twice.
    EXPECT_EQ(w.Events("BtnHomeCoin"), 1) << spot;
  }
}

TEST(VideoCoinDlg, AVideoPaysExactly100EvenWithTheHomeScreenHidden) {
  for (const bool onBoard : {false, true}) {
    // Starting on a level puts the board up and hides the home screen, so the payment can't lean
    // on the home label.
    MainWorld w(onBoard ? std::optional<int>(0) : std::nullopt);
    OrvInfo::Ins().coin = StorageOrv::AddCoin(7);
    w.Boot();
    w.Seconds(0.5);
    ASSERT_EQ(w.homeNode().ActiveSelf(), !onBoard);
    VideoCoinDlg::ShowDlg();
    w.Seconds(0.4);
    VideoCoinDlg& dlg = *DialogInstance<VideoCoinDlg>::Current();
    w.TapNode(*dlg.GetNode().Find("Content/BtnVideo"));
    EXPECT_EQ(w.Events("BtnVideoVideo"), 1);
    EXPECT_EQ(w.Args("AdRewardShow"), (std::vector<Json>{Json::array({"", ""})}));
    w.Seconds(3.2);
    EXPECT_FALSE(dlg.IsShowing());
    // Leaves time for the board's label to reach the total: 7 + 100 = 107.
    w.Seconds(3);
    EXPECT_EQ(StorageOrv::GetCoin(), 107) << onBoard;
    EXPECT_EQ(OrvInfo::Ins().coin, 107);
    EXPECT_EQ(w.game().lblCoin->text, "107");
  }
}

TEST(VideoCoinDlg, AVideoNotWatchedPaysNothingAndLeavesItOpen) {
  MainWorld w(std::nullopt, AdAnswer::Cancel);
  w.Boot();
  VideoCoinDlg::ShowDlg();
  w.Seconds(0.4);
  w.TapNode(*DialogInstance<VideoCoinDlg>::Current()->GetNode().Find("Content/BtnVideo"));
  w.Seconds(4);
  EXPECT_TRUE(DialogInstance<VideoCoinDlg>::Current()->IsShowing());
  EXPECT_EQ(StorageOrv::GetCoin(), 0);
}
