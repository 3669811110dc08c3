/*
 * Gives the flying enemies their start values and frame events. The drone runs a table of three
 * states and adds a vertical bob. The barrel drone leaves that table alone, steers sideways, and
 * at the drop hands its movement to the plain drone it becomes. The bird watches the player's
 * reload timer instead of keeping states, and the jellyfish shuttles along one axis. Each frame
 * event here replaces the base's, so it has to test for death itself; the drones and the bird skip
 * even that while there is no player.
 */
#include "enemies/flyers.hpp"

#include <cmath>

#include "core/shared_helpers.hpp"
#include "enemies/walking.hpp"
#include "player/player.hpp"
#include "world/fire_hazards.hpp"
#include "world/terrain.hpp"

namespace {

using Drone = o_enemy_drone;
using BarrelDrone = o_enemy_drone_firebarell;
using Bird = o_enemy_angry_bird;
using Jellyfish = o_enemy_jellyfish;

constexpr double drone_hp = 10;
constexpr double wall_turn_low = 160, wall_turn_high = 200;
constexpr int pause_low = 90, pause_high = 120;
constexpr double dart_speed = 2.5;
constexpr double return_speed = 1.5;
constexpr double barrel_sight = 256;
constexpr double barrel_hang = 6;  // the barrel hangs this much higher than half its height down
constexpr double bumped_share = 0.98;

constexpr double bird_hp = 10;
constexpr double bird_sight = 200;
constexpr double late_reload = 5;  // the last frames of the player's reload wake it
constexpr double homing_speed = 3.5;
constexpr double lit_share = 1.5;  // of its width
constexpr double dimming = 0.1;
constexpr int flap_every = 3;
constexpr int flap_priority = 6;
constexpr double flap_pitch_low = 0.8, flap_pitch_high = 1.2;

constexpr double jelly_hp = 6, jelly_final_hp = 10;
constexpr double jelly_final_increase = 0.3;

// A toward b by s: up while below a positive b, otherwise down while above it.
void step_toward(double& a, double b, double s) {
  // The sign of b picks the only way a may move, so a value already past b stays there. The last
  // step can overshoot: toward 2 by 0.2, a goes from 1.9 to 2.1 and rests.
  if (b > 0) {
    if (a < b) a += s;
  } else if (a > b) {
    a -= s;
  }
}

// The point is a box of no size, so the gap counts from the edge of the flyer's box, not from its
// origin.
double gap_to_point(const rt::Instance& in, double px, double py) { return box_gap(in.box(), {px, py, px, py}); }

void flyer_hide_state(Drone& self) { self.hide_state(); }
void flyer_fly_state(Drone& self) { self.fly_state(); }
void flyer_stay_state(Drone& self) { self.stay_state(); }

}  // namespace

// --- Drones --------------------------------------------------------------------------

void Drone::on_kind_create() {
  sprite = world().sprites.find("s_enemy_drone");
  max_hp = hp = drone_hp;
  dis_to_player = 256;
  dis = 56;
  target_spd = 0.5;
  spd = 0;
  spd_increase = 0.05;
  set_speed(0);
  if (const o_player* player = game().first<o_player>()) set_direction(point_direction(x, y, player->x, player->y));
  state_array = {"flyer_hide_state", "flyer_fly_state", "flyer_stay_state"};
  // The speed is still 0, so this first dart goes nowhere: the drone only bobs for 135 frames
  // before its first pause.
  state = fly;
  timer[timer_dart] = dart_frames;
}

void Drone::on_frame() {
  if (!game().exists<o_player>()) return;
  destroy_if_dead();
  if (player_within(*this, dis_to_player)) {
    run_state();
  } else {
    // The speed is left alone, so a drone caught in mid-dart drifts on. Once the player is back in
    // range, stay_state runs for one frame and starts a slower dart.
    state = stay;
  }
  hover();
}

void Drone::hover() {
  // With dis 56 and target_spd 0.5 the ends lie 28 below and 28 above ystart. Flipping the sign
  // also moves the test to the other end.
  if (gap_to_point(*this, x, ystart + dis * target_spd) < 1) target_spd = -target_spd;
  ease_squash();
  step_toward(spd, target_spd, spd_increase);
  y += spd;
}

void Drone::dart_at_player(double speed) {
  set_speed(speed);
  if (const o_player* player = game().first<o_player>()) set_direction(point_direction(x, y, player->x, player->y));
  state = fly;
  timer[timer_dart] = dart_frames;
}

void Drone::fly_state() {
  frame_speed = 1;
  if (overlaps_at<o_solid>(0, 0)) set_direction(direction() - game().random.range(wall_turn_low, wall_turn_high));
  // A timer at -1 is idle, so the dart is over. The pause timer must be set here, or hide_state
  // would find it idle and dart at once.
  if (timer[timer_dart] == -1) {
    set_speed(0);
    state = hide;
    timer[timer_pause] = game().random.int_range(pause_low, pause_high);
  }
}

void Drone::hide_state() {
  if (timer[timer_pause] == -1) dart_at_player(dart_speed);
}

void Drone::stay_state() { dart_at_player(return_speed); }

void BarrelDrone::on_kind_create() {
  Drone::on_kind_create();
  sprite = world().sprites.find("s_enemy_drone_firebarell");
  sight = barrel_sight;
  target_hsp = 2;
  hsp = 0;
  hsp_increase = 0.2;
  xdis = 96;
  auto& carried = game().create<o_fire_barrel>(x, y, "Objects");
  // The height is read from the barrel itself, so y is corrected after creation: a barrel 32 high
  // hangs 32 / 2 - 6 = 10 below the drone.
  carried.y = y + carried.sprite_height() / 2.0 - barrel_hang;
  carried.creator = id();
  barrel = carried.id();
}

void BarrelDrone::on_frame() {
  if (!game().exists<o_player>()) return;
  if (hp <= 0) destroy();  // its destruction sets the barrel off first
  // The destroyed test keeps a drone that has just died from dropping its barrel as well.
  if (!destroyed() && world().any_at<o_player>(rt::Segment{x, y, x, y + drop_reach}, this)) {
    if (auto* carried = game().find_as<o_fire_barrel>(barrel)) {
      carried->creator = rt::noone;
      carried->destroy_on_ground = true;
    }
    // A drone for good: its start values come back (a lock mark too is lost), and the rest
    // of this frame runs on them.
    carry_on(world().change_kind<o_enemy_drone>(*this));
    // carry_on has already moved the new body with this object's steering values; going on would
    // run it again on the old one.
    return;
  }
  carry_on(*this);
}

// The barrel is placed before the body moves, so it trails by one frame's movement. Once the
// barrel is gone the find gives nothing and the drone flies on without it.
void BarrelDrone::carry_on(o_enemy_drone& body) {
  if (rt::Instance* carried = game().find(barrel)) {
    carried->x = body.x;
    carried->y = body.y + carried->sprite_height() / 2.0 - barrel_hang;
  }
  steer(body);
  body.hover();
}

void BarrelDrone::steer(o_enemy_drone& body) {
  // With xdis 96 and target_hsp 2 the patrol turns 192 to either side of xstart; walls are not
  // tested here.
  if (player_farther(body, sight)) {
    if (gap_to_point(body, xstart + xdis * target_hsp, body.y) < 1) target_hsp = -target_hsp;
    step_toward(hsp, target_hsp, hsp_increase);
    body.x += hsp;
    return;
  }
  // Walls and the player's side are tested only while the bump timer is idle. While it runs, the
  // drone keeps its heading and moves at 98% of hsp.
  if (body.timer[timer_bump] == -1) {
    if (body.overlaps_at<o_solid>(target_hsp, 0)) {
      body.x -= target_hsp;
      target_hsp = -target_hsp;
      body.timer[timer_bump] = bump_frames;
    }
    const o_player* player = game().first<o_player>();
    if (player && ((target_hsp > 0 && player->x < body.x) || (target_hsp < 0 && player->x > body.x))) {
      target_hsp = -target_hsp;
    }
    step_toward(hsp, target_hsp, hsp_increase);
    body.x += hsp;
    return;
  }
  step_toward(hsp, target_hsp, hsp_increase);
  body.x += bumped_share * hsp;
}

// The drop clears creator, so a barrel already let go no longer matches id() and is left alone
// here.
void BarrelDrone::on_destroy() {
  // A barrel it still holds bursts with a killed drone; any other end lets it fall free.
  if (auto* carried = game().find_as<o_fire_barrel>(barrel); carried && carried->creator == id()) {
    if (hp <= 0) {
      carried->destroy();
    } else {
      carried->creator = rt::noone;
      carried->destroy_on_ground = true;
    }
  }
  // No stamina, coins or lock count: only the death burst, in full everywhere.
  if (hp <= 0) death_burst(*this, enemy_burst_full());
}

// --- Bird ----------------------------------------------------------------------------

void Bird::on_kind_create() {
  sprite = world().sprites.find("s_enemy_angry_bird");
  face_on_ = world().sprites.find("s_enemy_angry_bird_face_on");
  face_off_ = world().sprites.find("s_enemy_angry_bird_face_off");
  flap_ = game().audio.find("a_quessa_wing_flap");
  max_hp = hp = bird_hp;
  sight = bird_sight;
  face = face_on_;
  c_size = 0;
  count = 0;
}

void Bird::on_frame() {
  const o_player* player = game().first<o_player>();
  if (!player) return;
  destroy_if_dead();
  ease_squash();
  const double reload = player->timer[o_player::timer_reload];
  // The lower bound shuts out an idle reload timer at -1.
  if (reload >= 0 && reload <= late_reload && player_within(*this, sight)) {
    set_direction(point_direction(x, y, player->x, player->y));
    set_speed(homing_speed);
    face = face_on_;
    c_size = lit_share * sprite_width();
    count += 1;
    // Gliding does not reset count, so a wing beat left unfinished goes on at the next approach.
    if (count >= flap_every) {
      count = 0;
      game().audio.play(flap_, flap_priority, false, 1, game().random.range(flap_pitch_low, flap_pitch_high));
    }
  } else {
    c_size += (0 - c_size) * dimming;
    set_speed(speed() + (0 - speed()) * dimming);
    face = face_off_;
  }
}

void Bird::on_draw() {
  o_enemy_parent::on_draw();
  game().draw.sprite(face, frame, x, y);
}

// --- Jellyfish -----------------------------------------------------------------------

void Jellyfish::on_kind_create() {
  sprite = world().sprites.find("s_enemy_jellyfish");
  max_hp = hp = jelly_hp;
  type = 0;
  dis = 96;
  target_spd = 1;
  spd = 0;
  spd_increase = 0.1;
}

void Jellyfish::on_frame() {
  const bool horizontal = type == 0;
  const double m = tilt_speed();
  if (horizontal) {
    // The end of the track or a wall one target_spd ahead flips the target. spd then eases round
    // by 0.1 a frame, so the glide carries on for about ten frames before it reverses.
    if (gap_to_point(*this, xstart + dis * target_spd, y) < 1 || (meets_walls() && overlaps_at<o_solid>(target_spd, 0))) {
      target_spd = -target_spd;
    }
    // At rest the angle is 180; at full speed it is 270 one way and 90 the other.
    angle = map_range(spd, -m, m, 90, 270);
    x += spd;
  } else {
    if (gap_to_point(*this, x, ystart + dis * target_spd) < 1 || (meets_walls() && overlaps_at<o_solid>(0, target_spd))) {
      target_spd = -target_spd;
    }
    angle = map_range(spd, -m, m, 0, 180);
    y += spd;
  }
  destroy_if_dead();
  // The move is already done, so this looks one step further and takes the move back: at a wall
  // the jellyfish stays put until spd has changed sign.
  if (meets_walls()) {
    // Every vertical track backs off a wall, whatever its type number.
    if (horizontal && overlaps_at<o_solid>(spd, 0)) x -= spd;
    if (!horizontal && overlaps_at<o_solid>(0, spd)) y -= spd;
  }
  ease_squash();
  step_toward(spd, target_spd, spd_increase);
}

void o_enemy_jellyfish_final::on_kind_create() {
  // This runs first because it sets the slower values that are replaced below. 3 / 0.3 keeps the
  // ten frames from rest to full speed, and the ends move out to 96 * 3 = 288.
  Jellyfish::on_kind_create();
  sprite = world().sprites.find("s_enemy_jellyfish_final");
  max_hp = hp = jelly_final_hp;
  max_spd = 3;
  target_spd = max_spd;
  spd_increase = jelly_final_increase;
}

void register_flyers(Game& game) {
  game.types.add<o_enemy_drone, o_enemy_parent>()
      .field("dis_to_player", &Drone::dis_to_player)
      .field("dis", &Drone::dis)
      .field("target_spd", &Drone::target_spd)
      .field("spd", &Drone::spd)
      .field("spd_increase", &Drone::spd_increase);
  game.types.add<o_enemy_drone_firebarell, o_enemy_drone>()
      .field("target_hsp", &BarrelDrone::target_hsp)
      .field("hsp", &BarrelDrone::hsp)
      .field("hsp_increase", &BarrelDrone::hsp_increase)
      .field("xdis", &BarrelDrone::xdis)
      .field("barrel", &BarrelDrone::barrel);
  game.types.add<o_enemy_angry_bird, o_enemy_parent>().field("face", &Bird::face).field("count", &Bird::count);
  game.types.add<o_enemy_jellyfish, o_enemy_parent>()
      .field("type", &Jellyfish::type)
      .field("dis", &Jellyfish::dis)
      .field("target_spd", &Jellyfish::target_spd)
      .field("spd", &Jellyfish::spd)
      .field("spd_increase", &Jellyfish::spd_increase);
  game.types.add<o_enemy_jellyfish_final, o_enemy_jellyfish>().field("max_spd", &o_enemy_jellyfish_final::max_spd);
  // These names have to match the strings in the drone's state_array.
  game.scripts.add("flyer_hide_state", flyer_hide_state);
  game.scripts.add("flyer_fly_state", flyer_fly_state);
  game.scripts.add("flyer_stay_state", flyer_stay_state);
}
