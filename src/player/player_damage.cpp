#include "player/player_damage.hpp"

#include "core/camera.hpp"
#include "core/generic_controller.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "core/screen_effects.hpp"
#include "player/player_animation.hpp"
#include "world/sparks_lights.hpp"
#include "world/terrain.hpp"
#include "world/water.hpp"

namespace {

constexpr int hurt_priority = 6;
constexpr double hurt_shake_strength = 7;
constexpr double hurt_shake_seconds = 0.4;
constexpr double knock_back_frames = 15;
constexpr double knock_back_rise_share = 1.5;  // the throw up is jump_spd / 1.5
constexpr int hit_sparks_min = 12, hit_sparks_max = 18;
constexpr int hit_spark_colour = 255;  // red
constexpr double hit_spark_width = 4;
constexpr double hit_spark_decay_low = 0.85, hit_spark_decay_high = 0.94;
constexpr double hit_rumble_seconds = 0.2;

void play_hurt_sound(o_player& p) {
  p.play(p.world().random.choose({"a_player_hurt0", "a_player_hurt1", "a_player_hurt2"}), hurt_priority, 0.9, 1.1);
  p.play("a_player_punch", hurt_priority, 0.8, 1);
}

// The run now counts as hit for the no-hit trophy; no save is made here.
void mark_damage_taken(o_player& p) {
  if (const o_player_stats* stats = p.world().first<o_player_stats>()) {
    main_save_map(p.game()).set(stats->key_damage, true);
  }
}

void player_create_hit_particles(o_player& p) {
  mark_damage_taken(p);
  rt::Random& random = p.world().random;
  const int count = random.int_range(hit_sparks_min, hit_sparks_max);
  for (int i = 0; i < count; ++i) {
    auto& spark = p.world().create<o_spark>(p.x, p.y, p.layer());
    spark.depth = 0;
    spark.col_head = spark.col_tail = hit_spark_colour;
    spark.line_width = hit_spark_width;
    spark.speed_decay = random.range(hit_spark_decay_low, hit_spark_decay_high);
  }
}

}  // namespace

double player_contact_damage(const Game& game) {
  return game.global.runs_on_mobile ? mobile_contact_damage : contact_damage;
}

void player_take_hit(o_player& p, double amount) {
  play_hurt_sound(p);
  p.hurt = true;
  player_create_hit_particles(p);
  screenshake(p, hurt_shake_strength, hurt_shake_seconds);
  p.hp -= amount;
  p.state = o_player::state_recovery;
  p.recovery = true;
  p.timer[o_player::timer_hurt] = p.invis_amount;
  if (o_generic_controller* pad = p.world().first<o_generic_controller>()) pad->set_vibration_left_rigth(hit_rumble_seconds);
}

void o_player::on_spike(o_spike& /*spike*/) {
  if (!recovery && !hurt && state != state_dead) player_take_hit(*this, player_contact_damage(game()));
}

void o_player::on_hole(o_hole& /*hole*/) {
  y -= h() / 2;
  hp -= hole_damage;
}

void check_for_death(o_player& p) {
  if (p.hp <= 0 && p.state != o_player::state_dead) player_start_death(p);
}

void player_start_death(o_player& p) {
  Game& game = p.game();
  game.global.camera_cener_player = false;
  if (o_camera* cam = game.first<o_camera>()) {
    cam->target_x = p.x;
    cam->target_y = p.y;
  }
  for (const char* layer : {"Bullets", "Effects", "Enemies"}) game.deactivate_layer(layer);
  p.scale_x = p.scale_y = 1;
  game.create<o_transition_effect>(game.view.x, game.view.y, "Instances");
  p.state = o_player::state_dead;
}

void player_recovery_state(o_player& p) {
  apply_anim(p);
  p.recovery_counter += 1;
  if (!p.solid_at(p.hsp + 1, p.vsp) && !p.solid_at(-p.hsp - 1, -p.vsp - 1) && p.recovery_counter <= knock_back_frames) {
    p.vsp = p.jump_spd / knock_back_rise_share;
    p.timer[o_player::timer_coyote] = -1;
    p.x -= p.hsp * p.facing;
    p.y -= p.vsp;
  } else {
    if (!p.overlaps_at<o_water>(0, 0)) p.grav_multiplier = p.default_grav_multiplier;
    p.vsp = 0;
    p.recovery_counter = 0;
    p.state = o_player::state_idle;
    p.recovery = false;
  }
  if (o_player_stats* stats = p.world().first<o_player_stats>()) stats->taken_damage = true;
  mark_damage_taken(p);
  if (p.solid_at(0, -1)) p.y += 1;
}
