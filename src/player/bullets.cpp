/*
 * Creates, flies and ends the player's shots, together with their muzzle flash and lights. The
 * base on_create reads the input, aims and places the shot; a kind's own on_create calls it first
 * and then arm, which replaces the default lifetime, damage and timers. After that on_frame moves
 * the light and applies the kind's motion, while timers end the shot and let the player shoot
 * again. The shooter and the light are held as ids and looked up at each use, so either may
 * disappear before the bullet does.
 */
#include "player/bullets.hpp"

#include <cmath>

#include "bosses/boss_parent.hpp"
#include "bosses/quessa/quessa_birds.hpp"
#include "core/shared_helpers.hpp"
#include "core/touch_controls.hpp"
#include "enemies/enemy_parent.hpp"
#include "player/player.hpp"
#include "world/destructible_blocks.hpp"
#include "world/fire_effects.hpp"
#include "world/fire_hazards.hpp"
#include "world/small_effects.hpp"
#include "world/sparks_lights.hpp"
#include "world/terrain.hpp"
#include "world/water.hpp"

namespace {

constexpr double room_speed = 60;

// Where a shot leaves, relative to the player.
constexpr double side_inset_right = 15;  // a right shot starts this far inside the front edge
constexpr double side_inset = 2;
constexpr double side_drop = 2;
constexpr double vertical_reach = 16;
constexpr double phone_right_inset = 5;
constexpr double phone_spread = 2;

constexpr int smoke_min = 3, smoke_max = 5;
constexpr double smoke_spread = 3;

constexpr int spark_min = 6, spark_max = 9;
constexpr double spark_speed = 4;
constexpr double spark_width = 5;
constexpr double spark_decay_low = 0.87, spark_decay_high = 0.93;
constexpr double spark_turn = 10;

// Slowing per frame of the pistol's and the minigun's bullets, in air and in water.
constexpr double slow_low = 0.95, slow_high = 1.02;
constexpr double water_slow_low = 0.2, water_slow_high = 0.3;

// In field order: speed 12, 10 frames until the next shot, 60 / 2.4 = 25 frames of life, damage 2.
constexpr GunShot pistol{"s_bullet", 12, 10, room_speed / 2.4, 2, 65535, 0.3};
constexpr double pistol_water_speed = 7;
constexpr double pistol_stretch = 3;
constexpr double stretch_ease = 0.2;
constexpr double shrink_full_speed = 10;
constexpr double shrink_smallest = 0.2;

constexpr GunShot bubble{"s_bullet_bubble", 3, 28, room_speed * 2.2, 6, 16776960, 0.3};
constexpr double bubble_up_speed = -8;
constexpr double bubble_hop = -3;
constexpr double bubble_wall_back = 2;
constexpr double bubble_tilt_range = 6;

// The lifetime is 60 * 0.33 = 19.8 frames, which o_bullet_fire::on_create varies between 17.82 and
// 21.78; the second phase then adds 46.2.
constexpr GunShot flame{"s_bullet_fire", 4, 5, room_speed * 0.33, 1.2, 65535, 0.3};
constexpr double flame_vertical_speed = 6;
constexpr double flame_life_low = 0.9, flame_life_high = 1.1;
constexpr double flame_second_phase = 0.77 * room_speed;
constexpr int flame_puff_every = 3;
constexpr int flame_puffs = 2;
constexpr double flame_puff_spread = 3;
constexpr double flame_block_reach = 8;
constexpr double flame_curl = 5;
constexpr double flame_overhang_reach = 12;
constexpr int flame_smoke_min = 2, flame_smoke_max = 4;
constexpr double flame_smoke_speed_low = 0.5, flame_smoke_speed_high = 1;

constexpr GunShot minigun{"s_bullet_minigun", 24, 6, room_speed / 2.5, 1.2, 8388736, 1.8};
constexpr double minigun_spread = 5;

constexpr int launch_priority = 5;
constexpr int hurt_priority = 4;
constexpr int flame_launch_priority = 2;

// The side the phone's fire stick last aimed at; the player's facing while there is no stick.
double fire_stick_facing(const Game& game, double fallback) {
  const auto* stick = game.find_as<o_joystick_weapon>(game.touch_controls.joystick_weapon);
  return stick ? stick->facing : fallback;
}

void play(rt::World& world, std::string_view sound, int priority, double pitch_low, double pitch_high) {
  world.audio.play(sound, priority, false, 1, world.random.range(pitch_low, pitch_high));
}

}  // namespace

void o_bullet_parent::on_solid(o_solid& /*solid*/) {
  play(world(), "a_bullet_solid", wall_sound_priority, 0.8, 1.2);
}

o_player* o_bullet_player_parent::player() const { return world().find_as<o_player>(shooter); }

void set_bullet_direction(o_bullet_player_parent& b, double spread) {
  const o_player* p = b.player();
  if (!p) return;
  rt::Random& random = b.world().random;
  // Signed by facing, so half of it leads from the player's middle to the front edge. With x 100
  // and w() 16, a shot without keys facing right starts at 100 + 8 - 2 = 106, one with the right
  // key at 100 + 8 - 15 = 93, and one to the left at 100 - 8 - 2 = 90, just outside the edge.
  const double width = p->w() * p->facing;
  const bool side = !b.key_up && !b.key_down;
  bool right = true;
  if (!b.key_left && !b.key_right && side) {
    // Without a direction key the side comes from the player's xscale; the two branches below go
    // by facing.
    right = p->xscale == 1;
    b.x = p->x + width / 2 - side_inset;
  } else if (p->facing == 1 && side) {
    b.x = p->x + width / 2 - side_inset_right;
  } else if (p->facing == -1 && side) {
    right = false;
    b.x = p->x + width / 2 - side_inset;
  } else {
    // Up wins when both vertical keys are held. facing becomes 1 because on_create copies it into
    // xscale, and a shot already turned by angle must not be mirrored too. The return skips the
    // sideways direction and height set below.
    const bool up = b.key_up;
    b.set_direction(up ? 90 : 270);
    b.angle = b.direction();
    b.facing = 1;
    b.x = p->x + spread * p->facing;
    b.y = p->y + (up ? -vertical_reach : vertical_reach) + random.range(-spread, spread);
    b.smer = up ? o_bullet_player_parent::aim_up : o_bullet_player_parent::aim_down;
    return;
  }
  b.set_direction(right ? 0 : 180);
  b.smer = right ? o_bullet_player_parent::aim_right : o_bullet_player_parent::aim_left;
  b.y = p->y + side_drop + random.range(-spread, spread);
}

// Overwrites direction, facing and position for sideways shots on mobile and leaves the rest
// alone. smer keeps its earlier value, which the flash uses only to tell up and down from
// sideways.
void o_bullet_player_parent::apply_phone_side() {
  const o_player* p = player();
  if (!global().runs_on_mobile || !p || key_up || key_down) return;
  const double half = std::abs(p->w() / 2);
  if (fire_stick_facing(game(), p->facing) >= 0) {
    set_direction(0);
    facing = 1;
    x = p->x + half - phone_right_inset;
  } else {
    set_direction(180);
    facing = -1;
    x = p->x - half;
  }
  y = p->y + side_drop + world().random.range(-phone_spread, phone_spread);
}

// The order matters: set_bullet_direction finds the player through shooter and tests the keys that
// get_input has just read. Without a player the shot stays where it was created, with facing 1 and
// aim_right.
void o_bullet_player_parent::on_create() {
  const o_player* p = world().first<o_player>();
  shooter = p ? p->id() : rt::noone;
  smer = aim_right;
  facing = p ? p->facing : 1;
  InputVariables::get_input(game());
  set_bullet_direction(*this, spread);
  time_to_destroy = default_lifetime;
  hit_metal = false;
  destroyed_by_wall = false;
  invincible = false;
  timer[timer_lifetime] = time_to_destroy;
  // The flash waits for its timer, so it copies smer and facing after the kind's own on_create has
  // finished with them.
  timer[timer_flash] = 1;
  apply_phone_side();
  rt::Random& random = world().random;
  const int puffs = random.int_range(smoke_min, smoke_max);
  for (int i = 0; i < puffs; ++i) {
    world().create<o_smoke_effect>(x + random.range(-smoke_spread, smoke_spread),
                                   y + random.range(-smoke_spread, smoke_spread), layer());
  }
  xscale = facing;
}

void o_bullet_player_parent::arm(const GunShot& shot) {
  sprite = world().sprites.find(shot.sprite);
  reload_spd = shot.reload;
  time_to_destroy = shot.lifetime;
  damage = shot.damage;
  my_col = shot.col;
  timer[timer_lifetime] = time_to_destroy;
  // This timer runs on the bullet, and the bullet's on_timer sets can_shoot. A gun's reload must
  // therefore stay below its lifetime, as with the pistol's 10 of 25 frames, or the bullet ends
  // before the timer fires.
  timer[timer_reload] = reload_spd;
  light = rt::noone;
  if (!global().runs_on_mobile) make_light(my_col, shot.light_intensity);
}

void o_bullet_parent::make_light(int col, double intensity) {
  auto& lamp = world().create<o_light_bullet>(x, y, layer());
  lamp.depth = depth - 1;
  lamp.col = col;
  lamp.intensity = intensity;
  lamp.flickering = false;
  // xscale is negative on a shot facing left, so the absolute value is taken: width 16 at xscale
  // -1 gives 16 + 2 = 18. move_light changes only the position, so later stretching does not widen
  // the light.
  lamp.radius = std::abs(sprite_width() * xscale) + light_margin;
  light = lamp.id();
}

void o_bullet_parent::make_destroy_effect(const std::string& effect, std::string_view on_layer) {
  if (rt::TypeId kind = world().types.find(effect); kind != rt::no_type) world().create(kind, x, y, on_layer);
}

void o_bullet_parent::move_light() {
  if (light == rt::noone) return;
  if (rt::Instance* lamp = world().find(light)) {
    lamp->x = x;
    lamp->y = y;
  }
}

void o_bullet_parent::remove_light() {
  if (light == rt::noone) return;
  if (rt::Instance* lamp = world().find(light)) lamp->destroy();
  light = rt::noone;
}

bool o_bullet_player_parent::in_water_at(double px, double py) const {
  return world().any_at<o_water>(rt::Point{px, py}, this);
}

void o_bullet_player_parent::on_timer(int n) {
  if (n == timer_lifetime) destroy();
  if (n == timer_reload) {
    if (o_player* p = player()) p->can_shoot = true;
  }
  if (n == timer_flash) {
    auto& flash = world().create<o_bullet_create_part>(x, y, "Effects");
    flash.smer = smer;
    flash.xscale = facing == -1 ? -1 : 1;
  }
}

void o_bullet_player_parent::on_frame() {
  if (hit_metal) {
    // From alpha 1, seven frames of 0.15 bring it to -0.05, which ends the bullet.
    alpha -= metal_fade;
    if (alpha <= 0) destroy();
  }
  move_light();
}

void o_bullet_player_parent::on_solid_hit(o_solid& solid) {
  o_bullet_parent::on_solid(solid);
  // Set before destroy() because on_destroy reads it to choose which way the sparks fly.
  destroyed_by_wall = true;
  destroy();
}

void o_bullet_player_parent::on_enemy(o_enemy_parent& enemy) {
  // The enemy's own reaction takes the damage and removes the bullet.
  if (!enemy.is_a<o_boss_quessa_bird_big>()) play_hurt_sound();
}

// The boss's own reaction takes the damage and removes the bullet, piercing or not.
void o_bullet_player_parent::on_boss(o_boss_parent& /*boss*/) { play_hurt_sound(); }

void o_bullet_player_parent::play_hurt_sound() {
  play(world(), world().random.choose({"a_enemy_hurt", "a_enemy_hurt1", "a_enemy_hurt2"}), hurt_priority, 0.8, 1.2);
}

void o_bullet_player_parent::on_destroy() {
  make_destroy_effect(my_destroy_effect, "Effects");
  if (!global().runs_on_mobile) {
    rt::Random& random = world().random;
    const int count = random.int_range(spark_min, spark_max);
    for (int i = 0; i < count; ++i) {
      auto& spark = world().create<o_spark>(x, y, layer());
      spark.depth = depth - 1;
      spark.col_head = spark.col_tail = my_col;
      // The sparks carry on along the flight, or turn back after a wall: a shot flying at 0
      // degrees then throws them towards 180.
      spark.set_direction(direction() + (destroyed_by_wall ? 180 : 0));
      spark.set_speed(spark_speed);
      spark.line_width = spark_width;
      spark.speed_decay = random.range(spark_decay_low, spark_decay_high);
      spark.dir_change = random.range(-spark_turn, spark_turn);
    }
  }
  remove_light();
}

// --- The pistol -------------------------------------------------------------------------

void o_bullet::on_create() {
  o_bullet_player_parent::on_create();
  play(world(), "a_player_shoot_big", launch_priority, 0.8, 1.2);
  // The base has already moved the shot to the muzzle, so the water test applies there: 7 in
  // water, 12 in air.
  set_speed(in_water_at(x, y) ? pistol_water_speed : pistol.speed);
  arm(pistol);
}

void o_bullet::on_frame() {
  o_bullet_player_parent::on_frame();
  stretch_then_shrink(true);
}

void o_bullet_player_parent::stretch_then_shrink(bool slows_in_water) {
  // The remaining life drives the first half. With the pistol's 25 frames the target length falls
  // from 3 at the start to 1 at 12.5 frames left, and xscale covers a fifth of the gap each frame,
  // so it swells from 1 to about 1.4 at first. Speed is untouched until the second half.
  const double left = timer[timer_lifetime];
  if (left >= time_to_destroy / 2) {
    const double target = map_range(left, time_to_destroy / 2, time_to_destroy, 1, pistol_stretch) * facing;
    xscale += (target - xscale) * stretch_ease;
    return;
  }
  rt::Random& random = world().random;
  const bool wet = slows_in_water && in_water_at(x, y);
  // In water a speed of 10 drops to between 2 and 3 in a single frame. In air it lands between 9.5
  // and 10.2, so it falls on average but may rise for a frame.
  set_speed(speed() * (wet ? random.range(water_slow_low, water_slow_high) : random.range(slow_low, slow_high)));
  // A speed of 5 gives 0.2 + 0.8 * 5 / 10 = 0.6, mirrored by facing.
  xscale = map_range(speed(), 0, shrink_full_speed, shrink_smallest, 1) * facing;
}

// --- The bubble ---------------------------------------------------------------------------

void o_bullet_bubble::on_create() {
  o_bullet_player_parent::on_create();
  play(world(), world().random.choose({"a_bullet_bubble0", "a_bullet_bubble1"}), launch_priority, 0.7, 1.1);
  play(world(), "a_bullet_bubble_shot", launch_priority, 1.2, 1.5);
  arm(bubble);
  const o_player* p = player();
  // The sideways motion is the default. The up key replaces it with a straight rise, the down key
  // with a drop from rest, and only a sideways shot gets the extra lift in yspeed.
  set_motion(bubble.speed * (p ? p->facing : 1), 0);
  gravity = fall;
  if (key_up) {
    set_motion(0, bubble_up_speed);
  } else if (key_down) {
    set_motion(0, 0);
  } else {
    yspeed = lift_start;
  }
  // Needed a second time: the motion set above follows the player's facing, while on a phone the
  // fire stick's side has to win.
  apply_phone_side();
}

void o_bullet_bubble::on_frame() {
  o_bullet_player_parent::on_frame();
  // 1. Its own lift.
  if (yspeed < 0) {
    // The lift is moved by hand, apart from gravity. Starting at -5 and growing by 0.25, it lasts
    // 20 free frames and raises the bubble 5 + 4.75 + ... + 0.25 = 52.5 pixels. A solid in the way
    // ends it for good.
    if (!overlaps_at<o_solid>(0, yspeed)) {
      y -= std::abs(yspeed);
      yspeed += lift_growth;
    } else {
      yspeed = 0;
    }
  }
  // 2. It tilts with its motion.
  const double sign = hspeed() > 0 ? 1 : hspeed() < 0 ? -1 : 0;
  // The sine takes radians from 0 to 1. Moving right at xscale 1, vspeed -6 gives 90 degrees,
  // vspeed 0 gives 90 - 180 * sin(0.5), about 3.7, and vspeed 6 about -61.5. Without sideways
  // motion the angle stays at 90 * xscale.
  angle = 90 * xscale - sign * 180 * std::sin(map_range(vspeed(), -bubble_tilt_range, bubble_tilt_range, 0, 1));
  if (!has_box()) return;
  rt::Box b = box();
  // 3. A ceiling just above stops it rising; 4. a floor just below makes it hop.
  if (world().any_at<o_solid>(rt::Point{x, b.top - 1}, this)) {
    y += 1;
    set_vspeed(0);
  }
  // Taken again because the ceiling step may have moved y.
  b = box();
  if (world().any_at<o_solid>(rt::Point{x, b.bottom}, this)) {
    y -= 1;
    set_vspeed(bubble_hop);
  }
  // 5. It bounces between walls.
  const double reach = b.width() / 2 + std::abs(hspeed());
  // The probes reach half the width plus one frame's travel, so the bubble turns before it enters
  // the wall.
  if (world().any_at<o_solid>(rt::Point{x + reach, y}, this) || world().any_at<o_solid>(rt::Point{x - reach, y}, this)) {
    // sign still holds the direction before the flip, so this steps back from the way it came in.
    x -= bubble_wall_back * sign;
    set_hspeed(-hspeed());
  }
  // 6.
  move_light();
  // 7. Water carries it up.
  b = box();
  // The probe is the middle of the box, so a bubble merely touching the surface keeps falling.
  // Under water gravity and vspeed are cleared and it rises 2 pixels a frame, unless it overlaps a
  // solid; sideways speed is kept.
  if (in_water_at(x, b.bottom - b.height() / 2) && !overlaps_at<o_solid>(0, 0)) {
    gravity = 0;
    set_vspeed(0);
    y -= float_up;
  } else {
    gravity = fall;
  }
}

// --- The flame ----------------------------------------------------------------------------

void o_bullet_fire::on_create() {
  o_bullet_player_parent::on_create();
  play(world(), "a_player_fire_bg", flame_launch_priority, 1, 1.4);
  arm(flame);
  const o_player* p = player();
  player_hsp = p ? p->hsp : 0;
  player_facing = p ? p->facing : 1;
  const bool vertical = smer == aim_up || smer == aim_down;
  // A sideways flame takes on the player's speed, and on_timer removes it for the second phase:
  // with player_hsp 3 it leaves at 7 and later slows to 4.
  set_speed(vertical ? flame_vertical_speed : flame.speed + player_hsp);
  timer[timer_lifetime] = flame.lifetime * world().random.range(flame_life_low, flame_life_high);
  launch_direction = direction();
  // The timer reads the direction again, so one set just after creation becomes the one steer goes
  // back to.
  timer[timer_launch] = 1;
}

void o_bullet_fire::on_timer(int n) {
  // Here the end of the lifetime starts the second phase instead of destroying the flame. The
  // return keeps the base handler, which would destroy it, from running; reload and flash still
  // pass through to the base below.
  if (n == timer_lifetime) {
    set_direction(launch_direction);
    set_speed(speed() - player_hsp);
    timer[timer_curl] = flame_second_phase;
    return;
  }
  if (n == timer_curl) {
    destroy();
    return;
  }
  if (n == timer_launch) {
    launch_direction = direction();
    return;
  }
  o_bullet_player_parent::on_timer(n);
}

bool o_bullet_fire::near_block() const {
  if (!has_box()) return false;
  const rt::Box b = box();
  const rt::Box around{b.left - flame_block_reach, b.top - flame_block_reach, b.right + flame_block_reach,
                       b.bottom + flame_block_reach};
  return world().any_at<o_metal_block>(around, this) || world().any_at<o_game_object_parent>(around, this);
}

// In the first phase the direction is rewritten each frame: 90 while a solid lies ahead,
// launch_direction once the way is free. That is what carries the flame up a wall and on over its
// top.
void o_bullet_fire::steer() {
  const bool second_phase = timer[timer_curl] > 0;
  const bool sideways = launch_direction == 0 || launch_direction == 180;
  // 1. It curls up at the end of its life.
  if (second_phase && sideways) {
    // Five degrees a frame towards straight up: from 0 or from 180 it takes 18 frames to reach 90,
    // where the test stops it.
    if ((facing > 0 && direction() < 90) || (facing < 0 && direction() > 90)) set_direction(direction() + flame_curl * facing);
  }
  // 2. It runs up a wall in its way and over the top.
  if (!second_phase) set_direction(overlaps_at<o_solid>(speed() * facing, 0) ? 90 : launch_direction);
  // 3. Under an overhang it turns along it, and dies where it meets it.
  if (!has_box()) return;
  const rt::Box b = box();
  // This is the trailing side. For a shot to the right with box left 100, top 50 and speed 4, the
  // first probe is at (88, 46).
  const double behind = player_facing > 0 ? b.left - flame_overhang_reach : b.right + flame_overhang_reach;
  if (world().any_at<o_solid>(rt::Point{behind, b.top - speed()}, this)) {
    set_direction(player_facing > 0 ? 0 : 180);
    if (world().any_at<o_solid>(rt::Point{behind, y}, this)) destroy();
  }
}

void o_bullet_fire::on_frame() {
  o_bullet_player_parent::on_frame();
  if (overlaps_at<o_water>(0, 0)) {
    destroy();
    return;
  }
  if (frames_alive++ % flame_puff_every == 0) {
    rt::Random& random = world().random;
    for (int i = 0; i < flame_puffs; ++i) {
      world().create<o_fire_effect>(x + random.range(-flame_puff_spread, flame_puff_spread),
                                    y + random.range(-flame_puff_spread, flame_puff_spread), "Effects");
    }
  }
  move_light();
  // Close to a metal block or game object the flame is not steered and keeps its present
  // direction.
  if (!near_block()) steer();
}

// Does not call the base, so a flame leaves smoke instead of sparks and the named effect, and must
// remove its own light. Over the player the smoke is left out.
void o_bullet_fire::on_destroy() {
  if (!overlaps_at<o_player>(0, 0)) {
    rt::Random& random = world().random;
    const int puffs = random.int_range(flame_smoke_min, flame_smoke_max);
    for (int i = 0; i < puffs; ++i) {
      auto& smoke = world().create<o_smoke_effect>(x, y, "Bullets");
      smoke.set_direction(random.range(0, 360));
      smoke.set_speed(random.range(flame_smoke_speed_low, flame_smoke_speed_high));
    }
  }
  remove_light();
}

// --- The minigun --------------------------------------------------------------------------

void o_bullet_minigun::on_create() {
  o_bullet_player_parent::on_create();
  play(world(), "a_heart_plop", launch_priority, 1.3, 1.6);
  play(world(), "a_heart_magic", launch_priority, 1.5, 1.8);
  arm(minigun);
  set_speed(minigun.speed);
  set_direction(direction() + world().random.range(-minigun_spread, minigun_spread));
  angle = direction();
}

// Slows from its first frame, without the pistol's stretched first half.
void o_bullet_minigun::on_frame() {
  o_bullet_player_parent::on_frame();
  rt::Random& random = world().random;
  const bool wet = in_water_at(x, y);
  set_speed(speed() * (wet ? random.range(water_slow_low, water_slow_high) : random.range(slow_low, slow_high)));
}

// --- The muzzle flash ---------------------------------------------------------------------

namespace {

constexpr int flash_light_col = 65535;
constexpr double flash_light_intensity = 0.3;
constexpr double flash_light_radius = 24;
constexpr double flash_side_drop = 3;
constexpr double flash_muzzle_offset = 2;
constexpr double flash_vertical_reach = 14;

}  // namespace

void o_bullet_create_part::on_create() {
  smer = 0;
  const o_player* p = world().first<o_player>();
  shooter = p ? p->id() : rt::noone;
  xscale = p ? p->facing : 1;
  // The creator can set smer only after this has returned, so the sprite, the light and the turn
  // wait for the timer.
  timer[timer_show] = 1;
  sprite = rt::no_sprite;
}

void o_bullet_create_part::on_timer(int n) {
  if (n != timer_show) return;
  sprite = world().sprites.find("s_bullet_create_part");
  frame = 0;
  auto& lamp = world().create<o_light_bullet>(x, y, layer());
  lamp.col = flash_light_col;
  lamp.intensity = flash_light_intensity;
  lamp.radius = flash_light_radius;
  lamp.flickering = false;
  light = lamp.id();
  if (smer == o_bullet_player_parent::aim_up || smer == o_bullet_player_parent::aim_down) {
    // The aim values count quarter turns: aim_up 1 gives 90 and aim_down 3 gives 270.
    angle = smer * 90;
    xscale = 1;
  }
}

void o_bullet_create_part::on_frame() {
  if (const o_player* p = world().find_as<o_player>(shooter)) {
    const double half = sprite_height() / 2.0;
    if (smer == o_bullet_player_parent::aim_up) {
      angle = 90;
      x = p->x + flash_muzzle_offset * p->facing;
      y = p->y - half - flash_vertical_reach;
    } else if (smer == o_bullet_player_parent::aim_down) {
      angle = 270;
      x = p->x + flash_muzzle_offset * p->facing;
      y = p->y + half + flash_vertical_reach;
    } else {
      x = p->x + p->w() * p->facing / 2;
      y = p->y + flash_side_drop;
    }
  }
  if (rt::Instance* lamp = world().find(light)) {
    lamp->x = x;
    lamp->y = y;
  }
  // The sprite test keeps the flash alive while it is still hidden; a sprite of 4 frames ends it
  // once frame reaches 3.
  if (sprite != rt::no_sprite && frame >= sprite_frames() - 1) destroy();
}

void o_bullet_create_part::on_destroy() {
  if (rt::Instance* lamp = world().find(light)) lamp->destroy();
}

void o_bullet_destroy_effect::on_create() {
  o_enemy_explosion::on_create();
  my_head_col = head_col;
  my_tail_col = tail_col;
}

void register_bullets(Game& game) {
  game.types.add<o_bullet_parent, rt::Instance>().on_collision(&o_bullet_parent::on_solid);
  // on_enemy is virtual, so the pointer registered here also reaches a kind's own override.
  game.types.add<o_bullet_player_parent, o_bullet_parent>()
      .field("damage", &o_bullet_player_parent::damage)
      .field("invincible", &o_bullet_player_parent::invincible)
      .field("destroyed_by_wall", &o_bullet_player_parent::destroyed_by_wall)
      .field("hit_metal", &o_bullet_player_parent::hit_metal)
      .field("smer", &o_bullet_player_parent::smer)
      .field("facing", &o_bullet_player_parent::facing)
      .field("my_col", &o_bullet_player_parent::my_col)
      .field("my_destroy_effect", &o_bullet_player_parent::my_destroy_effect)
      .field("time_to_destroy", &o_bullet_player_parent::time_to_destroy)
      .field("reload_spd", &o_bullet_player_parent::reload_spd)
      .on_collision(&o_bullet_player_parent::on_solid_hit)
      .on_collision(&o_bullet_player_parent::on_enemy)
      .on_collision(&o_bullet_player_parent::on_boss);
  game.types.add<o_bullet, o_bullet_player_parent>();
  game.types.add<o_bullet_bubble, o_bullet_player_parent>().field("yspeed", &o_bullet_bubble::yspeed);
  game.types.add<o_bullet_fire, o_bullet_player_parent>();
  game.types.add<o_bullet_minigun, o_bullet_player_parent>();
  game.types.add<o_bullet_create_part, rt::Instance>().field("smer", &o_bullet_create_part::smer);
  game.types.add<o_bullet_destroy_effect, o_enemy_explosion>();
}
