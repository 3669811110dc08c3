/*
 * Runs the player's special abilities inside one state, entered on a key press and left by the
 * ability itself. use_ability is the gate: it tests the stamina bar, records the first use in the
 * save, keeps the current state in state_before and switches to state_ability. Five of the state
 * functions do their work in a single frame and go back to state_before. The hover stays for as
 * long as stamina and open air last, and leaves into the walk state instead. The big shot and the
 * heal particles live on as objects of their own after the state has ended.
 */
#include "player/player_abilities.hpp"

#include <algorithm>
#include <cmath>

#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "core/screen_effects.hpp"
#include "enemies/death_effects.hpp"
#include "enemies/enemy_parent.hpp"
#include "player/guns.hpp"
#include "player/player_animation.hpp"
#include "player/player_dash_climb.hpp"
#include "player/player_movement.hpp"
#include "player/shields_summon.hpp"
#include "world/fire_effects.hpp"

using namespace abilities;

namespace {

constexpr double room_speed = 60;

constexpr double shot_drop = 6;  // the big shot leaves this far below the player's y
constexpr GunShot big_shot_numbers{"s_bullet_big_shot", 12, 10, room_speed / 1.5, 28, 65280, 0.3};
constexpr double big_shot_shake = 12, big_shot_shake_seconds = 0.2;
constexpr int big_shot_priority = 6;

constexpr int heal_priority = 4;
constexpr double heal_pitch_low = 0.6, heal_pitch_high = 0.7;
constexpr int heal_particles_min = 10, heal_particles_max = 15;
constexpr double heal_speed_low = 1, heal_speed_high = 2;
constexpr double heal_scale_low = 0.7, heal_scale_high = 1.2;

constexpr int spell_priority = 8;
constexpr int spell_sparks_min = 12, spell_sparks_max = 18;
constexpr int spell_spark_colour = 65535;  // yellow
constexpr double spell_spark_decay_low = 0.92, spell_spark_decay_high = 0.95;
constexpr double spell_spark_depth = 0;

constexpr double half_turn = 180;

// The corner figure's first place, from the view's bottom right.
constexpr double vandrix_from_right = 90, vandrix_from_bottom = 168;

const o_player_stats* stats_of(const o_player& p) { return p.world().first<o_player_stats>(); }

// Without a stats object the big shot counts as equipped. An order outside the list is pulled to
// its nearest end, so -1 gives the big shot too.
int equipped_ability(const o_player_stats* stats) {
  if (!stats) return big_shot;
  return std::clamp(static_cast<int>(stats->ability_order), 0, o_player_stats::ability_count - 1);
}

void back_to_state_before(o_player& p) { p.state = static_cast<int>(p.state_before); }

int hover_pose(const o_player& p) {
  if (p.key_action_held && !p.key_up && !p.key_down) return slot_shoot_jump;
  if (p.key_down) return slot_shoot_jump_down;
  if (p.key_up) return slot_shoot_jump_up;
  return slot_jump;
}

}  // namespace

void check_for_ability(o_player& p) {
  if (p.key_ability) use_ability(p);
}

void use_ability(o_player& p) {
  Game& game = p.game();
  o_player_stats* stats = game.first<o_player_stats>();
  const bool hovers = equipped_ability(stats) == hover;
  // The hover pays frame by frame, so it may start on a partly filled bar; the others need a full
  // one. With an empty bar the hover is still entered, but its own stamina test ends it on the
  // first frame.
  if (!hovers && p.stamina < p.max_stamina) return;
  if (stats && !stats->ability_used) {
    // Set before saving, so the file is written on the first use and not on later presses.
    stats->ability_used = true;
    main_save_map(game).set(stats->key_ability_used, true);
    save_game(game);
  }
  p.state_before = p.state;
  if (hovers) {
    p.stamina_before = p.stamina;
    p.hover_first_frame = true;
  }
  p.state = o_player::state_ability;
}

void player_ability_shoot_state(o_player& p) {
  const double front = p.x + p.w() / 2 * p.facing;
  auto& shot = p.world().create<o_bullet_big_shot>(front, p.y + shot_drop, "Bullets");
  // With up or down held, nothing here touches the shot's aim; it keeps what it was created with.
  if (!p.key_up && !p.key_down) {
    if (p.facing == 1) {
      shot.smer = o_bullet_player_parent::aim_right;
      shot.set_direction(0);
    } else {
      shot.set_direction(half_turn);
      shot.smer = o_bullet_player_parent::aim_left;
      shot.xscale = -1;
      shot.x = front;
    }
  }
  p.stamina = 0;
  back_to_state_before(p);
}

// Adds 22% of max_hp, capped at the maximum: with 100 as the maximum, 50 HP becomes 72 and 90
// becomes 100. At full health nothing is healed and the bar is not spent, so the press costs
// nothing.
void player_ability_heal_state(o_player& p) {
  if (p.hp < p.max_hp) {
    p.hp = std::min(p.hp + heal_share * p.max_hp, p.max_hp);
    p.play("a_player_heal", heal_priority, heal_pitch_low, heal_pitch_high);
    rt::Random& random = p.world().random;
    const int count = random.int_range(heal_particles_min, heal_particles_max);
    for (int i = 0; i < count; ++i) {
      auto& particle = p.world().create<o_player_hp_effect>(p.x, p.y, p.layer());
      particle.set_direction(random.range(0, 360));
      particle.set_speed(random.range(heal_speed_low, heal_speed_high));
      particle.xscale = particle.yscale = random.range(heal_scale_low, heal_scale_high);
    }
    p.stamina = 0;
  }
  back_to_state_before(p);
}

void player_ability_invincible_state(o_player& p) {
  // The spell borrows the flag a hit sets: while hurt is true, player_open_to_contact refuses
  // contacts. A player already hurt keeps the running timer and the full bar.
  if (!p.hurt) {
    p.world().audio.play("a_player_heal", spell_priority);
    p.hurt = true;
    p.timer[o_player::timer_hurt] = p.invis_amount * invincible_spells;
    p.stamina = 0;
    Game& game = p.game();
    burst_sparks(game, p.x, p.y, spell_spark_depth, game.random.int_range(spell_sparks_min, spell_sparks_max),
                 spell_spark_decay_low, spell_spark_decay_high, p.layer(), spell_spark_colour);
  }
  back_to_state_before(p);
}

void player_ability_shield_state(o_player& p) {
  rt::World& world = p.world();
  if (world.count<o_shield_player>() < most_shields) {
    world.create<o_shield_player>(p.x, p.y, "Effects");
    auto& second = world.create<o_shield_player>(p.x, p.y, "Effects");
    // Counted with the first of the pair and without the second.
    const double side = world.random.int_range(0, 1) == 0 ? 1 : -1;
    // The divisor leaves one of the pair out, so the angle narrows as shields gather: the first
    // pair gives 180 / 1 = 180 degrees, the next 180 / 3 = 60, a third 180 / 5 = 36.
    second.theta = half_turn / (world.count<o_shield_player>() - 1) * side;
  }
  // Unlike the heal, this spends the bar even when no shield was added.
  p.stamina = 0;
  back_to_state_before(p);
}

void player_ability_vandrix_state(o_player& p) {
  const rt::View& view = p.game().view;
  p.world().create<o_vandrix_reaction>(view.x + view.width - vandrix_from_right,
                                       view.y + view.height - vandrix_from_bottom, "Effects");
  p.stamina = 0;
  back_to_state_before(p);
}

void player_ability_hover_state(o_player& p) {
  // 1.
  p.get_input();
  ease_squash(p);
  // 2. The jump state counts rising speed as positive, the hover falling speed: a rising jump
  // goes on rising. Only the first frame, even when a kill fills the bar back to where it was.
  if (p.hover_first_frame) {
    p.hover_first_frame = false;
    if (static_cast<int>(p.state_before) == o_player::state_jump) p.vsp = -p.vsp;
  }
  // 4. Ground within 4 px, or the bar empty: walking. 3. Otherwise it hovers, always gliding
  // forward in the facing direction and speeding up to max_hsp.
  if (p.solid_at(0, hover_ground_probe) || p.stamina <= 0) {
    p.vsp = 0;
    p.grav = 0;
    p.state = o_player::state_walk;
    return;
  }
  // Renewed on each hovering frame, so a dash stays possible for as long as the hover lasts.
  p.can_dash = true;
  if (!p.solid_at((p.hsp * 2 + p.dash_spd) * p.facing, 0)) {
    // The rest of a dash fades by 16% a frame, 10 to 8.4 to 7.06, and is cut to 0 below dash_stop,
    // since the fading alone would not reach it.
    p.dash_spd -= p.dash_spd * hover_dash_ease;
    if (p.dash_spd < movement::dash_stop) p.dash_spd = 0;
    p.hsp += p.falling ? movement::air_accel : movement::ground_accel;
  } else {
    p.dash_spd = 0;
    p.x -= p.hsp * p.facing;
  }
  p.hsp = std::clamp(p.hsp, 0.0, p.max_hsp);
  turn_to_keys(p);
  if (!p.solid_at((p.hsp - p.dash_spd) * p.facing, 0)) {
    p.x += (p.hsp + p.dash_spd) * p.facing;
  } else {
    p.hsp -= hover_wall_slow;
  }
  // A ceiling within this frame's vertical step stops the rise and nudges the player down a pixel,
  // before vsp is applied below.
  if (p.solid_at(0, -std::abs(p.vsp))) {
    p.vsp = 0;
    p.y += 1;
  }
  // Positive vsp sinks here. With a max_grav of 5 the cap is 1, reached from rest in 15 frames of
  // 0.07. The clamp comes after the move, so a vsp above the cap still moves the player in full
  // for one frame.
  const double fastest_sink = p.max_grav * hover_sink_share;
  if (p.vsp < fastest_sink) p.vsp += hover_sink_accel;
  p.y += p.vsp;
  p.vsp = std::clamp(p.vsp, -p.jump_spd, fastest_sink);
  shoot_bullet(p);
  if (p.key_dash_pressed && p.can_dash) {
    start_dash(p);
    p.grav_multiplier = p.default_grav_multiplier;
  }
  p.sprite = skin_sprite(p, hover_pose(p));
  p.frame = 1;
  p.frame_speed = 0;
  const o_player_stats* stats = stats_of(p);
  // Drains 0.5 a frame at level 0 and 0.11 at level 3; the drain is positive up to that level. It
  // can take the bar below zero, which is why the test at the top of the next frame is for zero or
  // less.
  p.stamina -= hover_drain - hover_drain_per_level * (stats ? stats->stamina_level : 0);
}

// --- The big shot -------------------------------------------------------------------------

void o_bullet_big_shot::on_create() {
  // The parent sets up first: the settings below go on top of its own, and the light test needs to
  // know whether it made one.
  o_bullet_player_parent::on_create();
  screenshake(*this, big_shot_shake, big_shot_shake_seconds);
  world().audio.play("a_enemy_death_bg", big_shot_priority);
  set_speed(big_shot_numbers.speed);
  arm(big_shot_numbers);
  // Its light shows on phones too.
  if (light == rt::noone) make_light(my_col, big_shot_numbers.light_intensity);
  invincible = true;
}

void o_bullet_big_shot::on_frame() {
  o_bullet_player_parent::on_frame();
  stretch_then_shrink(false);
  move_light();
  rt::Random& random = world().random;
  // A third of the sprite to either side of the centre, so a 48 px wide shot scatters its flames
  // within 16 px left and right.
  const double w = sprite_width() / 3.0, h = sprite_height() / 3.0;
  const int flames = random.int_range(flames_min, flames_max);
  for (int i = 0; i < flames; ++i) {
    world().create<o_fire_effect>(x + random.range(-w, w), y + random.range(-h, h), layer());
  }
}

void o_bullet_big_shot::pierced(o_enemy_parent& enemy, double hp_before) {
  // Equal values pass: a shot with 10 damage goes through an enemy with 4 HP, has 6 left, goes
  // through one with 6 HP and has 0. The next enemy with HP above 0 stops it.
  if (hp_before > damage) {
    // Collisions run in creation order: a shot younger than the enemy has not met it yet this
    // frame, and removing it now would take its own contact (the hurt sound) away.
    if (id() > enemy.id()) on_enemy(enemy);
    destroy();
    return;
  }
  // An enemy already at 0 HP or below (shot dead earlier this frame) costs the shot nothing.
  damage -= std::max(hp_before, 0.0);
}

// --- The heal's particles -----------------------------------------------------------------

void o_player_hp_effect::on_create() {
  sprite = world().sprites.find("s_player_hp_effect");
  timer[timer_fade] = room_speed * world().random.range(hold_low, hold_high);
}

void o_player_hp_effect::on_frame() {
  // Full strength for 30 to 60 frames, then an alpha of 1 fades out in about ten.
  if (!timer_idle(timer_fade)) return;
  alpha -= fade_step;
  if (alpha <= 0) destroy();
}

void register_player_abilities(Game& game) {
  game.types.add<o_bullet_big_shot, o_bullet_player_parent>();
  game.types.add<o_player_hp_effect, rt::Instance>();
  // The state functions are entered under text names, so a misspelt one is not caught by the
  // compiler.
  game.scripts.add("player_ability_shoot_state", player_ability_shoot_state);
  game.scripts.add("player_ability_heal_state", player_ability_heal_state);
  game.scripts.add("player_ability_invincible_state", player_ability_invincible_state);
  game.scripts.add("player_ability_shield_state", player_ability_shield_state);
  game.scripts.add("player_ability_hover_state", player_ability_hover_state);
  game.scripts.add("player_ability_vandrix_state", player_ability_vandrix_state);
}
