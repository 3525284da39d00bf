#pragma once
// UTF-8 decoding for on-screen text. Broken byte sequences never stop a text
// from showing: each bad byte becomes U+FFFD and decoding goes on.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes one code point at text[pos] and advances pos past it.
char32_t DecodeUtf8(std::string_view text, size_t& pos);

std::u32string DecodeUtf8(std::string_view text);

void AppendUtf8(std::string& out, char32_t cp);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace eng
