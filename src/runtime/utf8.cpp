/*
 * Splits, decodes, encodes and upper-cases UTF-8 text that may hold broken bytes. The reading
 * functions rest on decode, which gives the length of the well-formed character at the front of
 * the text, or 0 if there is none. On 0 the loops step over a single byte, so each pass consumes
 * something and they end on any input. utf8_upper goes through decode_utf8, upper_code_point and
 * encode_utf8 in turn, while printable works on the pieces from utf8_characters.
 */
#include "runtime/utf8.hpp"

namespace rt {

namespace {

constexpr char32_t replacement = 0xFFFD;

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length and value of the well-formed character at the start of text, or length 0.
std::size_t decode(std::string_view text, char32_t& cp) {
  // The text must not be empty, as its first byte is read unchecked. On failure cp may hold a
  // half-built value, so callers go by the length.
  const auto c0 = static_cast<unsigned char>(text[0]);
  std::size_t len = 0;
  char32_t min = 0;
  if (c0 < 0x80) {
    cp = c0;
    return 1;
  } else if ((c0 & 0xE0) == 0xC0) {
    len = 2, cp = c0 & 0x1Fu, min = 0x80;
  } else if ((c0 & 0xF0) == 0xE0) {
    len = 3, cp = c0 & 0x0Fu, min = 0x800;
  } else if ((c0 & 0xF8) == 0xF0) {
    len = 4, cp = c0 & 0x07u, min = 0x10000;
  } else {
    // A stray continuation byte (0x80 to 0xBF) or a byte from 0xF8 up cannot start a character.
    return 0;
  }
  if (text.size() < len) return 0;
  for (std::size_t i = 1; i < len; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!is_continuation(c)) return 0;
    // Each continuation byte adds six bits: E2 82 AC starts with cp = 2, then 0x82, then 0x20AC.
    cp = (cp << 6) | (c & 0x3Fu);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

std::vector<std::string_view> utf8_characters(std::string_view text) {
  // The views point into the caller's bytes, which must outlive the result.
  std::vector<std::string_view> out;
  out.reserve(text.size());
  while (!text.empty()) {
    char32_t cp = 0;
    std::size_t len = decode(text, cp);
    if (len == 0) len = 1;
    out.push_back(text.substr(0, len));
    text.remove_prefix(len);
  }
  return out;
}

char32_t utf8_code_point(std::string_view character) {
  if (character.empty()) return replacement;
  char32_t cp = 0;
  // The character must fill the whole view: "AB" decodes to length 1, not 2, and gives U+FFFD.
  return decode(character, cp) == character.size() ? cp : replacement;
}

std::u32string decode_utf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  while (!text.empty()) {
    char32_t cp = 0;
    std::size_t len = decode(text, cp);
    out.push_back(len == 0 ? replacement : cp);
    text.remove_prefix(len == 0 ? 1 : len);
  }
  return out;
}

std::string printable(std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (std::string_view ch : utf8_characters(text)) {
    const auto c0 = static_cast<unsigned char>(ch[0]);
    const bool control = ch.size() == 1 && (c0 < 0x20 || c0 == 0x7F);
    // A well-formed character from 0x80 up takes at least two bytes, so a lone high byte is a
    // malformed one.
    if (control || (ch.size() == 1 && c0 >= 0x80)) {
      out += "\\x";
      out += hex[c0 >> 4];
      out += hex[c0 & 0xF];
    } else {
      out += ch;
    }
  }
  return out;
}

// Values are taken as they come, without a check for surrogates or for numbers past U+10FFFF;
// decode_utf8 yields neither.
std::string encode_utf8(std::u32string_view text) {
  std::string out;
  for (char32_t cp : text) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xc0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xe0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    } else {
      out.push_back(static_cast<char>(0xf0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    }
  }
  return out;
}

char32_t upper_code_point(char32_t cp) {
  if (cp >= U'a' && cp <= U'z') return cp - 0x20;
  if (cp == 0xB5) return 0x39C;                                       // micro sign: Greek mu
  // 0xF7 is the division sign; 0x20 below it lies the multiplication sign, not a capital.
  if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;      // Latin-1
  if (cp == 0xFF) return 0x178;
  // This must come before the pair rule below, which would turn 0x131 into 0x130.
  if (cp == 0x131) return U'I';                                       // dotless i
  const bool even_upper = (cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177);
  const bool odd_upper = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
  // In these ranges capital and small letter are neighbours: 0x101 gives 0x100 here, and 0x13A
  // gives 0x139 on the next line.
  if (even_upper && cp % 2 == 1) return cp - 1;                       // Latin Extended-A
  if (odd_upper && cp % 2 == 0) return cp - 1;
  if (cp == 0x3C2) return 0x3A3;                                      // final sigma
  if (cp >= 0x3B1 && cp <= 0x3CB) return cp - 0x20;                   // Greek
  if (cp >= 0x3AC && cp <= 0x3AF) return cp == 0x3AC ? 0x386 : cp - 0x25;
  if (cp >= 0x430 && cp <= 0x44F) return cp - 0x20;                   // Cyrillic
  if (cp >= 0x450 && cp <= 0x45F) return cp - 0x50;
  const bool cyrillic_pairs = (cp >= 0x460 && cp <= 0x481) || (cp >= 0x48A && cp <= 0x4BF) || (cp >= 0x4D0 && cp <= 0x4FF);
  if (cyrillic_pairs && cp % 2 == 1) return cp - 1;  // the historic and national letters
  return cp;
}

std::string utf8_upper(std::string_view text) {
  // Broken bytes come out as an encoded U+FFFD, and the byte length can change: dotless i shrinks
  // from two bytes to one.
  std::u32string cps = decode_utf8(text);
  for (char32_t& cp : cps) cp = upper_code_point(cp);
  return encode_utf8(cps);
}

}  // namespace rt
