#pragma once
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "core/game.hpp"
#include "core/input.hpp"

class o_player;

// The rooms where the touch buttons are neither drawn nor work on the player: the intro and
// the two menu rooms.
struct TouchFreeRooms {
  rt::RoomId intro = rt::no_room;
  rt::RoomId menu = rt::no_room;
  rt::RoomId menu_final = rt::no_room;
  static TouchFreeRooms of(const rt::World& world);
  bool holds(rt::RoomId room) const { return room == intro || room == menu || room == menu_final; }
};

// The phone's on-screen controls share this parent. They stand in the first room at their
// places on the screen layer, live for the whole run and are drawn only there; off a phone
// each removes itself as it is made.
class o_mobile_controls_button_parent : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_mobile_controls_button_parent";
  static constexpr double ease = 0.2;  // of the way back to full size, per frame
  static constexpr double look_alpha = 0.6;  // the play shows through
  // A press flag set with this timer is seen by exactly one frame event.
  static constexpr int press_timer = 0;
  static constexpr int press_frames = 2;

  double scale_x = 1, scale_y = 1;
  double target_scale = 1;
  double scale_min = 0.6;  // the size of a pressed button
  int touch_id = -1;  // the touch device working the button, -1 for none

  void on_create() override;
  void on_draw() override {}
  void on_draw_screen() override;

  // The dispatcher hands a held touch over the button to it.
  virtual void input(int device, double touch_x, double touch_y);
  // Whether a point of the screen layer lies on the button's sprite (centred on it).
  bool inside(double touch_x, double touch_y) const;

 protected:
  rt::TouchScreen& touch() const { return world().touch; }
  bool touch_held() const { return touch_id != -1 && touch().held(touch_id); }
  bool touch_inside() const { return inside(touch().x(touch_id), touch().y(touch_id)); }
  // False in the intro and the menu rooms.
  bool plays_here() const;
  void press_look();
  void ease_back();
  // The stick's knob follows the held touch, kept within the radius.
  void follow_touch(double& joy_x, double& joy_y, double radius) const;
  void draw_button(double mirror) const;  // -1 mirrors it
  void draw_stick(double joy_x, double joy_y) const;

  rt::SpriteId knob_ = rt::no_sprite;  // a stick's knob, found once at creation

 private:
  TouchFreeRooms free_rooms_;
};

// The movement stick: left and right, and up to jump.
class o_joystick : public o_mobile_controls_button_parent, public MovementStickFlags {
 public:
  static constexpr std::string_view type_name = "o_joystick";
  static constexpr int repeat_air = 24;
  static constexpr int repeat_wall = 12;
  static constexpr int repeat_ground = 1;
  static constexpr double ground_probe = 2;

  double joy_x = 0, joy_y = 0;
  double radius = 0;
  double count = 0;
  bool can_jump = true;

  void on_create() override;
  void on_begin_frame() override;
  void on_end_frame() override;
  void on_timer(int n) override;
  void on_draw_screen() override;

 private:
  int repeat_interval(const o_player& p) const;
};

// The fire stick: aims at one of four snap points and fires while near it; let go near a point
// it stays there, still firing.
class o_joystick_weapon : public o_mobile_controls_button_parent, public FireStickFlags {
 public:
  static constexpr std::string_view type_name = "o_joystick_weapon";
  static constexpr double point_inset = 14;  // the snap points lie this far inside the rim
  static constexpr double latch_reach = 24;
  static constexpr double aim_reach = 30;
  static constexpr double axis_pull = 0.1;
  static constexpr double minigun_lift = 0.1;  // of pushback_innit, aiming down

  enum SnapPoint { right = 0, up = 1, left = 2, down = 3 };

  double joy_x = 0, joy_y = 0;
  double radius = 0;
  std::array<std::pair<double, double>, 4> pos{};

  void on_create() override;
  void on_begin_frame() override;
  void on_end_frame() override;
  void on_draw_screen() override;

  // On a release: the first snap point near the knob takes it and firing goes on; away from
  // every point the knob goes home and firing stops.
  void set_joystick_position();
  // Knob home and every flag cleared.
  void release();

 private:
  bool near(int point, double reach) const;
};

// The dash button: held while a touch holds it, one press per touch.
class o_dash_button : public o_mobile_controls_button_parent, public DashButtonFlags {
 public:
  static constexpr std::string_view type_name = "o_dash_button";

  bool can_dash = true;

  void on_create() override;
  void on_begin_frame() override;
  void on_timer(int n) override;
};

// The special-ability button: one ability press per touch, in the states that take one.
class o_special_ability_button : public o_mobile_controls_button_parent {
 public:
  static constexpr std::string_view type_name = "o_special_ability_button";

  bool can_dash = true;  // one trigger per touch

  void on_create() override;
  void on_begin_frame() override;
};

// A gun button: the next gun, or the previous one with `right` false; silent, in any state.
class o_change_weapon_button : public o_mobile_controls_button_parent {
 public:
  static constexpr std::string_view type_name = "o_change_weapon_button";

  bool right = true;
  bool can_press = true;

  void on_create() override;
  void on_begin_frame() override;
  void on_draw_screen() override;
  void change_player_gun();
};

// Hands each held touch to the button under it, and lays the touch regions that work the intro
// and the menus as keys.
class o_mobile_controls : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_mobile_controls";
  static constexpr double menu_band = 160;     // the top band: up
  static constexpr double confirm_inset = 100;  // the confirm band leaves the left strip free
  static constexpr double confirm_band = 70;
  static constexpr double lower_top = 230;     // from here down: down
  static constexpr double lower_band = 500;
  static constexpr double strip_width = 100;   // the side strips: left and right
  static constexpr double strip_top = 100;
  static constexpr double strip_height = 180;

  void on_create() override;
  void on_begin_frame() override;
  void on_end_frame() override;

 private:
  // A rectangle of the room, laid where the view shows it on the screen layer.
  void lay(double x, double y, double width, double height, int key);
  std::vector<rt::TouchScreen::RegionId> regions_;
  TouchFreeRooms rooms_;
};

// Lets go of the phone's fire stick (knob and flags), so that no shot carries over into what
// comes next: a room change, the end of a conversation.
void release_fire_stick(Game& game);

void register_touch_controls(Game& game);
