#pragma once
#include <string_view>

#include "core/game.hpp"
#include "core/input.hpp"

class o_player;
class o_camera;

// What the two kinds of room door share: the target and the fade toward it. The player is
// held still while the camera fades to black at the door's step; at full black it is put on
// the target point and the room changes at the end of the frame. No object type of its own.
class DoorKind : public GameObject {
 public:
  static constexpr double default_alpha_value = 0.025;  // 40 frames to black

  rt::RoomId target_room = rt::no_room;  // the room the door stands in unless settings say otherwise
  double target_x = 0;                   // the player's point just before the change
  double target_y = 0;
  double alpha_value = default_alpha_value;  // fade step per frame, handed to the camera

 protected:
  // The player turns immovable and the camera fades out, unless it is still fading in.
  void start_fade(o_player& player);
  // Whether the screen is black, so the door may go through; `started`: it was used this frame.
  bool faded_to_black(bool started) const;
  // The player on the target point, the room change requested, the fade reset, the player let go.
  void change_room(o_player& player);
};

// The walk-in door: touching it starts the transition; the player lands on the entry marker
// nearest the target point.
class o_door : public DoorKind {
 public:
  static constexpr std::string_view type_name = "o_door";

  void on_create() override;
  void on_player(o_player& player);
};

// The press-to-enter door: touching it shows a prompt arrow, up or action starts the
// transition, and the player lands exactly on the target point.
class o_menu_door : public DoorKind, public InputVariables {
 public:
  static constexpr std::string_view type_name = "o_menu_door";
  static constexpr double default_target_x = 64;
  static constexpr double default_target_y = 120;
  static constexpr double arrow_step = 0.05;  // prompt frames per drawn frame
  static constexpr double arrow_last = 2;     // the arrow frame wraps to 0 once above this

  double ind = 0;  // the prompt arrow's frame

  void on_create() override;
  void on_draw() override;
  void on_player(o_player& player);

 private:
  rt::SpriteId arrow_ = rt::no_sprite;
};

// A level-select door of the developer room: up or action goes straight to the first room of
// a chapter, without a fade.
class o_door_select : public GameObject, public InputVariables {
 public:
  static constexpr std::string_view type_name = "o_door_select";
  static constexpr double label_gap = 16;  // the label's distance above the door
  static constexpr double fall_x = 64;     // where chapter 1 drops the player in
  static constexpr double fall_y = -128;

  double lvl = 0;  // chapter index 0 to 6

  void on_create() override;
  void on_draw() override;
  void on_player(o_player& player);

 private:
  rt::FontId label_font_ = rt::no_font;
};

// An entry marker: after a walk-in door the player moves to the nearest one.
class o_door_player_position : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_door_player_position";
  void on_create() override;
};

// The first room of each chapter that the level-select doors lead to, by `lvl`.
std::string_view door_select_room(int lvl);

// After the player's type: the doors' collision events name it.
void register_doors(Game& game);
