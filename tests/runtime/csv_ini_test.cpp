#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/csv.hpp"
#include "runtime/ini.hpp"

namespace {

TEST(Csv, TranslationTableRules) {
  // A header, CRLF line ends, "]" standing for commas, a repeated key, a short row, and
  // texts that begin with a quote mark (kept as they are: this table uses no quoting).
  const std::string text =
      "key,English,German\r\n"
      "hello],key,Hi] there],Hallo]\r\n"
      "short,Only English\r\n"
      "hello],key,Second row,Zweite\r\n"
      "quote,\"Run!\" she said,\"Lauf!\"\r\n";
  rt::CsvGrid grid = rt::parse_csv(text, rt::CsvQuotes::none);
  ASSERT_EQ(grid.rows.size(), 5u);
  auto rows = rt::rows_by_first_cell(grid);
  rt::replace_in_cells(grid, ']', ',', 1);

  std::size_t hello = rows.at("hello]");
  EXPECT_EQ(hello, 1u);  // the first of the two rows wins
  EXPECT_EQ(grid.cell(hello, 0), "hello]");  // the key column stays as it is
  EXPECT_EQ(grid.cell(hello, 1), "key");
  EXPECT_EQ(grid.cell(hello, 2), "Hi, there,");  // the last character of a cell included
  EXPECT_EQ(grid.cell(hello, 3), "Hallo,");
  EXPECT_EQ(grid.cell(rows.at("short"), 2), "");   // past a short row: empty
  EXPECT_EQ(grid.cell(99, 0), "");                 // past the grid: empty
  EXPECT_EQ(grid.cell(rows.at("quote"), 1), "\"Run!\" she said");
  EXPECT_EQ(rows.at("key"), 0u);  // a header is a row like any other
  EXPECT_EQ(grid.lines[3], 4);
}

TEST(Csv, QuotedCellsAndLineEnds) {
  struct Case {
    const char* text;
    std::vector<std::vector<std::string>> rows;
  };
  const std::vector<Case> cases = {
      {"a,b\nc", {{"a", "b"}, {"c"}}},
      {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"a\rb\r", {{"a"}, {"b"}}},
      {"\"x,y\",\"say \"\"hi\"\"\"\n", {{"x,y", "say \"hi\""}}},
      {"\"two\nlines\",z", {{"two\nlines", "z"}}},
      {"a,,\n\n", {{"a", "", ""}, {""}}},
  };
  for (const Case& c : cases) EXPECT_EQ(rt::parse_csv(c.text).rows, c.rows) << c.text;
}

TEST(Csv, AQuoteLeftOpenIsNamedWithFileAndLine) {
  rt::CsvGrid grid = rt::parse_csv("name,look\nok,plain\nbad,\"never closed\nnext,row\n");
  EXPECT_EQ(grid.unclosed_quote_line, 3);
  EXPECT_EQ(rt::unclosed_quote_problem(grid, "sprites.csv"),
            "sprites.csv:3: a quoted cell is never closed; the rest of the file went into it");
  EXPECT_EQ(rt::parse_csv("a,\"closed\"\n").unclosed_quote_line, 0);
  std::vector<std::string> problems =
      rt::each_csv_row("name,look\nok,plain\nbad,\"open\n", "fonts.csv", 2, [](const auto&) { return std::nullopt; });
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].rfind("fonts.csv:3: a quoted cell is never closed", 0), 0u);
}

TEST(Csv, AFolderIsNoFile) {
  EXPECT_FALSE(rt::read_text_file(std::filesystem::temp_directory_path().string()).has_value());
}

TEST(Ini, SectionsKeysAndDefaults) {
  rt::IniRead read = rt::parse_ini(
      "; console settings\r\n[PS4]\r\nnptitleid = DUMMY00001\nNPTitleSecret=dummy-secret\n\n[Other]\nnptitleid=x\n",
      "options.ini");
  EXPECT_TRUE(read.problems.empty());
  EXPECT_EQ(read.ini.get("PS4", "nptitleid"), "DUMMY00001");
  EXPECT_EQ(read.ini.get("ps4", "nptitlesecret"), "dummy-secret");  // case does not matter
  EXPECT_EQ(read.ini.get("PS4", "nptitlepassphrase"), "");          // absent: empty text
  EXPECT_EQ(read.ini.get("PS4", "absent", "fallback"), "fallback");
  EXPECT_EQ(read.ini.get("Other", "nptitleid"), "x");
  EXPECT_FALSE(read.ini.has("PS4", "nptitlepassphrase"));
}

TEST(Ini, ABadLineIsNamedAndTheGoodOnesKept) {
  rt::IniRead read = rt::parse_ini("[PS4]\nnptitleid=A\nthis line has no equals sign\nnptitlesecret=s3cr3t-dummy\n",
                                   "options.ini");
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_EQ(read.problems[0], "options.ini:3: expected a [section], a key = value pair or a comment");
  EXPECT_EQ(read.problems[0].find("s3cr3t"), std::string::npos);  // no value shows in a message
  EXPECT_EQ(read.ini.get("PS4", "nptitleid"), "A");
  EXPECT_EQ(read.ini.get("PS4", "nptitlesecret"), "s3cr3t-dummy");
}

TEST(Ini, ANulByteEndsTheFile) {
  rt::IniRead read = rt::parse_ini(std::string("[a]\nk=v\n\0[b]\nk=w\n", 17), "x.ini");
  EXPECT_EQ(read.ini.get("a", "k"), "v");
  EXPECT_FALSE(read.ini.has("b", "k"));
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_EQ(read.problems[0].rfind("x.ini:3:", 0), 0u);
}

}  // namespace
