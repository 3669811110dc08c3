#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/camera.hpp"
#include "core/game_manager.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "core/voice_sets.hpp"
#include "enemies/death_effects.hpp"
#include "story/dream_chain.hpp"
#include "story/scene_speakers.hpp"
#include "story/speech_bubble.hpp"
#include "story_room.hpp"
#include "support/game_harness.hpp"

namespace {

constexpr double npc_x = 600;
constexpr double npc_y = 400;

class DreamChain : public test::StoryRoom {
 protected:
  rt::ValueMap& run_flags() { return game.first<o_game_manager>()->room_save_data; }
  // The jail character made at a chapter, with the dream seen or not in this run; nullptr when
  // it removed itself.
  o_npc_skelvin_quiblet_jail* jail_at(double level, bool seen) {
    if (seen) {
      run_flags().set(key_of_jail(), true);
    } else {
      run_flags().erase(key_of_jail());
    }
    game.global.level = level;
    auto& made = make<o_npc_skelvin_quiblet_jail>(npc_x, npc_y);
    return made.exists() ? &made : nullptr;
  }
  std::string key_of_jail() {
    game.global.level = o_npc_skelvin_quiblet_jail::dream_chapter;
    auto& probe = make<o_npc_skelvin_quiblet_jail>(npc_x, npc_y);
    std::string key = probe.key;
    probe.destroy();
    return key;
  }
  // Presses through a bubble: one press completes a page, the next leaves it.
  void skip_all() {
    for (int i = 0; i < 60 && bubbles() > 0; ++i) press(key_action);
  }
  // The player standing level with the jail character, its box `gap` px to the jail's left.
  void put_player_at_gap(o_player& p, const o_npc_skelvin_quiblet_jail& jail, double gap) {
    p.y = jail.y;
    p.x += jail.box().left - gap - p.box().right;
  }
};

// The conversation by chapter and done flag: absent below 2 and at 4 and 5, the dream talk at
// 2 until the dream is seen and the after-dream talk then, the second talk at 3 either way;
// from 6 the cell is empty too, so no talk key opens anything.
TEST_F(DreamChain, TheJailTalksByChapterAndDreamFlag) {
  struct Case {
    double level;
    bool seen;
    int pages;  // -1: absent
    const char* first;
  };
  const Case cases[] = {
      {0, false, -1, ""},
      {1, true, -1, ""},
      {2, false, 15, "skelvin_dream00"},
      {2, true, 4, "skelvin_after_dream0"},
      {3, false, 13, "skelvin_jail_second0"},
      {3, true, 13, "skelvin_jail_second0"},
      {4, false, -1, ""},
      {5, true, -1, ""},
      {6, false, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << (c.seen ? " seen" : ""));
    o_npc_skelvin_quiblet_jail* jail = jail_at(c.level, c.seen);
    ASSERT_EQ(jail != nullptr, c.pages >= 0);
    if (!jail) continue;
    EXPECT_EQ(static_cast<int>(jail->page_count()), c.pages);
    EXPECT_EQ(jail->my_text.front(), c.first);
    EXPECT_EQ(jail->save_data, c.seen);
    EXPECT_FALSE(jail->can_teleport);
    EXPECT_EQ(jail->y, npc_y + jail->sprite_height()) << "sunk by its height";
    jail->destroy();
  }
  o_player& p = player(npc_x, npc_y + 20);
  jail_at(6, false);
  press(key_down);
  press(key_up);
  EXPECT_EQ(bubbles(), 0);
  p.destroy();
}

// Who speaks each page, with which voice, and where the callbacks are, as the scenes' tables
// give them; page 10 of the dream talk is "skelvin_dream1".
TEST_F(DreamChain, EachPageHasItsKeySpeakerVoiceAndCallback) {
  struct Page {
    std::string key;
    std::string speaker;  // "self", or the kind
    std::string voice;
    std::string callback;
  };
  const std::string skelvin = "o_boss_skelvin_quiblet";
  // The jail's talks: "s" pages by itself, "p" by the player.
  auto jail_talk = [&](const std::vector<std::string>& keys, const std::string& who) {
    std::vector<Page> pages;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      pages.push_back(who[i] == 's' ? Page{keys[i], "self", skelvin, ""} : Page{keys[i], "o_player", "o_player", ""});
    }
    return pages;
  };
  std::vector<std::string> dream_keys, after_keys, second_keys;
  for (int i = 0; i <= 9; ++i) dream_keys.push_back("skelvin_dream0" + std::to_string(i));
  for (int i = 1; i <= 5; ++i) dream_keys.push_back("skelvin_dream" + std::to_string(i));
  for (int i = 0; i <= 3; ++i) after_keys.push_back("skelvin_after_dream" + std::to_string(i));
  for (int i = 0; i <= 12; ++i) second_keys.push_back("skelvin_jail_second" + std::to_string(i));
  std::vector<Page> dream = jail_talk(dream_keys, "pssssppsssspsss");
  dream.back().callback = "scr_skelvin_quiblet_jail";
  const std::vector<Page> opener = {
      {"dream0", "o_player", "o_player", ""},
      {"dream1", "self", skelvin, ""},
      {"dream2", "self", skelvin, ""},
      {"dream3", "o_npc_pobbel_static", "o_npc_pobbel_static", ""},
      {"dream4", "o_npc_minnarette_static", "o_boss_pellow", ""},
      {"dream5", "o_npc_surgeon_final", "o_boss_surgeon", ""},
      {"dream6", "o_npc_surgeon_final", "o_boss_surgeon", ""},
      {"dream7", "self", skelvin, "scr_skelvin_dream"},
  };
  const std::vector<Page> bird = {
      {"dream8", "o_player", "o_player", ""},
      {"dream9", "o_npc_skelvin_quiblet_static", skelvin, ""},
      {"dream10", "o_npc_grelm_static", "o_sign", ""},
      {"dream11", "o_npc_pobbel_static", "o_npc_pobbel_static", ""},
      {"dream12", "o_npc_minnarette_static", "o_boss_pellow", ""},
      {"dream13", "o_npc_surgeon_final", "o_boss_surgeon", ""},
      {"dream14", "o_npc_skelvin_quiblet_static", skelvin, "scr_quessa_dream"},
  };
  o_player& p = player(100, npc_y);
  for (const char* kind : {"o_npc_pobbel_static", "o_npc_minnarette_static", "o_npc_surgeon_final",
                           "o_npc_grelm_static"}) {
    game.create(game.types.id(kind), 200, npc_y, "Instances");
  }
  auto check = [&](TalkNpc& talker, const std::vector<Page>& pages, bool callbacks) {
    SCOPED_TRACE(talker.type_name_of());
    ASSERT_EQ(talker.page_count(), pages.size());
    ASSERT_EQ(talker.text_scr.has_value(), callbacks);
    for (std::size_t i = 0; i < pages.size(); ++i) {
      SCOPED_TRACE(pages[i].key);
      EXPECT_EQ(talker.my_text[i], pages[i].key);
      const rt::Instance* speaker = talker.text_obj_pos[i].find(game);
      const rt::Instance* expected =
          pages[i].speaker == "self" ? &talker : game.first_named(pages[i].speaker);
      EXPECT_EQ(speaker, expected);
      EXPECT_EQ(talker.my_audio[i], audio_setup(game.audio, pages[i].voice));
      if (callbacks) {
        EXPECT_EQ((*talker.text_scr)[i].name(), pages[i].callback);
      }
    }
  };
  const struct {
    double level;
    bool seen;
    std::vector<Page> pages;
    bool callbacks;
  } jail_cases[] = {{2, false, dream, true}, {2, true, jail_talk(after_keys, "sssp"), false},
                    {3, false, jail_talk(second_keys, "ssppsspsssppp"), false}};
  for (const auto& c : jail_cases) {
    o_npc_skelvin_quiblet_jail* jail = jail_at(c.level, c.seen);
    ASSERT_NE(jail, nullptr);
    check(*jail, c.pages, c.callbacks);
    jail->destroy();
  }
  auto& bird_npc = make<o_npc_quessa_dream>(300, npc_y);
  auto& opener_npc = make<o_npc_skelvin_quiblet_static>(400, npc_y);
  check(opener_npc, opener, true);
  check(bird_npc, bird, true);
  p.destroy();
}

// Box to box, the player below 500 px brings it up 5 % of the way a frame; at 500 it stays
// sunk, and it sinks again the same way once the player is that far.
TEST_F(DreamChain, TheJailRisesWhileThePlayerIsWithin500Px) {
  o_player& p = player(100, npc_y);
  o_npc_skelvin_quiblet_jail* jail = jail_at(2, false);
  ASSERT_NE(jail, nullptr);
  const double height = jail->sprite_height();
  put_player_at_gap(p, *jail, 500);
  h.step();
  EXPECT_DOUBLE_EQ(jail->y, npc_y + height);
  put_player_at_gap(p, *jail, 499);
  h.step();
  EXPECT_DOUBLE_EQ(jail->y, npc_y + height * 0.95);
  h.step(200);
  EXPECT_NEAR(jail->y, npc_y, 0.001);
  put_player_at_gap(p, *jail, 500);
  h.step();
  EXPECT_NEAR(jail->y, npc_y + height * 0.05, 0.001);
}

// The jail trigger holds the player whatever holds it already, but a dead player waits for its
// respawn; the talk's end lets the player go only if nothing else has taken it meanwhile.
TEST_F(DreamChain, TheJailTalkRefusesADeadPlayerAndLetsGoOnlyAHeldOne) {
  struct Case {
    int state;
    bool opens;
    int taken_during;  // the state something else puts the player in during the talk, or -1
    int after;
  };
  const Case cases[] = {
      {o_player::state_dead, false, -1, o_player::state_dead},
      {o_player::state_immovable, true, -1, o_player::state_idle},
      {o_player::state_idle, true, o_player::state_dead, o_player::state_dead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    o_player& p = player(npc_x, npc_y, c.state);
    o_npc_skelvin_quiblet_jail* jail = jail_at(3, false);
    ASSERT_NE(jail, nullptr);
    h.step(120);  // risen to the player
    press(key_down);
    ASSERT_EQ(bubbles(), c.opens ? 1 : 0);
    if (c.opens) {
      h.step();
      EXPECT_TRUE(game.global.ui_off) << "the HUD hides during the talk";
      if (c.taken_during >= 0) p.state = c.taken_during;
      skip_all();
      h.step();
      EXPECT_FALSE(game.global.ui_off);
    }
    EXPECT_EQ(p.state, c.after);
    p.destroy();
    jail->destroy();
  }
}

// A spawner sends one bird every 10 frames once its timer has run: rotation 0 sends them right,
// unmirrored; any other rotation sends them its way, mirrored.
TEST_F(DreamChain, ASpawnerAimsItsBirdsByItsRotation) {
  for (const double rotation : {0.0, 90.0, 180.0}) {
    SCOPED_TRACE(rotation);
    auto& spawner = make<o_npc_quessa_bird_spawner>(npc_x, npc_y);
    spawner.angle = rotation;
    spawner.timer[o_npc_quessa_bird_spawner::start_timer] = 1;
    h.step();
    EXPECT_TRUE(spawner.can_spawn) << "and counts this frame";
    h.step(8);
    EXPECT_EQ(game.count<o_quessa_bird_kid_dream>(), 0);
    h.step();
    ASSERT_EQ(game.count<o_quessa_bird_kid_dream>(), 1);
    o_quessa_bird_kid_dream& kid = *game.first<o_quessa_bird_kid_dream>();
    EXPECT_EQ(kid.direction(), rotation);
    EXPECT_EQ(kid.xscale, rotation == 0 ? 1 : -1);
    EXPECT_GE(kid.speed(), 9 * 0.95);
    EXPECT_LE(kid.speed(), 9 * 1.05);
    EXPECT_GE(kid.hsp, 2.0);
    EXPECT_LE(kid.hsp, 3.0);
    EXPECT_LE(std::abs(kid.y - npc_y), 30 + kid.speed());
    h.step(20);
    EXPECT_EQ(game.count<o_quessa_bird_kid_dream>(), 3);
    spawner.destroy();
    game.each<o_quessa_bird_kid_dream>([](o_quessa_bird_kid_dream& k) { k.destroy(); });
    h.step();
  }
}

// A small bird dies on the rocket, taking 1 of its hp with a blast beside it, or once it is
// more than 200 px outside the room; either way with its sound, its still corpse and 3 to 5
// green drops.
TEST_F(DreamChain, ASmallBirdDiesOnTheRocketOrWellOutsideTheRoom) {
  auto& rocket = make<o_rocket>(200, 200);
  struct Case {
    const char* what;
    double x, y;
    bool dies;
    double rocket_hp;
  };
  const Case cases[] = {
      {"on the rocket", 200, 200, true, 199},
      {"200 px right of the room", room_width + 200, 100, false, 199},
      {"just beyond", room_width + 200.5, 100, true, 199},
      {"above the room", 500, -201, true, 199},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int deaths = sounds("a_enemy_death_sm");
    auto& kid = make<o_quessa_bird_kid_dream>(c.x, c.y);
    kid.hsp = 0;
    kid.xscale = -1;
    const rt::InstanceId id = kid.id();
    const rt::SpriteId look = kid.sprite;
    const int explosions = game.count<o_enemy_explosion>();
    h.step();
    EXPECT_EQ(game.find(id) == nullptr, c.dies);
    EXPECT_EQ(rocket.hp, c.rocket_hp);
    EXPECT_EQ(sounds("a_enemy_death_sm"), deaths + (c.dies ? 1 : 0));
    if (c.dies) {
      const rt::PlayRecord& death = game.audio.started().back();
      EXPECT_EQ(death.priority, o_quessa_bird_kid_dream::death_priority);
      const o_enemy_dead_corpse* corpse = game.first<o_enemy_dead_corpse>();
      ASSERT_NE(corpse, nullptr);
      EXPECT_EQ(corpse->sprite, look);
      EXPECT_EQ(corpse->frame_speed, 0);
      EXPECT_EQ(corpse->xscale, -1);
      EXPECT_EQ(corpse->layer(), "Effects");
      const int drops = game.count<o_enemy_blood>();
      EXPECT_GE(drops, 3);
      EXPECT_LE(drops, 5);
      game.each<o_enemy_blood>([](o_enemy_blood& b) { EXPECT_EQ(b.col, 7264327); });
    }
    if (std::string(c.what) == "on the rocket") {
      ASSERT_EQ(game.count<o_enemy_explosion>(), explosions + 1);
      const o_enemy_explosion& blast = *game.first<o_enemy_explosion>();
      EXPECT_LE(std::abs(blast.x - rocket.x), rocket.sprite_width() / 2);
      EXPECT_LE(std::abs(blast.y - rocket.y), rocket.sprite_height() / 2);
    }
    for (auto* kind : {"o_quessa_bird_kid_dream", "o_enemy_dead_corpse", "o_enemy_blood", "o_enemy_explosion"}) {
      game.each_of(game.types.id(kind), [](rt::Instance& in) { in.destroy(); });
    }
    h.step();
  }
}

// 200 hits bring one dream explosion, however many follow; it grows and in its 67th frame the
// player wakes in the village at x 4256, free, to the village's music, the rocket's engine
// silent.
TEST_F(DreamChain, TheRocketExplodesOnceAndTheBlastWakesThePlayerInTheVillage) {
  // The village without entry markers keeps the exact point the blast sends the player to.
  rt::RoomDef* village = game.rooms.get(game.rooms.find(o_explosion_dream::wake_room));
  ASSERT_NE(village, nullptr);
  const rt::RoomId number = village->number;
  *village = room(o_explosion_dream::wake_room);
  village->number = number;
  o_player& p = player(300, 300, o_player::state_immovable);
  p.can_fall = false;
  game.global.ui_off = true;
  game.first<o_camera>()->override = true;
  auto& rocket = make<o_rocket>(npc_x, npc_y);
  const rt::SoundId engine = game.audio.find("a_rocket");
  ASSERT_TRUE(game.audio.sound_playing(engine));
  auto hit = [&](int birds) {
    for (int i = 0; i < birds; ++i) make<o_quessa_bird_kid_dream>(npc_x, npc_y).hsp = 0;
    h.step();
  };
  hit(199);
  EXPECT_EQ(rocket.hp, 1);
  h.step();
  EXPECT_EQ(game.count<o_explosion_dream>(), 0);
  hit(1);
  EXPECT_EQ(rocket.hp, 0);
  h.step();
  ASSERT_EQ(game.count<o_explosion_dream>(), 1);
  int frames = 0;
  for (; frames < 100 && game.room_name() == "rm_test"; ++frames) {
    EXPECT_LE(game.count<o_explosion_dream>(), 1);
    if (frames % 10 == 0) {
      hit(5);
    } else {
      h.step();
    }
  }
  EXPECT_EQ(frames, 67);
  EXPECT_EQ(game.room_name(), o_explosion_dream::wake_room);
  EXPECT_EQ(p.x, o_explosion_dream::wake_x);
  EXPECT_EQ(p.y, 300);
  EXPECT_EQ(p.state, o_player::state_idle);
  EXPECT_TRUE(p.can_fall);
  EXPECT_FALSE(game.global.ui_off);
  EXPECT_FALSE(game.first<o_camera>()->override);
  EXPECT_EQ(game.global.music_to_play, game.audio.find("a_music_village"));
  EXPECT_EQ(game.global.music_time_to_change, o_explosion_dream::music_change_ms);
  EXPECT_FALSE(game.audio.sound_playing(engine));
}

// The shipped rooms, played as a player would.
class DreamRooms : public ::testing::Test {
 protected:
  test::GameHarness h;
  Game& game = h.game;

  o_player& p() { return *game.first<o_player>(); }
  int bubbles() const { return game.count<o_textbox_bubble>(); }
  void press(int key) {
    game.keyboard.key_down(key);
    h.step();
    game.keyboard.key_up(key);
  }
  void enter(std::string_view room) {
    game.goto_room(game.rooms.find(room));
    h.step();
    for (int i = 0; i < 10 && game.room_name() != room; ++i) h.step();
    ASSERT_EQ(game.room_name(), room);
  }
  // The jail room at the chapter given, the player walked up to the cell until it has risen.
  o_npc_skelvin_quiblet_jail& jail_room_at(double level) {
    // The chapter as a saved game has it, already put back when the room's characters are made.
    game_manager(game).main_map().set(game.first<o_player_stats>()->key_level, level);
    game.global.level = level;
    enter("rm_lvl1_default_jail");
    o_npc_skelvin_quiblet_jail* jail = game.first<o_npc_skelvin_quiblet_jail>();
    if (!jail) throw std::runtime_error("no jail character");
    p().x = jail->x - 12;
    p().y = jail->ystart;
    h.step(120);
    return *jail;
  }
  // Presses through the open bubble, counting its pages.
  int talk_through() {
    int pages = 0;
    for (int i = 0; i < 80 && bubbles() > 0; ++i) {
      const o_textbox_bubble* b = game.first<o_textbox_bubble>();
      pages = std::max(pages, b->page + 1);
      press('J');
    }
    return pages;
  }
};

// The first jail talk of a run at chapter 2 ends in silence, the dream's done flag and a slow
// fade (about 167 frames) with the player held and the HUD back, then rm_dream0 with the
// player unhurt and not falling. Back in the jail the after-dream talk; after a new start of
// the game the dream talk again.
TEST_F(DreamRooms, TheFirstJailTalkOfARunFadesIntoTheDream) {
  game.setup.first_room = "rm_lvl1_default_jail";
  h.start();
  for (int i = 0; i < 10 && game.room_name() != "rm_lvl1_default_jail"; ++i) h.step();
  o_npc_skelvin_quiblet_jail& jail = jail_room_at(2);
  EXPECT_NEAR(jail.y, jail.ystart, 0.1) << "risen";
  press('S');
  ASSERT_EQ(bubbles(), 1);
  EXPECT_EQ(talk_through(), 15);
  EXPECT_TRUE(game_manager(game).room_save_data.get_bool(jail.key, false));
  EXPECT_EQ(game.global.music_to_play, rt::no_sound);
  EXPECT_EQ(game.global.music_time_to_change, o_npc_skelvin_quiblet_jail::music_fade_ms);
  EXPECT_EQ(game.first<o_camera>()->alpha_value, o_npc_skelvin_quiblet_jail::fade_step);
  p().hurt = true;
  int frames = 0;
  for (; frames < 300 && game.room_name() == "rm_lvl1_default_jail"; ++frames) {
    h.step();
    if (game.room_name() != "rm_lvl1_default_jail") break;
    EXPECT_EQ(p().state, o_player::state_immovable) << frames;
    EXPECT_FALSE(game.global.ui_off) << frames;
  }
  EXPECT_NEAR(frames, 167, 2);
  ASSERT_EQ(game.room_name(), "rm_dream0");
  EXPECT_FALSE(p().hurt);
  EXPECT_FALSE(p().can_fall);
  EXPECT_EQ(p().state, o_player::state_immovable);

  o_npc_skelvin_quiblet_jail& after = jail_room_at(2);
  EXPECT_EQ(after.page_count(), 4u);
  EXPECT_EQ(after.my_text.front(), "skelvin_after_dream0");

  game.restart_game();
  h.step(2);
  o_npc_skelvin_quiblet_jail& again = jail_room_at(2);
  EXPECT_EQ(again.page_count(), 15u);
}

// rm_dream0 from its start: the opener talks at frame 240; 120 frames after its last page the
// bird flies, rising to y 288, and talks 240 frames later; its last page screams, 180 frames
// later it flies and 120 after that the spawners send one bird each every 10 frames.
TEST_F(DreamRooms, TheDreamPlaysItsScenesOnTime) {
  game.setup.first_room = "rm_dream0";
  h.start();
  auto until = [&](const std::function<bool()>& done) {
    int frames = 0;
    for (; frames < 1000 && !done(); ++frames) h.step();
    return frames;
  };
  until([&] { return game.room_name() == "rm_dream0"; });
  o_npc_quessa_dream* bird = game.first<o_npc_quessa_dream>();
  ASSERT_NE(bird, nullptr);
  EXPECT_TRUE(game.global.ui_off);
  EXPECT_EQ(p().state, o_player::state_immovable);
  EXPECT_EQ(until([&] { return bubbles() > 0; }), 240);
  EXPECT_EQ(game.first<o_textbox_bubble>()->page_count(), 8u);
  EXPECT_TRUE(game.first<o_camera>()->override);
  while (bubbles() > 0) press('J');
  EXPECT_FALSE(bird->can_fly);
  EXPECT_EQ(until([&] { return bird->can_fly; }), 120);
  const double low = bird->y;
  h.step();
  EXPECT_EQ(bird->y, low - bird->spd);
  // Counted from the frame it flies, whose timer pass already counts the new timer once.
  EXPECT_EQ(2 + until([&] { return bubbles() > 0; }), 240);
  EXPECT_EQ(game.first<o_textbox_bubble>()->page_count(), 7u);
  EXPECT_NEAR(bird->y, bird->target_y, bird->spd);
  const std::size_t started = game.audio.started().size();
  while (bubbles() > 0) press('J');
  bool screamed = false;
  for (std::size_t i = started; i < game.audio.started().size(); ++i) {
    const rt::PlayRecord& r = game.audio.started()[i];
    screamed |= r.name == "a_quessa_bird_scream" && r.priority == o_npc_quessa_dream::scream_priority;
  }
  EXPECT_TRUE(screamed);
  EXPECT_EQ(bird->sprite, game.sprites.find("s_boss_quessa_bird_fly_scream"));
  EXPECT_EQ(until([&] { return bird->sprite == game.sprites.find("s_boss_quessa_bird_fly"); }), 180);
  const int spawners = game.count<o_npc_quessa_bird_spawner>();
  ASSERT_GT(spawners, 0);
  // Placed after the bird, they count their timer down in the frame the bird sets it.
  EXPECT_EQ(1 + until([&] { return game.first<o_npc_quessa_bird_spawner>()->can_spawn; }), 120);
  const int before = game.count<o_quessa_bird_kid_dream>();
  h.step(10);
  EXPECT_EQ(game.count<o_quessa_bird_kid_dream>(), before + spawners);
}

}  // namespace
