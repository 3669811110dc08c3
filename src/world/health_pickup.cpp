/*
 * Runs a healing item from placement to reward. Creation checks whether it was already taken and
 * picks its look and light; the frame event bobs it and drags the light along. A touch heals the
 * player and destroys it, and the destruction event throws the burst, stores the taken flag under
 * `key` and removes the light.
 */
#include "world/health_pickup.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/game_manager.hpp"
#include "core/save_keys.hpp"
#include "core/shared_helpers.hpp"
#include "player/player.hpp"
#include "player/player_abilities.hpp"
#include "world/small_effects.hpp"
#include "world/sparks_lights.hpp"

namespace {

// The colour of each of its three pictures: red, yellow, green.
constexpr std::array<int, 3> frame_cols = {255, 65535, 65280};

}  // namespace

void o_health_pickup::on_create() {
  Game& g = game();
  sprite = g.sprites.find("s_health_pickup");
  hp_add = 50;
  key = save_data_get_key(*this);
  // A room started on its own (the room checker) has no game manager and no run flags.
  const o_game_manager* manager = g.first<o_game_manager>();
  save_data = manager && manager->room_save_data.get_bool(key, false);
  // The phase depends on where the item stands, so items at different x bob out of step: a quarter
  // of the way across the room gives -0.5 * 6 = -3.
  val = map_range(x, 0, g.room_width(), -1, 1) * phase_span;
  side = 1;
  y_pos = y;
  const int picture = g.random.int_range(0, static_cast<int>(frame_cols.size()) - 1);
  frame = picture;
  frame_speed = 0;
  col = frame_cols[static_cast<std::size_t>(picture)];
  light = light_on(*this, -1, col, light_intensity, false, std::abs(sprite_width() * xscale));
  // Comes last because on_destroy needs `save_data` set to skip the burst and `light` set to
  // remove it.
  if (save_data) destroy();
}

void o_health_pickup::on_frame() {
  val += phase_step * side;
  // A start outside -1..1 runs inward first: from 6 the side flips at once and the phase falls to
  // -1. After that it swings between -1 and 1, about 6.7 either way from `y_pos`.
  if ((val <= -1 && side == -1) || (val >= 1 && side == 1)) side = -side;
  y = y_pos + bob_height * std::sin(val);
  xscale = map_range(y, ystart - breathe_height, ystart + breathe_height, 1, breathe_scale);
  move_light(game(), light, x, y);
}

void o_health_pickup::on_draw() { game().draw.sprite(sprite, frame, x, y, xscale, yscale, angle, col, alpha); }

void o_health_pickup::on_player(o_player& player) {
  player.hp = std::min(player.hp + hp_add, player.max_hp);
  play_pitched(game(), "a_player_heal", heal_priority, heal_pitch_low, heal_pitch_high);
  destroy();
}

void o_health_pickup::on_destroy() {
  Game& g = game();
  // Not just a touch: destruction by other means also bursts and marks the item taken while the
  // timer is idle.
  if (timer_idle(timer_taken) && !save_data) {
    g.create<o_gear_collected>(x, y, "Effects");
    const int count = g.random.int_range(sparks_min, sparks_max);
    const double decay = g.random.range(decay_low, decay_high);
    for (int i = 0; i < count; ++i) {
      straight_spark(*this, layer(), col, decay, spark_width).set_direction(g.random.range(0, 360));
    }
    // From 15 - 6 = 9 to 20 - 3 = 17 hearts.
    const int hearts = count - g.random.int_range(fewer_hearts_min, fewer_hearts_max);
    for (int i = 0; i < hearts; ++i) {
      auto& heart = g.create<o_player_hp_effect>(x, y, layer());
      heart.set_direction(g.random.range(0, 360));
      heart.set_speed(g.random.range(heart_speed_low, heart_speed_high));
      heart.xscale = heart.yscale = g.random.range(heart_scale_low, heart_scale_high);
    }
    if (o_game_manager* manager = g.first<o_game_manager>()) manager->room_save_data.set(key, true);
  }
  remove_light(g, light);
}

void register_health_pickup(Game& game) {
  game.types.add<o_health_pickup, rt::Instance>()
      .field("hp_add", &o_health_pickup::hp_add)
      .field("key", &o_health_pickup::key)
      .field("save_data", &o_health_pickup::save_data)
      .field("val", &o_health_pickup::val)
      .field("side", &o_health_pickup::side)
      .field("y_pos", &o_health_pickup::y_pos)
      .field("col", &o_health_pickup::col)
      .field("light", &o_health_pickup::light)
      .on_collision(&o_health_pickup::on_player);
}
