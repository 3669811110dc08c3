#pragma once
#include <string_view>
#include <vector>

namespace rt {

// The characters of a UTF-8 text, each as its own run of bytes. A byte that starts no
// well-formed character counts as one character of its own, so splitting loses nothing.
std::vector<std::string_view> utf8_characters(std::string_view text);

// The code point of one character as utf8_characters gives it; U+FFFD for a malformed one.
char32_t utf8_code_point(std::string_view character);

}  // namespace rt
