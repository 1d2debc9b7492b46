/*
 * Tests the seven-day sign-in calendar by moving the world's clock and claiming through the
 * dialog's buttons. A claim depends on the stored day, time and cell and on the latest day seen,
 * so visits inside one world build on each other and a new world starts the run afresh. The coins
 * are stored at the claim, or when the video has paid for a doubled one, while the tick, the
 * collect dialog and the home counter follow at their own pace. Several tests therefore check the
 * same claim at more than one moment.
 */
#include <gtest/gtest.h>

#include "app/Options.h"
#include "framework/prefs/DateUtil.h"
#include "game/core/OrvInfo.h"
#include "game/core/StorageOrv.h"
#include "game/shell/CollectDlg.h"
#include "game/home/SignInDlg.h"
#include "tests/game/MainWorld.h"

using namespace orv;

namespace {
const std::string kDlg = "Canvas/OrvAct/DlgMgr/SignInDlg/";

// Gives microseconds, as SetClock takes them; the stored sign-in time is in milliseconds, hence
// the divisions by 1000 further down. The text must parse, since the result is dereferenced
// unchecked.
std::int64_t At(const char* localTime) { return *ParseLocalTime(localTime); }

struct SignInWorld : MainWorld {
  // Started on a day before every claim the tests make.
  explicit SignInWorld(AdAnswer ads = AdAnswer::Grant, const Saved& saved = {}) : MainWorld(std::nullopt, ads, saved) {
    // Set before Boot so that start-up does not see a later date: rewards go by the latest day
    // seen, and the claims would then look like a clock set back.
    SetClock(At("2026-12-01T12:00"));
    Boot();
  }
  SignInDlg& dlg() { return *SignInDlg::Current(); }
  void Open() {
    SignInDlg::ShowDlg();
    Seconds(0.35);  // the entry
  }
  // Opens the dialog at that local time, claims and lets every dialog close;
  // the coins the claim paid.
  int ClaimAt(const char* localTime, bool doubled = false) {
    SetClock(At(localTime));
    Open();
    // Only the difference is returned, so earlier claims in the same world do not matter.
    const int before = StorageOrv::GetCoin();
    EXPECT_TRUE(TapNode(kDlg + (doubled ? "Content/Buttons/BtnRewardMul2" : "Content/Buttons/BtnReward")));
    // A doubled claim needs 3.5 s for its video on top of the 3 s in which the dialogs close.
    Seconds(doubled ? 3.5 + 3 : 3);
    EXPECT_FALSE(dlg().GetNode().ActiveSelf()) << localTime;
    return StorageOrv::GetCoin() - before;
  }
  // Days count from 0 here, so Ticked(0) is the first day.
  bool Ticked(int day) { return dlg().days[std::size_t(day)]->icoRewarded->ActiveSelf(); }
};
}  // namespace

TEST(SignInDlg, ClaimTimesWalkTheCalendarByElapsedTime) {
  struct Claim {
    const char* when;
    bool doubled;
    int cell, coins;
  };
  // The cells pay 50, 100, 120, 150, 200, 250 and 300, and a doubled claim pays twice its cell.
  // Two cases go from the 23rd to the 25th and differ only in elapsed time: after 24 h 20 min the
  // run moves on to cell 1 and pays 100, after 48 h 05 min it starts again at cell 0 with 50.
  struct Case {
    const char* name;
    std::vector<Claim> claims;
  } cases[] = {
      {"first claim ever", {{"2026-12-23T12:00", false, 0, 50}}},
      {"first claim doubled", {{"2026-12-23T12:00", true, 0, 100}}},
      {"24 h 20 min across a skipped date", {{"2026-12-23T23:50", false, 0, 50}, {"2026-12-25T00:10", false, 1, 100}}},
      {"48 h 05 min starts again", {{"2026-12-23T00:05", false, 0, 50}, {"2026-12-25T00:10", false, 0, 50}}},
      {"eighth and later claims stay on the seventh day",
       {{"2026-12-20T12:00", false, 0, 50}, {"2026-12-21T12:00", false, 1, 100}, {"2026-12-22T12:00", false, 2, 120},
        {"2026-12-23T12:00", false, 3, 150}, {"2026-12-24T12:00", false, 4, 200}, {"2026-12-25T12:00", false, 5, 250},
        {"2026-12-26T12:00", false, 6, 300}, {"2026-12-27T12:00", false, 6, 300}, {"2026-12-28T12:00", true, 6, 600}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SignInWorld w;
    // The claims of one case share a world, which is how the run carries from one to the next.
    for (const Claim& claim : c.claims) {
      EXPECT_EQ(w.ClaimAt(claim.when, claim.doubled), claim.coins) << claim.when;
      EXPECT_EQ(OrvInfo::Ins().coin, StorageOrv::GetCoin());
      EXPECT_EQ(StorageOrv::GetSignInIndex(), claim.cell) << claim.when;
      EXPECT_EQ(StorageOrv::GetSignInDay(), DateUtil::DayIntAt(At(claim.when)));
      EXPECT_EQ(StorageOrv::GetSignInTime(), At(claim.when) / 1000);
    }
  }
}

// Setting the date back and forth pays nothing again: the rewards go by the
// latest day seen, and a day is paid once however often the clock returns to it.
TEST(SignInDlg, TheDeviceClockCannotBeGamed) {
  // A coins value of -1 stands for a reward that can be claimed but is left alone on that visit.
  struct Visit {
    const char* when;
    int cell;   // the calendar's current cell when the dialog opens
    int coins;  // paid by a claim; 0: nothing to claim
  };
  // In the second case the 24th is seen but not claimed. With the clock back at the 20th the
  // dialog still offers the 24th, cell 1, and pays 100; the 21st then has nothing left. The limit
  // shows in the next cases: 23 January to 24 December is exactly 30 days and pays nothing, while
  // 24 January to 23 December is 32 and starts a new run with 50.
  struct Case {
    const char* name;
    std::vector<Visit> visits;
    MainWorld::Saved saved = {};
  } cases[] = {
      {"back and forth pays once",
       {{"2026-12-23T12:00", 0, 50}, {"2026-12-22T12:00", 0, 0}, {"2026-12-23T13:00", 0, 0}, {"2026-12-22T14:00", 0, 0}}},
      {"a clock set back keeps the run and the unclaimed latest day",
       {{"2026-12-23T12:00", 0, 50}, {"2026-12-24T08:00", 1, -1}, {"2026-12-20T12:00", 1, 100}, {"2026-12-21T12:00", 1, 0}}},
      {"only forward days walk the run",
       {{"2026-12-23T12:00", 0, 50}, {"2026-12-24T12:00", 1, 100}, {"2026-12-22T12:00", 1, 0}, {"2026-12-25T12:00", 2, 120}}},
      {"up to 30 days back stays on the latest day", {{"2027-01-23T12:00", 0, 50}, {"2026-12-24T12:00", 0, 0}}},
      {"more than 30 days back is the truth, and each day pays once",
       {{"2027-01-24T12:00", 0, 50}, {"2026-12-23T12:00", 0, 50}, {"2027-01-24T13:00", 0, 0}, {"2026-12-23T14:00", 0, 0},
        {"2026-12-24T12:00", 1, 100}}},
      {"an old save goes by its stored days",
       {{"2026-12-23T12:00", 0, 0}, {"2026-12-24T12:00", 0, 0}, {"2026-12-25T12:00", 1, 100}},
       {{keys::kSignInDay, 20261224}, {keys::kSignInTime, std::to_string(At("2026-12-24T12:00") / 1000)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SignInWorld w(AdAnswer::Grant, c.saved);
    for (const Visit& v : c.visits) {
      // The clock changes while the game keeps running, so the dialog has to work out the day at
      // each opening.
      w.SetClock(At(v.when));
      w.Open();
      EXPECT_EQ(w.dlg().currIndex, v.cell) << v.when;
      // Differs from 0 for -1 as well: the reward is on offer even though the visit does not take
      // it.
      EXPECT_EQ(w.dlg().canReward, v.coins != 0) << v.when;
      const int before = StorageOrv::GetCoin();
      if (v.coins > 0) w.TapNode(kDlg + "Content/Buttons/BtnReward");
      w.dlg().Dismiss();
      w.Seconds(2);
      // Turns the -1 of an unclaimed reward into the 0 coins it should add.
      EXPECT_EQ(StorageOrv::GetCoin() - before, std::max(v.coins, 0)) << v.when;
    }
  }
}

// Opened before midnight and claimed after it: the claim pays the day shown
// and is stored under it; the new day stays to be claimed.
TEST(SignInDlg, AClaimAcrossMidnightPaysTheDayShown) {
  for (const bool doubled : {false, true}) {
    SignInWorld w;
    // This first claim makes the 23rd cell 1, worth 100, or 200 doubled, on top of the 50 paid
    // here.
    w.ClaimAt("2026-12-22T12:00");
    w.SetClock(At("2026-12-23T23:59:58"));
    w.Open();
    w.SetClock(At("2026-12-24T00:00:01"));
    w.TapNode(kDlg + (doubled ? "Content/Buttons/BtnRewardMul2" : "Content/Buttons/BtnReward"));
    w.Seconds(doubled ? 6.5 : 3);
    EXPECT_EQ(StorageOrv::GetCoin(), 50 + (doubled ? 200 : 100)) << doubled;
    EXPECT_EQ(StorageOrv::GetSignInDay(), 20261223) << doubled;
    // The claim above was stored under the 23rd, so a minute past midnight the 24th is still open
    // and pays cell 2.
    EXPECT_EQ(w.ClaimAt("2026-12-24T00:01"), 120) << doubled;
  }
}

TEST(SignInDlg, ReopenedOnTheClaimDayShowsTheClaimedCellTickedAndTheNote) {
  SignInWorld w;
  w.ClaimAt("2026-12-23T09:00");
  w.ClaimAt("2026-12-24T09:00");
  w.SetClock(At("2026-12-24T21:00"));
  w.Open();
  EXPECT_FALSE(w.dlg().canReward);
  EXPECT_EQ(w.dlg().currIndex, 1);
  EXPECT_TRUE(w.Ticked(0));
  EXPECT_TRUE(w.Ticked(1));
  EXPECT_FALSE(w.Ticked(2));
  EXPECT_FALSE(w.dlg().objBtn->ActiveSelf());
  EXPECT_TRUE(w.dlg().objTips->ActiveSelf());
  auto* today = w.dlg().days[1]->GetComponent<engine::Image>();
  EXPECT_EQ(today->sprite, w.dlg().bgOpen);
  EXPECT_EQ(w.dlg().days[2]->GetComponent<engine::Image>()->sprite, w.dlg().bgClose);
  // Nothing more to claim today.
  const int coins = StorageOrv::GetCoin();
  // The buttons are hidden by now, so the tap must not pay.
  w.TapNode(kDlg + "Content/Buttons/BtnReward");
  w.Seconds(3);
  EXPECT_EQ(StorageOrv::GetCoin(), coins);
}

TEST(SignInDlg, TheCoinsAreStoredAtTheClaimAndTheDialogClosesASecondLater) {
  SignInWorld w;
  w.SetClock(At("2026-12-23T12:00"));
  w.Open();
  ASSERT_TRUE(w.signInTip().ActiveSelf());
  w.TapNode(kDlg + "Content/Buttons/BtnReward");
  EXPECT_EQ(StorageOrv::GetCoin(), 50);  // a back key or a kill from here on loses nothing
  EXPECT_EQ(w.home().CoinLanding()->text, "0");  // until the coins fly in
  EXPECT_TRUE(w.Ticked(0));
  EXPECT_FALSE(w.dlg().objBtn->ActiveSelf());
  EXPECT_EQ(w.Events("SignInConfirm"), 1);
  // Long enough for the collect dialog to open, with the sign-in still showing behind it.
  w.Seconds(0.32);
  ASSERT_TRUE(CollectDlg::Current());
  EXPECT_TRUE(CollectDlg::Current()->IsShowing());
  EXPECT_EQ(CollectDlg::Current()->coinAdd, 50);
  EXPECT_TRUE(w.dlg().IsShowing());
  // 1.02 s after the claim in all, just past the second at which the dialog closes.
  w.Seconds(0.7);
  EXPECT_FALSE(w.dlg().IsShowing());
  EXPECT_FALSE(w.signInTip().ActiveSelf());
  w.Seconds(4);
  EXPECT_EQ(StorageOrv::GetCoin(), 50);
  EXPECT_EQ(w.home().CoinLanding()->text, "50");
}

TEST(SignInDlg, TheDoubledClaimThenThePlainOnePaysOnce) {
  SignInWorld w;
  w.SetClock(At("2026-12-23T12:00"));
  w.Open();
  w.TapNode(kDlg + "Content/Buttons/BtnRewardMul2");
  ASSERT_EQ(w.Args("AdRewardShow").size(), 1u);
  EXPECT_EQ(w.Args("AdRewardShow")[0], (MainWorld::Json::array({"SignIn", "Mul2"})));
  EXPECT_EQ(w.Events("SignInMul2"), 1);
  // The plain claim is made while the video is still pending. It pays 50 and uses up the day, so
  // the video that finishes later adds nothing.
  w.dlg().OnBtnReward();  // before the video appears
  w.Seconds(4);  // the video pays
  EXPECT_EQ(StorageOrv::GetCoin(), 50);
}

TEST(SignInDlg, AFailedVideoLeavesTheRewardClaimable) {
  SignInWorld w(AdAnswer::Cancel);
  w.SetClock(At("2026-12-23T12:00"));
  w.Open();
  w.TapNode(kDlg + "Content/Buttons/BtnRewardMul2");
  w.Seconds(4);
  EXPECT_EQ(StorageOrv::GetCoin(), 0);
  EXPECT_TRUE(w.dlg().canReward);
  EXPECT_TRUE(w.dlg().objBtn->ActiveSelf());
  // No day has been stored, so the cancelled video has not used up the claim.
  EXPECT_EQ(StorageOrv::GetSignInDay(), 0);
}

TEST(SignInDlg, ADamagedStoredCellReadsWithinTheCalendar) {
  // -3 is read as the first cell, so the next day's claim is cell 1 and pays 100. 99 is read as
  // the last cell, where the run stays, and pays 300.
  for (const int stored : {-3, 99}) {
    SignInWorld w;
    StorageOrv::SetSignInIndex(stored);
    StorageOrv::SetSignInDay(20261222);
    // Exactly 24 hours before the claim, so the run goes on; a longer gap could restart it and
    // hide how the cell was read.
    StorageOrv::SetSignInTime(At("2026-12-22T12:00") / 1000);
    EXPECT_EQ(w.ClaimAt("2026-12-23T12:00"), stored < 0 ? 100 : 300) << stored;
  }
}

TEST(SignInDlg, DayCaptionsFollowTheBuildSetting) {
  // The flag is static and outlives each world, so it is kept here and put back for the tests that
  // follow.
  const bool build = OrvAct::buildIsChina;
  for (const bool china : {true, false}) {
    // Set before the world is built, because the captions are taken from the build it boots with.
    OrvAct::buildIsChina = china;
    SignInWorld w;
    w.Open();
    EXPECT_EQ(w.dlg().days[2]->lblDay->text, china ? "第3天" : "Day 3");
    EXPECT_EQ(w.dlg().days[6]->lblReward->text, "300");
  }
  OrvAct::buildIsChina = build;
}
