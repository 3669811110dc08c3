#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>
#include <optional>
#include <string>

#include "core/camera.hpp"
#include "core/game_manager.hpp"
#include "core/language.hpp"
#include "core/music.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "enemies/gallery_enemies.hpp"
#include "player/player_room.hpp"
#include "story/speech_bubble.hpp"
#include "support/console_run.hpp"
#include "ui/hud.hpp"
#include "ui/pause_menu.hpp"
#include "world/doors.hpp"
#include "world/terrain.hpp"

namespace {

namespace vk = rt::vk;

// A flat room with the HUD and the pause placed in it, as every play room has them.
struct PauseRoom : test::FlatRoom {
  PauseRoom() {
    room.layers.push_back({"Enemies", -100});
    room.layers.push_back({"hidden", 0});
    room.layers.push_back({"System", -1000});
    room.placed.push_back({"o_ui", 0, 0, "System", 1, 1, 0, nullptr});
    room.placed.push_back({"o_pause", 0, 0, "System", 1, 1, 0, nullptr});
  }
  o_player& begin() {
    o_player& p = start(100, test::stand_y);
    step(45);  // the room's fade-in is over
    return p;
  }
  o_pause& pause() { return *game.first<o_pause>(); }
  o_camera& camera() { return *game.first<o_camera>(); }
  // The key pressed in one frame and let go in the next.
  void tap(int key) {
    press(key);
    release(key);
    step();
  }
  // Opens or closes with the pause key and lets the freeze or the release happen.
  void toggle() {
    tap(vk::escape);
    step(2);
  }
  void choose(int row) {
    while (pause().b < row) tap('S');
    while (pause().b > row) tap('W');
    tap(vk::enter);
  }
  bool awake(rt::InstanceId id) const { return game.find(id) != nullptr; }
};

TEST(Pause, TheKeyOpensAtOnceTheGameRunsTwoFramesAndThenOnlyTheControllersStayAwake) {
  PauseRoom r;
  Game& game = r.game;
  o_player& p = r.begin();
  const rt::InstanceId player = p.id();
  const rt::InstanceId ui = game.first<o_ui>()->id();
  const rt::InstanceId stats = game.first<o_player_stats>()->id();
  const rt::InstanceId solid = game.first<o_solid>()->id();
  game.keyboard.key_down('D');
  r.step(10);
  game.keyboard.key_down(vk::escape);
  r.step();
  game.keyboard.key_up(vk::escape);
  EXPECT_TRUE(r.pause().pause);  // at once
  const double x_at_key = p.x;
  game.keyboard.key_down('S');  // the menu already takes input
  r.step();
  game.keyboard.key_up('S');
  EXPECT_EQ(r.pause().b, 1);
  EXPECT_TRUE(r.awake(player));
  EXPECT_GT(p.x, x_at_key);  // the game still runs
  r.step();
  for (rt::InstanceId asleep : {player, ui, stats}) EXPECT_FALSE(r.awake(asleep));
  EXPECT_NE(game.first<o_sound_manager>(), nullptr);
  EXPECT_NE(game.first<o_game_manager>(), nullptr);
  EXPECT_NE(game.first<o_camera>(), nullptr);
  EXPECT_TRUE(r.awake(solid));  // the room's tiles stay drawn behind the veil
  EXPECT_DOUBLE_EQ(r.pause().screen_alpha_set, o_pause::frozen_veil);
  const double x_frozen = p.x;
  r.step(30);
  EXPECT_DOUBLE_EQ(p.x, x_frozen);
  EXPECT_NEAR(r.pause().screen_alpha, o_pause::frozen_veil, 1e-9);
  // Closed with the key: at once for the menu, two frames later for the room.
  game.keyboard.key_up('D');
  game.keyboard.key_down(vk::escape);
  r.step();
  game.keyboard.key_up(vk::escape);
  EXPECT_FALSE(r.pause().pause);
  r.step();
  EXPECT_FALSE(r.awake(player));
  r.step();
  for (rt::InstanceId woken : {player, ui, stats}) EXPECT_TRUE(r.awake(woken));
  EXPECT_EQ(r.pause().b, 0);
  const double veil = r.pause().screen_alpha;
  r.step();
  EXPECT_NEAR(r.pause().screen_alpha, veil - MenuRowModel::screen_alpha_step, 1e-9);
}

TEST(Pause, AllSoundWaitsWhilePausedAndGoesOnAfter) {
  PauseRoom r;
  Game& game = r.game;
  r.begin();
  const rt::VoiceId voice = game.audio.play("a_bananas_fall", 0);
  ASSERT_TRUE(game.audio.playing(voice));
  r.toggle();
  r.step(600);
  EXPECT_TRUE(game.audio.playing(voice));
  r.toggle();
  r.step(600);
  EXPECT_FALSE(game.audio.playing(voice));
}

// What other parts put to sleep before the pause stays asleep after it.
TEST(Pause, TheReleaseWakesOnlyWhatTheFreezeStopped) {
  struct Case {
    const char* name;
    std::function<rt::InstanceId(Game&, o_player&)> put_to_sleep;
  } cases[] = {
      {"the death's layers",
       [](Game& g, o_player& p) {
         const rt::InstanceId enemy = g.create<o_enemy_test_dummy>(600, 100, "Enemies").id();
         p.hp = 0;
         g.step();
         return enemy;
       }},
      {"the hidden trap layer",
       [](Game& g, o_player&) {
         const rt::InstanceId hidden = g.create<o_enemy_test_dummy>(600, 100, "hidden").id();
         g.deactivate_layer("hidden");
         return hidden;
       }},
      {"a scene's frozen actor",
       [](Game& g, o_player&) {
         rt::Instance& actor = g.create<o_enemy_test_dummy>(600, 100, "Instances");
         g.deactivate(actor);
         return actor.id();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PauseRoom r;
    o_player& p = r.begin();
    const rt::InstanceId sleeper = c.put_to_sleep(r.game, p);
    ASSERT_FALSE(r.awake(sleeper));
    r.toggle();
    EXPECT_FALSE(r.awake(p.id()));
    r.toggle();
    EXPECT_FALSE(r.pause().pause);
    EXPECT_TRUE(r.awake(p.id()));
    EXPECT_FALSE(r.awake(sleeper));
  }
}

TEST(Pause, ThePauseKeyDoesNothingWhileHeldOffOrInTheMenuRooms) {
  struct Case {
    const char* name;
    std::function<void(PauseRoom&)> hold_off;
  } cases[] = {
      {"a pickup ceremony", [](PauseRoom& r) { r.pause().can_pause = false; }},
      {"the menu room", [](PauseRoom& r) {
         r.game.goto_room(r.game.rooms.find("rm_menu"));
         r.step();
         r.game.create<o_pause>(0, 0, "Instances");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PauseRoom r;
    const rt::InstanceId player = r.begin().id();
    c.hold_off(r);
    r.toggle();
    EXPECT_FALSE(r.pause().pause);
    EXPECT_TRUE(r.awake(player));
    EXPECT_DOUBLE_EQ(r.pause().screen_alpha, 0);
  }
  // Once the ceremony's zoom has ended the pause works again.
  PauseRoom r;
  const rt::InstanceId player = r.begin().id();
  r.pause().can_pause = false;
  r.toggle();
  r.pause().can_pause = true;
  r.toggle();
  EXPECT_TRUE(r.pause().pause);
  EXPECT_FALSE(r.awake(player));
}

// The key pressed again before the release: the room stays stopped under the open menu, and one
// release later everything the two freezes stopped wakes.
TEST(Pause, ReopenedBeforeTheReleaseTheRoomStaysStopped) {
  PauseRoom r;
  const rt::InstanceId player = r.begin().id();
  r.toggle();
  r.press(vk::escape);  // closes; the release is due two frames later
  r.release(vk::escape);
  r.press('P');  // the pause binding opens again in the next frame
  r.release('P');
  r.step(4);
  EXPECT_TRUE(r.pause().pause);
  EXPECT_FALSE(r.awake(player));
  r.toggle();
  EXPECT_FALSE(r.pause().pause);
  EXPECT_TRUE(r.awake(player));
  EXPECT_TRUE(r.pause().frozen().empty());
}

TEST(Pause, ResumeReleasesSixFramesLaterAndTheMenuTakesInputUntilThen) {
  PauseRoom r;
  const rt::InstanceId player = r.begin().id();
  r.toggle();
  r.press(vk::enter);  // menu_resume
  r.release(vk::enter);
  r.step(4);
  EXPECT_TRUE(r.pause().pause);
  r.press('S');
  r.release('S');
  EXPECT_EQ(r.pause().b, 1);
  EXPECT_FALSE(r.awake(player));
  r.step();  // the sixth frame
  EXPECT_FALSE(r.pause().pause);
  EXPECT_TRUE(r.awake(player));
  EXPECT_EQ(r.pause().b, 0);
}

TEST(Pause, PagesLandWhereTheyShouldAndTheNextOpeningShowsResume) {
  PauseRoom r;
  r.begin();
  r.toggle();
  // Each row confirmed in turn, and the page and row it lands on.
  const struct { int row, page, b; } path[] = {
      {o_pause::row_settings, o_pause::page_settings, 0},
      {o_pause::row_show_controls, o_pause::page_controls, 0},
      {13, o_pause::page_settings, o_pause::row_show_controls},  // menu_back
      {o_pause::row_show_controls, o_pause::page_controls, 0},
      {12, o_pause::page_controller, 0},  // settings_controller
      {0, o_pause::page_controls, 12},    // any confirm on the picture
      {13, o_pause::page_settings, o_pause::row_show_controls},
      {o_pause::row_settings_back, o_pause::page_pause, 0},
  };
  for (const auto& s : path) {
    r.choose(s.row);
    EXPECT_EQ(r.pause().menu_page, s.page) << s.row;
    EXPECT_EQ(r.pause().b, s.b) << s.row;
  }
  r.choose(o_pause::row_settings);
  r.tap('S');
  r.toggle();  // closed from the settings page
  r.toggle();
  EXPECT_EQ(r.pause().menu_page, o_pause::page_pause);
  EXPECT_EQ(r.pause().b, o_pause::row_resume);
  // The rows glide in from the top again at every opening.
  EXPECT_LT(r.pause().pages[o_pause::page_pause][0].by, r.pause().cy);
}

TEST(Pause, TheKeysThatEndACaptureDoNotAlsoCloseThePause) {
  PauseRoom r;
  r.begin();
  r.game.gamepads.connect(0);
  r.toggle();
  r.choose(o_pause::row_settings);
  r.choose(o_pause::row_show_controls);
  const std::function<void()> ends[] = {
      [&] { r.tap(vk::escape); },
      [&] {
        r.game.gamepads.button_down(0, rt::PadButton::start);
        r.step();
        r.game.gamepads.button_up(0, rt::PadButton::start);
        r.step();
      },
  };
  for (const auto& end : ends) {
    r.choose(INPUT_UP);
    ASSERT_TRUE(r.pause().choosing_control);
    end();
    EXPECT_FALSE(r.pause().choosing_control);
    EXPECT_TRUE(r.pause().pause);
    EXPECT_EQ(r.pause().menu_page, o_pause::page_controls);
    EXPECT_EQ(r.game.bindings.key(INPUT_UP), 'W');
  }
  // The pause binding's own key is bound, not read as the pause key.
  r.choose(INPUT_DASH);
  r.tap('P');
  EXPECT_EQ(r.game.bindings.key(INPUT_DASH), 'P');
  EXPECT_TRUE(r.pause().pause);
  // No release is on its way: the room stays stopped under the menu.
  r.step(10);
  EXPECT_EQ(r.game.first<o_player>(), nullptr);
  EXPECT_TRUE(r.pause().pause);
}

// A scene's bubble stops with the rest and types on after the release; the held player stays
// held.
TEST(Pause, DuringAConversationTheBubbleWaitsAndTypesOnAfter) {
  PauseRoom r;
  o_player& p = r.begin();
  p.state = o_player::state_immovable;
  auto& bubble = r.game.create<o_textbox_bubble>(100, 100, "System");
  bubble.my_text = {"a page long enough to be typing for a while"};
  const rt::InstanceId id = bubble.id();
  r.step(10);
  r.toggle();
  ASSERT_FALSE(r.awake(id));
  const double typed = bubble.char_count;
  r.step(60);
  EXPECT_DOUBLE_EQ(bubble.char_count, typed);
  r.toggle();
  ASSERT_TRUE(r.awake(id));
  r.step(4);
  EXPECT_GT(bubble.char_count, typed);
  EXPECT_EQ(p.state, o_player::state_immovable);
}

TEST(Pause, SettingsReachTheDiskOnlyThroughBackAndARestartReadsTheDisk) {
  PauseRoom r;
  r.begin();
  const o_sound_manager& sounds = *r.game.first<o_sound_manager>();
  const std::string key_music = sounds.key_music;
  auto on_disk = [&]() -> std::optional<double> {
    const std::optional<rt::ValueMap> file = r.h.saves.read_save("Save_data1.sav");
    if (!file || !file->find(key_music)) return std::nullopt;
    return file->get_number(key_music, -1);
  };
  r.toggle();
  r.choose(o_pause::row_settings);
  r.tap('S');  // the music row
  r.tap('A');
  r.tap('A');
  EXPECT_NEAR(r.game.global.music_volume, 0.8, 1e-9);
  EXPECT_NEAR(main_save_map(r.game).get_number(key_music, -1), 0.8, 1e-9);  // in the map at once
  r.choose(o_pause::row_settings_back);
  ASSERT_TRUE(on_disk());
  EXPECT_NEAR(*on_disk(), 0.8, 1e-9);
  // Changed again and closed with the pause key: in effect, not on disk.
  r.choose(o_pause::row_settings);
  r.tap('S');
  r.tap('A');
  r.toggle();
  EXPECT_NEAR(r.game.global.music_volume, 0.7, 1e-9);
  EXPECT_NEAR(*on_disk(), 0.8, 1e-9);
  // menu_go_to_main restarts the game, which loads the settings on disk.
  r.toggle();
  r.choose(o_pause::row_go_to_main);
  for (int f = 0; f < 400 && r.game.room_name() != "rm_flash_warning"; ++f) r.step();
  ASSERT_EQ(r.game.room_name(), "rm_flash_warning");  // on through the boot screens
  EXPECT_NEAR(r.game.global.music_volume, 0.8, 1e-9);
  EXPECT_EQ(r.game.first<o_pause>(), nullptr);
}

// On a console the settings reach the save slot through the console's support, which the
// freeze therefore keeps awake.
TEST(Pause, OnAConsoleBackFromTheSettingsSavesThroughTheConsole) {
  test::ConsoleRun run(Os::switch_console);
  run.start();
  run.step(3);
  run.game.goto_room(run.game.rooms.find("rm_lvl1_0"));
  run.step(2);
  auto tap = [&](int key) {
    run.game.keyboard.key_down(key);
    run.step();
    run.game.keyboard.key_up(key);
    run.step();
  };
  tap(vk::escape);
  run.step(2);
  ASSERT_TRUE(run.game.first<o_pause>()->pause);
  ASSERT_EQ(run.game.first<o_player>(), nullptr);
  tap('S');
  tap(vk::enter);  // menu_settings
  for (int row = 0; row < o_pause::row_settings_back; ++row) tap('S');
  const long saves = run.count_calls("save_async");
  tap(vk::enter);  // menu_back
  EXPECT_EQ(run.game.first<o_pause>()->menu_page, o_pause::page_pause);
  EXPECT_EQ(run.count_calls("save_async"), saves + 1);
}

// The veil covers the whole screen layer at the menu's opacity; a text row's shadow stands
// 3 px right of its label and 3 px down.
TEST(Pause, TheVeilCoversTheScreenAndTextShadowsStandThreePixelsRight) {
  PauseRoom r;
  r.begin();
  r.toggle();
  r.step(30);
  const o_pause& pause = r.pause();
  const std::vector<rt::DrawCmd> screen = r.game.draw.commands_for(rt::Target::screen);
  const auto veil = std::find_if(screen.begin(), screen.end(), [](const rt::DrawCmd& c) {
    return c.kind == rt::DrawKind::rect && c.x == 0 && c.y == 0 && c.x2 == 640 && c.y2 == 360;
  });
  ASSERT_NE(veil, screen.end());
  EXPECT_EQ(veil->color, rt::c_black);
  EXPECT_DOUBLE_EQ(veil->alpha, pause.screen_alpha);
  std::vector<rt::DrawCmd> resume;
  std::copy_if(screen.begin(), screen.end(), std::back_inserter(resume), [&](const rt::DrawCmd& c) {
    return c.kind == rt::DrawKind::text && c.text == text(r.game, "menu_resume");
  });
  ASSERT_EQ(resume.size(), 2u);  // shadow, then label
  EXPECT_DOUBLE_EQ(resume[0].x - resume[1].x, 3);
  EXPECT_DOUBLE_EQ(resume[0].y - resume[1].y, 3);
  EXPECT_DOUBLE_EQ(resume[1].x, pause.pages[o_pause::page_pause][0].bx - 50);
}

TEST(Pause, ExitEndsTheProgram) {
  PauseRoom r;
  r.begin();
  r.toggle();
  r.choose(o_pause::row_exit_game);
  EXPECT_TRUE(r.game.ended());
}

// The camera stays awake, so a door's fade goes on under the menu; the door itself waits.
TEST(Pause, ADoorFadeGoesOnUnderThePauseAndTheRoomChangesAfterTheRelease) {
  PauseRoom r;
  o_player& p = r.begin();
  auto& door = r.game.create<o_door>(p.x - 8, p.y - 16, "Instances");
  door.sprite = r.game.sprites.find("s_spike");
  door.xscale = door.yscale = 2;
  door.target_room = r.game.rooms.find("rm_lvl1_0");
  r.step();
  ASSERT_TRUE(r.camera().transport);
  const rt::RoomId room = r.game.room();
  r.toggle();
  r.step(120);
  EXPECT_EQ(r.game.room(), room);
  EXPECT_GE(r.camera().transport_alpha, 1);
  r.toggle();
  r.step(3);
  EXPECT_EQ(r.game.room_name(), "rm_lvl1_0");
}

// A phone's pause is driven by keys or a pad while its touch controls are stopped with the rest.
TEST(Pause, OnAPhoneThePauseRunsOnKeys) {
  PauseRoom r;
  r.game.setup.os = Os::android;
  const rt::InstanceId player = r.begin().id();
  ASSERT_TRUE(r.game.global.runs_on_mobile);
  r.toggle();
  EXPECT_FALSE(r.awake(player));
  r.choose(o_pause::row_settings);
  EXPECT_EQ(r.pause().menu_page, o_pause::page_settings);
  r.choose(o_pause::row_fullscreen);  // offered on a phone too
  EXPECT_FALSE(r.game.global.fullscreen);
}

}  // namespace
