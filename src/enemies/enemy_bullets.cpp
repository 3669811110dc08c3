/*
 * Runs the shots fired at the player: a shared base and three kinds built on it, a puff, a glob
 * and a ball. Each kind's on_create calls the base's first for the common defaults, then sets its
 * own values, and lights up only after choosing its colour. The puff adds to the base's frame
 * step, while the glob and the ball replace it and so must move their light and check their hit
 * points themselves. Hits by the player's bullets are handled in the base, which lowers hp and
 * leaves the destruction to the next frame step. Ending a shot goes through on_destroy, where the
 * light is removed too.
 */
#include "enemies/enemy_bullets.hpp"

#include <algorithm>
#include <cmath>

#include "core/shared_helpers.hpp"
#include "world/fire_effects.hpp"
#include "world/small_effects.hpp"
#include "world/sparks_lights.hpp"
#include "world/terrain.hpp"

namespace {

constexpr double pitch_low = 0.8, pitch_high = 1.2;
constexpr double faded_alpha = 0.3, whole_alpha = 1;

// Dragon puff.
constexpr int puff_priority = 2;
constexpr double thrust_low = 9, thrust_high = 18;
constexpr double puff_frame_speed = 0.5;
constexpr double puff_spd_low = 4, puff_spd_high = 6;
constexpr double puff_damage = 16;
constexpr int puff_col = 255;
constexpr double puff_light = 0.35;
constexpr double puff_scale_low = 0.1, puff_scale_high = 0.25;
constexpr double puff_grow = 0.2;
constexpr double puff_harmless_alpha = 0.4;
constexpr double puff_thrust_boost = 0.5;
constexpr double puff_fade = 0.04;
constexpr double puff_curl_limit = 90;
constexpr double puff_curl_step = 0.5;
constexpr double puff_drag = 0.1;
// The light of each frame of the puff: its colour and how much narrower than the puff.
struct PuffGlow {
  int col;
  double narrower;
};
// Indexed by the sprite's whole frame number, 0 to 4; light_by_frame leaves the light alone for
// frames beyond the table.
constexpr PuffGlow puff_glows[] = {{65535, 2}, {50943, 4}, {39679, 6}, {255, 8}, {8388736, 10}};

// Knight glob.
constexpr int glob_priority = 3;
constexpr double glob_hp = 8;
constexpr double glob_damage = 16;
constexpr double glob_speed = 8;
constexpr int glob_col = 32768;
constexpr double glob_lifetime = 240;
constexpr double glob_light = 0.7;

// Shooter ball.
constexpr int ball_priority = 5;
constexpr double ball_damage = 18;
constexpr double ball_hp = 5;
constexpr double ball_gravity = 0.2;
constexpr int ball_col = 16776960;
constexpr double ball_lifetime = 180;
constexpr double ball_light = 0.5;
constexpr int ball_spark_rounds_min = 2, ball_spark_rounds_max = 4;
constexpr int ball_sparks_per_round = 8;
constexpr double ball_spark_speed = 0.5;
constexpr double ball_spark_decay_low = 0.9, ball_spark_decay_high = 0.96;
constexpr double ball_spark_turn = 10;
constexpr double ball_spark_turn_decay = 0.93;
constexpr double ball_tilt_range = 4;
constexpr double ball_rebound = 0.95;


}  // namespace

// --- The base -------------------------------------------------------------------------------

void o_bullet_enemy_parent::on_create() {
  // These assignments overwrite whatever was set before, so a kind must call this first and set
  // its own values afterwards.
  hp = 6;
  can_damage_player = true;
  can_be_destroyed = true;
  invincible = false;
  can_draw = false;
  time_to_destroy = 60;
  my_col = 16776960;
  my_destroy_effect = "o_bullet_destroy_effect";
  light = rt::noone;
  set_lifetime(time_to_destroy);
}

// Uses my_col as it stands at the call, so a kind must set its colour first.
void o_bullet_enemy_parent::light_up(double intensity) { make_light(my_col, intensity); }

// Field and timer must change together: the timer does the counting, so a new time_to_destroy
// alone would not move the end. A second call replaces the first, as when the glob turns the
// base's 60 frames into 240.
void o_bullet_enemy_parent::set_lifetime(double frames) {
  time_to_destroy = frames;
  timer[timer_lifetime] = frames;
}

void o_bullet_enemy_parent::on_destroy() {
  make_destroy_effect(my_destroy_effect, layer());
  // The light is an object of its own and would stay behind if it were not removed here.
  remove_light();
}

void o_bullet_enemy_parent::on_timer(int n) {
  if (n == timer_lifetime) destroy();
}

// Turns the request left by on_player_bullet into a running timer and clears it, so one ricochet
// starts one flash.
void o_bullet_enemy_parent::take_flash_request() {
  if (!can_draw) return;
  timer[timer_flash] = flash_frames;
  can_draw = false;
}

void o_bullet_enemy_parent::on_frame() {
  if (hp <= 0) destroy();
  take_flash_request();
  move_light();
  // Sets the speed back each frame, whatever changed it. max_spd is 0 by default, so a kind that
  // uses this step stands still until it gives a value.
  set_speed(max_spd);
}

// A shootable shot always spends the bullet, but loses hit points only to one that has not bounced
// off armour before. An armoured shot keeps its hit points and sends the bullet back.
void o_bullet_enemy_parent::on_player_bullet(o_bullet_player_parent& bullet) {
  if (!bullet.hit_metal && can_be_destroyed) {
    hp -= bullet.damage;
    // With glow_loss at 4, a bullet of damage 2 takes 0.5 off the light's intensity. The light may
    // be gone already, hence the lookup.
    if (auto* lamp = world().find_as<o_light_bullet>(light)) lamp->intensity -= bullet.damage / glow_loss;
  }
  if (!can_be_destroyed) {
    can_draw = true;
    if (!bullet.hit_metal) {
      // Turning by 170 to 190 degrees sends the bullet back the way it came, give or take 10.
      // hit_metal then keeps later contacts from turning it again.
      bullet.set_direction(bullet.direction() - world().random.range(turn_back_low, turn_back_high));
      bullet.hit_metal = true;
    }
  } else {
    bullet.destroy();
  }
}

// Leaving the room: once no part of it is inside.
void o_bullet_enemy_parent::on_end_frame() {
  if (outside_room(*this)) destroy();
}

void o_bullet_enemy_parent::on_draw() {
  draw_self();
  const double flash = timer[timer_flash];
  // The red copy lies over the normal drawing and fades with the timer: with 3 of 6 frames left
  // its alpha is 0.5.
  if (flash > 0) game().draw.sprite(sprite, 0, x, y, xscale, yscale, angle, flash_col, flash / flash_frames);
}

// For a glob of 8 hit points, 4 left gives an alpha of 0.65, halfway between 0.3 and 1.
void o_bullet_enemy_parent::fade_by_hp(double max_hp) { alpha = map_range(hp, 0, max_hp, faded_alpha, whole_alpha); }

void o_bullet_enemy_parent::leave_flame(long& frames_alive, int every) {
  // The caller keeps the counter, which is raised before the test: with every = 5 the flames come
  // on frames 5, 10, 15 and so on. every must not be 0, as it divides.
  if (++frames_alive % every != 0) return;
  auto& flame = world().create<o_surgeon_fire>(x, y, "Objects");
  flame.dir = world().random.range(0, 360);
  if (flame_look != rt::no_sprite) flame.sprite = flame_look;
}

// --- The dragon's puff ----------------------------------------------------------------------

void o_enemy_dragon_bullet::on_create() {
  o_bullet_enemy_parent::on_create();
  rt::Random& random = world().random;
  sprite = world().sprites.find("s_enemy_dragon_bullet");
  world().audio.play("a_player_fire_bg", puff_priority, false, 1, random.range(pitch_low, pitch_high));
  timer[timer_thrust] = random.range(thrust_low, thrust_high);
  frame_speed = puff_frame_speed;
  set_speed(0);
  max_spd = random.range(puff_spd_low, puff_spd_high);
  dir_change = 0;
  damage = puff_damage;
  // Saves the starting direction before the next line replaces it with 180; on_frame later picks
  // the side of the curl from dir_init.
  dir_init = direction();
  set_direction(180);
  my_col = puff_col;
  light_up(puff_light);
  target_scale = 1;
  // Starts at a tenth to a quarter of full size, and on_frame grows it towards target_scale.
  xscale = yscale = random.range(puff_scale_low, puff_scale_high);
}

void o_enemy_dragon_bullet::light_by_frame() {
  auto* lamp = world().find_as<o_light_bullet>(light);
  // The puff advances half a frame per step, so its frame is often between two pictures; the light
  // changes only on whole ones.
  if (!lamp || frame != std::floor(frame)) return;
  const auto shown = static_cast<std::size_t>(frame);
  if (shown >= std::size(puff_glows)) return;
  lamp->col = puff_glows[shown].col;
  lamp->radius = std::abs(sprite_width() * xscale) - puff_glows[shown].narrower;
}

void o_enemy_dragon_bullet::on_frame() {
  // The base step comes first because it sets the speed to max_spd; the thrust and curl below then
  // replace that value.
  o_bullet_enemy_parent::on_frame();
  // Closes a fifth of the gap each frame: from 0.25 the next scale is 0.4, then 0.52, so growth is
  // quick at first and slows near the target.
  xscale += (target_scale - xscale) * puff_grow;
  yscale += (target_scale - yscale) * puff_grow;
  if (alpha <= puff_harmless_alpha) can_damage_player = false;
  light_by_frame();
  if (timer[timer_thrust] > 0) set_speed(max_spd + puff_thrust_boost);
  // While the thrust timer runs the puff goes 0.5 above max_spd; once it reads -1 the puff curls
  // and fades. At exactly 0 neither applies and the base's speed stands.
  if (timer[timer_thrust] == -1) {
    alpha -= puff_fade;
    // dir_change is itself added to the direction each frame, so the turn tightens: steps of 0.5,
    // 1 and 1.5 add up to 3 degrees after three frames.
    if (dir_change <= puff_curl_limit) dir_change += dir_init == 0 ? puff_curl_step : -puff_curl_step;
    set_direction(direction() + dir_change);
    set_speed(max_spd - puff_drag);
  }
  if (alpha <= 0) destroy();
}

// A puff leaves nothing behind but takes its light.
void o_enemy_dragon_bullet::on_destroy() { remove_light(); }

// --- The knight's glob ----------------------------------------------------------------------

void o_enemy_knight_bullet::on_create() {
  o_bullet_enemy_parent::on_create();
  sprite = world().sprites.find("s_enemy_knight_bullet");
  flame_look = world().sprites.find("s_wobblethorn_fire");
  world().audio.play("a_lady_shoot", glob_priority, false, 1, world().random.range(pitch_low, pitch_high));
  // Both must be equal at the start, since the alpha is worked out from their ratio and a lower hp
  // would show the glob as already hit.
  max_hp = hp = glob_hp;
  damage = glob_damage;
  // Set once and not held: on_frame does not call the base's step, which would force the speed to
  // max_spd.
  set_speed(glob_speed);
  my_col = glob_col;
  set_lifetime(glob_lifetime);
  light_up(glob_light);
  frames_alive = 0;
}

void o_enemy_knight_bullet::on_frame() {
  move_light();
  fade_by_hp(max_hp);
  leave_flame(frames_alive);
  // Tested after the fade, so it acts on this frame's hit points; at 0 the alpha has reached 0.3.
  if (alpha <= faded_alpha || hp <= 0) destroy();
}

void o_enemy_knight_bullet::on_solid_hit(o_solid& /*solid*/) {
  if (!invincible) destroy();
}

// --- The shooter's ball ---------------------------------------------------------------------

void o_enemy_shooter_bullet::on_create() {
  o_bullet_enemy_parent::on_create();
  rt::Random& random = world().random;
  sprite = world().sprites.find("s_enemy_shooter_bullet");
  world().audio.play("a_enemy_shoot", ball_priority, false, 1, random.range(pitch_low, pitch_high));
  damage = ball_damage;
  max_hp = hp = ball_hp;
  // Whoever creates the ball must set vsp afterwards: at 0 the limits in on_frame are both 0 and
  // the ball neither falls nor hops.
  vsp = 0;
  gravity = ball_gravity;
  set_direction(180);
  my_col = ball_col;
  set_lifetime(ball_lifetime);
  light_up(ball_light);
  // Two to four rounds of eight, so 16 to 32 sparks, each bending by its own random amount.
  const int rounds = random.int_range(ball_spark_rounds_min, ball_spark_rounds_max);
  for (int i = 0; i < rounds * ball_sparks_per_round; ++i) {
    auto& spark = world().create<o_spark>(x, y, layer());
    spark.col_head = rt::c_white;
    spark.col_tail = ball_col;
    spark.set_direction(direction());
    spark.set_speed(ball_spark_speed);
    spark.speed_decay = random.range(ball_spark_decay_low, ball_spark_decay_high);
    spark.dir_change = random.range(-ball_spark_turn, ball_spark_turn);
    spark.dir_change_decay = ball_spark_turn_decay;
  }
}

void o_enemy_shooter_bullet::on_frame() {
  if (hp <= 0) destroy();
  fade_by_hp(max_hp);
  take_flash_request();
  move_light();
  // The wall probes below are measured from the collision box, so without one the ball skips them.
  if (!has_box()) return;
  // A ceiling just above stops the rise, and gravity then brings the ball down.
  if (world().any_at<o_solid>(rt::Point{x, box().top - 1}, this)) set_vspeed(0);
  leave_flame(frames_alive);
  // Keeps the vertical speed within the launch speed both ways: a vsp of -5 gives -5 to 5. min and
  // max keep the limits in order whatever the sign of vsp.
  set_vspeed(std::clamp(vspeed(), std::min(vsp, -vsp), std::max(vsp, -vsp)));
  const double t = map_range(vspeed(), -ball_tilt_range, ball_tilt_range, 0, 1);
  angle = -90 - 180 * std::sin(t) * sign(hspeed());
  // The rebound is taken from vsp, not from the speed of the fall, so hops do not die down: a vsp
  // of -5 gives -4.75 at each landing.
  if (world().any_at<o_solid>(rt::Point{x, box().bottom}, this)) set_vspeed(vsp * ball_rebound);
  // Probes half a box width ahead on the side it is moving to, so a wall behind the ball does not
  // turn it.
  if (world().any_at<o_solid>(rt::Point{x + sign(hspeed()) * box().width() / 2, y}, this)) set_hspeed(-hspeed());
}

void register_enemy_bullets(Game& game) {
  game.types.add<o_bullet_enemy_parent, o_bullet_parent>()
      .field("hp", &o_bullet_enemy_parent::hp)
      .field("can_damage_player", &o_bullet_enemy_parent::can_damage_player)
      .field("can_be_destroyed", &o_bullet_enemy_parent::can_be_destroyed)
      .field("invincible", &o_bullet_enemy_parent::invincible)
      .field("can_draw", &o_bullet_enemy_parent::can_draw)
      .field("time_to_destroy", &o_bullet_enemy_parent::time_to_destroy)
      .field("my_col", &o_bullet_enemy_parent::my_col)
      .field("my_destroy_effect", &o_bullet_enemy_parent::my_destroy_effect)
      .field("damage", &o_bullet_enemy_parent::damage)
      .field("max_spd", &o_bullet_enemy_parent::max_spd)
      .on_collision(&o_bullet_enemy_parent::on_player_bullet);
  game.types.add<o_enemy_dragon_bullet, o_bullet_enemy_parent>()
      .field("dir_change", &o_enemy_dragon_bullet::dir_change)
      .field("dir_init", &o_enemy_dragon_bullet::dir_init)
      .field("target_scale", &o_enemy_dragon_bullet::target_scale);
  // The glob registers a handler for walls, while the ball finds them with its own probes in
  // on_frame.
  game.types.add<o_enemy_knight_bullet, o_bullet_enemy_parent>()
      .field("max_hp", &o_enemy_knight_bullet::max_hp)
      .on_collision(&o_enemy_knight_bullet::on_solid_hit);
  game.types.add<o_enemy_shooter_bullet, o_bullet_enemy_parent>()
      .field("max_hp", &o_enemy_shooter_bullet::max_hp)
      .field("vsp", &o_enemy_shooter_bullet::vsp);
}
