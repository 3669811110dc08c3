#include <gtest/gtest.h>

#include <algorithm>

#include "core/language.hpp"
#include "runtime/utf8.hpp"
#include "support/game_harness.hpp"

namespace {

// A game whose table is the text a test gives.
struct TableFixture : ::testing::Test {
  test::GameHarness h;
  Game& game = h.game;

  void load(std::string_view csv) {
    game.log.clear();
    init_translation_from_text(game, csv, "test.csv");
  }
  std::string in(double language, std::string_view key) {
    game.global.language = language;
    return text(game, key);
  }
};

// Every text 8 px wide per character and 20 px tall per line, like a fixed-cell font.
constexpr double cell = 8;
constexpr double line_height = 20;
const TextMeasure fixed_width{
    [](std::string_view s) { return cell * static_cast<double>(rt::utf8_characters(s).size()); },
    [](std::string_view s) {
      return line_height * static_cast<double>(1 + std::count(s.begin(), s.end(), '\n'));
    },
};

std::string without_spaces(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

TEST_F(TableFixture, CellsFollowTheLanguageAndTheCommaStandIn) {
  // Columns: key, English, Bulgarian, Chinese, Czech; the rest of each row is missing.
  load(
      "key,English,Bulgarian,Chinese,Czech\n"
      "greet,Hello] friend],Здравей] приятел,你好,Ahoj]\n"
      "a]b,Keyed,Ключ\n"
      "empty,Only English,,\n"
      "short,Short row\n"
      "bare\n"
      "dup,first\n"
      "dup,second\n");
  struct Case {
    double language;
    const char* key;
    const char* expected;
  } cases[] = {
      {0, "greet", "Hello, friend,"},       // the last character of a cell too
      {1, "greet", "Здравей, приятел"},
      {2, "greet", "你好"},
      {3, "greet", "Ahoj,"},
      {1, "a]b", "Ключ"},                    // the key column is taken as it stands
      {1, "empty", ""},                      // a present, empty cell stays empty
      {2, "empty", ""},
      {7, "short", "Short row"},             // a missing cell gives the English text
      {22, "greet", "Hello, friend,"},
      {5, "bare", "bare"},                   // no text at all: the key
      {0, "dup", "first"},                   // the first of two rows wins
      {0, "missing_key", "missing_key"},
      {0, "", ""},
      {30, "greet", "Hello, friend,"},       // an index past the table reads English
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.key << " in " << c.language);
    EXPECT_EQ(in(c.language, c.key), c.expected);
  }
}

TEST_F(TableFixture, CreditsAreEnglishWhateverTheLanguage) {
  load("credits_music_by,Music by,Музика\nbare\n");
  game.global.language = 1;
  EXPECT_EQ(text(game, "credits_music_by"), "Музика");
  EXPECT_EQ(text_credits(game, "credits_music_by"), "Music by");
  EXPECT_EQ(text_credits(game, "bare"), "bare");
  EXPECT_EQ(text_credits(game, "credits_missing"), "credits_missing");
}

TEST_F(TableFixture, BadRowsAreReportedWithFileAndLineAndTheRestLoads) {
  std::string long_row = "long";
  for (int i = 0; i < 24; ++i) long_row += ",x";
  load("ok,Fine\n" + long_row + "\n,orphan text\ndup,one\n\ndup,two\n");
  EXPECT_TRUE(game.log.contains("test.csv:2: key \"long\" has 25 cells"));
  EXPECT_TRUE(game.log.contains("test.csv:3: a row without a key"));
  EXPECT_TRUE(game.log.contains("test.csv:6: key \"dup\" repeats line 4"));
  EXPECT_EQ(in(0, "ok"), "Fine");
  EXPECT_EQ(in(0, "long"), "x");
  EXPECT_EQ(in(0, "dup"), "one");

  load("ok,Fine\nbroken,\"never closed\nnext,Lost\n");
  EXPECT_TRUE(game.log.contains("test.csv:2: key \"broken\" has a cell that runs over a line break"));
  EXPECT_TRUE(game.log.contains("test.csv:2: a quoted cell is never closed"));

  load("full" + std::string(language_count, ',') + "\nenglish,Only English\nkey_only\nshort,Hi,Salut,Hallo\n"
       "bell\x07,Ding,Dong,Dang\n");
  for (const char* fine : {"test.csv:1:", "test.csv:2:", "test.csv:3:"}) EXPECT_FALSE(game.log.contains(fine));
  EXPECT_TRUE(game.log.contains("test.csv:4: key \"short\" has 4 cells, fewer than"));
  EXPECT_TRUE(game.log.contains("test.csv:5: key \"bell\\x07\" has 4 cells"));  // the bell byte escaped
  EXPECT_EQ(in(3, "english"), "Only English");
}

TEST_F(TableFixture, AMissingOrEmptyTableLeavesEveryKeyAsItIs) {
  load("ok,Fine\n");
  game.log.clear();
  init_translation(game, "/nonexistent/dir/pobbel_translations.csv");
  EXPECT_TRUE(game.log.contains("/nonexistent/dir/pobbel_translations.csv: the translation table cannot be read"));
  EXPECT_EQ(in(0, "ok"), "ok");  // nothing of an earlier table is kept

  load("");
  EXPECT_TRUE(game.log.contains("test.csv: the translation table holds no keys"));
  EXPECT_EQ(in(3, "menu_back"), "menu_back");

  load("\xEF\xBB\xBF" "first,With a byte-order mark\n");
  EXPECT_EQ(in(0, "first"), "With a byte-order mark");
}

TEST_F(TableFixture, LanguageFontsSwapOnlyForChineseJapaneseAndKorean) {
  constexpr rt::FontId given = 7, japanese = 20, korean = 21, chinese = 22;
  game.global.f_japanese = japanese;
  game.global.f_korean = korean;
  game.global.f_chinese = chinese;
  struct Case {
    double language;
    rt::FontId expected;
  } cases[] = {{0, given}, {1, given}, {2, chinese}, {11, given}, {12, japanese}, {13, korean}, {22, given}};
  for (const Case& c : cases) {
    game.global.language = c.language;
    EXPECT_EQ(set_language_fonts(game, given), c.expected) << "language " << c.language;
  }
  game.global.language = 12;
  EXPECT_EQ(set_language_fonts(game, 99), japanese);  // whatever font is passed
  game.global.f_japanese = rt::no_font;               // failed to load, and reported so
  EXPECT_EQ(set_language_fonts(game, given), given);
}

TEST(TextLineSeperate, InsertsSpacesWhereTheLineOutgrowsTheWidthAndLosesNothing) {
  // W = width - 32; at 8 px a character, width 112 lets 10 characters fit a line.
  struct Case {
    const char* page;
    double width;
    const char* expected;
  } cases[] = {
      {"一二三四五六七", 0, "一二三四五六七"},  // 7 characters (21 bytes) stay as they are
      {"一二三四五六七八九十", 112, "一二三四五六七八九十"},  // fits
      {"一二三四五六七八九十上", 112, "一二三四五六七八九十 上"},
      // After a break the next 7 characters are taken unmeasured; near the end the rest is.
      {"あいうえおかきくけこさしすせそたちつてとなにぬねの", 112,
       "あいうえおかきくけこ さしすせそたちつてと なにぬねの"},
      {"あいうえおかきくけこさしすせそたちつ", 112, "あいうえおかきくけこ さしすせそたちつ"},
      // A width narrower than any line: a first run of 6, then runs of 7, then the rest.
      {"가나다라마바사아자차카타파하거너더러머버", 56, "가나다라마바 사아자차카타파 하거너더러머버"},
      {"abc\xff" "defghij", 56, "abc\xff" "de fghij"},  // a stray byte is a character too
  };
  for (const Case& c : cases) {
    const std::vector<std::string> out = text_line_seperate({c.page}, c.width, fixed_width);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], c.expected);
    EXPECT_EQ(without_spaces(out[0]), without_spaces(c.page));
  }
  // Every page of an array is treated on its own.
  const std::vector<std::string> both = text_line_seperate({"短い", "一二三四五六七八九十上"}, 112, fixed_width);
  EXPECT_EQ(both, (std::vector<std::string>{"短い", "一二三四五六七八九十 上"}));
}

rt::Sprite glyph(const char* name, int width, int height) {
  rt::Sprite s;
  s.name = name;
  s.width = width;
  s.height = height;
  return s;
}

// A gamepad service with two glyphs; prompt 9 has none.
struct Prompts : ::testing::Test {
  rt::SpriteCatalogue sprites;
  rt::SpriteId south = sprites.add(glyph("s_pad_south_xb", 16, 12));
  rt::SpriteId west = sprites.add(glyph("s_pad_west_xb", 14, 10));
  bool pad = false;
  ButtonPrompts service{
      [this] { return pad; },
      [this](int prompt) { return prompt == 4 ? south : prompt == 5 ? west : rt::no_sprite; },
      [](int prompt) { return std::string(prompt == 4 ? "Space" : prompt == 5 ? "J" : "None"); },
  };
  ButtonText run(std::string_view txt, const std::vector<int>& prompts) {
    return transform_txt_with_buttons_display(txt, prompts, fixed_width, service, sprites);
  }
};

TEST_F(Prompts, KeyNamesReplaceThePlaceholdersInTurnWithoutAPad) {
  struct Case {
    const char* txt;
    std::vector<int> prompts;
    const char* expected;
  } cases[] = {
      {"Press <__> to jump", {4}, "Press Space to jump"},
      {"<__> jumps, <__> shoots", {4, 5}, "Space jumps, J shoots"},
      {"Press <__> to jump", {4, 5, 9}, "Press Space to jump"},  // more prompts than placeholders
      {"<__> then <__>", {5}, "J then <__>"},                   // fewer prompts
      {"No button here", {4}, "No button here"},
  };
  for (const Case& c : cases) {
    const ButtonText out = run(c.txt, c.prompts);
    EXPECT_EQ(out.text, c.expected);
    EXPECT_TRUE(out.glyphs.empty());
  }
}

TEST_F(Prompts, APadLeavesFourSpacesAndPlacesEachGlyphAfterItsPrefix) {
  pad = true;
  // "Press <" is 7 characters: 56 px. Height 20: a 12 px glyph stands 4 px down.
  ButtonText out = run("Press <__> to jump", {4});
  EXPECT_EQ(out.text, "Press      to jump");
  EXPECT_EQ(out.glyphs, (std::vector<GlyphRecord>{{south, 56 + 8, 4}}));

  // The second glyph is also pushed on by one glyph width; an extra prompt measures no prefix.
  out = run("押<__>跳<__>", {4, 5, 4});
  EXPECT_EQ(out.text, "押    跳    ");
  EXPECT_EQ(out.glyphs, (std::vector<GlyphRecord>{{south, 16 + 8, 4}, {west, 56 + 7 + 14, 5}, {south, 0 + 8 + 32, 4}}));

  // A prompt without a glyph still takes its place, with no size.
  out = run("Use <__>", {9});
  EXPECT_EQ(out.text, "Use     ");
  EXPECT_EQ(out.glyphs, (std::vector<GlyphRecord>{{rt::no_sprite, 40, 10}}));

  out = run("No button here", {4});
  EXPECT_EQ(out.text, "No button here");
  EXPECT_TRUE(out.glyphs.empty());
}

TEST(LanguageManager, LoadsTheShippedTableInTheFirstRoomAndKeepsIt) {
  test::GameHarness h;
  h.start();
  Game& game = h.game;
  ASSERT_NE(game.first<o_language_manager>(), nullptr);
  EXPECT_FALSE(game.global.translations.empty());
  // Created right after the game manager, before any other controller.
  EXPECT_EQ(game.instances()[1]->id(), game.first<o_language_manager>()->id());
  game.global.language = 7;
  const std::string french = text(game, "menu_back");
  game.global.language = 0;
  EXPECT_EQ(text(game, "menu_back"), "Back");
  EXPECT_NE(french, "Back");
  h.step(3);  // the splash room, after the load and its restart
  EXPECT_EQ(game.count<o_language_manager>(), 1);
  EXPECT_EQ(text(game, "menu_back"), "Back");

  // A game restart starts from fresh globals; the new manager loads the table again.
  game.restart_game();
  h.step();
  EXPECT_EQ(game.count<o_language_manager>(), 1);
  EXPECT_EQ(text(game, "menu_back"), "Back");
}

}  // namespace
