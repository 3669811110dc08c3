#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// The characters of a UTF-8 text, each as its own run of bytes. A byte that starts no
// well-formed character counts as one character of its own, so splitting loses nothing.
std::vector<std::string_view> utf8_characters(std::string_view text);

// The code point of one character as utf8_characters gives it; U+FFFD for a malformed one.
char32_t utf8_code_point(std::string_view character);

// The code points of UTF-8 text; a broken byte reads as U+FFFD and costs one byte, so bad
// text still measures and draws.
std::u32string decode_utf8(std::string_view text);
std::string encode_utf8(std::u32string_view text);

// The upper case of a code point of the Latin, Greek and Cyrillic letters (one by one, without
// the rules of any one language); any other character comes back as it was.
char32_t upper_code_point(char32_t cp);
// The text in upper case by code point; characters without a case stay as they are.
std::string utf8_upper(std::string_view text);

// The text for a message: control bytes and bytes that start no well-formed character written as
// \xNN, so a quoted bad line cannot move the terminal's cursor or hide what is wrong.
std::string printable(std::string_view text);

}  // namespace rt
