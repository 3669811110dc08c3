#include "world/doors.hpp"

#include <array>
#include <string>

#include "core/camera.hpp"
#include "core/shared_helpers.hpp"
#include "core/touch_controls.hpp"
#include "player/player.hpp"

namespace {

constexpr int fall_in_sound_priority = 7;

// Chapter index → its first room.
constexpr std::array<std::string_view, 7> chapter_rooms = {"rm_lvl1_0", "rm_lvl2_0", "rm_lvl3_0",   "rm_lvl4_0",
                                                           "rm_lvl5_0", "rm_lvl6_0", "rm_lvl7_boss"};

constexpr double arrow_turn = 270;  // the prompt arrow points down
constexpr double arrow_rise = 3;  // the arrow floats a third of the door's height above it
// Forty steps of 0.05 come to a hair above 2; frame 2 still shows for its one frame.
constexpr double arrow_rounding = 1e-9;

// The settings a room gives either kind of door.
template <typename T>
rt::TypeBuilder<T> door_fields(rt::TypeBuilder<T> type) {
  return type.field("target_room", static_cast<rt::RoomId T::*>(&DoorKind::target_room))
      .field("target_x", static_cast<double T::*>(&DoorKind::target_x))
      .field("target_y", static_cast<double T::*>(&DoorKind::target_y))
      .field("alpha_value", static_cast<double T::*>(&DoorKind::alpha_value));
}

}  // namespace

void DoorKind::start_fade(o_player& player) {
  player.state = o_player::state_immovable;
  o_camera* camera = world().first<o_camera>();
  if (!camera) return;
  camera->alpha_value = alpha_value;
  if (!camera->room_start) camera->transport = true;
}

bool DoorKind::faded_to_black(bool started) const {
  // Without a camera there is no fade to wait for: the door acts as soon as it is used.
  const o_camera* camera = world().first<o_camera>();
  return camera ? camera->transport_alpha >= 1 : started;
}

void DoorKind::change_room(o_player& player) {
  o_camera* camera = world().first<o_camera>();
  player.x = target_x;
  player.y = target_y;
  world().goto_room(target_room);
  if (camera) {
    camera->transport = false;
    camera->transport_alpha = 0;
  }
  player.hurt = false;
  player.recovery = false;
  player.state = o_player::state_idle;
}

void o_door::on_create() {
  sprite = game().sprites.find("s_door");
  target_room = world().room();
}

void o_door::on_player(o_player& player) {
  start_fade(player);
  if (faded_to_black(true)) change_room(player);
}

void o_menu_door::on_create() {
  sprite = game().sprites.find("s_menu_door");
  arrow_ = game().sprites.find("s_arrow_interaction");
  target_room = world().rooms.find("rm_lvl1_0");
  target_x = default_target_x;
  target_y = default_target_y;
}

void o_menu_door::on_player(o_player& player) {
  get_input(game());
  const bool pressed = key_up || key_action;
  if (pressed) {
    start_fade(player);
    player.can_position_at_door = false;
  }
  // Once black the door goes through whatever the keys: the press may have been let go.
  if (!faded_to_black(pressed)) return;
  if (global().runs_on_mobile) release_fire_stick(game());
  change_room(player);
}

void o_menu_door::on_draw() {
  // The door itself is a bare zone; only the prompt shows while the player stands in it.
  if (const o_player* player = world().first<o_player>(); player && player->has_box() && has_box() && box().overlaps(player->box())) {
    const rt::Box b = box();
    world().draw.sprite(arrow_, ind, x + (b.right - b.left) / 2, y - (b.bottom - b.top) / arrow_rise, 1, 1,
                        arrow_turn, rt::c_white, alpha);
  }
  ind += arrow_step;
  if (ind > arrow_last + arrow_rounding) ind = 0;
}

std::string_view door_select_room(int lvl) {
  if (lvl < 0 || lvl >= static_cast<int>(chapter_rooms.size())) return {};
  return chapter_rooms[static_cast<std::size_t>(lvl)];
}

void o_door_select::on_create() {
  sprite = game().sprites.find("s_door_select");
  label_font_ = world().fonts.find("fnt_big_damage");
}

void o_door_select::on_player(o_player& player) {
  get_input(game());
  if (!key_up && !key_action) return;
  const int chapter = static_cast<int>(lvl);
  const std::string_view name = door_select_room(chapter);
  const rt::RoomId room = world().rooms.find(name);
  if (room == rt::no_room) {
    world().log.once("o_door_select: level " + std::to_string(chapter) + " leads to no room" +
                     (name.empty() ? std::string() : " ('" + std::string(name) + "' is not in the game)"));
    return;
  }
  if (chapter == 0) {
    world().audio.play("a_bananas_fall", fall_in_sound_priority);
    player.x = fall_x;
    player.y = fall_y;
    player.state = o_player::state_fall;
  }
  world().goto_room(room);
}

void o_door_select::on_draw() {
  draw_self();
  rt::DrawList& draw = world().draw;
  draw.set_font(label_font_);
  draw.set_halign(rt::Align::middle);
  draw.set_valign(rt::Align::middle);
  draw_text_shadow(draw, x, y - sprite_height() / 2 - label_gap, "LEVEL " + std::to_string(static_cast<int>(lvl) + 1),
                   rt::c_black, rt::c_white, 1);
  draw.set_halign(rt::Align::start);
  draw.set_valign(rt::Align::start);
}

void o_door_player_position::on_create() {
  sprite = game().sprites.find("s_door_player_position");
  visible = false;
}

void register_doors(Game& game) {
  door_fields(game.types.add<o_door, rt::Instance>()).on_collision(&o_door::on_player);
  door_fields(game.types.add<o_menu_door, rt::Instance>())
      .field("ind", &o_menu_door::ind)
      .on_collision(&o_menu_door::on_player);
  game.types.add<o_door_select, rt::Instance>().field("lvl", &o_door_select::lvl).on_collision(&o_door_select::on_player);
  game.types.add<o_door_player_position, rt::Instance>();
}
