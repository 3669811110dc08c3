/*
 * Parses CSV text and loads sprite definitions from it, checking that good rows arrive intact and
 * bad ones are reported with their line number.
 */
#include <gtest/gtest.h>

#include "runtime/csv.hpp"
#include "runtime/sprite.hpp"

namespace {

TEST(Csv, QuotesLineEndingsAndShortRows) {
  // Inside quotes a comma or line break is part of the cell, and two quotes stand for one. Outside
  // them, both a carriage return with line feed and a lone carriage return end the row.
  rt::CsvGrid grid = rt::parse_csv("a,\"b,\"\"c\"\"\"\r\n\"multi\nline\",x\rlast");
  ASSERT_EQ(grid.rows.size(), 3u);
  EXPECT_EQ(grid.rows[0], (std::vector<std::string>{"a", "b,\"c\""}));
  EXPECT_EQ(grid.rows[1], (std::vector<std::string>{"multi\nline", "x"}));
  EXPECT_EQ(grid.rows[2], (std::vector<std::string>{"last"}));
  EXPECT_EQ(grid.lines, (std::vector<int>{1, 2, 4}));
}

TEST(SpriteCatalogue, ReadsRowsAndReportsBadOnesByLine) {
  const char* text =
      "name,frames,width,height,origin_x,origin_y,box_left,box_top,box_right,box_bottom,speed,look\n"
      "s_player,4,16,24,8,24,4,6,12,24,0.25,figure\n"
      "s_block,1,16,16,0,0,,,,,1,block\n"
      "s_bad,two,16,16,0,0,,,,,1,block\n"
      "s_short,1,16\n"
      "s_zero,0,16,16,0,0,,,,,1,block\n"
      "s_odd_look,1,16,16,0,0,,,,,1,figure color=notacolour\n";
  rt::SpriteCatalogue sprites;
  std::vector<std::string> problems = sprites.load_csv(text, "sprites.csv");

  const rt::Sprite* player = sprites.get(sprites.find("s_player"));
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->frames, 4);
  EXPECT_DOUBLE_EQ(player->box_left, 4);
  EXPECT_DOUBLE_EQ(player->speed, 0.25);
  const rt::Sprite* block = sprites.get(sprites.find("s_block"));
  ASSERT_NE(block, nullptr);
  EXPECT_DOUBLE_EQ(block->box_right, 16);  // an empty box is the whole picture
  EXPECT_DOUBLE_EQ(block->box_bottom, 16);

  EXPECT_EQ(sprites.find("s_bad"), rt::no_sprite);
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_EQ(problems[0].rfind("sprites.csv:4:", 0), 0u) << problems[0];
  EXPECT_EQ(problems[1].rfind("sprites.csv:5:", 0), 0u) << problems[1];
  EXPECT_EQ(problems[2].rfind("sprites.csv:6:", 0), 0u) << problems[2];
  // A bad look is named when the catalogue loads, before any picture; the sprite stays, drawn as a checker.
  EXPECT_EQ(problems[3].rfind("sprites.csv:7: sprite 's_odd_look': look 'figure color=notacolour': color", 0), 0u)
      << problems[3];
  EXPECT_NE(sprites.find("s_odd_look"), rt::no_sprite);
}

}  // namespace
