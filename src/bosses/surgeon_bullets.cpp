/*
 * Gives three kinds of shot their look and moves them from creation to launch or expiry. on_create
 * runs take_look, the maker then overwrites the target and, where needed, time and speed, and the
 * timers launch the delayed kinds. Until then a shot eases to its target point; afterwards it
 * flies by its set speed and direction.
 */
#include "bosses/surgeon_bullets.hpp"

#include "core/shared_helpers.hpp"
#include "player/player.hpp"
#include "world/sparks_lights.hpp"

namespace {

constexpr int shot_priority = 3;
constexpr double pitch_low = 0.8, pitch_high = 1.2;
constexpr int shot_col = 255;  // red
constexpr double shot_light = 0.7;
constexpr double ease = 0.08;

constexpr double seconds(double s) { return s * 60; }

template <typename T>
void shot_fields(rt::TypeBuilder<T> type) {
  type.template field<double>("target_x", &SurgeonShot::target_x)
      .template field<double>("target_y", &SurgeonShot::target_y)
      .template field<double>("time", &SurgeonShot::time)
      .template field<bool>("follow_player", &SurgeonShot::follow_player)
      .template field<double>("target_dir", &SurgeonShot::target_dir);
}

}  // namespace

void SurgeonShot::take_look(const Look& look) {
  rt::Random& random = world().random;
  sprite = world().sprites.find(look.sprite);
  world().audio.play(look.sound, shot_priority, false, 1, random.range(pitch_low, pitch_high));
  max_hp = hp = look.hp;
  damage = look.damage;
  set_lifetime(random.range(look.lifetime_low, look.lifetime_high));
  flame_every_ = look.flame_every;
  max_spd = look.max_spd;
  my_col = shot_col;
  light_up(shot_light);
  // Its own position as the target means no easing until the maker sets another point.
  target_x = x;
  target_y = y;
  follow_player = true;
  launched = false;
  frames_alive = 0;
  // The one-frame hold lets the maker set time after create returns; reading it here would give 0.
  // A time of 42 thus launches after 43 frames.
  if (look.delayed) timer[timer_hold] = 1;
}

void SurgeonShot::on_timer(int n) {
  if (n == timer_hold) {
    timer[timer_launch] = time;
  } else if (n == timer_launch) {
    launch();
  } else {
    o_bullet_enemy_parent::on_timer(n);
  }
}

void SurgeonShot::launch() {
  if (follow_player) {
    // With no player, or with follow_player off, the shot keeps the target_dir it was given.
    if (const o_player* player = game().first<o_player>()) target_dir = point_direction(x, y, player->x, player->y);
  }
  set_direction(target_dir);
  set_speed(max_spd);
  launched = true;
}

void SurgeonShot::on_frame() {
  if (hp <= 0) {
    destroy();
    return;
  }
  take_flash_request();
  move_light();
  fade_by_hp(max_hp);
  // Both axes ease only while x is off its target. An 18 px gap closes by 1.44 px in the first
  // frame.
  if (!launched && x != target_x) {
    x += (target_x - x) * ease;
    y += (target_y - y) * ease;
  }
  leave_flame(frames_alive, flame_every_);
}

void o_surgeon_bullet_delay::on_create() {
  o_bullet_enemy_parent::on_create();
  take_look({"s_surgeon_bullet_delay", "a_lady_shoot", 4, 18, seconds(3), seconds(3.4), flame_every, true, 3});
}

void o_surgeon_bullet_delay_big::on_create() {
  o_bullet_enemy_parent::on_create();
  take_look({"s_surgeon_bullet_delay_big", "a_lady_shoot_big", 8, 20, seconds(6), seconds(6), 1, true, 3});
}

void o_bullet_surgeon_bounce::on_create() {
  o_bullet_enemy_parent::on_create();
  // Not delayed, so it stays unlaunched and the easing goes on while it lives.
  take_look({"s_bullet_surgeon_bounce", "a_lady_shoot", 4, 16, seconds(4), seconds(4), flame_every, false, 0});
}

void register_surgeon_bullets(Game& game) {
  shot_fields(game.types.add<o_surgeon_bullet_delay, o_bullet_enemy_parent>());
  shot_fields(game.types.add<o_surgeon_bullet_delay_big, o_bullet_enemy_parent>());
  shot_fields(game.types.add<o_bullet_surgeon_bounce, o_bullet_enemy_parent>());
}
