#include "engine/render/LineBreak.h"

#include <algorithm>

namespace engine {

namespace {
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r'; }

// Where a line broken at `fit` characters (all of them within the width)
// may end: after a space that fits, else after a character that may end a
// line and before one that may start one. A run that allows no break
// inside the width hangs past it to the first place that does.
std::size_t CutAt(std::u32string_view rest, std::size_t fit) {
  if (fit >= rest.size()) return rest.size();
  for (std::size_t i = fit; i-- > 0;)
    if (IsSpace(rest[i])) return i + 1;
  const auto allowed = [&rest](std::size_t cut) {
    return !MayNotStartLine(rest[cut]) && !MayNotEndLine(rest[cut - 1]);
  };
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
