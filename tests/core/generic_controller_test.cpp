/*
 * Checks the controller object's two jobs: timed rumble on the pad in the game's current slot, and
 * button prompts that switch between key names and pad glyphs. A rumble is given in seconds and
 * counted down in frames, 60 to the second, so tests step to the last running frame and then one
 * further. The vibration setting lives in the game manager's main map and is copied into the
 * controller at room start. The fixture starts the game and runs one frame before the test body.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

#include "core/game_manager.hpp"
#include "core/generic_controller.hpp"
#include "core/language.hpp"
#include "support/game_harness.hpp"

namespace {

struct Controller : ::testing::Test {
  test::GameHarness h;
  Game& game = h.game;

  Controller() {
    h.start();
    // The start-up load is handled in this frame and can restart the room, which would reread the
    // vibration setting in the middle of a test.
    h.step();
  }
  o_generic_controller& gc() { return *game.first<o_generic_controller>(); }
  o_game_manager& gm() { return *game.first<o_game_manager>(); }
  rt::Vibration motors(int slot = 0) const { return game.gamepads.vibration(slot); }
};

TEST_F(Controller, StandsInTheFirstRoomAndLivesThroughRoomChanges) {
  ASSERT_EQ(game.count<o_generic_controller>(), 1);
  EXPECT_EQ(gc().x, 192);
  EXPECT_EQ(gc().y, 0);
  const rt::InstanceId id = gc().id();
  h.enter("rm_lvl1_0");
  h.step();
  EXPECT_EQ(game.room_name(), "rm_lvl1_0");
  // The same id after the room change shows that the instance itself was carried over, not
  // replaced by a fresh one with default fields.
  EXPECT_EQ(gc().id(), id);
  EXPECT_TRUE(gc().vibration_in_game_enabled);
  EXPECT_FALSE(gc().vibration_level.has_value());
}

TEST_F(Controller, EachRumbleRunsItsMotorsForItsFrames) {
  using Call = std::function<void(o_generic_controller&)>;
  struct Case {
    const char* name;
    Call call;
    double left, right;
    // Seconds times 60: 0.2 gives 12 frames, 0.05 gives 3. Leaving out the level gives 0.5.
    int frames;
  } cases[] = {
      {"both, default level", [](o_generic_controller& c) { c.set_vibration_left_rigth(0.2); }, 0.5, 0.5, 12},
      {"both at 0.9", [](o_generic_controller& c) { c.set_vibration_left_rigth(0.5, 0.9); }, 0.9, 0.9, 30},
      {"left", [](o_generic_controller& c) { c.set_vibration_left(0.3, 0.8); }, 0.8, 0, 18},
      {"right, a shot", [](o_generic_controller& c) { c.set_vibration_right(0.1, 0.1); }, 0, 0.1, 6},
      {"right, default level", [](o_generic_controller& c) { c.set_vibration_right(0.05); }, 0, 0.5, 3},
  };
  game.gamepads.connect(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.call(gc());
    EXPECT_DOUBLE_EQ(*gc().vibration_level, c.left > 0 ? c.left : c.right);
    // Stops on the last frame the motors should still run; one more step must silence them. For
    // 0.2 seconds that means on after frame 11 and off after frame 12.
    h.step(c.frames - 1);
    EXPECT_DOUBLE_EQ(motors().left, c.left);
    EXPECT_DOUBLE_EQ(motors().right, c.right);
    h.step();
    EXPECT_DOUBLE_EQ(motors().left, 0);
    EXPECT_DOUBLE_EQ(motors().right, 0);
  }
}

TEST_F(Controller, ARumbleWithNoTimeStopsAtOnce) {
  game.gamepads.connect(0);
  for (double seconds : {0.0, -0.5, -3.0}) {
    SCOPED_TRACE(seconds);
    // One second is 60 frames, so the motors would still be running at the checks below if a call
    // with no time were merely ignored. It has to replace the running rumble and stop both motors.
    gc().set_vibration_left_rigth(1.0);  // a long one running
    h.step();
    gc().set_vibration_left(seconds, 0.8);
    EXPECT_DOUBLE_EQ(motors().left, 0);
    EXPECT_DOUBLE_EQ(motors().right, 0);
    h.step(2);
    EXPECT_DOUBLE_EQ(motors().left, 0);
    EXPECT_DOUBLE_EQ(motors().right, 0);
  }
}

TEST_F(Controller, TheLatestRumbleWins) {
  game.gamepads.connect(0);
  gc().set_vibration_left_rigth(0.2);  // hurt: 12 frames
  h.step(3);
  // Replaces the first rumble instead of mixing with it: the left motor drops to 0 at once. The
  // end moves too, from frame 12 to frame 3 + 6 = 9.
  gc().set_vibration_right(0.1, 0.1);  // a shot: 6 frames from now
  EXPECT_DOUBLE_EQ(motors().left, 0);
  EXPECT_DOUBLE_EQ(motors().right, 0.1);
  h.step(5);
  EXPECT_DOUBLE_EQ(motors().right, 0.1);
  h.step();
  EXPECT_DOUBLE_EQ(motors().right, 0);
}

TEST_F(Controller, NoRumbleWithTheSettingOffOrWithoutAPadInTheCurrentSlot) {
  struct Case {
    const char* name;
    bool enabled;
    int connected_slot;  // -1: none
  } cases[] = {{"setting off", false, 0}, {"no pad", true, -1}, {"pad in another slot", true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh game for each case, so a connected pad or a level left by an earlier case cannot
    // affect the result.
    test::GameHarness run;
    run.start();
    run.step();
    if (c.connected_slot >= 0) run.game.gamepads.connect(c.connected_slot);
    o_generic_controller& controller = *run.game.first<o_generic_controller>();
    controller.vibration_in_game_enabled = c.enabled;
    controller.set_vibration_left_rigth(0.2);
    controller.set_vibration_left(0.2, 1);
    controller.set_vibration_right(0.2, 1);
    // Looks at all slots, because in the last case a rumble sent to the pad in slot 1 instead of
    // the current slot 0 would otherwise go unnoticed.
    for (int slot = 0; slot < rt::Gamepads::slot_count; ++slot) {
      EXPECT_DOUBLE_EQ(run.game.gamepads.vibration(slot).left, 0);
      EXPECT_DOUBLE_EQ(run.game.gamepads.vibration(slot).right, 0);
    }
    // The level is recorded only for a rumble that really goes out, so three refused calls leave
    // it without a value.
    EXPECT_FALSE(controller.vibration_level.has_value());
  }
}

TEST_F(Controller, RumblesTheSlotTheGameUses) {
  game.gamepads.connect(0);
  game.gamepads.connect(2);
  game.global.current_controller_id = 2;
  gc().set_vibration_left(0.1, 0.7);
  EXPECT_DOUBLE_EQ(motors(2).left, 0.7);
  EXPECT_DOUBLE_EQ(motors(0).left, 0);
  h.step(6);
  EXPECT_DOUBLE_EQ(motors(2).left, 0);
}

TEST_F(Controller, ToggleWritesTheSettingAndEveryRoomStartRereadsIt) {
  const std::string key = gm().key_vibration_support;
  EXPECT_EQ(key, "rm_innito_game_manager00vibration_support");

  gc().toggle_vibration_support();
  EXPECT_FALSE(gc().vibration_in_game_enabled);
  // Has to stop the test on failure, since the pointer is dereferenced in the next check.
  ASSERT_NE(gm().main_map().find(key), nullptr);
  EXPECT_EQ(*gm().main_map().find(key), rt::Value{false});
  EXPECT_TRUE(game.log.contains("vibrations are now disabled"));
  game.restart_room();
  h.step();
  EXPECT_FALSE(gc().vibration_in_game_enabled);  // the map keeps it

  gc().toggle_vibration_support();
  EXPECT_TRUE(gc().vibration_in_game_enabled);
  EXPECT_TRUE(game.log.contains("vibrations are now enabled"));

  // A value only in the map takes effect at the next room start; an absent one turns it on.
  gm().main_map().set(key, false);
  // Writing to the map does not touch the controller's own copy; the change shows only after the
  // next room start.
  EXPECT_TRUE(gc().vibration_in_game_enabled);
  h.enter("rm_lvl1_0");
  h.step();
  EXPECT_FALSE(gc().vibration_in_game_enabled);
  gm().main_map().clear();
  game.restart_room();
  h.step();
  EXPECT_TRUE(gc().vibration_in_game_enabled);
}

TEST_F(Controller, ASavedSettingIsReadFromTheFileAtStart) {
  test::GameHarness run;
  rt::ValueMap main;
  main.set("rm_innito_game_manager00vibration_support", false);
  run.put_save("Save_data1.sav", main);
  run.start();
  // Still the default, because the file has not been loaded yet. The next frame loads it and
  // restarts the room, and that room start copies the saved false into the controller.
  EXPECT_TRUE(run.game.first<o_generic_controller>()->vibration_in_game_enabled);
  run.step();  // the load restarts the room
  EXPECT_FALSE(run.game.first<o_generic_controller>()->vibration_in_game_enabled);
}

// The prompt as text for the table: a key name, or the glyph's sprite name ("<none>" for no glyph).
std::string shown(const Game& game, const ButtonPrompt& p) {
  if (const std::string* key = std::get_if<std::string>(&p)) return *key;
  const rt::Sprite* s = game.sprites.get(std::get<rt::SpriteId>(p));
  return s ? "glyph " + s->name : "<none>";
}

TEST_F(Controller, PromptTablesWithAndWithoutAPad) {
  struct Case {
    int index;
    const char* key;
    const char* glyph;
  } cases[] = {
      {4, "Space", "glyph s_pad_south_xb"}, {5, "J", "glyph s_pad_west_xb"},  {6, "Shift", "glyph s_pad_l1_xb"},
      {7, "E", "glyph s_pad_r2_xb"},        {8, "Q", "glyph s_pad_l2_xb"},    {10, "Esc", "glyph s_pad_menu_xb"},
      {11, "J", "glyph s_pad_west_xb"},     {9, "None", "<none>"},            {0, "None", "<none>"},
      {12, "None", "<none>"},               {-1, "None", "<none>"},
  };
  game.bindings.set_key(INPUT_JUMP, 'Z');  // the names stay the default keys
  // The third pass unplugs the pad again, to show that the prompts follow the present connection
  // and return to key names.
  for (bool pad : {false, true, false}) {
    if (pad) {
      game.gamepads.connect(0);
    } else {
      game.gamepads.disconnect(0);
    }
    EXPECT_EQ(gc().is_controller_supported(), pad);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "index " << c.index << (pad ? " with a pad" : " without"));
      const std::string expected = pad ? c.glyph : c.key;
      EXPECT_EQ(shown(game, gc().get_controller_pad_button(c.index)), expected);
      // Despite their names, both look-ups follow the connected device: index 4 gives "Space" from
      // either one without a pad, and the south glyph from either one with it.
      EXPECT_EQ(shown(game, gc().get_controller_key_pc(c.index)), expected);
    }
  }
}

TEST_F(Controller, AnUnmappedPromptNamesItsIndexInEitherMode) {
  gc().get_controller_key_pc(9);
  EXPECT_TRUE(game.log.contains("key for pc 9 is not mapped."));
  // With a pad connected the same missing index is reported with different wording, so the log
  // tells which table was consulted.
  game.gamepads.connect(0);
  gc().get_controller_pad_button(9);
  EXPECT_TRUE(game.log.contains("key for PC support (gamepad) 9 is not mapped."));
  EXPECT_FALSE(game.log.contains("key for pc 4"));
}

TEST_F(Controller, TranslatedTextsTakeThePromptsThroughTheLookUps) {
  const TextMeasure measure{[](std::string_view t) { return 8.0 * static_cast<double>(t.size()); },
                            [](std::string_view) { return 16.0; }};
  // Built once with no pad and used again after one is connected, so the look-ups must ask for the
  // pad state on every call.
  const ButtonPrompts prompts = button_prompts(game);
  ButtonText out = transform_txt_with_buttons_display("Press <__>", {4}, measure, prompts, game.sprites);
  EXPECT_EQ(out.text, "Press Space");

  game.gamepads.connect(0);
  out = transform_txt_with_buttons_display("Press <__> or <__>", {4, 9}, measure, prompts, game.sprites);
  // Each placeholder becomes four spaces, 4 * 8 = 32 wide by the measure above, to make room for a
  // glyph. The gap stays even where there is no glyph to draw.
  EXPECT_EQ(out.text, "Press      or     ");
  ASSERT_EQ(out.glyphs.size(), 2u);
  EXPECT_EQ(out.glyphs[0].glyph, game.sprites.find("s_pad_south_xb"));
  EXPECT_EQ(out.glyphs[1].glyph, rt::no_sprite);  // no glyph for the ability: nothing is drawn

  // The look-ups also answer while the controller is paused.
  game.deactivate(gc());
  EXPECT_TRUE(prompts.is_controller_supported());
}

}  // namespace
