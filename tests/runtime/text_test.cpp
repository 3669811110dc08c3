/*
 * Covers text from bytes to font files: UTF-8 decoding, measuring and wrapping in fixed cells,
 * reading the font table and finding a font on disk. Measuring and wrapping use a font whose cell
 * size follows from its point size, so widths can be worked out by hand. The file search runs on a
 * small folder tree built in the temporary directory and removed afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/text.hpp"

namespace {

namespace fs = std::filesystem;

TEST(Utf8, DecodesCodePointsAndSurvivesBrokenBytes) {
  // Holds one character each of one, two, three and four bytes.
  EXPECT_EQ(rt::decode_utf8("a\xc3\xa9\xe6\x97\xa5\xf0\x9f\x98\x80"), (std::u32string{U'a', 0xe9, 0x65e5, 0x1f600}));
  // A lone continuation byte, a cut-off sequence, an overlong form: each reads as U+FFFD.
  EXPECT_EQ(rt::decode_utf8("\x80x\xe6\x97"), (std::u32string{0xfffd, U'x', 0xfffd, 0xfffd}));
  // Broken input gives one replacement character per byte, not per sequence, so these two bytes
  // become two.
  EXPECT_EQ(rt::decode_utf8("\xc0\xaf"), (std::u32string{0xfffd, 0xfffd}));
  EXPECT_EQ(rt::encode_utf8(rt::decode_utf8("Grüße, 日本")), "Grüße, 日本");
}

class CellText : public ::testing::Test {
 protected:
  rt::Fonts fonts;
  // Must come after fonts: members are initialised in the order they are declared, and this one
  // adds to it.
  rt::FontId f = fonts.add(rt::FontFace{"fnt_test", "x.ttf", 10, {}});  // cells of 5, lines of 13
};

TEST_F(CellText, MeasuresByCodePointNotByByte) {
  EXPECT_DOUBLE_EQ(fonts.width(f, "abc"), 15);
  EXPECT_DOUBLE_EQ(fonts.width(f, "äöü"), 15);     // six bytes, three characters
  EXPECT_DOUBLE_EQ(fonts.width(f, "日本"), 20);     // wide characters take two cells
  EXPECT_DOUBLE_EQ(fonts.width(f, "ab\nabcd"), 20);  // the widest line
  EXPECT_DOUBLE_EQ(fonts.height(f, "ab\nabcd"), 26);
  EXPECT_DOUBLE_EQ(fonts.height(f, ""), 13);        // an empty text is one empty line
}

TEST_F(CellText, WrapsAtSpacesWithinTheWidth) {
  // A line may be exactly as wide as the limit: the second Japanese word is four wide characters
  // of 10, which just fits 40. The space at a break is dropped, a line break in the text is kept,
  // and a negative width turns wrapping off.
  struct Case {
    const char* text;
    double width;
    std::vector<std::string> lines;
  } cases[] = {
      {"one two three", 100, {"one two three"}},
      {"one two three", 35, {"one two", "three"}},           // "one two" is exactly 35
      {"one two three", 34, {"one", "two", "three"}},
      {"a verylongword b", 20, {"a", "verylongword", "b"}},  // a long word is not cut
      {"first\nsecond line", 30, {"first", "second", "line"}},
      {"日本語 テキスト", 40, {"日本語", "テキスト"}},
      {"no wrap at all", -1, {"no wrap at all"}},
  };
  for (const Case& c : cases) {
    rt::TextLayout lay = fonts.layout(f, c.text, c.width);
    std::vector<std::string> got;
    for (const rt::TextLine& l : lay.lines) got.push_back(l.text);
    EXPECT_EQ(got, c.lines) << c.text << " at " << c.width;
  }
  // The fourth argument replaces the font's own line height of 13. At width 10 two letters fill a
  // line, so the text splits in two.
  rt::TextLayout spaced = fonts.layout(f, "aa bb", 10, 20);
  EXPECT_DOUBLE_EQ(spaced.height, 40);  // two lines 20 apart
  EXPECT_DOUBLE_EQ(spaced.width, 10);
}

TEST(FontTable, ReadsRowsAndReportsBadOnes) {
  rt::Fonts fonts;
  auto problems = fonts.load_table(
      "name,file,size,fallback\n"
      "fnt_ui,DejaVuSans-Bold.ttf,12,\n"
      "fnt_japanese,NotoSansJP-Thin.ttf,12,NotoSansCJK-Regular.ttc#0;Other.ttf\n"
      "fnt_bad,DejaVuSans.ttf,big,\n"
      "fnt_path,../../etc/passwd,12,\n"
      "fnt_short,DejaVuSans.ttf\n",
      "fonts.csv");
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_NE(problems[0].find("fonts.csv:4: font 'fnt_bad': size 'big'"), std::string::npos) << problems[0];
  // A file entry that contains a path is refused.
  EXPECT_NE(problems[1].find("fonts.csv:5: font 'fnt_path': files are plain file names"), std::string::npos);
  EXPECT_NE(problems[2].find("fonts.csv:6: expected 4 cells, found 2"), std::string::npos) << problems[2];
  const rt::FontFace* jp = fonts.get(fonts.find("fnt_japanese"));
  ASSERT_NE(jp, nullptr);
  // Fallbacks are split at semicolons and keep their order; the "#0" stays part of the name until
  // the file is searched for.
  EXPECT_EQ(jp->fallback, (std::vector<std::string>{"NotoSansCJK-Regular.ttc#0", "Other.ttf"}));
  EXPECT_EQ(fonts.find("fnt_bad"), rt::no_font);

  // Loading by file and size: one id per pair, and the table's fallbacks come along.
  rt::FontId loaded = fonts.load("NotoSansJP-Thin.ttf", 12);
  EXPECT_EQ(fonts.load("NotoSansJP-Thin.ttf", 12), loaded);
  EXPECT_NE(fonts.load("NotoSansJP-Thin.ttf", 14), loaded);
  EXPECT_EQ(fonts.get(loaded)->fallback, jp->fallback);
}

TEST(FontFiles, GameFolderFirstThenSystemFoldersThenFallbacks) {
  fs::path root = fs::temp_directory_path() / "murvelline_font_files";
  // The folder name is fixed, so a run that stopped early may have left files that would change
  // the search.
  fs::remove_all(root);
  fs::create_directories(root / "game");
  fs::create_directories(root / "system/truetype/deep");
  fs::create_directories(root / "system2");
  // The stream is a temporary, so the file is written and closed by the end of the statement. It
  // holds no real font data: the search goes by name.
  auto touch = [](const fs::path& p) { std::ofstream(p) << "font"; };
  touch(root / "game/Own.ttf");
  touch(root / "system/truetype/Own.ttf");
  touch(root / "system/truetype/deep/Collection.ttc");
  touch(root / "system2/Later.ttf");
  std::string game = (root / "game").string();
  // The first folder does not exist and has to be passed over without ending the search.
  std::vector<std::string> system = {(root / "missing").string(), (root / "system").string(),
                                     (root / "system2").string()};

  // Own.ttf is in both the game folder and a system folder; the game's copy wins.
  rt::FontFile own = rt::find_font_file({"f", "Own.ttf", 10, {}}, game, system);
  EXPECT_EQ(own.path, (root / "game/Own.ttf").string());
  // Neither Thin.ttf nor the first fallback exists, so the second fallback is used. It lies two
  // folders down, and the number after "#" is split off and returned as the face.
  rt::FontFile fallback = rt::find_font_file({"f", "Thin.ttf", 10, {"Nope.ttf", "Collection.ttc#2"}}, game, system);
  EXPECT_EQ(fallback.path, (root / "system/truetype/deep/Collection.ttc").string());
  EXPECT_EQ(fallback.face, 2);
  EXPECT_EQ(rt::find_font_file({"f", "Later.ttf", 10, {}}, game, system).path, (root / "system2/Later.ttf").string());
  // An empty path is the sign that neither the font nor its fallbacks were found.
  EXPECT_TRUE(rt::find_font_file({"f", "Gone.ttf", 10, {"AlsoGone.ttf"}}, game, system).path.empty());
  fs::remove_all(root);
}

}  // namespace
