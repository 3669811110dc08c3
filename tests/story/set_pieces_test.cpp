#include "story/set_pieces.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "enemies/death_effects.hpp"
#include "game/composition.hpp"
#include "support/game_harness.hpp"

namespace {

constexpr const char* main_file = "Save_data1.sav";
constexpr const char* achievement_file = "Save_data_ach.sav";

// A booted game with a main save, its backup and the achievement save, entering a set piece's room.
struct SetPiece {
  test::GameHarness h;
  Game& game = h.game;

  explicit SetPiece(std::string_view room) {
    rt::ValueMap save;
    save.set("coins", 10.0);
    h.put_save(main_file, save);
    h.put_save(main_file, save);  // and its backup
    h.put_save(achievement_file, save);
    h.start();
    h.step(2);
    h.enter(room);
    h.step();
  }
  // Runs on to `frame` frames after the room's creation.
  void to_frame(int frame) {
    while (frames < frame) {
      h.step();
      ++frames;
    }
  }
  int frames = 0;
};

// The caption shows 6 s in and goes 10 s later with the shake; the figure glitches once its
// animation has run; 6 s later the first level's checkpoint is saved, and a game started from
// the files then continues there; 18 s later the main save and its backup are gone, the
// achievement save stays, and the game quits. A countdown set in an earlier countdown's event
// counts its first frame in that same frame, so each link of the chain ends a frame early.
TEST(SetPieces, TheScareSavesTheFirstLevelThenDeletesTheMainSaveAndQuits) {
  SetPiece s("rm_set_piece_scare");
  auto& kid = *s.game.first<o_secret_kid>();
  EXPECT_TRUE(s.game.global.ui_off);
  EXPECT_EQ(kid.txt, "You should not be here.");
  EXPECT_DOUBLE_EQ(kid.frame_speed, 0);
  s.to_frame(359);
  EXPECT_DOUBLE_EQ(kid.alpha, 0);
  s.to_frame(360);
  EXPECT_DOUBLE_EQ(kid.alpha, 1);
  s.to_frame(958);
  EXPECT_DOUBLE_EQ(kid.alpha, 1);
  s.to_frame(959);
  EXPECT_DOUBLE_EQ(kid.alpha, 0);
  EXPECT_DOUBLE_EQ(kid.frame_speed, 1);
  s.to_frame(959 + kid.sprite_frames());
  EXPECT_EQ(kid.sprite, s.game.sprites.find("s_kid_secret_glitch"));
  s.to_frame(1317);
  EXPECT_NE(kid.sprite, s.game.sprites.find("s_kid_secret_eyes"));
  s.to_frame(1318);
  EXPECT_EQ(kid.sprite, s.game.sprites.find("s_kid_secret_eyes"));
  const rt::RoomId first_level = s.game.rooms.find("rm_lvl1_0");
  const auto saved = s.h.saves.read_save(main_file);
  const o_player_stats& stats = *s.game.first<o_player_stats>();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->find(stats.key_x) ? std::get<double>(*saved->find(stats.key_x)) : -1, 192);
  EXPECT_EQ(saved->find(stats.key_y) ? std::get<double>(*saved->find(stats.key_y)) : -1, 128);
  EXPECT_EQ(saved->find(stats.key_room) ? std::get<double>(*saved->find(stats.key_room)) : -1, first_level);
  {
    // Closed here: the next start takes the checkpoint from the file.
    MurvellineGame next{::Setup{Os::desktop, &s.h.saves, &s.h.store}};
    next.log.set_echo(false);
    next.start();
    next.step();
    next.step();
    const o_player_stats& loaded = *next.first<o_player_stats>();
    EXPECT_DOUBLE_EQ(loaded.position.x, 192);
    EXPECT_DOUBLE_EQ(loaded.position.y, 128);
    EXPECT_EQ(loaded.position.room, first_level);
  }
  s.to_frame(1318 + 1078);
  EXPECT_TRUE(s.h.saves.save_exists(main_file));
  EXPECT_FALSE(s.game.ended());
  s.to_frame(1318 + 1079);
  EXPECT_FALSE(s.h.saves.save_exists(main_file));
  EXPECT_FALSE(s.h.saves.file_exists(std::string(main_file) + ".bak"));
  EXPECT_TRUE(s.h.saves.save_exists(achievement_file));
  EXPECT_TRUE(s.game.ended());
}

// The figure waves 2 s in and the logo starts falling above it a second later; the figure
// bursts where the logo hits it; once the logo has lain 1 s the black rises 0.1 a frame while
// the logo grows to twice its size and rises to the room's middle.
TEST(SetPieces, TheTrailerLogoCrushesTheFigureAndTheRoomGoesBlack) {
  SetPiece s("rm_set_piece_trailer");
  auto& figure = *s.game.first<o_pobbel_trailer>();
  const rt::InstanceId figure_id = figure.id();
  const double figure_x = figure.x, xscale = figure.xscale;
  s.to_frame(120);
  EXPECT_TRUE(figure.waving);
  EXPECT_EQ(figure.sprite, s.game.sprites.find("s_pobbel_character_wave"));
  s.to_frame(178);  // the second countdown, set in the first one's event, counts from that frame
  EXPECT_EQ(s.game.first<o_pobbel_logo>(), nullptr);
  s.to_frame(179);
  const o_pobbel_logo* logo = s.game.first<o_pobbel_logo>();
  ASSERT_NE(logo, nullptr);
  EXPECT_DOUBLE_EQ(logo->x, figure_x);
  EXPECT_EQ(logo->layer(), "Effects");

  int frames = 0;
  while (s.game.find(figure_id) && frames < 200) {
    s.h.step();
    ++frames;
  }
  ASSERT_EQ(s.game.find(figure_id), nullptr);
  int explosions = 0;
  s.game.each_of(s.game.types.id_of<o_enemy_explosion>(), [&](rt::Instance& e) {
    explosions += e.layer() == "Bullets" ? 1 : 0;
  });
  EXPECT_GE(explosions, 2);
  EXPECT_LE(explosions, 3);
  const auto* corpse = s.game.first<o_enemy_dead_corpse>();
  ASSERT_NE(corpse, nullptr);
  EXPECT_EQ(corpse->sprite, s.game.sprites.find("s_pobbel_character_wave"));
  EXPECT_DOUBLE_EQ(corpse->frame_speed, 0);
  EXPECT_DOUBLE_EQ(corpse->xscale, xscale);

  frames = 0;
  while (!logo->destroy && frames < 200) {
    s.h.step();
    ++frames;
  }
  ASSERT_TRUE(logo->destroy);
  const double landed_y = logo->y;
  s.h.step(59);
  EXPECT_DOUBLE_EQ(logo->alpha, 0);
  EXPECT_DOUBLE_EQ(logo->y, landed_y);
  s.h.step();
  EXPECT_NEAR(logo->alpha, 0.1, 1e-9);
  EXPECT_NEAR(logo->xscale, 1.05, 1e-9);
  s.h.step(200);
  EXPECT_GE(logo->alpha, 1);
  EXPECT_NEAR(logo->xscale, 2, 0.05 + 1e-9);
  EXPECT_NEAR(logo->y, s.game.room_height() / 2, o_pobbel_logo::settle_distance);
}

}  // namespace
