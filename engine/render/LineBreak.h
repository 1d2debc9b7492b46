#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Characters a line may not start with: closing brackets and punctuation,
// the iteration marks, the long vowel mark and small kana. A break before
// one takes the character ahead of it down too.
bool MayNotStartLine(char32_t c);
// Opening brackets and quotes, which stay with what follows them.
bool MayNotEndLine(char32_t c);

// The `most` longest runs a line never breaks inside, by characters, longest
// first: words between spaces, Chinese and Japanese characters (which may
// break anywhere) left out.
std::vector<std::u32string> LongestWords(std::u32string_view text, std::size_t most);

// Paragraphs at line breaks, each broken further at the last place that keeps
// it within `width`: after a space (which stays on the line: it counts when
// the line is centred) or beside a Chinese or Japanese character, else inside
// a word that alone is wider; never so that a line starts or ends with what
// may not. `width` of a run of text is `measure`'s;
// 0 wraps only at line breaks.
std::vector<std::u32string> BreakLines(std::u32string_view text, int width,
                                       const std::function<int(std::u32string_view)>& measure);

}  // namespace engine
