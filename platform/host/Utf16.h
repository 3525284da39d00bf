#pragma once
// UTF-8 (the game's strings) to and from UTF-16 (Java's strings). Java's own
// "modified UTF-8" differs for characters outside the basic plane, so text
// crosses into Java as real UTF-16.
#include <string>
#include <string_view>

namespace eng {

// Bytes that do not form valid UTF-8 (stray continuation bytes, overlong or
// cut-off sequences, surrogates, values past U+10FFFF) become U+FFFD each.
std::u16string Utf8ToUtf16(std::string_view text);
// An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace eng
