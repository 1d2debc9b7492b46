#include "engine/render/LineBreak.h"

#include <algorithm>

namespace engine {

namespace {
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r'; }

// Chinese and Japanese set no spaces between words: a line may break
// between any two of their characters (Korean breaks at spaces, as Latin does).
bool IsCjk(char32_t c) {
  return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Where a line broken at `fit` characters (all of them within the width)
// may end: at the last place within it that allows a break (after a space,
// or beside a Chinese or Japanese character where neither neighbour forbids
// it), else inside the word at the last character that may end a line
// before one that may start one. A run that allows no break inside the
// width hangs past it to the first place that does.
std::size_t CutAt(std::u32string_view rest, std::size_t fit) {
  if (fit >= rest.size()) return rest.size();
  const auto allowed = [&rest](std::size_t cut) {
    return !MayNotStartLine(rest[cut]) && !MayNotEndLine(rest[cut - 1]);
  };
  for (std::size_t cut = fit; cut >= 1; --cut)
    if (IsSpace(rest[cut - 1]) || ((IsCjk(rest[cut - 1]) || IsCjk(rest[cut])) && allowed(cut))) return cut;
  for (std::size_t cut = fit; cut >= 1; --cut)
    if (allowed(cut)) return cut;
  for (std::size_t cut = fit + 1; cut < rest.size(); ++cut)
    if (allowed(cut)) return cut;
  return rest.size();
}
}  // namespace

bool MayNotStartLine(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U"、。，．・：；？！‼⁇⁈⁉）」』】〕〉》］｝〙〗〟’”｠»,.:;?!)]}"
      U"ゝゞ々〻ーヽヾぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ";
  return kClosing.find(c) != std::u32string_view::npos;
}

bool MayNotEndLine(char32_t c) {
  static constexpr std::u32string_view kOpening = U"（「『【〔〈《［｛〘〖〝‘“｟«([{";
  return kOpening.find(c) != std::u32string_view::npos;
}

std::vector<std::u32string> LongestWords(std::u32string_view text, std::size_t most) {
  std::vector<std::u32string> words;
  std::u32string word;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char32_t c = i < text.size() ? text[i] : U' ';
    if (!IsSpace(c) && c != U'\n' && !IsCjk(c)) {
      word += c;
      continue;
    }
    if (!word.empty()) words.push_back(std::move(word));
    word.clear();
  }
  std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  if (words.size() > most) words.resize(most);
  return words;
}

std::vector<std::u32string> BreakLines(std::u32string_view text, int width,
                                       const std::function<int(std::u32string_view)>& measure) {
  std::vector<std::u32string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(text.find(U'\n', start), text.size());
    std::u32string_view rest = text.substr(start, end - start);
    const std::size_t first = lines.size();
    while (width > 0 && !rest.empty() && measure(rest) > width) {
      std::size_t fit = 1;  // the longest start of the rest within the width, at least one character
      while (fit < rest.size() && measure(rest.substr(0, fit + 1)) <= width) ++fit;
      const std::size_t cut = CutAt(rest, fit);
      lines.emplace_back(rest.substr(0, cut));
      rest.remove_prefix(cut);
    }
    if (!rest.empty() || lines.size() == first) lines.emplace_back(rest);
    if (end >= text.size()) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace engine
