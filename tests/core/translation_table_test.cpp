/*
 * Checks the shipped translation table against the game's own source and against the characters
 * its fonts can draw. The fixture loads the real table afresh for each test, and the tests then
 * reach a text in two steps: a key gives a row index in translations, and that index gives the
 * row's cells in locData. One test goes the other way, scanning the source tree for literal keys
 * and looking each one up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "core/language.hpp"
#include "runtime/csv.hpp"
#include "runtime/utf8.hpp"
#include "support/game_harness.hpp"

namespace {

// Both ends are included, so a single character such as the euro has low equal to high.
struct Range {
  char32_t low, high;
};

// Checked against DejaVu Sans (fonts-dejavu-core): printable Basic Latin, Latin-1 Supplement,
// Latin Extended-A and -B, Cyrillic, the general punctuation dashes, quotes and ellipsis, the euro.
const std::vector<Range> dejavu_sans = {
    {0x20, 0x7E}, {0xA0, 0x24F}, {0x400, 0x4FF}, {0x2010, 0x2027}, {0x20AC, 0x20AC}};
// Checked against Noto Sans CJK JP, KR and SC (fonts-noto-cjk): Latin, quotes and ellipsis, CJK
// punctuation, kana, the unified ideographs, Hangul syllables and the full-width forms.
const std::vector<Range> noto_sans_cjk = {
    {0x20, 0x7E},     {0xA0, 0xFF},     {0x2013, 0x2014}, {0x2018, 0x2019}, {0x201C, 0x201D}, {0x2026, 0x2026},
    {0x3000, 0x303F}, {0x3041, 0x3096}, {0x3099, 0x30FF}, {0x4E00, 0x9FA5}, {0xAC00, 0xD7A3}, {0xFF01, 0xFF5E}};

bool covered(const std::vector<Range>& ranges, char32_t cp) {
  for (const Range& r : ranges) {
    if (cp >= r.low && cp <= r.high) return true;
  }
  return false;
}

bool uses_cjk_font(int language) {
  return language == language_chinese || language == language_japanese || language == language_korean;
}

// Keys given as a literal to text or text_credits, as in text(game(), "menu_back").
std::set<std::string> keys_in_source(const std::string& source) {
  // The word boundary keeps out longer names that end in text, such as draw_text. The first
  // argument may hold one pair of parentheses, as in game(), but no comma outside them, and the
  // literal must be directly followed by the closing parenthesis, so a key held in a variable or
  // joined from parts is not found. Whitespace may include line breaks. Being static, the pattern
  // is compiled once, not for each source file.
  static const std::regex call(R"re(\btext(?:_credits)?\(\s*[^,()]*(?:\([^()]*\))?\s*,\s*"([^"]*)"\s*\))re");
  std::set<std::string> keys;
  for (auto it = std::sregex_iterator(source.begin(), source.end(), call); it != std::sregex_iterator(); ++it) {
    keys.insert((*it)[1].str());
  }
  return keys;
}

struct ShippedTable : ::testing::Test {
  test::GameHarness h;
  Game& game = h.game;
  ShippedTable() { init_translation(game, translation_file_path(game)); }

  // Null when the key has no row; otherwise it points into locData, so it must not be kept across
  // a reload of the table.
  const std::vector<std::string>* row(std::string_view key) {
    auto it = game.global.translations.find(key);
    return it == game.global.translations.end() ? nullptr
                                                : &game.global.locData[static_cast<std::size_t>(it->second)];
  }
};

// The fixture has already loaded the table, so its messages are in the log by now. The lower bound
// on the row count catches a load that logs no error yet yields few rows.
TEST_F(ShippedTable, LoadsWithoutAProblem) {
  for (const rt::Log::Line& line : game.log.lines()) {
    EXPECT_NE(line.level, rt::Log::Level::error) << line.text;
  }
  EXPECT_GT(game.global.translations.size(), 400u);
}

TEST_F(ShippedTable, EveryKeyTheCodeAsksForHasARow) {
  // The pattern is tried on a small sample first, because one that matched nothing would let the
  // scan below pass without checking a key.
  EXPECT_EQ(keys_in_source("draw(text(game(), \"menu_back\"));\ntext_credits(g,\n \"credits_writer\") + \"x\";\n"
                           "text(game(), key);"),
            (std::set<std::string>{"menu_back", "credits_writer"}));
  const std::filesystem::path src = std::filesystem::path(MURVELLINE_ASSETS).parent_path() / "src";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::optional<std::string> source = rt::read_text_file(entry.path().string());
    ASSERT_TRUE(source) << entry.path();
    for (const std::string& key : keys_in_source(*source)) {
      EXPECT_NE(row(key), nullptr) << key << " asked for in " << entry.path();
    }
  }
}

// The other languages fall back to the English text, but a row without one shows its key.
TEST_F(ShippedTable, EveryRowHasItsEnglishText) {
  // These keys must have a row whether or not the source scan finds them. The leading space in the
  // last one is part of the key.
  const std::set<std::string> also = {"skip_text", "press_any_button", "warning", "warning_message", "level", "zone",
                                      "the_end", "gun_acquired", "scepter_acquired", "max_level", " Pobcoins"};
  for (const auto& [key, r] : game.global.translations) {
    const std::vector<std::string>& cells = game.global.locData[static_cast<std::size_t>(r)];
    EXPECT_TRUE(cells.size() > 1 && !cells[1].empty()) << key << " has no English text";
  }
  for (const std::string& key : also) EXPECT_NE(row(key), nullptr) << key;
}

TEST_F(ShippedTable, EveryTextIsDrawableAndKeepsItsButtonPlaceholders) {
  auto placeholders = [](const std::string& s) {
    int n = 0;
    for (std::size_t at = s.find(button_placeholder); at != std::string::npos; at = s.find(button_placeholder, at + 1))
      ++n;
    return n;
  };
  for (const auto& [key, r] : game.global.translations) {
    const std::vector<std::string>& cells = game.global.locData[static_cast<std::size_t>(r)];
    // Column c holds language c - 1, so column 1, the English, is language 0. A short row just
    // ends the loop early. An empty cell has no characters to check, but it still fails if the
    // English has a placeholder.
    for (std::size_t c = 1; c < cells.size() && c <= static_cast<std::size_t>(language_count); ++c) {
      const int language = static_cast<int>(c) - 1;
      const std::vector<Range>& font = uses_cjk_font(language) ? noto_sans_cjk : dejavu_sans;
      for (std::string_view ch : rt::utf8_characters(cells[c])) {
        const char32_t cp = rt::utf8_code_point(ch);
        EXPECT_TRUE(covered(font, cp)) << key << " in language " << language << ": U+" << std::hex
                                       << static_cast<unsigned>(cp);
      }
      EXPECT_EQ(placeholders(cells[c]), placeholders(cells[1])) << key << " in language " << language;
    }
  }
}

}  // namespace
