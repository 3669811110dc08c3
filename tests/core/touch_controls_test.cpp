#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/player_stats.hpp"
#include "core/touch_controls.hpp"
#include "player/bullets.hpp"
#include "player/gun_room.hpp"
#include "ui/menu_manager.hpp"

namespace {

using test::FlatRoom;
using test::stand_y;
namespace vk = rt::vk;

// Notes what the player's input would be in each frame event.
struct Watch : GameObject, InputVariables {
  static constexpr std::string_view type_name = "test_touch_watch";
  std::vector<long> jumps, dash_presses;
  std::vector<bool> dash_held;
  void on_frame() override {
    get_input(game());
    if (key_jump) jumps.push_back(world().frame_count());
    if (key_dash_pressed) dash_presses.push_back(world().frame_count());
    dash_held.push_back(key_dash);
  }
};

// The playground floor on a phone, the controls standing where the first room put them.
struct TouchRoom : FlatRoom {
  TouchRoom() { game.setup.os = Os::android; }
  template <typename T>
  T& control() {
    return *game.first<T>();
  }
  o_change_weapon_button& gun_button(bool right) {
    o_change_weapon_button* found = nullptr;
    game.each<o_change_weapon_button>([&](o_change_weapon_button& b) {
      if (b.right == right) found = &b;
    });
    return *found;
  }
  Watch& watch() {
    game.types.add<Watch, rt::Instance>();
    return game.create<Watch>(0, 0, "Instances");
  }
  // A finger put down on the control, then moved by (dx, dy) from its centre.
  void drag(const rt::Instance& c, double dx, double dy, int frames = 1) {
    game.touch.touch_down(0, c.x, c.y);
    step();
    game.touch.touch_move(0, c.x + dx, c.y + dy);
    step(frames);
  }
  // The player kept still, on the floor or in the air, whatever its input.
  o_player& held_player(double y) {
    o_player& p = start(300, y);
    p.state = o_player::state_immovable;
    p.can_fall = false;
    return p;
  }
};

TEST(TouchControls, OffAPhoneEveryControlRemovesItselfAtCreation) {
  FlatRoom r;
  r.start(300, stand_y);
  EXPECT_EQ(r.game.count<o_mobile_controls>(), 0);
  EXPECT_EQ(r.game.count<o_mobile_controls_button_parent>(), 0);
  EXPECT_TRUE(r.game.touch_controls.buttons.empty());
  EXPECT_EQ(r.game.touch_controls.joystick_weapon, rt::noone);
  // A touch reaches nothing and lays no key.
  r.game.touch.touch_down(0, 80, 280);
  r.step();
  EXPECT_FALSE(r.game.keyboard.held(vk::escape));
  EXPECT_EQ(r.game.touch.region_count(), 0);
}

TEST(TouchControls, OnAPhoneTheyComeFromTheFirstRoomAndStay) {
  TouchRoom r;
  r.start(300, stand_y);
  EXPECT_EQ(r.game.count<o_mobile_controls>(), 1);
  EXPECT_EQ(r.game.count<o_mobile_controls_button_parent>(), 6);
  EXPECT_EQ(r.game.touch_controls.buttons.size(), 6u);
  EXPECT_TRUE(r.gun_button(true).right);
  EXPECT_FALSE(r.gun_button(false).right);
  EXPECT_DOUBLE_EQ(r.control<o_joystick>().radius, 48);
}

// The knob follows the finger up to the rim, even once the finger has left the stick; up counts
// from half the radius, sideways from a third.
TEST(TouchControls, TheMovementStickGeometry) {
  struct Case {
    const char* name;
    double dx, dy;
    double joy_x, joy_y;
    bool up, right, left;
  } cases[] = {
      {"dragged far right", 200, 0, 48, 0, false, true, false},
      {"dragged far up and right", 60, -80, 28.8, -38.4, true, true, false},
      {"up 40 %", 0, -19.2, 0, -19.2, false, false, false},
      {"up 60 %", 0, -28.8, 0, -28.8, true, false, false},
      {"right 40 %", 19.2, 0, 19.2, 0, false, true, false},
      {"left 30 %", -14.4, 0, -14.4, 0, false, false, false},
      {"left 40 %", -19.2, 0, -19.2, 0, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TouchRoom r;
    r.held_player(stand_y);
    o_joystick& stick = r.control<o_joystick>();
    r.drag(stick, c.dx, c.dy);
    EXPECT_NEAR(stick.joy_x, c.joy_x, 1e-9);
    EXPECT_NEAR(stick.joy_y, c.joy_y, 1e-9);
    EXPECT_EQ(stick.move_up, c.up);
    EXPECT_EQ(stick.move_right, c.right);
    EXPECT_EQ(stick.move_left, c.left);
    r.game.touch.touch_up(0);
    r.step();
    EXPECT_EQ(stick.touch_id, -1);
    EXPECT_EQ(stick.joy_x, 0);
    EXPECT_EQ(stick.joy_y, 0);
  }
}

// Held up, the stick gives a jump press at once and then one per interval: every frame on the
// ground, every 24 in the air, every 12 on a wall.
TEST(TouchControls, HoldingTheStickUpRepeatsTheJump) {
  struct Case {
    const char* name;
    double y;
    bool on_wall;
    std::vector<long> gaps;
  } cases[] = {
      {"on the ground", stand_y, false, {1, 1, 1, 1, 1}},
      {"in the air", 100, false, {24, 24}},
      {"on a wall", 100, true, {12, 12, 12, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TouchRoom r;
    o_player& p = r.held_player(c.y);
    if (c.on_wall) {
      // The wall's own script would let go at once: the state is kept still instead.
      p.state_array[o_player::state_wall_climb] = p.state_array[o_player::state_immovable];
      p.state = o_player::state_wall_climb;
    }
    Watch& w = r.watch();
    r.drag(r.control<o_joystick>(), 0, -40, 60);
    ASSERT_GE(w.jumps.size(), c.gaps.size() + 1);
    std::vector<long> gaps;
    for (std::size_t i = 1; i <= c.gaps.size(); ++i) gaps.push_back(w.jumps[i] - w.jumps[i - 1]);
    EXPECT_EQ(gaps, c.gaps);
  }
}

// Let go within 24 px of a snap point, the fire stick stays there and firing goes on with no
// finger on the screen; let go farther from every point, it goes home and stops.
TEST(TouchControls, TheFireStickLatchesNearAPointAndClearsAwayFromAll) {
  struct Case {
    double dx;  // right of the centre; the right point is 34 px right
    bool latched;
  } cases[] = {{14, true}, {9, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    TouchRoom r;
    r.start(300, stand_y);
    o_joystick_weapon& stick = r.control<o_joystick_weapon>();
    r.drag(stick, c.dx, 0, 3);
    EXPECT_TRUE(stick.attack);  // within 30 px of the right point
    EXPECT_EQ(stick.facing, 1);
    r.game.touch.touch_up(0);
    r.step();
    EXPECT_EQ(stick.joy_x, c.latched ? 34 : 0);
    EXPECT_EQ(stick.joy_y, 0);
    test::NewBullets bullets;
    bullets.take(r.game);
    r.step(40);
    EXPECT_EQ(stick.attack, c.latched);
    EXPECT_EQ(!bullets.take(r.game).empty(), c.latched);
  }
}

// After the fire stick's end-frame work the recoil is gone, except when aiming down with the
// minigun; pushing the movement stick up as well gives the full lift.
TEST(TouchControls, TheFireStickLeavesPushbackOnlyForTheMinigunAimingDown) {
  constexpr double innit = 2.75;
  struct Case {
    const char* name;
    int point;
    int gun;
    bool stick_up;
    double pushback;
    bool up, down;
  } cases[] = {
      {"right, pistol", o_joystick_weapon::right, 0, false, 0, false, false},
      {"right, minigun", o_joystick_weapon::right, 3, false, 0, false, false},
      {"up, minigun", o_joystick_weapon::up, 3, false, 0, true, false},
      {"left, minigun", o_joystick_weapon::left, 3, false, 0, false, false},
      {"down, pistol", o_joystick_weapon::down, 0, false, 0, false, true},
      {"down, minigun", o_joystick_weapon::down, 3, false, innit * 0.1, false, true},
      {"down, minigun, jumping", o_joystick_weapon::down, 3, true, innit, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TouchRoom r;
    o_player& p = r.start(300, stand_y);
    test::arm_player(r.game, {0, 1, 2, 3}, c.gun);
    o_joystick_weapon& stick = r.control<o_joystick_weapon>();
    stick.joy_x = stick.pos[static_cast<std::size_t>(c.point)].first;
    stick.joy_y = stick.pos[static_cast<std::size_t>(c.point)].second;
    if (c.stick_up) r.control<o_joystick>().joy_y = -40;
    p.pushback = 5;
    r.step();
    EXPECT_DOUBLE_EQ(p.pushback, c.pushback);
    EXPECT_TRUE(stick.attack);
    EXPECT_EQ(stick.hold_up, c.up);
    EXPECT_EQ(stick.hold_down, c.down);
    EXPECT_EQ(p.xscale, c.point == o_joystick_weapon::left ? -1 : 1);
  }
}

// One press per touch however long it stays; a finger that slid off keeps the dash held.
TEST(TouchControls, TheDashButtonGivesOnePressPerTouch) {
  TouchRoom r;
  r.held_player(stand_y);
  Watch& w = r.watch();
  o_dash_button& dash = r.control<o_dash_button>();
  r.game.touch.touch_down(0, dash.x, dash.y);
  r.step(10);
  EXPECT_EQ(w.dash_presses.size(), 1u);
  EXPECT_DOUBLE_EQ(dash.scale_x, dash.scale_min + (1 - dash.scale_min) * 0.2);
  r.game.touch.touch_move(0, 300, 100);
  r.step(3);
  EXPECT_TRUE(w.dash_held.back());
  r.game.touch.touch_up(0);
  r.step();
  EXPECT_FALSE(w.dash_held.back());
  r.game.touch.touch_down(0, dash.x + 10, dash.y);
  r.step();
  EXPECT_EQ(w.dash_presses.size(), 2u);
  EXPECT_EQ(std::count(w.dash_held.begin(), w.dash_held.end(), true), 14);
}

// The ability press works as the key does, in states 0, 1, 2 and 9 only, once per hold.
TEST(TouchControls, TheAbilityButtonTriggersOncePerHoldInTheFreeStates) {
  struct Case {
    int state;
    bool triggers;
  } cases[] = {{o_player::state_idle, true},  {o_player::state_walk, true},      {o_player::state_jump, true},
               {o_player::state_wall_climb, true}, {o_player::state_immovable, false}, {o_player::state_dead, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    TouchRoom r;
    o_player& p = r.start(300, stand_y);
    p.stamina = p.max_stamina;
    p.state = c.state;
    o_special_ability_button& button = r.control<o_special_ability_button>();
    r.game.touch.touch_down(0, button.x, button.y);
    r.step();
    o_player_stats& stats = r.control<o_player_stats>();
    EXPECT_EQ(stats.ability_used, c.triggers);  // marked on each trigger here
    if (!c.triggers) continue;
    EXPECT_EQ(p.state_before, c.state);
    for (int f = 0; f < 20; ++f) {
      p.state = o_player::state_idle;
      p.stamina = p.max_stamina;
      stats.ability_used = false;
      r.step();
      ASSERT_FALSE(stats.ability_used) << "a second trigger in the same hold";
    }
    r.game.touch.touch_up(0);
    r.step();
    p.state = o_player::state_idle;
    p.stamina = p.max_stamina;
    r.game.touch.touch_down(0, button.x, button.y);
    r.step();
    EXPECT_TRUE(stats.ability_used);
  }
}

// The gun buttons step through the owned guns in the frame a touch lands on them, in any state
// and while the controls are hidden, with no selection sound.
TEST(TouchControls, TheGunButtonsCycleSilentlyOnTheTouchThatLands) {
  TouchRoom r;
  o_player& p = r.start(300, stand_y);
  test::arm_player(r.game, {0, 1, 3}, 0);
  p.state = o_player::state_immovable;
  r.game.global.ui_off = true;
  const std::size_t sounds = r.game.audio.started().size();
  struct Step {
    bool right;
    int gun;
  } steps[] = {{true, 1}, {true, 0}, {false, 3}, {false, 1}, {false, 0}};
  for (const Step& s : steps) {
    o_change_weapon_button& button = r.gun_button(s.right);
    r.game.touch.touch_down(0, button.x, button.y);
    r.step(5);  // held: no further step
    EXPECT_EQ(p.gun_check, s.gun);
    EXPECT_EQ(p.my_bullet, r.control<o_player_stats>().gun[static_cast<std::size_t>(s.gun)].bullet);
    r.game.touch.touch_up(0);
    r.step();
  }
  // A finger that lands elsewhere and slides onto a button changes nothing.
  r.game.touch.touch_down(0, 300, 100);
  r.step();
  r.game.touch.touch_move(0, r.gun_button(true).x, r.gun_button(true).y);
  r.step(3);
  EXPECT_EQ(p.gun_check, 0);
  EXPECT_EQ(r.game.audio.started().size(), sounds);
}

// The controls are drawn on the screen layer in play with the HUD on, the previous-gun button
// mirrored; hidden, they draw nothing.
TEST(TouchControls, DrawnOnTheScreenLayerOnlyWhileTheHudShows) {
  TouchRoom r;
  r.start(300, stand_y);
  auto drawn = [&] {
    std::vector<std::string> names;
    for (const rt::DrawCmd& d : r.game.draw.commands_for(rt::Target::screen)) {
      const rt::Sprite* sprite = r.game.sprites.get(d.sprite);
      const std::string name = sprite ? sprite->name : "";
      if (name.starts_with("s_joystick") || name.ends_with("_button")) names.push_back(name + (d.xscale < 0 ? " mirrored" : ""));
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  r.game.global.ui_off = false;
  r.step();
  EXPECT_EQ(drawn(), (std::vector<std::string>{"s_change_weapon_button", "s_change_weapon_button mirrored",
                                               "s_dash_button", "s_joystick", "s_joystick_stick", "s_joystick_stick_weapon",
                                               "s_joystick_weapon", "s_special_ability_button"}));
  for (const rt::DrawCmd& d : r.game.draw.commands_for(rt::Target::world)) {
    EXPECT_NE(d.sprite, r.game.sprites.find("s_joystick"));
  }
  r.game.global.ui_off = true;
  r.step();
  EXPECT_TRUE(drawn().empty());
}

// Booted on a phone into the main menu, its veil lifted.
struct TouchMenu : ::testing::Test {
  test::GameHarness h;
  Game& game = h.game;
  TouchMenu() {
    game.setup.os = Os::android;
    h.start();
    h.step(2);
    h.enter("rm_menu");
    h.step(2);  // the regions are laid at the end of the room's first frame
    tap(320, 190);  // Enter lifts the veil (the bands hold keys, not directions)
    h.step(120);
  }
  o_menu_manager& menu() { return *game.first<o_menu_manager>(); }
  // A tap at a point of the view; what the keyboard holds while it is down.
  std::vector<int> tap(double x, double y) {
    game.touch.touch_down(0, x, y);
    h.step();
    std::vector<int> held;
    for (const int key : {int{'W'}, int{'A'}, int{'S'}, int{'D'}, vk::enter, vk::escape}) {
      if (game.keyboard.held(key)) held.push_back(key);
    }
    game.touch.touch_up(0);
    h.step();
    return held;
  }
};

TEST_F(TouchMenu, TheRegionsOfTheMenuPressTheirKeys) {
  struct Case {
    double x, y;
    std::vector<int> keys;
  } cases[] = {
      {320, 50, {'W'}},         {50, 150, {'W', 'A'}},        {600, 150, {'W', 'D'}},
      {320, 190, {vk::enter}},  {50, 190, {'A'}},             {320, 300, {'S'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(tap(c.x, c.y), c.keys);
  }
}

TEST_F(TouchMenu, ATapLowDownMovesTheSelectionDownAndHighUpMovesItUp) {
  ASSERT_EQ(menu().b, 0);
  tap(320, 300);
  EXPECT_EQ(menu().b, 1);
  tap(320, 300);
  EXPECT_EQ(menu().b, 2);
  tap(320, 40);
  EXPECT_EQ(menu().b, 1);
}

// The controls relay their own regions each frame; one another kind laid stays.
TEST_F(TouchMenu, OnlyTheControlsOwnRegionsAreRelaid) {
  const int own = game.touch.region_count();
  EXPECT_EQ(own, 5);
  game.touch.add_region(0, 0, 640, 360, 'Q');
  h.step(5);
  EXPECT_EQ(game.touch.region_count(), own + 1);
  game.touch.touch_down(0, 320, 300);
  h.step();
  EXPECT_TRUE(game.keyboard.held('Q'));
}

TEST(TouchRegions, ATapSkipsTheIntroButInPlayReachesOnlyTheButtons) {
  TouchRoom r;
  r.start(300, stand_y);
  r.game.touch.touch_down(0, 320, 100);
  r.step();
  EXPECT_FALSE(r.game.keyboard.held(vk::escape));
  EXPECT_EQ(r.game.touch.region_count(), 0);
  r.game.touch.touch_up(0);
  r.step();
  r.h.enter("rm_intro");
  r.step(2);
  r.game.touch.touch_down(0, 320, 100);
  r.step();
  EXPECT_TRUE(r.game.keyboard.pressed(vk::escape));
  InputVariables v;
  v.get_input(r.game);
  EXPECT_TRUE(r.game.global.key_skip);
}

}  // namespace
