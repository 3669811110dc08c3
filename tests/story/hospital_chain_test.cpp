#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/camera.hpp"
#include "core/screen_effects.hpp"
#include "core/voice_sets.hpp"
#include "player/player_animation.hpp"
#include "story/hospital_chain.hpp"
#include "story/hospital_flight.hpp"
#include "story/scene_speakers.hpp"
#include "story/speech_bubble.hpp"
#include "shipped_room.hpp"
#include "story_room.hpp"
#include "support/game_harness.hpp"
#include "world/terrain.hpp"

namespace {

// rm_hospital as it ships, played from its start.
class HospitalRoom : public test::ShippedRoom {
 protected:
  HospitalRoom() : ShippedRoom("rm_hospital") {}
  bool played(std::string_view name, int priority, double pitch, std::size_t since = 0) const {
    const auto& started = game.audio.started();
    return std::any_of(started.begin() + static_cast<std::ptrdiff_t>(since), started.end(),
                       [&](const rt::PlayRecord& r) {
                         return r.name == name && r.priority == priority && std::abs(r.pitch - pitch) < 1e-9;
                       });
  }
  const rt::Layer& wall() { return *game.layer(o_explosion_hospital::wall_layer); }
};

// The whole chain by its timers, every skippable page skipped: the bed talk at frame 240; its
// countdown page ignores skips and leaves 180 frames after it is complete, waking the player;
// its last page blows the wall away; the friend talks 300 frames later, the grave 180 frames
// after the friend's last page, the friend takes off 180 frames after the grave's last page
// and its flier leaves 120 frames later from 10 px above it.
TEST_F(HospitalRoom, TheChainHandsOverByItsTimersAndPages) {
  EXPECT_TRUE(game.global.ui_off);
  EXPECT_EQ(p().state, o_player::state_immovable);
  EXPECT_FALSE(p().can_fall);
  EXPECT_TRUE(wall().visible);
  h.step();
  EXPECT_EQ(p().sprite, skin_sprite(p(), slot_fall_down));
  EXPECT_EQ(p().facing, -1);

  EXPECT_NEAR(until([&] { return bubble() != nullptr; }), 240, 2);
  ASSERT_EQ(bubble()->page_count(), 9u);
  skip_to(4);
  ASSERT_EQ(bubble()->page, 4);
  EXPECT_FALSE(bubble()->can_be_skipped);
  double longest_complete = 0;
  const std::size_t before_wake = game.audio.started().size();
  for (int i = 0; i < 600 && bubble()->page == 4; ++i) {
    longest_complete = std::max(longest_complete, bubble()->text_count);
    press('J');
  }
  EXPECT_NEAR(longest_complete, o_npc_skelvin_quiblet_hospital::countdown_page_time, 2);
  EXPECT_TRUE(played("a_chest_collect", 8, 1.5, before_wake));
  EXPECT_EQ(game.global.music_to_play, game.audio.find("a_music_end"));
  EXPECT_EQ(game.global.music_time_to_change, 1);
  EXPECT_TRUE(bubble()->can_be_skipped);
  EXPECT_EQ(bubble()->time_on_page, 300);
  h.step();
  EXPECT_EQ(p().sprite, skin_sprite(p(), slot_idle));
  EXPECT_EQ(p().facing, 1);

  const std::size_t before_blast = game.audio.started().size();
  skip_all();
  until([&] { return !wall().visible; }, 5);
  EXPECT_FALSE(wall().visible);
  EXPECT_EQ(game.count<o_hospital_debree>(), o_explosion_hospital::debris_count);
  EXPECT_TRUE(played("a_explosion", 8, 1, before_blast));
  ASSERT_NE(game.first<o_screen_shake>(), nullptr);
  EXPECT_EQ(game.first<o_screen_shake>()->screen_shake_amount, o_explosion_hospital::shake);
  game.each<o_npc_parent>([](o_npc_parent& npc) { EXPECT_EQ(npc.xscale, 1) << npc.type_name_of(); });
  EXPECT_TRUE(game.first<o_camera>()->override);

  auto* pobbel = game.first<o_npc_pobbel_hospital>();
  ASSERT_NE(pobbel, nullptr);
  const rt::InstanceId pobbel_id = pobbel->id();
  EXPECT_NEAR(until([&] { return bubble() != nullptr; }), 300, 2);
  EXPECT_TRUE(pobbel->can_talk);
  EXPECT_EQ(game.count<o_explosion_hospital>(), 0);
  ASSERT_EQ(bubble()->page_count(), 6u);

  const std::size_t before_grave = game.audio.started().size();
  skip_all();
  EXPECT_TRUE(played("a_enemy_death_bg", 8, 1, before_grave));
  const auto* grave = game.first<o_pobbel_grave>();
  ASSERT_NE(grave, nullptr);
  const double view_before = game.view.x;
  EXPECT_NEAR(until([&] { return bubble() != nullptr; }), 180, 2);
  EXPECT_GT(game.view.x, view_before) << "the camera turned to the grave";
  EXPECT_FALSE(pobbel->can_talk);
  EXPECT_TRUE(grave->can_talk);
  ASSERT_EQ(bubble()->page_count(), 5u);
  // The friend's pages stand 1.5 of its heights above it.
  EXPECT_NEAR(bubble()->page_y(1), pobbel->y - 1.5 * pobbel->sprite_height(), 1e-9);

  skip_to(1);
  EXPECT_EQ(game.global.music_to_play, rt::no_sound);
  skip_all();
  EXPECT_NEAR(until([&] { return pobbel->can_fly; }), 180, 2);
  const double fly_x = pobbel->x, fly_y = pobbel->y;
  EXPECT_NEAR(until([&] { return game.find(pobbel_id) == nullptr; }), 120, 2);
  const auto* flier = game.first<o_npc_pobbel_jetpack>();
  ASSERT_NE(flier, nullptr);
  EXPECT_NEAR(flier->x, fly_x, 1e-9);
  EXPECT_NEAR(flier->y, fly_y - o_npc_pobbel_hospital::flier_rise, 1e-9);
  EXPECT_EQ(p().state, o_player::state_immovable);
  EXPECT_TRUE(game.global.ui_off);
}

// The bed talk keeps the player in its chosen pose over the pose its held state shows, for as
// long as the bed talk exists; once it is gone the player shows its own pose again.
TEST_F(HospitalRoom, ThePoseHoldsOnlyWhileTheBedTalkExists) {
  h.step(2);
  const rt::SpriteId lying = skin_sprite(p(), slot_fall_down);
  EXPECT_EQ(p().sprite, lying);
  EXPECT_EQ(p().angle, 0);
  game.first<o_npc_skelvin_quiblet_hospital>()->destroy();
  h.step(2);
  EXPECT_NE(p().sprite, lying);
  EXPECT_EQ(p().state, o_player::state_immovable);
}

class HospitalPieces : public test::StoryRoom {};

// A piece of wall flies up spinning within its ranges, stops on the floor where the point
// below it meets a solid, goes on spinning, and fades away 0.05 a frame: 20 frames.
TEST_F(HospitalPieces, DebrisLandsSpinsAndFadesIn20Frames) {
  constexpr double floor_top = 400;
  auto& floor = make<o_solid>(0, floor_top);
  floor.xscale = 60;
  floor.yscale = 4;
  for (int i = 0; i < 20; ++i) {
    auto& piece = make<o_hospital_debree>(300, 300, "Effects");
    EXPECT_GE(piece.vspeed(), -5);
    EXPECT_LE(piece.vspeed(), -3);
    EXPECT_LE(std::abs(piece.hspeed()), 5);
    EXPECT_GE(std::abs(piece.ang), 3);
    EXPECT_LE(std::abs(piece.ang), 6);
    EXPECT_EQ(std::abs(piece.xscale), 1);
    EXPECT_EQ(std::abs(piece.yscale), 1);
    EXPECT_DOUBLE_EQ(piece.gravity, 0.1);
    if (i > 0) piece.destroy();
  }
  const auto* piece = game.first<o_hospital_debree>();
  ASSERT_NE(piece, nullptr);
  const rt::InstanceId id = piece->id();
  int frames = 0;
  while (piece->alpha == 1 && frames < 400) {
    h.step();
    ++frames;
  }
  ASSERT_LT(frames, 400) << "never landed";
  EXPECT_EQ(piece->speed(), 0);
  EXPECT_EQ(piece->gravity, 0);
  EXPECT_GE(piece->box().bottom, floor_top);
  const double turned = piece->angle;
  h.step();
  EXPECT_NEAR(piece->angle, turned + piece->ang, 1e-9);
  int fading = 2;  // the landing frame and the one after
  while (game.find(id) != nullptr && fading < 40) {
    h.step();
    ++fading;
  }
  EXPECT_EQ(fading, 20);
}

// Who speaks each page of the three talks, with which voice, and where the callbacks are.
TEST_F(HospitalPieces, EachPageHasItsSpeakerVoiceAndCallback) {
  struct Page {
    const char* speaker;  // "self", or the kind
    const char* voice;
    const char* callback;
  };
  const char* rattlebee = "o_npc_rattlebee_final";
  const char* surgeon = "o_npc_surgeon_final";
  const char* minnarette = "o_npc_minnarette_static";
  const char* pobbel = "o_npc_pobbel_hospital";
  const std::vector<Page> bed = {
      {rattlebee, "o_sign", ""},
      {surgeon, "o_boss_surgeon", ""},
      {surgeon, "o_boss_surgeon", ""},
      {minnarette, "o_boss_pellow", "scr_skelvin_hospital0"},
      {minnarette, "o_boss_pellow", "scr_skelvin_hospital1"},
      {"o_player", "o_player", ""},
      {"o_player", "o_player", ""},
      {"o_player", "o_player", ""},
      {surgeon, "o_boss_surgeon", "scr_skelvin_hospital2"},
  };
  const std::vector<Page> friend_talk = {
      {"self", "o_npc_pobbel_static", ""},     {"self", "o_npc_pobbel_static", ""},
      {"o_player", "o_player", ""},            {surgeon, "o_boss_surgeon", ""},
      {surgeon, "o_boss_surgeon", ""},         {surgeon, "o_boss_surgeon", "scr_pobbel_hospital0"},
  };
  const std::vector<Page> grave_talk = {
      {minnarette, "o_boss_pellow", "scr_pobbel_music"}, {pobbel, "o_npc_pobbel_static", ""},
      {pobbel, "o_npc_pobbel_static", ""},               {surgeon, "o_boss_surgeon", ""},
      {surgeon, "o_boss_surgeon", "scr_pobbel_hospital1"},
  };
  player(100, 300);
  for (const char* kind : {rattlebee, surgeon, minnarette}) game.create(game.types.id(kind), 200, 300, "Instances");
  auto& pobbel_npc = make<o_npc_pobbel_hospital>(300, 300);
  auto& opener = make<o_npc_skelvin_quiblet_hospital>(400, 300);
  auto& grave = make<o_pobbel_grave>(500, 300);
  int key = 0;
  auto check = [&](const TalkPages& talker, const rt::Instance& self, const std::vector<Page>& pages) {
    SCOPED_TRACE(self.type_name_of());
    ASSERT_EQ(talker.page_count(), pages.size());
    ASSERT_TRUE(talker.text_scr.has_value());
    for (std::size_t i = 0; i < pages.size(); ++i, ++key) {
      SCOPED_TRACE(i);
      EXPECT_EQ(talker.my_text[i], "hospital" + std::to_string(key));
      const rt::Instance* expected = std::string(pages[i].speaker) == "self" ? &self : game.first_named(pages[i].speaker);
      EXPECT_EQ(talker.text_obj_pos[i].find(game), expected);
      EXPECT_EQ(talker.my_audio[i], audio_setup(game.audio, pages[i].voice));
      EXPECT_EQ((*talker.text_scr)[i].name(), pages[i].callback);
    }
  };
  check(opener, opener, bed);
  check(pobbel_npc, pobbel_npc, friend_talk);
  check(grave, grave, grave_talk);
}

}  // namespace
