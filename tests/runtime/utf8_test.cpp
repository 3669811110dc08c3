/*
 * Table-driven checks of splitting UTF-8 text into characters, decoding them, upper-casing and
 * escaping for display. A test loops over its own table of inputs and expected results with
 * non-fatal checks that print the row, so one failing row does not hide the rows after it.
 */
#include <gtest/gtest.h>

#include "runtime/utf8.hpp"

namespace {

TEST(Utf8, SplitsIntoCharactersAndKeepsEveryMalformedByte) {
  struct Case {
    const char* text;
    std::vector<char32_t> code_points;
  } cases[] = {
      {"aé你", {U'a', 0xE9, 0x4F60}},
      {"\xF0\x9F\x99\x82", {0x1F642}},
      {"a\xE3\x81", {U'a', 0xFFFD, 0xFFFD}},       // cut off at the end
      {"\xC0\xAF", {0xFFFD, 0xFFFD}},              // overlong slash
      {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate half
      {"\x80z", {0xFFFD, U'z'}},                   // a stray continuation byte
      {"", {}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string_view> chars = rt::utf8_characters(c.text);
    std::vector<char32_t> cps;
    std::string joined;
    // A broken byte decodes to U+FFFD, yet its view still holds the original byte. So "a\xE3\x81"
    // gives three code points and joins back to the same three bytes.
    for (std::string_view ch : chars) {
      cps.push_back(rt::utf8_code_point(ch));
      joined += ch;
    }
    EXPECT_EQ(cps, c.code_points) << c.text;
    EXPECT_EQ(joined, c.text);
  }
}

// Case is mapped letter by letter; what has no case (CJK, digits, signs) stays.
TEST(Utf8, UpperCaseByCodePoint) {
  // The result may differ in length from the input: "ı" takes two bytes and "I" one, while the
  // lone \xff grows to three.
  struct Case {
    const char* text;
    const char* upper;
  } cases[] = {
      {"Language: < English >", "LANGUAGE: < ENGLISH >"},
      {"Jazyk: < Čeština >", "JAZYK: < ČEŠTINA >"},
      {"Dil: < Türkçe >", "DIL: < TÜRKÇE >"},
      {"ı", "I"},
      {"Język: < Polski >", "JĘZYK: < POLSKI >"},
      {"Limbă: < Română >", "LIMBĂ: < ROMÂNĂ >"},
      {"мова: < Українська >", "МОВА: < УКРАЇНСЬКА >"},
      {"язык: < Русский >", "ЯЗЫК: < РУССКИЙ >"},
      {"ελληνικά ς", "ΕΛΛΗΝΙΚΆ Σ"},
      {"言語: < 日本語 >", "言語: < 日本語 >"},
      {"언어: < 한국어 >", "언어: < 한국어 >"},
      {"a\xff" "b", "A\xef\xbf\xbd" "B"},  // a broken byte reads as the replacement character
  };
  for (const Case& c : cases) EXPECT_EQ(rt::utf8_upper(c.text), c.upper) << c.text;
}

TEST(Utf8, PrintableEscapesControlAndBrokenBytesOnly) {
  struct Case {
    // Strings rather than pointers, because the row with a NUL needs its length of 3 given; a bare
    // literal would stop after the a.
    std::string text, shown;
  } cases[] = {
      {"plain text", "plain text"},
      {"caf\xC3\xA9 \xE4\xB8\xAD", "caf\xC3\xA9 \xE4\xB8\xAD"},  // well-formed characters stay
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x1B[2Jwiped", "\\x1B[2Jwiped"},
      {"tab\there\r\n", "tab\\x09here\\x0D\\x0A"},
      {"bad \xFF\xC3 end\x7F", "bad \\xFF\\xC3 end\\x7F"},
  };
  for (const Case& c : cases) EXPECT_EQ(rt::printable(c.text), c.shown) << c.shown;
}

}  // namespace
