/*
 * Opens barriers once their condition is met. Both opening locks poll in their frame event and
 * destroy themselves, and a shared destruction event makes the effects. The arena lock waits on a
 * kill count or a room without foes, the other on switches whose `hp` the player's bullets wear
 * down. A trigger hides a layer, then on the player's touch shows it again and moves the parked
 * locks into place.
 */
#include "world/locks.hpp"

#include <cmath>

#include "bosses/boss_parent.hpp"
#include "core/screen_effects.hpp"
#include "enemies/death_effects.hpp"
#include "enemies/enemy_parent.hpp"
#include "player/bullets.hpp"
#include "player/player.hpp"
#include "world/small_effects.hpp"
#include "world/sparks_lights.hpp"

void OpeningLock::on_destroy() {
  Game& g = game();
  // With x, y as the top left corner, half the scaled size puts the puff in the middle of a
  // stretched lock.
  const double w = sprite_width() * xscale, h = sprite_height() * yscale;
  g.create<o_puff_effect>(x + w / 2, y + h / 2, "Effects");
  screenshake(*this, open_shake, open_shake_seconds);
  g.audio.play("a_enemy_death_bg", open_priority);
}

bool OpeningLock::any_active(rt::TypeId kind, rt::InstanceId& seen) const {
  if (world().find(seen)) return true;
  const rt::Instance* found = world().first_of(kind);
  seen = found ? found->id() : rt::noone;
  return found != nullptr;
}

// The count starts at 0, which on_frame takes as done, so it has to be set above 0 before the
// first frame event or the lock opens at once.
void o_door_locked_enemy::on_create() {
  OpeningLock::on_create();
  number = 0;
  enemies_needed = 0;
  x = parked_x;
  y = parked_y;
}

void o_door_locked_enemy::on_frame() {
  // Bosses are looked for only when no enemy is found; each kind keeps its own remembered id, so
  // one search does not overwrite the other's.
  const bool foes = any_active(game().types.id_of<o_enemy_parent>(), enemy_seen_) ||
                    any_active(game().types.id_of<o_boss_parent>(), boss_seen_);
  if (enemies_needed <= 0 || !foes) destroy();
}

void o_door_locked_enemy::bring_in() {
  x = xstart;
  y = ystart;
}

void o_door_locked_button::on_create() {
  hp = start_hp;
  sprite = game().sprites.find("s_door_locked_button");
  light = light_on(*this, -1, lamp_col, lamp_intensity, true, std::abs(sprite_width() * xscale) + lamp_margin);
}

void o_door_locked_button::on_bullet(o_bullet_player_parent& bullet) {
  if (!lit()) return;
  Game& g = game();
  timer[timer_flash] = flash_frames;
  // Half the damage counts: from 8 hp, bullets of damage 4 take 2 each and the fourth puts the
  // switch out.
  hp -= bullet.damage / 2;
  bullet.destroy();
  const double w = sprite_width() * xscale / 3, h = sprite_height() * yscale / 3;
  g.create<o_enemy_hit_effect>(x + g.random.range(-w, w), y + g.random.range(-h, h), "Effects");
  g.audio.play(g.random.choose({"a_enemy_hurt", "a_enemy_hurt1", "a_enemy_hurt2"}), hurt_priority, false, 1,
               g.random.range(hurt_pitch_low, hurt_pitch_high));
}

void o_door_locked_button::on_frame() {
  // go_out clears `light`, so the sparks and the sprite change happen once, not on every frame
  // after.
  if (!lit() && light != rt::noone) go_out();
}

void o_door_locked_button::go_out() {
  Game& g = game();
  if (rt::Instance* lamp = g.find(light)) lamp->destroy();
  light = rt::noone;
  const int count = g.random.int_range(sparks_min, sparks_max);
  for (int i = 0; i < count; ++i) {
    o_spark& spark = g.create<o_spark>(x, y, layer());
    spark.depth = depth - 1;
    spark.col_head = spark.col_tail = spark_col;
    spark.set_direction(g.random.range(0, 360));
    spark.set_speed(spark_speed);
    spark.line_width = spark_width;
    spark.dir_change = 0;
    spark.speed_decay = g.random.range(spark_decay_low, spark_decay_high);
  }
  sprite = g.sprites.find("s_door_locked_button_off");
}

void o_door_locked_button::on_draw() {
  draw_self();
  if (timer[timer_flash] > 0) {
    // The red overlay fades with the countdown: 6 / 7 is about 0.86, 3 / 7 about 0.43.
    game().draw.sprite(sprite, frame, x, y, xscale, yscale, angle, flash_col, timer[timer_flash] / flash_alpha_divisor);
  }
}

void o_door_locked_hidden::on_frame() {
  if (auto* seen = game().find_as<o_door_locked_button>(lit_seen_); seen && seen->lit()) return;
  bool any_switch = false;
  lit_seen_ = rt::noone;
  game().each<o_door_locked_button>([&](o_door_locked_button& button) {
    any_switch = true;
    if (button.lit() && lit_seen_ == rt::noone) lit_seen_ = button.id();
  });
  // A room without switches keeps the lock shut.
  if (any_switch && lit_seen_ == rt::noone) destroy();
}

void o_hidden_activate::on_create() {
  sprite = game().sprites.find("s_hidden_activate");
  visible = false;
  timer[timer_hide] = hide_frames;
}

void o_hidden_activate::on_timer(int n) {
  if (n == timer_hide) game().deactivate_layer(hidden_layer);
}

void o_hidden_activate::on_player(o_player& /*player*/) {
  Game& g = game();
  // The layer's enemies must be active again by the locks' next frame event, which opens them when
  // it finds no foes.
  g.activate_layer(hidden_layer);
  screenshake(*this, shake, shake_seconds);
  // Every trigger goes at once, so several laid side by side set off one ambush.
  g.each<o_hidden_activate>([](o_hidden_activate& trigger) { trigger.destroy(); });
  g.each<o_door_locked_enemy>([](o_door_locked_enemy& lock) { lock.bring_in(); });
}

// OpeningLock is not registered; its children name o_door_locked as their parent instead.
void register_locks(Game& game) {
  game.types.add<o_door_locked, o_solid>();
  game.types.add<o_door_locked_enemy, o_door_locked>()
      .field("number", &o_door_locked_enemy::number)
      .field("enemies_needed", &o_door_locked_enemy::enemies_needed);
  game.types.add<o_door_locked_hidden, o_door_locked>();
  game.types.add<o_door_locked_button, rt::Instance>()
      .field("hp", &o_door_locked_button::hp)
      .field("light", &o_door_locked_button::light)
      .on_collision(&o_door_locked_button::on_bullet);
  game.types.add<o_hidden_activate, rt::Instance>().on_collision(&o_hidden_activate::on_player);
}
