/*
 * Converts text between the game's UTF-8 and Java's UTF-16, one code point at a time. ToJava and
 * FromJava wrap the two conversions for JNI strings. Malformed input never stops a conversion: it
 * turns into replacement characters and reading goes on.
 */
#include "bridge/android/JavaText.h"

namespace orv::jni {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Puts six bits in each trailing byte and the rest in the lead byte: U+20AC becomes E2 82 AC.
void PutUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void PutUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    // Splits what lies above 0xFFFF into two ten-bit halves: U+1F600 leaves 0xF600, which gives
    // D83D and DE00.
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
}

// The character starting at `i`, which moves past it; a broken or
// overlong sequence, or a surrogate, is one replacement for its first byte.
char32_t NextUtf8(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  int extra = 0;
  char32_t c = 0, min = 0;
  if (lead < 0x80) return ++i, lead;
  // The lead byte tells how many bytes follow; min is the smallest value that needs that length,
  // used below to reject overlong forms.
  if ((lead & 0xE0) == 0xC0) extra = 1, c = lead & 0x1F, min = 0x80;
  else if ((lead & 0xF0) == 0xE0) extra = 2, c = lead & 0x0F, min = 0x800;
  else if ((lead & 0xF8) == 0xF0) extra = 3, c = lead & 0x07, min = 0x10000;
  else return ++i, kReplacement;
  // The sequence would run past the end of the text, so its bytes are not read.
  if (i + extra >= s.size()) return ++i, kReplacement;
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return ++i, kReplacement;
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  // C0 80 decodes to 0, below its min of 0x80, so it is refused. Only the first byte is skipped;
  // 80 is then read alone and refused too, giving two replacements.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return ++i, kReplacement;
  i += extra + 1;
  return c;
}
}  // namespace

std::u16string ToUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough for any input: a sequence of one to three bytes gives one unit, and four bytes give
  // two.
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) PutUtf16(out, NextUtf8(utf8, i));
  return out;
}

std::string ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t c = utf16[i];
    // A high surrogate counts only with a low one right after it; the ++i inside the sum consumes
    // that second unit. Other surrogates fall to the next branch.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (utf16[++i] - 0xDC00);
    else if (c >= 0xD800 && c <= 0xDFFF)
      c = kReplacement;
    PutUtf8(out, c);
  }
  return out;
}

jstring ToJava(JNIEnv& env, std::string_view utf8) {
  const std::u16string text = ToUtf16(utf8);
  // The length is passed explicitly, so a zero character inside the text does not cut it short.
  return env.NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

std::string FromJava(JNIEnv& env, jstring text) {
  if (!text) return {};
  const jsize length = env.GetStringLength(text);
  std::u16string utf16(static_cast<std::size_t>(length), u'\0');
  env.GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(utf16.data()));
  return ToUtf8(utf16);
}

}  // namespace orv::jni
