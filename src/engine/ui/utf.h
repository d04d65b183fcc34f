#pragma once
// UTF-8 in and out. Texts in the game are sequences of 16-bit code units where a length or an
// index matters; these convert between the two forms. Invalid bytes decode as U+FFFD.
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t codepoint);
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
// Number of 16-bit code units the text takes (a character outside the BMP counts twice).
size_t Utf16Length(std::string_view text);

}  // namespace engine::ui
