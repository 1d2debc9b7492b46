#include "engine/render/LineBreak.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Utf8.h"

namespace {

std::string Joined(const std::vector<std::u32string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    if (!out.empty()) out += '|';
    out += engine::EncodeUtf8(line);
  }
  return out;
}

// Every character 10 px wide: a width of 40 holds four.
TEST(LineBreak, BreaksAtSpacesOrBesideChineseAndJapaneseNeverBeforeClosingPunctuation) {
  struct Case {
    const char* text;
    int width;
    const char* lines;  // joined by '|'
  } const cases[] = {
      {"Tap a free tile", 60, "Tap a |free |tile"},
      {"Unbreakable", 40, "Unbr|eaka|ble"},
      {"no wrap at all", 0, "no wrap at all"},
      {"Music\nSound", 0, "Music|Sound"},
      {"あいうえお、かきく", 50, "あいうえ|お、かきく"},       // the comma takes its word down
      {"あいうえ。かき", 40, "あいう|え。かき"},                // a full stop likewise
      {"あいうえ。」かき", 40, "あいう|え。」か|き"},           // and a closing bracket after it
      {"あいう「えお」", 40, "あいう|「えお」"},                // an opening bracket goes down with its word
      {"チョコレート", 20, "チョ|コ|レー|ト"},                  // small kana and the long vowel stay behind
      {"今日は？明日", 30, "今日|は？明|日"},
      {"点击方块，把它", 40, "点击方|块，把它"},                // Chinese by the same rules
      {"、、、、、", 30, "、、、、、"},                         // nowhere to break: the line hangs over
      {"Orv Tiles はゲームの進行", 120, "Orv Tiles は|ゲームの進行"},  // beside Japanese, not only at spaces
      {"한국어 설정 화면", 50, "한국어 |설정 화면"},              // Korean at its spaces
  };
  const auto measure = [](std::u32string_view run) { return int(run.size()) * 10; };
  for (const Case& c : cases)
    EXPECT_EQ(Joined(engine::BreakLines(engine::DecodeUtf8(c.text), c.width, measure)), c.lines) << c.text;
}

TEST(LineBreak, TheLongestWordsLeaveChineseAndJapaneseOut) {
  const auto words = engine::LongestWords(engine::DecodeUtf8("Tap a 日本語 tile\nfreely"), 2);
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0], U"freely");
  EXPECT_EQ(words[1], U"tile");
}

}  // namespace
