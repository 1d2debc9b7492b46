#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace orv::jni {

// Java's texts are UTF-16; the game's are UTF-8. JNI's own "UTF" is a
// variant that spells characters beyond the first plane (emoji) and the
// zero character differently, so both ways go through UTF-16.
std::u16string ToUtf16(std::string_view utf8);  // a broken sequence becomes U+FFFD
std::string ToUtf8(std::u16string_view utf16);  // a lone surrogate becomes U+FFFD

// A new local reference; null when the VM is out of memory.
jstring ToJava(JNIEnv& env, std::string_view utf8);
// Java's null reads as an empty text.
std::string FromJava(JNIEnv& env, jstring text);

}  // namespace orv::jni
