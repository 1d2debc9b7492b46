/*
 * Exercises dialogs on a simulated 720x1280 screen: how they stack, share the back key and taps,
 * dim the screen and close through an exit animation. DialogWorld builds an activity with a dialog
 * layer and one layout, from which tests make their TestDlg copies. TestDlg and TestActivity count
 * or log their callbacks, so a test calls Show or Dismiss, taps or presses back, lets frames or
 * seconds pass, and reads the record. Time must pass between steps, because an exit plays for a
 * while before the node is hidden. One test also checks dialog layouts, among them the shipped
 * ones, for a working exit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Selectable.h"
#include "framework/activity/Activity.h"
#include "framework/activity/DialogLayouts.h"
#include "framework/components/FrameworkComponents.h"
#include "framework/app/GameApp.h"
#include "framework/ui/Widgets.h"
#include "tests/UiWorld.h"

using namespace orv;

namespace {
class TestActivity : public Activity {
 public:
  std::vector<std::string> calls;
  // Reached only when no showing dialog takes the key, so an "activity" entry means each dialog
  // was skipped or passed the key on.
  void OnBackPressed(bool sound) override {
    Activity::OnBackPressed(sound);
    calls.push_back("activity");
  }

 protected:
  void OnCreate() override { calls.push_back("created"); }
  engine::Task OnOrientationChange() override {
    // Logged before the wait, so an entry marks the start of a task; the wait keeps the task alive
    // into the next frame.
    calls.push_back("orientation");
    co_await engine::WaitFrames{1};
  }
};

class TestDlg : public UIDialog {
 public:
  std::string tag;
  int created = 0, shown = 0, dismissed = 0;
  bool passBack = false;  // hand the back key on to the dialog below
  std::vector<std::string>* calls = nullptr;
  void OnCreate(Activity& a) override {
    UIDialog::OnCreate(a);
    ++created;
  }
  void OnShown() override { ++shown; }
  // The count goes up after the base call, so a listener run from inside the base would still see
  // the old number. The test without an Animator relies on this order.
  void Dismiss() override {
    UIDialog::Dismiss();
    ++dismissed;
  }
  // True means the key is taken, false sends it on to the next dialog. The tag is logged before
  // that choice, so a dialog that passes the key on is in the list too.
  bool OnBackPressed() override {
    if (calls) calls->push_back(tag);
    return passBack ? false : UIDialog::OnBackPressed();
  }
};

struct DialogWorld : UiWorld {
  explicit DialogWorld(bool animated = true) {
    // Loaded before a dialog is made, because the layout looks up the "Dialog" controller by name
    // while a copy is being built.
    engine::AnimControllers::LoadFolder(ORV_SOURCE_ASSETS "/anim");
    Make("GameApp").AddComponent<GameApp>();
    engine::Node& root = Rect("Activity", {720, 1280});
    engine::Node& layer = Rect("DlgMgr", {720, 1280}, {}, &root);
    activity = &root.AddComponent<TestActivity>();
    activity->DlgMgr = engine::NodeHandle(layer);
    layout.name = "Dlg";
    layout.active = false;
    // Runs for each copy Instantiate makes, after this constructor has returned, which is why
    // animated is captured by value.
    layout.components.push_back([animated](engine::Node& n) {
      n.AddComponent<engine::UIRect>().sizeDelta = {720, 1280};
      n.AddComponent<engine::CanvasGroup>();
      n.AddComponent<engine::Image>().color = {0, 0, 0, 0.5f};
      n.AddComponent<engine::Button>();
      if (animated) n.AddComponent<engine::Animator>().controller = engine::AnimControllers::Find("Dialog");
      n.AddComponent<TestDlg>();
    });
    engine::NodeTemplate content;
    content.name = "Content";
    content.components.push_back([](engine::Node& n) {
      // Centred on the 720x1280 canvas, the panel covers x 160 to 560 and y 490 to 790. A tap at
      // {360, 560} therefore lands on it and one at {20, 20} on the background.
      n.AddComponent<engine::UIRect>().sizeDelta = {400, 300};
      n.AddComponent<engine::Image>();
    });
    layout.children.push_back(content);
    Frames(1);
  }
  // Makes a new copy on each call. All copies log into the activity's own list, so one list shows
  // the order across dialogs and activity. OnCreate is called by hand here, since Show does not
  // call it.
  TestDlg& Dialog(const std::string& tag) {
    engine::Node& n = scene().Instantiate(layout);
    TestDlg* d = n.GetComponent<TestDlg>();
    d->tag = tag;
    d->calls = &activity->calls;
    d->OnCreate(*activity);
    return *d;
  }
  void Back() {
    engine.Input().BackKeyUp();
    Frames(1);
  }
  engine::NodeTemplate layout;
  TestActivity* activity;
};
}  // namespace

TEST(Dialog, BackKeyGoesToTheTopShowingDialogThenDownThenToTheActivity) {
  DialogWorld w;
  TestDlg& lower = w.Dialog("lower");
  TestDlg& upper = w.Dialog("upper");
  lower.Show();
  upper.Show();
  upper.passBack = true;
  w.activity->calls.clear();
  w.Back();
  EXPECT_EQ(w.activity->calls, (std::vector<std::string>{"upper", "lower"}));
  EXPECT_FALSE(lower.IsShowing());
  // The lower one is still playing its exit: skipped, as is the passing upper.
  w.activity->calls.clear();
  // With passBack off, upper would keep the key if it were still asked, so a lone "activity" entry
  // proves that both closing dialogs were skipped.
  upper.passBack = false;
  upper.Dismiss();
  w.Back();
  EXPECT_EQ(w.activity->calls, (std::vector<std::string>{"activity"}));
}

TEST(Dialog, ShowTwiceCreatesOnceAndComesToTheTop) {
  DialogWorld w;
  TestDlg& a = w.Dialog("a");
  TestDlg& b = w.Dialog("b");
  a.Show();
  b.Show();
  // The second Show moves a from behind b to the last place: index 1 of the two children under
  // DlgMgr. It counts as shown again but is not created again.
  a.Show();
  EXPECT_EQ(a.created, 1);
  EXPECT_EQ(a.shown, 2);
  EXPECT_EQ(a.GetNode().SiblingIndex(), 1);
  EXPECT_EQ(a.GetNode().Parent(), w.activity->DlgMgr.Get());
}

TEST(Dialog, DismissHidesAfterTheExitAnimationThenRunsTheLatestListener) {
  DialogWorld w;
  TestDlg& d = w.Dialog("d");
  std::vector<std::string> heard;
  d.SetOnDismissListener([&] { heard.push_back("first"); });
  // Replaces the first listener instead of joining it: "first" must never be heard. What it logs
  // also tells whether the node was already hidden when the listener ran.
  d.SetOnDismissListener([&] {
    heard.push_back(d.GetNode().ActiveSelf() ? "still active" : "hidden");
  });
  d.Show();
  w.Seconds(0.5);
  d.Dismiss();
  EXPECT_TRUE(d.GetNode().ActiveSelf());  // playing its exit
  w.Seconds(0.1);
  EXPECT_TRUE(heard.empty());
  w.Seconds(0.15);
  EXPECT_EQ(heard, (std::vector<std::string>{"hidden"}));
  // Every exit runs it again.
  d.Show();
  w.Seconds(0.4);
  d.Dismiss();
  w.Seconds(0.3);
  EXPECT_EQ(heard.size(), 2u);
}

TEST(Dialog, ShownAgainDuringItsExitItStaysShown) {
  DialogWorld w;
  TestDlg& d = w.Dialog("d");
  int heard = 0;
  d.SetOnDismissListener([&] { ++heard; });
  d.Show();
  w.Seconds(0.5);
  d.Dismiss();
  w.Seconds(0.1);
  // The exit is cut off 0.1 s in. The full second that follows is longer than the exit, so a close
  // left over from it would have hidden the node and run the listener.
  d.Show();
  w.Seconds(1);
  EXPECT_TRUE(d.IsShowing());
  EXPECT_TRUE(d.GetNode().ActiveInHierarchy());
  EXPECT_EQ(heard, 0);
  d.Dismiss();
  w.Seconds(0.5);
  EXPECT_FALSE(d.GetNode().ActiveSelf());
  EXPECT_EQ(heard, 1);
}

TEST(Dialog, BackgroundTapDismissesOnlyWhenAllowed) {
  DialogWorld w;
  TestDlg& d = w.Dialog("d");
  d.Show();
  w.Seconds(0.4);
  w.Tap({20, 20});  // the dimmed background, outside the content
  EXPECT_EQ(d.dismissed, 0);
  d.canceledOnOutside = true;
  w.Tap({20, 20});
  EXPECT_EQ(d.dismissed, 1);  // through the class's own Dismiss
}

TEST(Dialog, EntryAnimationEndsInItsRestPose) {
  DialogWorld w;
  TestDlg& d = w.Dialog("d");
  d.Show();
  w.Frames(1);
  EXPECT_LT(d.GetComponent<engine::CanvasGroup>()->alpha, 0.5f);
  w.Seconds(0.5);
  EXPECT_FLOAT_EQ(d.GetComponent<engine::CanvasGroup>()->alpha, 1);
  EXPECT_FLOAT_EQ(d.GetNode().Find("Content")->LocalScale().x, 1);
}

// Three frames pass at the landscape size but add a single "orientation" entry, so the task starts
// on a change of size and not on each frame spent at it.
TEST(Activity, OneOrientationTaskPerSizeChange) {
  DialogWorld w;
  EXPECT_EQ(w.activity->calls, (std::vector<std::string>{"created"}));
  w.Frames(3);
  w.engine.Screen().size = {1280, 720};
  w.Frames(3);
  w.engine.Screen().size = {720, 1280};
  w.Frames(1);
  EXPECT_EQ(w.activity->calls, (std::vector<std::string>{"created", "orientation", "orientation"}));
}

TEST(Dialog, OneInstancePerClassMadeFromItsLayoutOnFirstUse) {
  DialogWorld w;
  TestDlg* first = DialogInstance<TestDlg>::Get(&w.layout, *w.activity);
  ASSERT_NE(first, nullptr);
  first->Show();
  // The closed dialog is only hidden, not destroyed: the second Get must hand back the same node,
  // so created stays at 1 while shown reaches 2.
  first->Dismiss();
  w.Seconds(0.5);
  TestDlg* again = DialogInstance<TestDlg>::Get(&w.layout, *w.activity);
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->created, 1);
  again->Show();
  EXPECT_EQ(again->shown, 2);
}

TEST(Animator, TriggersByStableIdAndEventsOnlyForTheirValue) {
  DialogWorld w;
  EXPECT_EQ(engine::Animator::StringToHash("AnimExit"), engine::Animator::StringToHash(std::string("Anim") + "Exit"));
  EXPECT_NE(engine::Animator::StringToHash("HEnter"), engine::Animator::StringToHash("HExit"));
  TestDlg& d = w.Dialog("d");
  d.Show();
  w.Seconds(0.5);
  d.OnAnimExit(0);  // an event at a clip's start must not close it
  EXPECT_TRUE(d.GetNode().ActiveSelf());
  auto* animator = d.GetComponent<engine::Animator>();
  // An unknown trigger is ignored and leaves the state alone. A known one switches state within
  // the call, with no frame in between.
  animator->SetTrigger("NoSuchTrigger");
  EXPECT_EQ(animator->CurrentState(), "Enter");
  animator->SetTrigger("AnimExit");
  EXPECT_EQ(animator->CurrentState(), "Exit");
}

TEST(Dialog, ATapOnThePanelIsNoTapOutside) {
  DialogWorld w;
  TestDlg& d = w.Dialog("d");
  d.canceledOnOutside = true;
  d.Show();
  w.Seconds(0.4);
  w.Tap({360, 560});  // the panel: the tap goes up to the dialog's node, but it is not the backdrop
  EXPECT_EQ(d.dismissed, 0);
  EXPECT_TRUE(d.IsShowing());
  w.Tap({20, 20});
  EXPECT_EQ(d.dismissed, 1);
}

TEST(Dialog, ItsButtonsActOnlyWhileItShows) {
  DialogWorld w;
  TestDlg& d = w.Dialog("d");
  d.canceledOnOutside = true;
  // Sits 100 below the panel's centre. Screen y grows downwards, so its centre is at 640 + 100 =
  // 740, where the taps below aim.
  engine::Node& btn = w.Rect("BtnNext", {200, 80}, {0, -100}, d.GetNode().Find("Content"));
  btn.AddComponent<engine::Image>();
  int next = 0;
  btn.AddComponent<UIButton>().AddListener([&] {
    ++next;
    d.Dismiss();
  });
  d.Show();
  w.Seconds(0.4);
  // Only the first of these three taps counts: it runs the listener, which dismisses. The other
  // two land during the exit, so neither the button nor the background may dismiss again, even
  // with canceledOnOutside set.
  w.Tap({360, 740});
  w.Tap({360, 740});  // while the exit plays
  w.Tap({20, 20});
  EXPECT_EQ(next, 1);
  EXPECT_EQ(d.dismissed, 1);
  w.Seconds(0.5);
  d.Show();
  w.Seconds(0.4);
  w.Tap({360, 740});
  EXPECT_EQ(next, 2);
}

TEST(Dialog, WithoutAnExitAnimationItClosesOnceAfterItsOwnDismiss) {
  DialogWorld w(false);
  TestDlg& d = w.Dialog("d");
  std::vector<int> heard;  // how many of the class's own Dismiss calls had run when the listener ran
  // Three Dismiss calls are made in all, one before Show and two after. Hearing a single 3 shows
  // that closing waits for a later frame: a close inside the second call would have logged 1, as
  // the count goes up only after the base returns.
  d.SetOnDismissListener([&] { heard.push_back(d.dismissed); });
  d.Dismiss();  // never shown: nothing to close
  w.Frames(2);
  EXPECT_TRUE(heard.empty());
  d.Show();
  d.Dismiss();
  d.Dismiss();
  EXPECT_TRUE(d.GetNode().ActiveSelf());
  w.Frames(2);
  EXPECT_EQ(heard, (std::vector<int>{3}));
  EXPECT_FALSE(d.GetNode().ActiveSelf());
}

TEST(DialogLayouts, EveryDialogNeedsAnExitThatEndsInOnAnimExit1) {
  orv::RegisterFrameworkComponents();
  // Builds a controller whose Exit state lasts 0.2 s, with the given events and triggers. All four
  // variants parse without error, so their faults are left for DialogLayoutProblems to find.
  const auto exitState = [](const char* name, const char* events, const char* triggers) {
    return std::string(R"({"name":")") + name + R"(","default":"Enter","states":{"Enter":{"length":0.3},)" +
           R"("Exit":{"length":0.2,"events":[)" + events + "]}},\"triggers\":{" + triggers + "}}";
  };
  for (const std::string& json :
       {exitState("DlgGood", R"({"time":0.2,"function":"OnAnimExit","arg":1})", R"("AnimExit":"Exit")"),
        exitState("DlgNoTrigger", R"({"time":0.2,"function":"OnAnimExit","arg":1})", R"("Close":"Exit")"),
        exitState("DlgNoClose", R"({"time":0.2,"function":"OnAnimExit","arg":0})", R"("AnimExit":"Exit")"),
        exitState("DlgEarly", R"({"time":0.05,"function":"OnAnimExit","arg":1})", R"("AnimExit":"Exit")")}) {
    engine::AnimController c;
    std::string error;
    ASSERT_TRUE(engine::AnimController::Parse(json, c, error)) << error;
    engine::AnimControllers::Add(std::move(c));
  }
  struct Case {
    const char* components;
    bool fine;
  };
  // A dialog passes only if its controller has an "AnimExit" trigger and an OnAnimExit event with
  // argument 1 at the end of the exit: 0.2 is accepted, 0.05 is not. A layout without an Animator
  // is refused too, although such a dialog does close at run time.
  const Case cases[] = {
      {R"({"type":"UIDialog"},{"type":"Animator","controller":"DlgGood"})", true},
      {R"({"type":"UIDialog"})", false},
      {R"({"type":"UIDialog"},{"type":"Animator"})", false},
      {R"({"type":"UIDialog"},{"type":"Animator","controller":"DlgNoTrigger"})", false},
      {R"({"type":"UIDialog"},{"type":"Animator","controller":"DlgNoClose"})", false},
      {R"({"type":"UIDialog"},{"type":"Animator","controller":"DlgEarly"})", false},
      {R"({"type":"Image"})", true},  // not a dialog
  };
  for (const Case& c : cases) {
    engine::LayoutLibrary lib;
    ASSERT_TRUE(lib.LoadText("L", std::string(R"({"name":"L","components":[)") + c.components + "]}", "L.json"));
    // A new world for each case, so the child count below shows what this one check left in the
    // scene.
    UiWorld w;
    const auto problems = DialogLayoutProblems(lib, w.scene());
    EXPECT_EQ(problems.empty(), c.fine) << c.components << (problems.empty() ? "" : ": " + problems[0].Text());
    EXPECT_EQ(w.scene().Root().ChildCount(), 2u);  // the camera and the canvas: nothing left behind
  }
  // The dialogs we ship close.
  engine::AnimControllers::LoadFolder(ORV_SOURCE_ASSETS "/anim");
  engine::LayoutLibrary shipped;
  shipped.LoadFolder(ORV_SOURCE_ASSETS "/layouts");
  UiWorld w;
  for (const auto& e : DialogLayoutProblems(shipped, w.scene())) ADD_FAILURE() << e.Text();
}

// However many dialogs stand open, the screen is dimmed once: by the topmost
// one once it is in. The panels beneath it wait unseen, and show again as
// soon as the one over them closes.
TEST(Dialog, TheScreenDimsOnceAndShowsOnePanelHoweverManyDialogsAreOpen) {
  DialogWorld w;
  TestDlg& a = w.Dialog("a");
  TestDlg& b = w.Dialog("b");
  TestDlg& c = w.Dialog("c");
  auto dims = [](TestDlg& d) { return d.GetComponent<engine::Image>()->color.a; };
  // The layout puts no CanvasGroup on Content, so finding none means that nothing has hidden the
  // panel yet.
  auto seen = [](TestDlg& d) {
    auto* group = d.GetNode().Find("Content")->GetComponent<engine::CanvasGroup>();
    return !group || group->alpha == 1;
  };
  a.Show();
  EXPECT_FLOAT_EQ(dims(a), 0.5f);  // the first one fades in with its own dim
  w.Frames(30);
  b.Show();
  w.Frames(5);  // b still coming in: the dim stays with a, a's panel under it
  EXPECT_FLOAT_EQ(dims(a), 0.5f);
  // The layout gives each copy a dim of 0.5, so this 0 was set by the dialog code when b was shown
  // over a.
  EXPECT_EQ(dims(b), 0);
  EXPECT_TRUE(seen(a));
  w.Frames(30);
  EXPECT_EQ(dims(a), 0);
  EXPECT_FLOAT_EQ(dims(b), 0.5f);
  EXPECT_FALSE(seen(a));
  EXPECT_TRUE(seen(b));
  c.Show();
  w.Frames(30);
  EXPECT_EQ(dims(a) + dims(b), 0);
  EXPECT_FLOAT_EQ(dims(c), 0.5f);
  EXPECT_FALSE(seen(a) || seen(b));
  // No frame runs between the dismissals and the checks after them: the dim and the panels must be
  // handed over within the Dismiss call, not once the exit has ended.
  b.Dismiss();  // one in the middle closes: nothing changes
  EXPECT_EQ(dims(a) + dims(b), 0);
  EXPECT_FLOAT_EQ(dims(c), 0.5f);
  c.Dismiss();  // the top one closes: the one left takes the dim and shows at once
  EXPECT_EQ(dims(c), 0);
  EXPECT_FLOAT_EQ(dims(a), 0.5f);
  EXPECT_TRUE(seen(a));
  EXPECT_TRUE(seen(c));  // fading out over it
  a.Dismiss();  // the last one fades out with its own dim
  EXPECT_FLOAT_EQ(dims(a), 0.5f);
}
