#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

#include "core/language.hpp"
#include "support/game_harness.hpp"

namespace {

// One line of what a room sets: how many instances of a kind (its children included) hold a
// value in a field once the room has started. "sprite" is the instance's picture by name, a text
// value starting with "text:" is that key's translation, and one starting with "type:" the number
// of that object type.
struct Setting {
  const char* room;
  const char* kind;
  const char* field;
  rt::Value value;
  int count;
};

bool holds(Game& game, rt::Instance& in, const Setting& s) {
  if (std::string_view(s.field) == "sprite") return in.sprite == game.sprites.find(std::get<std::string>(s.value));
  const rt::Field* field = game.types.field(in.type(), s.field);
  if (!field) return false;
  const rt::Value got = field->get(in);
  if (const auto* want = std::get_if<std::string>(&s.value); want && want->rfind("type:", 0) == 0) {
    return std::holds_alternative<double>(got) &&
           std::get<double>(got) == static_cast<double>(game.types.id(want->substr(5)));
  }
  if (const auto* want = std::get_if<std::string>(&s.value)) {
    const std::string expected = want->rfind("text:", 0) == 0 ? text(game, want->substr(5)) : *want;
    return std::holds_alternative<std::string>(got) && std::get<std::string>(got) == expected;
  }
  if (const auto* want = std::get_if<bool>(&s.value)) return std::holds_alternative<bool>(got) && std::get<bool>(got) == *want;
  return std::holds_alternative<double>(got) && std::abs(std::get<double>(got) - std::get<double>(s.value)) < 1e-9;
}

int count_in(bool mobile, const Setting& s) {
  test::GameHarness h(mobile ? Os::android : Os::desktop);
  h.start();
  if (std::string_view(s.room) != "rm_innit") {
    h.step();
    h.enter(s.room);
    h.step();
  }
  int n = 0;
  h.game.each_of(h.game.types.id(s.kind), [&](rt::Instance& in) { n += holds(h.game, in, s) ? 1 : 0; });
  return n;
}

// The touch buttons stand only in the phone build.
const Setting on_phones[] = {
    {"rm_innit", "o_change_weapon_button", "right", false, 1},
    {"rm_innit", "o_change_weapon_button", "right", true, 1},
};

const Setting boot_and_menus[] = {
    {"rm_splashscreen", "o_player", "state", 6.0, 1},
    {"rm_menu", "o_player", "state", 6.0, 1},
    {"rm_menu_final", "o_player", "state", 6.0, 1},
    {"rm_menu", "o_village_npc_spawner", "target_x", -1800.0, 1},
    {"rm_menu", "o_village_npc_spawner", "yy", 288.0, 1},
    {"rm_menu_final", "o_village_npc_spawner", "yy", 288.0, 0},
    {"rm_menu_final", "o_sunshine", "sprite", std::string("s_sunshine_lvl5"), 1},
    {"rm_menu_final", "o_sun", "sprite", std::string("s_sun_lvl5"), 1},
    {"rm_menu", "o_sun", "sprite", std::string("s_sun_lvl5"), 0},
};

using std::string;

// The plains: the tutorial signs, the wall that opens, the fly-bys, the giant's run, the platforms and
// the arena's locks with the one enemy they count.
const Setting plains[] = {
    {"rm_lvl1_0", "o_sign", "txt", string("text:sign_shoot"), 1},
    {"rm_lvl1_0", "o_solid", "can_be_destroyed", true, 1},
    {"rm_lvl1_1", "o_enemy_trigger", "target_enemy", string("type:o_minnarette_flying"), 1},
    {"rm_lvl1_1", "o_enemy_trigger", "target_y", 140.0, 1},
    {"rm_lvl1_1", "o_enemy_trigger", "spd", 5.0, 1},
    {"rm_lvl1_3", "o_sign", "txt", string("text:sign_dash"), 1},
    {"rm_lvl1_5", "o_moving_platform", "type", 0.0, 1},
    {"rm_lvl1_5", "o_moving_platform", "radius", 220.0, 1},
    {"rm_lvl1_6", "o_enemy_trigger", "target_enemy", string("type:o_minnarette_flying"), 1},
    {"rm_lvl1_6", "o_enemy_trigger", "target_y", 140.0, 1},
    {"rm_lvl1_6", "o_enemy_trigger", "spd", 5.0, 1},
    {"rm_lvl1_6_secret", "o_moving_platform", "type", 1.0, 2},
    {"rm_lvl1_6_secret", "o_moving_platform", "radius", 92.0, 2},
    {"rm_lvl1_7", "o_enemy_trigger", "target_enemy", string("type:o_enemy_barro"), 1},
    {"rm_lvl1_7", "o_enemy_trigger", "target_x", -480.0, 1},
    {"rm_lvl1_7", "o_enemy_trigger", "target_y", 400.0, 1},
    {"rm_lvl1_7", "o_enemy_trigger", "spd", 4.0, 1},
    {"rm_lvl1_7_boss", "o_door_locked_enemy", "enemies_needed", 1.0, 2},
    {"rm_lvl1_7_boss", "o_enemy_parent", "destroy_door", true, 1},
};

const Setting plains_on_phones[] = {
    {"rm_lvl1_0", "o_sign", "txt", string("text:sign_shoot_mobile"), 1},
    {"rm_lvl1_3", "o_sign", "txt", string("text:sign_dash_mobile"), 1},
};

TEST(RoomSettings, ThePlainsSetWhatTheirPlacesAsk) {
  for (const Setting& s : plains) EXPECT_EQ(count_in(false, s), s.count) << s.room << " " << s.kind << "." << s.field;
  for (const Setting& s : plains_on_phones) {
    EXPECT_EQ(count_in(true, s), s.count) << s.room << " " << s.kind << "." << s.field;
  }
}

// A fly-by's flyer starts one view and 64 px left of its trigger.
TEST(RoomSettings, AFlyBysFlyerStartsAViewLeftOfItsTrigger) {
  for (const char* room : {"rm_lvl1_1", "rm_lvl1_6"}) {
    test::GameHarness h;
    h.start();
    h.step();
    h.enter(room);
    h.step();
    int seen = 0;
    h.game.each_of(h.game.types.id("o_enemy_trigger"), [&](rt::Instance& in) {
      ++seen;
      EXPECT_EQ(std::get<double>(h.game.types.field(in.type(), "target_x")->get(in)), in.x - 640 - 64) << room;
    });
    EXPECT_EQ(seen, 1) << room;
  }
}

TEST(RoomSettings, TheBootAndMenuRoomsHoldWhatTheyAreToHold) {
  for (const Setting& s : boot_and_menus) {
    EXPECT_EQ(count_in(false, s), s.count) << s.room << " " << s.kind << "." << s.field;
  }
  for (const Setting& s : on_phones) EXPECT_EQ(count_in(true, s), s.count) << s.room << " " << s.kind << "." << s.field;
}

}  // namespace
