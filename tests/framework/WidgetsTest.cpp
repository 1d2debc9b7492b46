/*
 * Exercises toasts, score counts, buttons, toggles, the back key and the loading of framework
 * components from layouts, inside a running scene. Tests build a fresh FrameworkWorld, act through
 * static calls, component fields or pointer events, step frames or seconds where the effect needs
 * time, and then read text, tint or node state. Clicks are detected by finding effect sources that
 * play the world's own menu clip, toasts by counting the children of one node. Layout tests load
 * small JSON texts into a library of their own, so validation reports only their problems.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/layout/Layout.h"
#include "framework/activity/Activity.h"
#include "framework/app/GameApp.h"
#include "framework/app/ResCorvex.h"
#include "framework/pool/MonoPool.h"
#include "framework/sound/SoundMgr.h"
#include "framework/components/FrameworkComponents.h"
#include "framework/ui/Toast.h"
#include "framework/ui/Widgets.h"
#include "tests/UiWorld.h"

using namespace orv;
using engine::Node;

namespace {
// The framework's scene objects and the shipped toast layout.
struct FrameworkWorld : UiWorld {
  FrameworkWorld() {
    RegisterFrameworkComponents();
    lib.LoadFolder(ORV_SOURCE_ASSETS "/layouts");
    res = &Make("ResCorvex").AddComponent<ResCorvex>();
    res->layToast = lib.Find("Toast");
    toasts = &Rect("Toasts", {720, 1280});
    toasts->AddComponent<ToastMgr>();
    Make("GameApp").AddComponent<GameApp>();
    Make("SoundMgr").AddComponent<SoundMgr>();
    menu.name = "menu";
    menu.length = 10;  // long enough to still be playing when counted
    res->sMenu = &menu;
  }
  // Effect sources playing the menu click now.
  int MenuClicks() const {
    // Counts sources still sounding, not presses: two clicks count as 2 only while both are
    // playing, which the 10 s clip length allows for.
    int n = 0;
    for (const auto& h : SoundMgr::EffectSources())
      if (h && h->IsPlaying() && h->Playing() == &menu) ++n;
    return n;
  }
  // Effects are recognised by this object's address, which the constructor hands to ResCorvex as
  // the menu sound.
  engine::AudioClip menu;
  std::size_t ToastCount() const { return toasts->ChildCount(); }
  engine::LayoutLibrary lib;
  // Both pointers are borrowed from the scene, which holds the component and the node.
  ResCorvex* res;
  Node* toasts;
};
}  // namespace

TEST(Toast, LivesItsTimeAndCancelRemovesOnlyTheLatest) {
  FrameworkWorld w;
  ToastMgr::Show("one");
  ToastMgr::Show("two");
  ToastMgr::Show("");  // nothing
  ASSERT_EQ(w.ToastCount(), 2u);
  EXPECT_EQ(w.toasts->Child(1)->LocalPosition(), (engine::Vec3{0, -280, 0}));
  // The empty text neither added a toast nor took over as the current one.
  EXPECT_EQ(ToastMgr::Current()->label->text, "two");
  ToastMgr::Cancel();
  EXPECT_EQ(w.ToastCount(), 1u);
  ToastMgr::Cancel();  // the latest is gone: nothing more
  EXPECT_EQ(w.ToastCount(), 1u);
  w.Seconds(1);
  EXPECT_FLOAT_EQ(w.toasts->Child(0)->GetComponent<engine::CanvasGroup>()->alpha, 1);
  // It lives 2.1 s from its first frame, in unscaled time.
  w.engine.SetTimeScale(0);
  // 1 s has passed already, so this reaches 2.05 s, just short of 2.1; the next 0.1 s makes 2.15
  // and the toast is gone. With the time scale at 0, a scaled timer would never get there.
  w.Seconds(1.05);
  EXPECT_EQ(w.ToastCount(), 1u);
  w.Seconds(0.1);
  EXPECT_EQ(w.ToastCount(), 0u);
  // Cancelling must also be harmless once the toasts have expired by themselves.
  ToastMgr::Cancel();
}

TEST(ExtUI, AnimScoreCountsToTheLastValueAndANewCountReplacesIt) {
  FrameworkWorld w;
  auto& lbl = w.Rect("Coins", {100, 40}).AddComponent<engine::Label>();
  ExtUI::AnimScore(lbl, 0, 100, 1);
  EXPECT_EQ(lbl.text, "0");
  w.Seconds(1);
  EXPECT_EQ(lbl.text, "100");
  ExtUI::AnimScore(lbl, 0, 100, 1);
  w.Seconds(0.5);
  const std::string mid = lbl.text;
  // Replaces a count that is only half done. Had the old one kept writing, it would put a value of
  // at most 100 into the label, which the check for 500 or more catches.
  ExtUI::AnimScore(lbl, 500, 600, 1);
  w.Seconds(0.5);
  EXPECT_NE(lbl.text, mid);
  EXPECT_GE(std::stoi(lbl.text), 500);  // the first count no longer writes
}

TEST(UIButton, ClickSoundOnPressAndChildTint) {
  FrameworkWorld w;
  Node& n = w.Rect("Btn", {200, 100});
  auto& bg = n.AddComponent<engine::Image>();
  Node& text = w.Rect("Text", {100, 40}, {}, &n);
  auto& caption = text.AddComponent<engine::Label>();
  auto& button = n.AddComponent<UIButton>();
  button.targetGraphic = engine::Handle<engine::Graphic>(bg);
  button.label = engine::Handle<engine::Label>(caption);
  button.colors.pressed = {0.5f, 0.5f, 0.5f, 1};
  // If the multiplier reached the children, the caption would show 0.5 * 1.5 = 0.75 instead of the
  // 0.5 expected below.
  button.colors.colorMultiplier = 1.5f;  // not applied to the children
  // With no fade the tint arrives at once, so a single frame after each pointer event is enough to
  // check it.
  button.colors.fadeDuration = 0;
  button.SetText("Go");
  EXPECT_EQ(caption.text, "Go");
  w.engine.Input().PointerDown(0, {360, 640});
  w.Frames(1);
  EXPECT_FLOAT_EQ(caption.tint.r, 0.5f);
  EXPECT_EQ(w.MenuClicks(), 1);
  w.engine.Input().PointerUp(0, {360, 640});
  w.Frames(1);
  EXPECT_FLOAT_EQ(caption.tint.r, 1);

  // Not interactable still clicks on press; without sound it is silent.
  button.interactable = false;
  w.Tap({360, 640});
  // The total includes the first click, which is still playing: 1 + 1 = 2. The silent tap after it
  // must leave the total at 2.
  EXPECT_EQ(w.MenuClicks(), 2);
  button.isSound = false;
  w.Tap({360, 640});
  EXPECT_EQ(w.MenuClicks(), 2);

  // Without colour tint, or without child tinting, the children keep theirs.
  button.interactable = true;
  button.colorChild = false;
  // Clears whatever tint the earlier presses and the disabled state left, so the check sees only
  // what this press does.
  caption.tint = {};
  w.engine.Input().PointerDown(0, {360, 640});
  w.Frames(1);
  EXPECT_FLOAT_EQ(caption.tint.r, 1);
  w.engine.Input().PointerUp(0, {360, 640});
  w.Frames(1);
}

TEST(ToggleImage, ShowsTheSpriteOfTheStateOrHides) {
  FrameworkWorld w;
  engine::Sprite on;
  Node& n = w.Rect("Music", {80, 80});
  auto& img = n.AddComponent<engine::Image>();
  auto& toggle = n.AddComponent<ToggleImage>();
  toggle.open = &on;
  toggle.SetOpen(true);
  EXPECT_EQ(img.sprite, &on);
  EXPECT_TRUE(n.ActiveSelf());
  // The close sprite was left unset, so the closed state has nothing to draw and the whole node is
  // switched off.
  toggle.SetOpen(false);  // no close sprite
  EXPECT_FALSE(n.ActiveSelf());
}

TEST(BackKey, TheActivityClicksWhateverItIsToldAndClearsTheToast) {
  // The argument does not decide whether the click sounds: both values must give exactly one. A
  // new world for each value keeps the first click out of the second count.
  for (const bool sound : {true, false}) {
    FrameworkWorld w;
    auto& activity = w.Make("Activity").AddComponent<Activity>();
    ToastMgr::Show("hello");
    activity.OnBackPressed(sound);
    EXPECT_EQ(w.MenuClicks(), 1) << sound;
    EXPECT_EQ(w.ToastCount(), 0u) << sound;
  }
}

TEST(FrameworkComponents, SoundsAreSceneDataOfLayouts) {
  FrameworkWorld w;
  w.UseNullRenderer();
  engine::AudioSystem& audio = w.engine.Audio();
  audio.SetRoots({ORV_BUILD_ASSETS});
  // Separate from the world's library, so the single problem expected from Validate cannot be
  // joined by one from the shipped layouts.
  engine::LayoutLibrary lib;
  ASSERT_TRUE(lib.LoadText("L", R"({"name":"L","active":false,"components":[
      {"type":"UIButton","clip":"sound/tap"},
      {"type":"AudioSource","clip":"sound/coins","loop":true,"volume":0.5},
      {"type":"MonoAudio","audioSrc":".","audioClip":"sound/star","delay":0.25,"playOnCreate":true},
      {"type":"SoundMgr","count":2}]})", "L.json"));
  for (const auto& e : lib.Errors()) ADD_FAILURE() << e.Text();
  Node& n = w.scene().Instantiate(*lib.Find("L"));  // asleep: only the fields are read
  // Without this check, a missing clip would make the comparison below pass as null equal to null.
  ASSERT_NE(audio.GetClip("sound/tap"), nullptr);
  EXPECT_EQ(n.GetComponent<UIButton>()->clip, audio.GetClip("sound/tap"));
  auto* source = n.GetComponent<engine::AudioSource>();
  EXPECT_EQ(source->clip, audio.GetClip("sound/coins"));
  EXPECT_TRUE(source->loop);
  EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
  auto* mono = n.GetComponent<MonoAudio>();
  // The path "." names the node itself, so the reference resolves to the AudioSource declared
  // beside it.
  EXPECT_EQ(mono->audioSrc.Get(), source);
  EXPECT_EQ(mono->audioClip, audio.GetClip("sound/star"));
  EXPECT_FLOAT_EQ(mono->delay, 0.25f);
  EXPECT_TRUE(mono->playOnCreate);
  EXPECT_EQ(n.GetComponent<SoundMgr>()->count, 2);
  // A sound that is not packaged is a problem for --validate.
  lib.LoadText("M", R"({"name":"M","components":[{"type":"UIButton","clip":"sound/nope"}]})", "M.json");
  // The callback decides which sound paths exist. The three sounds of layout L are found, which
  // leaves only the one in M to report.
  const auto problems = lib.Validate(w.engine.Render()->GetAssets(),
                                     [&](const std::string& path) { return audio.GetClip(path) != nullptr; });
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].Text(), "M.json: M: sound 'sound/nope' is not packaged");
}

TEST(UIButton, TintsEveryListedItemHiddenOrNot) {
  FrameworkWorld w;
  Node& n = w.Rect("Btn", {200, 100});
  n.AddComponent<engine::Image>();
  auto& shown = w.Rect("Icon", {40, 40}, {}, &n).AddComponent<engine::Image>();
  Node& badge = w.Rect("Badge", {20, 20}, {}, &n);
  auto& hidden = badge.AddComponent<engine::Image>();
  badge.SetActive(false);  // shown later: it must not come back in a stale tint
  auto& button = n.AddComponent<UIButton>();
  button.items = {engine::Handle<engine::Graphic>(shown), engine::Handle<engine::Graphic>(hidden)};
  button.colors.pressed = {0.5f, 0.5f, 0.5f, 1};
  button.colors.fadeDuration = 0;
  w.engine.Input().PointerDown(0, {360, 640});
  w.Frames(1);
  EXPECT_FLOAT_EQ(shown.tint.r, 0.5f);
  // The badge is inactive during the press, yet its graphic takes the tint like the visible icon.
  EXPECT_FLOAT_EQ(hidden.tint.r, 0.5f);
  w.engine.Input().PointerUp(0, {360, 640});
  w.Frames(1);
}

// A dialog closed while its buttons were off comes back with them on: the
// children must not keep the disabled tint.
TEST(UIButton, ChildrenLeaveTheDisabledTintWhenShownAgain) {
  FrameworkWorld w;
  Node& dlg = w.Rect("Dlg", {400, 400});
  auto& group = dlg.AddComponent<engine::CanvasGroup>();
  Node& n = w.Rect("Btn", {200, 100}, {}, &dlg);
  n.AddComponent<engine::Image>();
  auto& caption = w.Rect("Text", {100, 40}, {}, &n).AddComponent<engine::Label>();
  auto& button = n.AddComponent<UIButton>();
  button.colors.disabled = {0.5f, 0.5f, 0.5f, 0.5f};
  button.colors.fadeDuration = 0;
  // The button's own interactable flag is untouched; it is disabled through the canvas group of
  // its parent.
  group.interactable = false;
  w.Frames(1);
  ASSERT_FLOAT_EQ(caption.tint.r, 0.5f);
  dlg.SetActive(false);
  w.Frames(1);
  // The group comes back on while the dialog is hidden, so the button has to pick up its normal
  // state when it is shown.
  group.interactable = true;
  dlg.SetActive(true);
  w.Frames(1);
  EXPECT_FLOAT_EQ(caption.tint.r, 1);
  EXPECT_FLOAT_EQ(caption.tint.a, 1);
}

TEST(FrameworkComponents, TemplatesAreOtherLayoutsByName) {
  FrameworkWorld w;
  w.UseNullRenderer();
  w.engine.Audio().SetRoots({ORV_BUILD_ASSETS});
  engine::LayoutLibrary lib;
  w.scene().Services().Provide(&lib);
  ASSERT_TRUE(lib.LoadText("Fx", R"({"name":"Fx"})", "Fx.json"));
  ASSERT_TRUE(lib.LoadText("P", R"({"name":"P","active":false,"components":[
      {"type":"MonoPoolMgr","templates":["Fx","Nope"]},
      {"type":"ResCorvex","layToast":"Fx","sMenu":"sound/menu"}]})", "P.json"));
  Node& n = w.scene().Instantiate(*lib.Find("P"));
  // An unknown name keeps its place in the list as null instead of being dropped, so two names
  // give two entries.
  EXPECT_EQ(n.GetComponent<MonoPoolMgr>()->templates,
            (std::vector<const engine::NodeTemplate*>{lib.Find("Fx"), nullptr}));  // none is skipped when pooling
  EXPECT_EQ(n.GetComponent<ResCorvex>()->layToast, lib.Find("Fx"));
  EXPECT_EQ(n.GetComponent<ResCorvex>()->sMenu, w.engine.Audio().GetClip("sound/menu"));
  const auto problems = lib.Validate(w.engine.Render()->GetAssets());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].Text(), "P.json: P: layout 'Nope' does not exist");
}

TEST(FrameworkComponents, TemplatesComeFromTheLibraryOfTheSceneTheyAreBuiltIn) {
  FrameworkWorld w;
  engine::LayoutLibrary lib;
  w.scene().Services().Provide(&lib);
  ASSERT_TRUE(lib.LoadText("Fx", R"({"name":"Fx"})", "Fx.json"));
  ASSERT_TRUE(lib.LoadText("P", R"({"name":"P","components":[{"type":"ResCorvex","layToast":"Fx"}]})", "P.json"));
  // Created after the layouts are loaded but before the node is built. The name must still be
  // looked up through the services of the scene being built into, not those of the newest engine.
  TestWorld later;  // a newer engine, with no layouts
  Node& n = w.scene().Instantiate(*lib.Find("P"));
  EXPECT_EQ(n.GetComponent<ResCorvex>()->layToast, lib.Find("Fx"));
}

TEST(UIButton, ADialogShownAgainShowsItsButtonCaptionsInTheirNormalTint) {
  FrameworkWorld w;
  Node& dialog = w.Rect("Dialog", {720, 1280});
  auto& group = dialog.AddComponent<engine::CanvasGroup>();
  Node& n = w.Rect("Btn", {200, 100}, {}, &dialog);
  n.AddComponent<engine::Image>();
  auto& caption = w.Rect("Text", {100, 40}, {}, &n).AddComponent<engine::Label>();
  auto& button = n.AddComponent<UIButton>();
  button.colors.disabled = {0.5f, 0.5f, 0.5f, 0.5f};
  button.colors.fadeDuration = 0;
  group.interactable = false;  // closing: its buttons go dead, then it hides
  w.Frames(1);
  ASSERT_FLOAT_EQ(caption.tint.a, 0.5f);
  // No frame runs between hiding and showing here, so the tint must recover even if the button
  // never had a frame while hidden.
  dialog.SetActive(false);
  group.interactable = true;  // shown again
  dialog.SetActive(true);
  w.Frames(1);
  EXPECT_FLOAT_EQ(caption.tint.a, 1);
}
