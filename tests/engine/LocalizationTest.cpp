#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/layout/Layout.h"
#include "engine/localization/Localization.h"
#include "tests/UiWorld.h"

using engine::Localization;

namespace {
struct Tables {
  Tables() {
    Localization::Clear();
    Localization::Add("English", {{"Play", "Play"}, {"Hello", "Hello"}});
    Localization::Add("ChineseSimplified", {{"Play", "开始"}});
    Localization::Add("Klingon", {{"Play", "Qapla'"}}, false);
  }
  ~Tables() { Localization::Clear(); }
};
}  // namespace

TEST(Localization, CurrentLanguageAndTheFallbacks) {
  Tables t;
  EXPECT_EQ(Localization::CurrentLanguage(), "English");  // the first one offered
  EXPECT_TRUE(Localization::HasLanguage("English (United States)"));
  EXPECT_FALSE(Localization::HasLanguage("English (United States)", false));
  EXPECT_FALSE(Localization::HasLanguage("Klingon"));
  EXPECT_TRUE(Localization::HasLanguage("Klingon", true, false));
  Localization::SetCurrentLanguage("Klingon");  // disabled: no change
  Localization::SetCurrentLanguage("Elvish");   // unknown: no change
  EXPECT_EQ(Localization::CurrentLanguage(), "English");
  Localization::SetCurrentLanguage("ChineseSimplified");
  EXPECT_EQ(Localization::GetTerm("Play"), "开始");
  EXPECT_EQ(Localization::GetTerm("Hello"), "Hello");        // from the first language
  EXPECT_EQ(Localization::GetTerm("NoSuchTerm"), "NoSuchTerm");  // its own name
}

TEST(Localization, LabelsFromLayoutsFollowTheLanguage) {
  Tables t;
  engine::LayoutLibrary lib;
  ASSERT_TRUE(lib.LoadText("L", R"({"name":"L","rect":{"size":[300,60]},"components":[
      {"type":"Label","term":"Play","termPrefix":"> ","termSuffix":" <"}]})", "L.json"));
  UiWorld w;
  engine::Node& n = w.scene().Instantiate(*lib.Find("L"), w.canvasNode);
  auto* label = n.GetComponent<engine::Label>();
  EXPECT_EQ(label->text, "> Play <");
  Localization::SetCurrentLanguage("ChineseSimplified");
  w.Frames(1);
  EXPECT_EQ(label->text, "> 开始 <");
}

// Every offered language has a table, and every table has the terms English has.
TEST(Localization, ShippedTablesAreComplete) {
  Localization::Clear();
  Localization::LoadFolder(ORV_SOURCE_ASSETS "/lang");
  std::ifstream in(ORV_SOURCE_ASSETS "/data/lang.json");
  std::stringstream text;
  text << in.rdbuf();
  const auto offered = nlohmann::json::parse(text.str());
  for (const auto& entry : offered) EXPECT_TRUE(Localization::HasLanguage(entry[0].get<std::string>())) << entry;
  std::ifstream en(ORV_SOURCE_ASSETS "/lang/English.json");
  std::stringstream enText;
  enText << en.rdbuf();
  const auto english = nlohmann::json::parse(enText.str());
  for (const auto& language : Localization::Languages()) {
    Localization::SetCurrentLanguage(language);
    if (language == "English") continue;
    // A missing term falls back to English; none of ours reads the same in another language.
    for (const auto& [term, value] : english["terms"].items())
      EXPECT_NE(Localization::GetTerm(term), value.get<std::string>()) << language << ": " << term;
  }
  Localization::Clear();
}
