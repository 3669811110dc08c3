#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/game.hpp"
#include "core/input.hpp"
#include "story/talk_pages.hpp"

class o_player;
class o_bird;

// The cars that take the player from a level to the village hub and back. Each holds the
// player in the immovable state while it drives, and changes rooms through the camera's fade
// (the village car cuts instead).

// The level-end car: touched, it fades the player out to the ride back to the village. Rooms
// make it wait for the scepter (`can_move` false); waiting, it talks on up, down or action.
class o_car : public GameObject, public InputVariables {
 public:
  static constexpr std::string_view type_name = "o_car";
  static constexpr double page_heights = 0.7;   // the talk's pages stand this many car heights above
  static constexpr double player_page_rise = 1.5;  // in bubble heights, above the player

  bool can_move = true;
  TalkPages pages;
  rt::InstanceId my_textbox = rt::noone;
  bool speaking = false;

  void on_create() override;
  void on_frame() override;
  void on_player(o_player& player);

 private:
  void drive_off(o_player& player);
  void start_talk(o_player& player);
  void follow_pages();
};

// The arriving car: it drives the held player into a level's first room, drops it, and makes
// its stop the respawn point. Once a car has delivered the player in this run (the run flag
// "car"), it only lets the player go.
class o_car_intro : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_car_intro";
  static constexpr double default_spd = 24;
  static constexpr double default_target_x = 128;
  static constexpr int drop_timer = 0;
  static constexpr int close_timer = 1;
  static constexpr int leave_timer = 2;
  static constexpr double wait_frames = 3 * 60;
  static constexpr double close_frames = 60;
  static constexpr double leave_frames = 1.5 * 60;

  std::string key = "car";
  bool save_data = false;
  double spd = default_spd;
  double target_x = default_target_x;
  bool dropped_off = false;
  bool go_away = false;

  void on_create() override;
  void on_frame() override;
  void on_timer(int n) override;
  void on_end_frame() override;
  void on_bird(o_bird& bird);

 private:
  bool had_save_data_ = false;  // the run flag held any value at creation
  bool in_village_ = false;
};

// The village car: touched, it takes the player in, waits and drives off, cutting to the ride
// to the next level. Gone from chapter 5 on.
class o_car_village : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_car_village";
  static constexpr double default_spd = 24;
  static constexpr double last_chapter = 4;  // above it the village has no car
  static constexpr int leave_timer = 0;
  static constexpr double leave_frames = 3 * 60;
  static constexpr double hidden_y = -128;  // the player, in the car, out of sight above the room
  static constexpr double drive_past = 3300;  // beyond the room's width by this, the ride begins

  double spd = default_spd;
  bool go_away = false;

  void on_create() override;
  void on_frame() override;
  void on_timer(int n) override;
  void on_player(o_player& player);
};

// What both rides share: 6 s of rumble and engine sounds, then a fade to the ride's room.
class CarRide : public GameObject {
 public:
  static constexpr int fade_timer = 0;
  static constexpr double ride_frames = 6 * 60;
  static constexpr double rumble_strength = 1;
  static constexpr double rumble_seconds = 7;
  static constexpr int engine_every = 5;

  rt::RoomId target_room = rt::no_room;
  double count = 0;

  void on_create() override;
  void on_frame() override;

 protected:
  // The target room by name; none, with a message, when the game lacks it.
  rt::RoomId ride_target(std::string_view name);
  // Whether the fade has turned the screen black after the ride's wait.
  bool arrived() const;
  // The room changed, the fade reset.
  void change_room();

 private:
  std::array<rt::SoundId, 3> engine_{};
};

// The ride to the next level, by the chapter reached; at any other chapter it removes itself
// and the room's own door leads back to the village.
class o_car_transition : public CarRide {
 public:
  static constexpr std::string_view type_name = "o_car_transition";

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
};

// The ride back to the village: full health, then the village arrival saved at (64, 196).
class o_car_transition_village : public CarRide {
 public:
  static constexpr std::string_view type_name = "o_car_transition_village";
  static constexpr double arrival_x = 64;
  static constexpr double arrival_y = 196;
  static constexpr double destroyed_from = 5;  // from this chapter the village lies destroyed

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
};

void register_cars(Game& game);
