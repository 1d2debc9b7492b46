/*
 * Turns layout JSON into node trees and checks the result: fields and links between widgets, error
 * texts for bad input, missing assets, and lookups by path or name. The path is the same
 * throughout: component types are registered, a LayoutLibrary parses text into a template, and the
 * scene instantiates it under the canvas. Parse errors collect in the library, while sprites and
 * fonts are looked up only by Validate.
 */
#include <gtest/gtest.h>

#include "app/Content.h"
#include "engine/core/Log.h"
#include "engine/layout/Binding.h"
#include "engine/layout/Layout.h"
#include "engine/ui/Selectable.h"
#include "framework/components/FrameworkComponents.h"
#include "framework/ui/Widgets.h"
#include "game/board/OrvTile.h"
#include "game/home/LangSelectDlg.h"
#include "tests/UiWorld.h"

using namespace engine;

namespace {
// A button nested two levels deep and inactive from the start, so that lookups have to get through
// both. Its "label" names the child node whose Label it should use.
constexpr const char* kDialog = R"({
  "name": "Dlg",
  "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
  "components": [ { "type": "CanvasGroup", "alpha": 0.5 } ],
  "children": [
    { "name": "Content", "children": [
      { "name": "Buttons", "children": [
        { "name": "BtnRate", "active": false, "rect": { "size": [200, 80], "pos": [0, -100] },
          "components": [
            { "type": "Image", "sprite": "ui/button", "imageType": "sliced", "color": "#ff000080" },
            { "type": "UIButton", "isSound": false, "label": "Text", "pressedColor": [0.5, 0.5, 0.5, 1] } ],
          "children": [ { "name": "Text", "components": [ { "type": "Label", "text": "Rate 评分", "fontSize": 30 } ] } ] }
      ] }
    ] }
  ]
})";
}  // namespace

TEST(Layout, RoundTripBuildsTheTreeWithItsWidgetsAndLinks) {
  orv::RegisterFrameworkComponents();
  LayoutLibrary lib;
  ASSERT_TRUE(lib.LoadText("Dlg", kDialog, "Dlg.json"));
  UiWorld w;
  Node& dlg = w.scene().Instantiate(*lib.Find("Dlg"), w.canvasNode);
  // The path is found although BtnRate is inactive.
  Node* rate = dlg.Find("Content/Buttons/BtnRate");
  ASSERT_NE(rate, nullptr);
  EXPECT_FALSE(rate->ActiveSelf());
  EXPECT_FLOAT_EQ(dlg.GetComponent<CanvasGroup>()->alpha, 0.5f);
  auto* button = rate->GetComponent<orv::UIButton>();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->isSound);
  EXPECT_EQ(button->colors.pressed, (Color{0.5f, 0.5f, 0.5f, 1}));
  // The JSON names no target, so the link comes from the Image on the button's own node.
  EXPECT_EQ(button->targetGraphic.Get(), rate->GetComponent<Image>());
  // The link points to a Label on a child, so it can be resolved only once that child has been
  // built.
  ASSERT_TRUE(button->label);
  EXPECT_EQ(button->label->text, "Rate 评分");
  auto* image = rate->GetComponent<Image>();
  EXPECT_EQ(image->type, ImageType::Sliced);
  // The last two hex digits are the alpha: 0x80 is 128, or about 0.502.
  EXPECT_NEAR(image->color.a, 128 / 255.f, 1e-6);
  EXPECT_EQ(rate->GetComponent<UIRect>()->anchoredPosition, (Vec2{0, -100}));
}

// A single mistake must give a single error, not a trail of follow-up errors, and its text must
// lead to the place: the file and, where there is one, the node path L/A.
TEST(Layout, ProblemsNameTheFileAndTheNode) {
  orv::RegisterFrameworkComponents();
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"({"name":"L","children":[{"name":"A","components":[{"type":"Sparkle"}]}]})", "unknown component type 'Sparkle'"},
      {R"({"name":"L","children":[{"name":"A","components":[{"type":"Image","colour":"#fff"}]}]})", "Image: unknown field 'colour'"},
      {R"({"name":"L","children":[{"name":"A","components":[{"type":"Image","color":"red"}]}]})", "Image: 'color' must be a colour"},
      {R"({"name":"L","children":[{"name":"A","components":[{"type":"Image","imageType":"tiled"}]}]})", "must be one of: simple, sliced, filled"},
      {R"({"name":"L","children":[{"name":"A","spin":3}]})", "unknown field 'spin'"},
      {R"({"name":"Other"})", "must be named after the file"},
      {R"({"name":"L",)", "not valid JSON"},
      {R"({"name":"L","children":[{"name":"A","components":[{"type":5}]}]})", "unknown component type ''"},  // found by fuzzing
  };
  for (const Case& c : cases) {
    // A fresh library for each case, so that errors do not add up across cases.
    LayoutLibrary lib;
    lib.LoadText("L", c.json, "L.json");
    // This has to stop the test on failure, since the first error is read next.
    ASSERT_EQ(lib.Errors().size(), 1u) << c.json;
    const std::string text = lib.Errors()[0].Text();
    EXPECT_NE(text.find("L.json"), std::string::npos) << text;
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
    // The wrongly named root and the broken JSON have no node A, so for them only the file name
    // can be checked.
    if (std::string(c.json).find("\"A\"") != std::string::npos) {
      EXPECT_NE(text.find("L/A"), std::string::npos) << text;
    }
  }
}

// The names load without complaint, since loading treats them as plain text. Comparing them with
// the real assets is a separate step.
TEST(Layout, ValidationFindsMissingSpritesAndFonts) {
  LayoutLibrary lib;
  lib.LoadText("L", R"({"name":"L","children":[{"name":"Icon","components":[
      {"type":"Image","sprite":"ui/nothing"},{"type":"Label","font":"nofont"}]}]})", "L.json");
  UiWorld w;
  // Validate needs an asset list, and that comes from the renderer.
  w.UseNullRenderer();
  const auto problems = lib.Validate(w.engine.Render()->GetAssets());
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].Text().find("L.json: L/Icon: sprite 'ui/nothing'"), std::string::npos);
  EXPECT_NE(problems[1].Text().find("font 'nofont'"), std::string::npos);
}

// Every layout we ship loads cleanly and binds (the assets are checked by --validate).
TEST(Layout, ShippedLayoutsLoadAndInstantiate) {
  orv::RegisterGameComponents();
  LayoutLibrary lib;
  lib.LoadFolder(ORV_SOURCE_ASSETS "/layouts");
  // Reports every error rather than stopping at the first, so one run shows all the broken
  // layouts.
  for (const auto& e : lib.Errors()) ADD_FAILURE() << e.Text();
  // With no layouts found, the loop below would pass without checking anything.
  ASSERT_FALSE(lib.Names().empty());
  UiWorld w;
  for (const auto& name : lib.Names()) w.scene().Instantiate(*lib.Find(name), w.canvasNode);
  // Instantiating alone would not exercise what the components do once frames run.
  w.Frames(2);
}

TEST(Layout, BindingByPathAndButtonsByName) {
  orv::RegisterFrameworkComponents();
  LayoutLibrary lib;
  ASSERT_TRUE(lib.LoadText("Dlg", kDialog, "Dlg.json"));
  UiWorld w;
  Node& dlg = w.scene().Instantiate(*lib.Find("Dlg"), w.canvasNode);
  EXPECT_NE(Bind<Label>(dlg, "Content/Buttons/BtnRate/Text"), nullptr);
  int clicks = 0;
  // A bare name is enough here, however deep the button sits, while Bind takes the full path.
  EXPECT_TRUE(OnClick(dlg, "BtnRate", [&] { ++clicks; }));
  dlg.Find("Content/Buttons/BtnRate")->SetActive(true);
  dlg.Find("Content/Buttons/BtnRate")->GetComponent<Button>()->Click();
  EXPECT_EQ(clicks, 1);
  // Capturing starts only now, so the count of 2 covers just the two failed lookups: each returns
  // null or false and logs one error.
  LogCapture log;
  EXPECT_EQ(Bind<Image>(dlg, "Content/Nope"), nullptr);
  EXPECT_FALSE(OnClick(dlg, "BtnNope", [] {}));
  EXPECT_EQ(log.ErrorCount(), 2);
}
