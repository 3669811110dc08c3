#include "enemies/patients.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/shared_helpers.hpp"
#include "enemies/spike_blocks.hpp"
#include "enemies/walking.hpp"
#include "player/bullets.hpp"
#include "player/player.hpp"
#include "world/small_effects.hpp"
#include "world/terrain.hpp"
#include "world/water.hpp"

namespace {

constexpr double start_hp = 6;
constexpr double run_step = 1.5;  // a ground step is this many times hsp
constexpr double fall_gravity = 0.2;
constexpr double ceiling_look = 4, ceiling_push = 2;
constexpr double wall_rise = 8;   // the wall test point, above the bottom of the box
constexpr double ledge_look = 4;  // the floor test point, below it
constexpr double run_hop = -5, run_step_hsp = -1;
constexpr double final_hop = -4.5, final_step_hsp = -2;

constexpr double leaper_ceiling_look = 2;
constexpr int leap_priority = 8;
constexpr double leap_pitch_low = 0.7, leap_pitch_high = 0.85;

constexpr double first_check_low = 3 * 60.0, first_check_high = 5 * 60.0;
constexpr double door_opens = 1, door_closes = -1;

constexpr double pass_under_from = 24, pass_under_to = 128;  // around the bottom of the box
constexpr double drop_rise = 20;  // the body drops from this far above the picture's middle
constexpr double rope_slowing = 0.5, rope_vsp_min = 5, rope_vsp_max = 30;

// Up out of the floor by the point under its middle, never past the top of the room.
void lift_out_of_floor(rt::Instance& self) {
  const double half = self.sprite_height() / 2.0;
  for (double lifted = 0; lifted < self.world().room_height() && floor_at(self.world(), self.x, self.y + half);
       ++lifted) {
    self.y -= 1;
  }
}

// The run along a floor, shared by both kinds of patient: out of the floor, a turn at a wall
// or ledge on the side it faced, a step, and its face to its step.
void run_on_ground(rt::Instance& self, double& hsp) {
  lift_out_of_floor(self);
  const double ahead = self.x + self.sprite_width() * self.xscale / 2.0;
  const double bottom = bbox_bottom(self);
  if (floor_at(self.world(), ahead, bottom - wall_rise) || !floor_at(self.world(), ahead, bottom + ledge_look)) {
    hsp = -hsp;
  }
  self.x += run_step * hsp;
  self.xscale = sign(hsp);
}

template <typename Kind>
void add_runner(rt::TypeBuilder<Kind> kind) {
  kind.field("vsp", static_cast<double Kind::*>(&RunningPatient::vsp))
      .field("hsp", static_cast<double Kind::*>(&RunningPatient::hsp))
      .field("creator", static_cast<rt::InstanceId Kind::*>(&RunningPatient::creator))
      .field("grounded", static_cast<bool Kind::*>(&RunningPatient::grounded));
}

}  // namespace

void RunningPatient::start_running(double hop, double step) {
  sprite = game().sprites.find("s_enemy_patient_running");
  max_hp = hp = start_hp;
  damage = 0;
  vsp = hop;
  hsp = step;
}

void o_patient_run::on_kind_create() { start_running(run_hop, run_step_hsp); }
void o_patient_run_final::on_kind_create() { start_running(final_hop, final_step_hsp); }

// Its own frame event, with or without a player. The ground test looks vsp px below, with the
// speed it landed with.
void RunningPatient::on_frame() {
  destroy_if_dead();
  if (overlaps_at<o_solid>(0, vsp)) {
    if (!grounded && vsp > 0) settle_on_floor();
    grounded = true;
    run_on_ground(*this, hsp);
  } else {
    grounded = false;
    vsp += fall_gravity;
    y += vsp;
    if (overlaps_at<o_solid>(0, -ceiling_look)) y += ceiling_push;
  }
  ease_squash();
}

// Left hovering up to a fall step above the floor, its ledge test would find no floor and turn
// it every frame.
void RunningPatient::settle_on_floor() {
  for (double fallen = 0; fallen < std::ceil(vsp) && !overlaps_at<o_solid>(0, 1); ++fallen) y += 1;
}

void o_patient_jump::on_kind_create() {
  run_sprite_ = game().sprites.find("s_enemy_patient_running");
  jump_sprite_ = game().sprites.find("s_enemy_patient_jump");
  sprite = jump_sprite_;
  max_hp = hp = start_hp;
  damage = 0;
  sight = 128;
  hsp = -1;
  vsp_init = -5;
  grav = 0.1;
  has_jumped = false;
}

// Its own frame event. Before the leap it waits for a player.
void o_patient_jump::on_frame() {
  destroy_if_dead();
  if (has_jumped) {
    leapt();
  } else if (const o_player* player = game().first<o_player>()) {
    if (box_gap(box(), player->box()) > sight) {
      const o_water_moving* water = instance_at<o_water_moving>(0, 0);
      if (water && water->moving) y += water->spd;
    } else {
      play_pitched(*this, "a_hider_jump", leap_priority, leap_pitch_low, leap_pitch_high);
      has_jumped = true;
      gravity = grav;
      set_vspeed(vsp_init);
    }
  }
  ease_squash();
}

void o_patient_jump::leapt() {
  // Ground within a pixel below its box: a runner lifted out of the floor stands just above it.
  if (floor_at(world(), x, box().bottom + 1)) {
    sprite = run_sprite_;
    gravity = 0;
    set_vspeed(0);
    run_on_ground(*this, hsp);
    return;
  }
  if (overlaps_at<o_solid>(hsp, 0)) {
    x -= hsp;
    hsp = -hsp;
    xscale = -xscale;
  }
  sprite = jump_sprite_;
  x += hsp;
  if (overlaps_at<o_solid>(0, -leaper_ceiling_look)) set_vspeed(0);
}

void o_patient_jump::on_core(o_enemy_spiker_collider& /*core*/) { destroy(); }

void o_enemy_door::on_create() {
  closed_sprite_ = game().sprites.find("s_enemy_door");
  open_sprite_ = game().sprites.find("s_enemy_door_open");
  sprite = closed_sprite_;
  frame_speed = 0;
  sight = 480;
  max_enemy = 5;
  patient = game().types.id_of<o_patient_run>();
  spawn_min = 4.4;
  spawn_max = 6.7;
  timer[timer_check] = game().random.range(first_check_low, first_check_high);
}

void o_enemy_door::on_timer(int n) {
  if (n != timer_check) return;
  if (player_within(*this, sight)) {
    sprite = open_sprite_;
    frame_speed = door_opens;
  }
  timer[timer_check] = 60 * game().random.range(spawn_min, spawn_max);
}

// Closing: shut once the picture is back at its first frame.
void o_enemy_door::on_frame() {
  if (frame_speed < 0 && frame < 1) {
    frame_speed = 0;
    sprite = closed_sprite_;
  }
}

// Only the end of the opening lets one out; a closing that wraps past its first frame does not.
void o_enemy_door::on_animation_end() {
  if (!opening() || frame_speed <= 0) return;
  release_patient();
  frame = sprite_frames() - 1;
  frame_speed = door_closes;
}

void o_enemy_door::release_patient() {
  // A number that names no kind can only come from a room's settings.
  if (patient < 0 || patient >= game().types.size()) {
    game().log.error(type_name_of() + " at " + std::to_string(x) + ", " + std::to_string(y) +
                     ": no kind numbered " + std::to_string(patient) + " to release");
    return;
  }
  int out = 0;
  game().each_of(patient, [&](rt::Instance& in) {
    const auto* runner = dynamic_cast<const RunningPatient*>(&in);
    if (runner && runner->creator == id()) ++out;
  });
  if (out >= max_enemy) return;
  rt::Instance& made = game().create(patient, x, y, "Enemies");
  if (auto* runner = dynamic_cast<RunningPatient*>(&made)) {
    runner->creator = id();
    runner->can_spawn_coins = false;  // door patients drop no coins
  }
}

void HangingPatient::on_create() {
  sprite = game().sprites.find("s_patient_hang");
  frame = game().random.int_range(0, 1);
}

double HangingPatient::cut_down() {
  const double drop_y = y + sprite_height() / 2.0 - drop_rise;
  game().create<o_puff_effect>(x, drop_y, "Effects");
  game().create<o_patient_line>(x, y, "Effects").xscale = xscale;
  return drop_y;
}

void o_enemy_patient_hang::on_frame() {
  const double bottom = bbox_bottom(*this);
  if (game().any_at<o_player>(rt::Segment{x, bottom - pass_under_from, x, bottom + pass_under_to})) {
    release("Decoration");
  }
}

// Any bullet, the player's or an enemy's; the bullet flies on.
void o_enemy_patient_hang::on_bullet(o_bullet_parent& /*bullet*/) { release("Enemies"); }

void o_enemy_patient_hang::release(std::string_view runner_layer) {
  const double drop_y = cut_down();
  game().create<o_patient_run>(x, drop_y, runner_layer);
  destroy();
}

void o_patient_hang::on_bullet(o_bullet_parent& /*bullet*/) {
  const double drop_y = cut_down();
  game().create<o_patient_fall>(x, drop_y, "Objects").xscale = xscale;
  destroy();
}

void o_patient_fall::on_create() {
  sprite = game().sprites.find("s_patient_fall");
  lie_sprite_ = game().sprites.find("s_patient_lie");
  vsp = 0;
}

void o_patient_fall::on_frame() {
  if (overlaps_at<o_solid>(0, 1)) {
    for (double lifted = 0; lifted < world().room_height() && overlaps_at<o_solid>(0, 0); ++lifted) y -= 1;
    sprite = lie_sprite_;
    return;
  }
  vsp += fall_gravity;
  y += vsp;
}

void o_patient_line::on_create() {
  sprite = game().sprites.find("s_patient_line");
  vsp = rope_vsp_max;
}

void o_patient_line::on_frame() {
  y -= vsp;
  vsp = std::clamp(vsp - rope_slowing, rope_vsp_min, rope_vsp_max);
  if (y < -sprite_height()) destroy();
}

void register_patients(Game& game) {
  add_runner(game.types.add<o_patient_run, o_enemy_parent>());
  add_runner(game.types.add<o_patient_run_final, o_enemy_parent>());
  game.types.add<o_patient_jump, o_enemy_parent>()
      .field("sight", &o_patient_jump::sight)
      .field("hsp", &o_patient_jump::hsp)
      .field("vsp_init", &o_patient_jump::vsp_init)
      .field("grav", &o_patient_jump::grav)
      .field("has_jumped", &o_patient_jump::has_jumped)
      .on_collision(&o_patient_jump::on_core);
  game.types.add<o_enemy_door, rt::Instance>()
      .field("sight", &o_enemy_door::sight)
      .field("max_enemy", &o_enemy_door::max_enemy)
      .field("patient", &o_enemy_door::patient)
      .field("spawn_min", &o_enemy_door::spawn_min)
      .field("spawn_max", &o_enemy_door::spawn_max);
  game.types.add<o_enemy_patient_hang, rt::Instance>().on_collision(&o_enemy_patient_hang::on_bullet);
  game.types.add<o_patient_hang, rt::Instance>().on_collision(&o_patient_hang::on_bullet);
  game.types.add<o_patient_fall, rt::Instance>().field("vsp", &o_patient_fall::vsp);
  game.types.add<o_patient_line, rt::Instance>().field("vsp", &o_patient_line::vsp);
}
