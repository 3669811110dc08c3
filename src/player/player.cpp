#include "player/player.hpp"

#include <algorithm>

#include "core/player_stats.hpp"
#include "player/guns.hpp"
#include "player/player_animation.hpp"
#include "player/player_damage.hpp"
#include "player/player_states.hpp"
#include "bosses/boss_parent.hpp"
#include "enemies/chase_giant.hpp"
#include "enemies/enemy_bullets.hpp"
#include "enemies/enemy_parent.hpp"
#include "world/doors.hpp"
#include "world/fire_hazards.hpp"
#include "world/sparks_lights.hpp"
#include "world/terrain.hpp"
#include "world/water.hpp"

namespace {

constexpr double max_hp_base = 100;
constexpr double max_hp_per_level = 20;
constexpr double max_stamina_base = 100;
constexpr double max_stamina_per_level = 17;
constexpr double refill_per_level = 0.14;

// Refill factor of each ability, by its row in the ability table.
constexpr std::array<double, o_player_stats::ability_count> ability_refill = {1, 0.6, 0.8, 2, 0.75, 0.8};

constexpr int splash_priority = 5;
constexpr double splash_pitch_low = 2, splash_pitch_high = 2.3;

// Recoil while aiming down: the player rises on its shots and falls slower.
constexpr double recoil_up_share = 0.5;
constexpr double recoil_down_rise = 1.5;
constexpr double recoil_down_probe = 5;
constexpr double recoil_down_grav_multiplier = 0.5;
constexpr double recoil_wall_probe = 2;
constexpr double recoil_side_room = 10;

}  // namespace

void o_player::play(std::string_view sound, int priority, double pitch_low, double pitch_high) {
  world().audio.play(sound, priority, false, 1, world().random.range(pitch_low, pitch_high));
}

bool o_player::solid_at(double dx, double dy) const { return overlaps_at<o_solid>(dx, dy); }

bool o_player::kind_at(std::string_view kind, double dx, double dy) const {
  const rt::TypeId type = world().types.find(kind);
  return type != rt::no_type && has_box() && world().any_at_of(type, rt::Probe::of(box_at(x + dx, y + dy)), this);
}

void o_player::on_create() {
  player_skins(*this);
  sprite = skin_sprite(*this, slot_idle);
  own_mask_ = world().sprites.find("s_player");
  mask = own_mask_;
  ladder_sprite = world().sprites.find("s_player_ladder_climb");
  ladder_shoot_sprite = world().sprites.find("s_player_ladder_climb_shoot");
  walk_sound = world().audio.find("a_player_walk");
  persistent = true;
  if (global().runs_on_mobile) max_grav = mobile_max_grav;
  default_grav_multiplier = grav_multiplier;
  default_max_grav = max_grav;
  default_jump_spd = jump_spd;
  default_dash_spd = max_dash_spd;
  default_jump_time = jump_time;
  default_dash_length = max_dash_length;
  if (const o_player_stats* stats = world().first<o_player_stats>()) {
    respawn_x = stats->position.x;
    respawn_y = stats->position.y;
    respawn_room = stats->position.room;
  }
  cam_x = x;
  cam_y = y;
  state_array = player_default_state_array(world());
  state = state_idle;
  timer[timer_refill] = refill_delay;
  light = rt::noone;
  refill();
}

void o_player::refill() {
  const o_player_stats* stats = world().first<o_player_stats>();
  const double hp_level = stats ? stats->hp_level : 0;
  const double stamina_level = stats ? stats->stamina_level : 0;
  max_hp = max_hp_base + max_hp_per_level * hp_level;
  hp = max_hp;
  max_stamina = max_stamina_base - max_stamina_per_level * stamina_level;
  stamina = max_stamina;
  set_player_stamina_ability_add(*this);
}

void set_player_stamina_ability_add(o_player& player) {
  const o_player_stats* stats = player.world().first<o_player_stats>();
  const std::size_t ability = stats ? static_cast<std::size_t>(stats->ability_order) : 0;
  player.stamina_ability_add = ability_refill.at(std::min(ability, ability_refill.size() - 1));
}

void refill_stamina(Game& game, double amount) {
  o_player* player = game.first<o_player>();
  const o_player_stats* stats = game.first<o_player_stats>();
  if (!player || !stats) return;
  player->stamina += amount * (1 + refill_per_level * stats->stamina_level) * player->stamina_ability_add;
}

void o_player::on_timer(int n) {
  if (n == timer_reload) can_shoot = true;
  if (n == timer_hurt) hurt = false;
  if (n == timer_sleep && state == state_idle) sleep = true;
  if (n == timer_refill) refill();
}

void o_player::set_tuning(double grav_multiplier_, double max_grav_, double jump_spd_, double jump_time_,
                          double dash_spd_, double dash_length_) {
  grav_multiplier = grav_multiplier_;
  max_grav = max_grav_;
  jump_spd = jump_spd_;
  jump_time = jump_time_;
  max_dash_spd = dash_spd_;
  max_dash_length = dash_length_;
}

void o_player::restore_land_tuning() {
  set_tuning(default_grav_multiplier, default_max_grav, default_jump_spd, default_jump_time, default_dash_spd,
             default_dash_length);
}

void o_player::set_water_tuning() {
  set_tuning(water_grav_multiplier, water_max_grav, water_jump_spd, water_jump_time, water_dash_spd,
             water_dash_length);
}

void o_player::play_splash() {
  play(world().random.choose({"a_water_splash0", "a_water_splash1"}), splash_priority, splash_pitch_low,
       splash_pitch_high);
}

void o_player::update_water() {
  if (!world().exists<o_water>()) return;
  if (overlaps_at<o_water>(0, 0)) {
    timer[timer_coyote] = 1;
    if (!in_water) {
      play_splash();
      in_water = true;
      set_water_tuning();
      // The water's fall cap holds from this frame: a fall from land keeps none of its speed.
      grav = std::min(grav, max_grav);
      vsp = std::min(vsp, max_grav);
    }
  } else if (in_water) {
    play_splash();
    in_water = false;
    timer[timer_jump] = water_leave_jump_frames;
    // The knock-back keeps its throw; a dead or held player stays dead or held.
    if (state != state_recovery && state != state_dead && state != state_immovable) state = state_jump;
    can_dash = true;
    restore_land_tuning();
  }
}

void o_player::update_recoil() {
  auto restore_three = [&] {
    grav_multiplier = default_grav_multiplier;
    max_grav = default_max_grav;
    jump_spd = default_jump_spd;
  };
  const bool runs = pushback > 0 && !solid_at(-recoil_wall_probe * pushback * facing, 0) && !overlaps_at<o_door>(0, 0);
  if (!runs) {
    // The down-recoil halves the tuning in water too: the water's own values come back.
    if (in_water) {
      grav_multiplier = water_grav_multiplier;
      max_grav = water_max_grav;
      jump_spd = water_jump_spd;
    } else {
      restore_three();
    }
    return;
  }
  if (key_up) {
    x -= recoil_up_share * pushback * facing;
    if (!in_water) restore_three();
  } else if (key_down && !solid_at(0, -recoil_down_probe * pushback)) {
    y -= recoil_down_rise * pushback;
    if (!global().runs_on_mobile) vsp = 0;
    grav_multiplier = recoil_down_grav_multiplier;
    max_grav = default_max_grav / 2;
    jump_spd = default_jump_spd / 2;
  } else {
    const rt::Box b = mask_box();
    const rt::Box sides{b.left - recoil_side_room, b.top, b.right + recoil_side_room, b.bottom};
    if (!world().any_at<o_solid>(sides, this)) x -= pushback * facing;
    if (!in_water) restore_three();
  }
  pushback -= pushback_decay;
}

void o_player::update_camera_point() {
  if (state == state_dead || state == state_victory) return;
  if (!key_up && !key_down) {
    cam_x = x + look_ahead * facing;
    cam_y = y;
  } else if (key_up) {
    cam_x = x + look_ahead_aiming * facing;
    cam_y = y - look_vertical;
  } else {
    cam_x = x + look_ahead_aiming * facing;
    cam_y = overlaps_at<o_camera_down>(0, 0) ? y - look_vertical : y + look_vertical;
  }
}

void o_player::on_frame() {
  // 1. The light follows.
  if (rt::Instance* lamp = world().find(light)) {
    lamp->x = x;
    lamp->y = y;
  }
  // 2. Water.
  update_water();
  // 3. Recoil, with the input of the previous frame.
  update_recoil();
  // 4. The fall speed cap grows while falling.
  if (falling) {
    if (grav < max_grav) grav += grav_growth;
  } else {
    grav = 0;
  }
  // 5. Step-up over a lip, and out of the ground after a fast fall.
  const rt::Box b = mask_box();
  if (solid_at(0, 1 + vsp) && !world().any_at<o_solid>(rt::Segment{b.left, b.top + 1, b.right, b.top + 1}, this)) {
    y -= 1;
  }
  // 6. Mirror to the facing.
  xscale = facing;
  // 7. The state's script.
  run_player_state(*this);
  // 8. Camera look point.
  update_camera_point();
  // 9. Stamina within its bar.
  stamina = std::clamp(stamina, 0.0, max_stamina);
  // 10. Out of the room below.
  if (y > fall_out_rooms * world().room_height()) state = state_dead;
  // 11.
  if (state != state_dead) weapon_cycle(*this);
}

void o_player::on_end_frame() { mask = own_mask_; }

void o_player::on_draw() {
  if (sprite == rt::no_sprite) return;
  if (hurt && state != state_dead) {
    flash_counter += 1;
    if (flash_counter >= flash_hidden_frames) world().draw.sprite(sprite, frame, x, y, facing, 1, angle, rt::c_white, alpha);
    if (flash_counter > flash_cycle_end) flash_counter = 0;
    return;
  }
  world().draw.sprite(sprite, frame, x, y, facing * scale_x, scale_y, angle, rt::c_white, 1);
}

void o_player::place_at_entry_marker() {
  if (world().exists<o_door_player_position>() && !is_dead && can_position_at_door) {
    const o_door_player_position* marker = world().nearest<o_door_player_position>(x, y);
    x = marker->x;
    y = marker->y;
  } else if (is_dead) {
    is_dead = false;
  }
  can_position_at_door = true;
}

void o_player::create_light() {
  auto& lamp = world().create<o_light_bullet>(x, y, layer());
  lamp.depth = depth + 1;
  lamp.col = light_colour;
  lamp.intensity = 1;
  lamp.flickering = false;
  lamp.radius = w() + light_margin;
  light = lamp.id();
}

void o_player::on_room_start() {
  place_at_entry_marker();
  create_light();
  // Swimming through a door must not carry the water tuning into a dry room.
  if (in_water && !world().exists<o_water>()) {
    in_water = false;
    restore_land_tuning();
  }
}

void register_player(Game& game) {
  register_player_states(game);
  game.types.add<o_player, rt::Instance>()
      .field("facing", &o_player::facing)
      .field("hsp", &o_player::hsp)
      .field("vsp", &o_player::vsp)
      .field("grav", &o_player::grav)
      .field("falling", &o_player::falling)
      .field("in_water", &o_player::in_water)
      .field("scale_x", &o_player::scale_x)
      .field("scale_y", &o_player::scale_y)
      .field("sleep", &o_player::sleep)
      .field("hp", &o_player::hp)
      .field("max_hp", &o_player::max_hp)
      .field("stamina", &o_player::stamina)
      .field("max_stamina", &o_player::max_stamina)
      .field("stamina_ability_add", &o_player::stamina_ability_add)
      .field("state_before", &o_player::state_before)
      .field("stamina_before", &o_player::stamina_before)
      .field("hurt", &o_player::hurt)
      .field("recovery", &o_player::recovery)
      .field("is_dead", &o_player::is_dead)
      .field("respawn_x", &o_player::respawn_x)
      .field("respawn_y", &o_player::respawn_y)
      .field("respawn_room", &o_player::respawn_room)
      .field("can_position_at_door", &o_player::can_position_at_door)
      .field("can_fall", &o_player::can_fall)
      .field("fly_spd", &o_player::fly_spd)
      .field("cam_x", &o_player::cam_x)
      .field("cam_y", &o_player::cam_y)
      .field("state", &o_player::state)
      .field("gun_check", &o_player::gun_check)
      .field("my_bullet", &o_player::my_bullet)
      .field("can_shoot", &o_player::can_shoot)
      .field("pushback", &o_player::pushback)
      .on_collision(&o_player::on_spike)
      .on_collision(&o_player::on_hole)
      .on_collision(&o_player::on_enemy)
      .on_collision(&o_player::on_boss)
      .on_collision(&o_player::on_enemy_bullet)
      .on_collision(&o_player::on_barrel_blast)
      .on_collision(&o_player::on_heat_zone)
      .on_collision(&o_player::on_chase_giant);
}
