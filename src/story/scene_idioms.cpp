/*
 * Frame-by-frame helpers for scenes, which keep no state of their own and work on the view, the
 * camera and the player handed to them. The camera calls all come down to ease_view_toward:
 * speaker_camera finds whom to look at, pull_camera sets the override, and the easing moves the
 * view. Nothing here clears the override again.
 */
#include "story/scene_idioms.hpp"

#include <algorithm>

#include "core/camera.hpp"
#include "player/player.hpp"
#include "story/speech_bubble.hpp"

o_textbox_bubble& open_scene_bubble(GameObject& scene, const TalkPages& pages) {
  return open_bubble(scene, pages, scene_page_heights);
}

void ease_view_toward(Game& game, double px, double py, bool clamp_x) {
  rt::View& view = game.view;
  const double centred_left = px - view.width / 2;
  // The outer max wins when the room is narrower than the view, giving 0. With a view 400 wide in
  // a room 1000 wide, a point at x 900 asks for 700 and gets 600.
  const double left = clamp_x ? std::max(0.0, std::min(centred_left, game.room_width() - view.width)) : centred_left;
  const double top = std::max(0.0, std::min(py - view.height / 2, game.room_height() - view.height));
  view.x += (left - view.x) * camera_pull_rate;
  view.y += (top - view.y) * camera_pull_rate;
}

void pull_camera(Game& game, double px, double py, bool clamp_x) {
  if (o_camera* camera = game.first<o_camera>()) camera->override = true;
  ease_view_toward(game, px, py, clamp_x);
}

void speaker_camera(Game& game, const o_textbox_bubble& bubble, const TalkPages& pages, bool clamp_x) {
  const auto page = static_cast<std::size_t>(bubble.page);
  // A page past the end of text_obj_pos counts as having no speaker, like one whose instance is
  // gone.
  const rt::Instance* speaker = page < pages.text_obj_pos.size() ? pages.text_obj_pos[page].find(game) : nullptr;
  if (!speaker) {
    if (o_camera* camera = game.first<o_camera>()) camera->override = true;
    return;
  }
  pull_camera(game, speaker->x, speaker->y, clamp_x);
}

void lock_pose(o_player& player, rt::SpriteId sprite, double facing) {
  player.sprite = sprite;
  player.facing = facing;
  player.angle = 0;
}

bool fade_player_to_room(Game& game, o_player& player, double step, std::string_view room) {
  // Two fade levels this close are the same level.
  constexpr double black = 1 - 0.00001;
  o_camera* camera = game.first<o_camera>();
  if (!camera) return false;
  camera->alpha_value = step;
  camera->transport = true;
  // This function only requests the fade; transport_alpha has to be raised elsewhere before the
  // room change below can happen.
  if (camera->transport_alpha < black) return false;
  player.x = 0;
  player.y = 0;
  game.goto_room(game.rooms.find(room));
  camera->transport = false;
  camera->transport_alpha = 0;
  player.hurt = false;
  player.recovery = false;
  player.state = o_player::state_idle;
  return true;
}

const PageTable* chapter_pages(double level, std::span<const ChapterPages> gates) {
  // The first match wins: with gates 1 to 3 and 3 to 5, level 3 gets the first one's pages.
  for (const ChapterPages& gate : gates) {
    if (level >= gate.from && level <= gate.to) return gate.pages;
  }
  return nullptr;
}
