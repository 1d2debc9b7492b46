/*
 * Checks the language tables through Localization's static calls: choice of language, fallback for
 * missing terms, labels built from layouts, and the tables the game ships. The tables are state
 * shared by the whole process, so the tests start from a cleared set and clear it again when they
 * finish. Order of loading matters, because the first table added is the current language until a
 * fallback or a choice is made.
 */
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
    // English goes in first and alone has "Hello", which gives the fallback something to supply
    // when Chinese is current.
    Localization::Add("English", {{"Play", "Play"}, {"Hello", "Hello"}});
    Localization::Add("ChineseSimplified", {{"Play", "开始"}});
    // The last argument marks the table as disabled: loaded, but not to be chosen.
    Localization::Add("Klingon", {{"Play", "Qapla'"}}, false);
  }
  ~Tables() { Localization::Clear(); }
};
}  // namespace

TEST(Localization, CurrentLanguageAndTheFallbacks) {
  Tables t;
  EXPECT_EQ(Localization::CurrentLanguage(), "English");  // the first one offered
  EXPECT_TRUE(Localization::HasLanguage("English (United States)"));
  // The second argument turns off the looser match that lets a region in brackets pass for plain
  // "English"; the third, when false, counts disabled languages too.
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
  // The label follows a language change in the course of a frame, so one has to run before its
  // text is read again.
  w.Frames(1);
  EXPECT_EQ(label->text, "> 开始 <");
}

// Every offered language has a table, every table is offered, and every
// table has each term English has, none of them blank.
TEST(Localization, ShippedTablesAreComplete) {
  Localization::Clear();
  Localization::LoadFolder(ORV_SOURCE_ASSETS "/lang");
  // MissingTerms measures the tables against the fallback, so this has to come before it is
  // called.
  Localization::SetFallbackLanguage("English");
  std::ifstream in(ORV_SOURCE_ASSETS "/data/lang.json");
  std::stringstream text;
  text << in.rdbuf();
  // An absent file leaves the text empty, and parse throws on that, which fails the test.
  const auto offered = nlohmann::json::parse(text.str());
  std::set<std::string> listed;
  for (const auto& entry : offered) {
    listed.insert(entry[0].get<std::string>());
    EXPECT_TRUE(Localization::HasLanguage(entry[0].get<std::string>())) << entry;
  }
  // A set drops repeats, so a language listed twice would leave fewer than ten names here.
  EXPECT_EQ(listed.size(), 10u);
  for (const auto& language : Localization::Languages()) EXPECT_TRUE(listed.count(language)) << language;
  // GetTerm would hide a gap by answering in English, so missing terms are looked for here and the
  // loop further down looks for blank ones.
  for (const auto& [language, terms] : Localization::MissingTerms())
    for (const auto& term : terms) ADD_FAILURE() << language << " lacks " << term;
  std::ifstream en(ORV_SOURCE_ASSETS "/lang/English.json");
  std::stringstream enText;
  enText << en.rdbuf();
  const auto english = nlohmann::json::parse(enText.str());
  for (const auto& language : Localization::Languages()) {
    Localization::SetCurrentLanguage(language);
    for (const auto& [term, value] : english["terms"].items()) {
      const std::string said = Localization::GetTerm(term);
      EXPECT_FALSE(said.empty()) << language << ": " << term;
      // A text that takes a number keeps its place for it.
      EXPECT_EQ(said.find("{0}") != std::string::npos, value.get<std::string>().find("{0}") != std::string::npos)
          << language << ": " << term;
    }
  }
  Localization::Clear();
}

// A term a language lacks reads in the fallback, not in whichever table loaded first.
TEST(Localization, AMissingTermReadsInTheFallbackLanguage) {
  Localization::Clear();
  Localization::Add("ChineseSimplified", {{"Play", "开始"}, {"Home", "主页"}});
  Localization::Add("English", {{"Play", "Play"}, {"Home", "Home"}, {"Next", "Next"}});
  Localization::Add("German", {{"Play", "Spielen"}});
  EXPECT_EQ(Localization::CurrentLanguage(), "ChineseSimplified");  // the first loaded, until told
  Localization::SetFallbackLanguage("English");
  EXPECT_EQ(Localization::CurrentLanguage(), "English");  // the fallback speaks until one is chosen
  Localization::SetCurrentLanguage("German");
  // German has only "Play". Answering from the first table loaded would give "主页" instead.
  EXPECT_EQ(Localization::GetTerm("Home"), "Home");
  Localization::SetFallbackLanguage("Elvish");  // unknown: kept as it was
  EXPECT_EQ(Localization::GetTerm("Home"), "Home");
  EXPECT_EQ(Localization::CurrentLanguage(), "German");
  // English has Play, Home and Next. German lacks two of them and Chinese one; a complete table
  // gets no entry at all.
  const auto missing = Localization::MissingTerms();
  EXPECT_EQ(missing.at("German"), (std::vector<std::string>{"Home", "Next"}));
  EXPECT_EQ(missing.at("ChineseSimplified"), (std::vector<std::string>{"Next"}));
  EXPECT_FALSE(missing.count("English"));
  Localization::Clear();
}
