#include "core/camera.hpp"

#include <algorithm>

#include "player/player.hpp"
#include "ui/menu_manager.hpp"

namespace {

constexpr double overlay_margin = -64;  // the overlay starts off the screen's corner
constexpr double below_room_strip = 1.5;  // the strip below the room reaches 1.5 room heights

// The menu rooms stack their pages: the main page on top, settings and credits below, exit last.
constexpr double menu_top_first = 0;
constexpr double menu_top_second = 360;
constexpr double menu_top_third = 720;

// A view edge kept inside the room. In a room smaller than the view the range is empty and
// the view stays at the room's origin, instead of jumping between the two ends.
double inside_room(double edge, double room_size, double view_size) {
  return std::max(0.0, std::min(edge, room_size - view_size));
}

double menu_pan_top(const o_menu_manager& menu) {
  if (menu.menu_page == o_menu_manager::page_main) {
    if (menu.b <= o_menu_manager::row_new_game) return menu_top_first;
    if (menu.b <= o_menu_manager::row_credits) return menu_top_second;
    return menu_top_third;
  }
  if (menu.menu_page == o_menu_manager::page_new_game) return menu_top_first;
  return menu_top_second;
}

bool is_menu_room(const std::string& room) { return room == "rm_menu" || room == "rm_menu_final"; }

}  // namespace

void o_camera::on_create() {
  persistent = true;
  game().window_width = view_width * window_scale;
  game().window_height = view_height * window_scale;
  overlay_sprite_ = game().sprites.find("s_camera_transition");
  timer[window_centre_timer] = 1;  // the window exists one frame later
}

void o_camera::on_room_start() {
  // The view is always on in this runtime; every room starts black and fades in.
  transport_alpha = 1;
  room_start = true;
  timer[snap_timer] = 1;
}

void o_camera::on_timer(int n) {
  if (n == window_centre_timer) game().window_centre = true;
  if (n == snap_timer) snap_to_player();
}

void o_camera::snap_to_player() {
  const o_player* player = world().first<o_player>();
  if (!player) return;
  rt::View& view = world().view;
  view.x = inside_room(player->x - view_width / 2, world().room_width(), view.width);
  view.y = inside_room(player->y - view_height / 2, world().room_height(), view.height);
}

void o_camera::on_end_frame() {
  rt::View& view = world().view;
  // 1.
  view.width = view_width;
  view.height = view_height;
  // 2.
  if (override) return;
  // 3 to 5.
  if (transport) transport_alpha += alpha_value;
  if (room_start) transport_alpha -= alpha_value;
  if (room_start && transport_alpha <= 0) {
    transport_alpha = 0;
    room_start = false;
  }
  const bool menu_room = is_menu_room(world().room_name());
  const o_player* player = world().first<o_player>();
  if (player && !menu_room) {
    // 6.
    const bool on_player = global().camera_cener_player;
    const double aim_x = on_player ? player->cam_x : target_x;
    const double aim_y = on_player ? player->cam_y : target_y;
    ease_view_to(inside_room(aim_x - view_width / 2, world().room_width(), view.width),
                 inside_room(aim_y - view_height / 2, world().room_height(), view.height));
  } else if (menu_room) {
    // 7.
    if (const o_menu_manager* menu = world().first<o_menu_manager>()) {
      ease_view_to(0, inside_room(menu_pan_top(*menu), world().room_height(), view.height));
    }
  }
  // 8. Otherwise (no player, as while the pause holds it) the view stays.
}

void o_camera::ease_view_to(double left, double top) {
  rt::View& view = world().view;
  cam_spd = follow_rate;
  view.x += (left - view.x) * cam_spd;
  view.y += (top - view.y) * cam_spd;
}

void o_camera::on_draw() {
  // Hides whatever lies below the room when a scene or a zoom shows it.
  const double w = world().room_width();
  const double h = world().room_height();
  world().draw.rect(0, h, w, h * below_room_strip, rt::c_black);
}

void o_camera::on_draw_screen() {
  // The frame that ends in a room change is drawn black too: the requester has already
  // cleared the overlay, and the old room would flash for a frame before the new one.
  const double opacity = world().room_change_pending() ? 1 : std::min(transport_alpha, 1.0);
  if (opacity <= 0) return;
  // Twice the view, but never less than the whole screen layer: the layer stays 640×360 at every
  // zoom, and a small view's double would leave the right and bottom unfaded.
  const rt::View& view = world().view;
  const double w = std::max(view.width * 2, rt::screen_width - 2 * overlay_margin);
  const double h = std::max(view.height * 2, rt::screen_height - 2 * overlay_margin);
  world().draw.sprite(overlay_sprite_, 0, overlay_margin, overlay_margin, w, h, 0, col, opacity);
}

bool fade_to_black(Game& game, double step) {
  o_camera* camera = game.first<o_camera>();
  if (!camera) return false;
  if (step > 0) camera->alpha_value = step;
  if (!camera->room_start) camera->transport = true;
  return camera->transport_alpha >= 1;
}

void reset_fade(Game& game) {
  if (o_camera* camera = game.first<o_camera>()) {
    camera->transport = false;
    camera->transport_alpha = 0;
  }
}

void register_camera(Game& game) {
  game.types.add<o_camera, rt::Instance>()
      .field("view_width", &o_camera::view_width)
      .field("view_height", &o_camera::view_height)
      .field("target_x", &o_camera::target_x)
      .field("target_y", &o_camera::target_y)
      .field("cam_spd", &o_camera::cam_spd)
      .field("override", &o_camera::override)
      .field("transport", &o_camera::transport)
      .field("transport_alpha", &o_camera::transport_alpha)
      .field("alpha_value", &o_camera::alpha_value)
      .field("room_start", &o_camera::room_start)
      .field("col", &o_camera::col);
}
