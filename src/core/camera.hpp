#pragma once
#include <string_view>

#include "core/game.hpp"

// The one camera of the run: sizes the window, moves the view after all movement of the
// frame, runs the fades to and from black around every room change and draws the overlay.
// Doors, carriers, menus and scenes drive it only through its fields.
class o_camera : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_camera";
  static constexpr double default_view_width = 640;
  static constexpr double default_view_height = 360;
  static constexpr double default_alpha_value = 0.025;  // 40 frames each way
  static constexpr double follow_rate = 0.05;
  static constexpr int window_centre_timer = 0;
  static constexpr int snap_timer = 2;

  double view_width = default_view_width;
  double view_height = default_view_height;
  double window_scale = 1;
  double target_x = 0;  // followed while global.camera_cener_player is false
  double target_y = 0;
  double cam_spd = follow_rate;
  bool override = false;  // a scene drives the view: only the view size is applied
  bool transport = false;  // fade-out requested
  double transport_alpha = 0;  // the overlay's opacity, not capped: it keeps growing while transport stays
  double alpha_value = default_alpha_value;  // fade step per frame, as the last requester left it
  bool room_start = false;  // the fade-in after a room start is running
  int col = rt::c_black;

  void on_create() override;
  void on_room_start() override;
  void on_timer(int n) override;
  void on_end_frame() override;
  void on_draw() override;
  void on_draw_screen() override;

 private:
  void snap_to_player();
  void ease_view_to(double left, double top);
  rt::SpriteId overlay_sprite_ = rt::no_sprite;
};

// The fade to black that carriers and set pieces keep asking for: at `step` a frame (or at the
// camera's current step when none is given), requested unless the room is still fading in.
// True once the screen is black; false without a camera.
bool fade_to_black(Game& game, double step = 0);
// After the room change: the overlay cleared, ready for the next room's fade-in.
void reset_fade(Game& game);

void register_camera(Game& game);
