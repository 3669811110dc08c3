/*
 * Moves two enemies through named state functions. The shooter walks until alerted, then takes
 * turns at cowering and shooting, with a jump now and then; none of its states leads back to
 * walking. The dragon walks, winds up, breathes fire and winds up again, and walks on if the
 * player is out of range during a wind-up. The states arm timers: the shooter's timer throws its
 * ball, the dragon's ends its burst. The names put in state_array are tied to the functions by
 * register_shooter_dragon.
 */
#include "enemies/shooter_dragon.hpp"

#include <cmath>

#include "core/shared_helpers.hpp"
#include "enemies/enemy_bullets.hpp"
#include "enemies/walking.hpp"
#include "player/player.hpp"
#include "world/small_effects.hpp"
#include "world/sparks_lights.hpp"
#include "world/terrain.hpp"

namespace {

using Shooter = o_enemy_shooter;
using Dragon = o_enemy_dragon;

// Shooter.
constexpr double shooter_notice_gap = 50;
constexpr double shooter_turn_look = 6;
constexpr double cower_speed_low = 0.9, cower_speed_high = 1;
constexpr int jump_roll_max = 13, jump_roll = 1;  // one chance in 14 per frame near the cower's end
constexpr double jump_window = 2;                 // frames before the end of the cower
constexpr int jump_priority = 4;
constexpr double jump_pitch_low = 0.8, jump_pitch_high = 1.2;
constexpr double jump_low = -4, jump_high = -6;
constexpr double cower_ball_vsp = -3;
constexpr double step_look = 12;
constexpr double step_ground_drop = 3;
constexpr double step_slowdown = 0.25;
constexpr double shot_step = 0.5;
// The band is 0.4 wide and gravity adds 0.2 a frame, so a jump cannot step over it. From -4 the
// speeds tested near the top are about -0.2, 0 and 0.2.
constexpr double apex_band = 0.2;
constexpr double ball_delay = 2;
constexpr double jump_gravity = 0.2;
constexpr double hand_ahead = 14, hand_drop = 4;
constexpr double smoke_spread = 4;
constexpr int smoke_min = 8, smoke_max = 16;
constexpr double ball_hsp = 1.5;

// Dragon.
constexpr double dragon_notice_gap = 64;
constexpr double dragon_turn_look = 6;
constexpr int wind_up_desired_state = Dragon::scare;
constexpr double breath_gap = 480;
constexpr double wind_up_frames = 90;
// At one puff every 3 frames this makes about 34 puffs.
constexpr double burst_frames = 102;
constexpr double mouth_ahead = 28, mouth_rise = 18;
constexpr double above_rise = 32, above_gap = 72;
// Smaller than above_rise, which leaves a band: a player 24 to 32 px higher than the dragon is, by
// height, out of reach of neither breath, so small moves there do not flip the dragon between the
// two.
constexpr double level_rise = 24;
constexpr double out_of_reach_frames = 45;
constexpr int puff_every = 3;
constexpr double puff_spread = 3;
constexpr int glow_col = 65535;
constexpr double glow_intensity = 0.5, glow_radius = 16;
constexpr int fire_priority = 2;
constexpr double fire_pitch_low = 0.8, fire_pitch_high = 1.2;


// --- Shooter --------------------------------------------------------------------------------

void shooter_walk_state(Shooter& self) {
  self.frame_speed = 1;
  if (probe_due(self.tracking_counter)) launch_probe(self, self.xscale);
  // The turn and the step below still run on the frame of the alert, so the shooter moves once
  // more before it cowers.
  if (alerted(self, shooter_notice_gap)) {
    self.frame = 0;
    self.seen_player = false;
    self.state = Shooter::scare;
  }
  turn_at_wall_or_edge(self, shooter_turn_look, self.move_spd);
  self.x += self.move_spd;
}

// The ball takes the jump's own speed, so a higher jump also throws harder. With 0.2 added before
// each move, -4 climbs 38 px in 20 frames and -6 climbs 87 px in 30, if no ceiling stops it. One
// ball is loaded because the timer throws nothing at 0.
void start_jump(Shooter& self) {
  play_pitched(self, "a_enemy_shooter_jump", jump_priority, jump_pitch_low, jump_pitch_high);
  self.sprite = self.looks.jump;
  tall_squash(self);
  self.vsp = self.game().random.int_range(0, 1) == 0 ? jump_low : jump_high;
  self.bullet_vsp = self.vsp;
  self.bullets = 1;
  self.state = Shooter::jump;
}

void shooter_scare_state(Shooter& self) {
  Game& game = self.game();
  self.sprite = self.looks.scared;
  self.frame_speed = game.random.range(cower_speed_low, cower_speed_high);
  self.xscale = game.first<o_player>()->x < self.x ? -1 : 1;
  push_up_out_of_solid(self, static_cast<int>(game.room_height()));
  // Taking a sprite of 10 frames, the roll is made while frame is above 8 and the cower ends a
  // little above 9, so each cower gets only a few rolls.
  if (self.frame > self.sprite_frames() - jump_window && game.random.int_range(0, jump_roll_max) == jump_roll) {
    start_jump(self);
  }
  // Strictly past the last step, of whichever sprite it shows by now.
  if (self.frame > self.sprite_frames() - self.frame_speed) {
    // The animation waits at frame 0 until the ball has left: at speed 0 the end test of the shoot
    // state cannot pass. This block comes after the jump roll, so it has the last word on the
    // state.
    self.frame_speed = 0;
    self.frame = 0;
    self.bullets = 1;
    self.bullet_vsp = cower_ball_vsp;
    self.timer[Shooter::timer_ball] = 1;
    self.state = Shooter::shoot;
  }
}

bool collider_covers(const rt::World& world, double px, double py) {
  return world.any_covers<o_collider_parent>(rt::Point{px, py});
}

void shooter_shoot_state(Shooter& self) {
  self.sprite = self.looks.stand;
  self.move_spd = 0;
  // The timer sets this when the ball is out; the shoot animation starts only then.
  if (self.can_shoot) {
    self.frame_speed = 1;
    self.can_shoot = false;
  }
  const double ahead = self.x + step_look * self.xscale;
  // The step needs ground 3 px under the feet, 12 px ahead, and nothing at body height there, so
  // the shooter neither steps off a ledge nor into a wall.
  if (collider_covers(self.world(), ahead, bbox_bottom(self) + step_ground_drop) &&
      !collider_covers(self.world(), ahead, self.y)) {
    self.x += self.bullet_hsp * self.xscale;
  }
  // Runs down whether or not the step was taken. A shot's 0.5 gives steps of 0.5 and 0.25, so 0.75
  // px in all.
  if (self.bullet_hsp > 0) self.bullet_hsp -= step_slowdown;
  // Strictly past the last step.
  if (self.frame > self.sprite_frames() - self.frame_speed) {
    self.frame_speed = 0;
    self.frame = 0;
    self.bullets -= 1;
  }
  if (self.bullets <= 0) self.state = Shooter::scare;
}

// Gravity and the move come before the floor test, which lets the first frame get clear: -4
// becomes -3.8, so the point 1 px under the feet is by then 2.8 px above where they stood.
void shooter_jump_state(Shooter& self) {
  self.frame = 0;
  // Each frame in the band sets the timer back to 2, which puts the throw off instead of adding a
  // second one.
  if (std::abs(self.vsp) <= apex_band) self.timer[Shooter::timer_ball] = ball_delay;
  self.vsp += jump_gravity;
  // A ceiling ends the climb. The zeroed speed lies in the apex band on the next frame, so a jump
  // cut short still gets its ball unless it lands at once.
  if (self.overlaps_at<o_solid>(0, -1)) {
    self.vsp = 0;
    self.y += 1;
  }
  self.y += self.vsp;
  if (floor_at(self.world(), self.x, bbox_bottom(self) + 1)) {
    flat_squash(self);
    self.sprite = self.looks.scared;
    self.vsp = 0;
    self.state = Shooter::scare;
  }
}

// --- Dragon ---------------------------------------------------------------------------------

// Turns the dragon's look and breath toward the player; with the player straight above or
// below it keeps the side it had, where the sign alone would leave it without a scale.
void face_player(Dragon& self, bool breath_too) {
  self.xscale = side_toward(self.x, self.game().first<o_player>()->x, sign(self.xscale));
  // xscale turns the picture, facing aims the breath; the alert in the walk turns the picture
  // alone.
  if (breath_too) self.facing = self.xscale;
}

void dragon_walk_state(Dragon& self) {
  const bool probe = probe_due(self.tracking_counter);
  self.facing = sign(self.move_spd);
  if (probe) launch_probe(self, self.xscale, wind_up_desired_state);
  if (alerted(self, dragon_notice_gap)) {
    face_player(self, false);
    // One counter serves the gap between probes, the wind-up and the gap between puffs. A count
    // left over from walking would shorten the wind-up.
    self.tracking_counter = 0;
    self.sprite = self.looks.scare;
    self.seen_player = false;
    self.state = Dragon::scare;
  }
  turn_at_wall_or_edge(self, dragon_turn_look, self.move_spd);
  self.x += self.move_spd;
}

// seen_player is cleared at the alert and set by on_kind_timer when a burst ends. So the first
// wind-up follows the player from side to side, while one after a burst keeps the side and the
// sprite it was given.
void dragon_scare_state(Dragon& self) {
  if (!self.seen_player) {
    face_player(self, true);
    self.sprite = self.looks.scare;
  }
  // A single frame with the player beyond 480 drops the wind-up, and its 90 frames start over
  // after the next alert.
  if (player_within(self, breath_gap)) {
    self.put_out_glow();
    self.tracking_counter += 1;
    if (self.tracking_counter >= wind_up_frames) {
      self.tracking_counter = 0;
      // Armed once for the whole burst; changing between the side and upward breath leaves it
      // running, so both share the 102 frames.
      self.timer[Dragon::timer_burst] = burst_frames;
      self.state = Dragon::shoot_side;
      self.sprite = self.looks.shoot_side;
    }
  } else {
    self.sprite = self.looks.walk;
    self.state = Dragon::walk;
    self.tracking_counter = 0;
  }
}

// Every third frame a puff from the mouth; the first one of a burst lights the glow there.
void breathe(Dragon& self, double mouth_x, double mouth_y, double direction) {
  self.tracking_counter += 1;
  if (std::fmod(self.tracking_counter, puff_every) != 0) return;
  self.tracking_counter = 0;
  Game& game = self.game();
  // glow stays true until put_out_glow, so a burst makes one light however many puffs it has.
  if (!self.glow) {
    self.glow = true;
    self.light = light_on(self, -1, glow_col, glow_intensity, false, glow_radius);
    if (auto* lamp = game.find_as<o_light_bullet>(self.light)) {
      lamp->x = mouth_x;
      lamp->y = mouth_y;
    }
  }
  auto& puff = game.create<o_enemy_dragon_bullet>(mouth_x, mouth_y + game.random.range(-puff_spread, puff_spread),
                                                  "Bullets");
  play_pitched(self, "a_dragon_fire", fire_priority, fire_pitch_low, fire_pitch_high);
  puff.set_direction(direction);
  puff.dir_init = direction;
}

// Counts a frame the player spends out of the breath's reach; true once it has been enough.
bool out_of_reach(Dragon& self, bool out) {
  if (!out) return false;
  // The count is kept while the player is back in reach, so the 45 frames need not be in a row: 30
  // out, a while in, then 15 out is enough. Both breath states add to it.
  self.dir_count += 1;
  if (self.dir_count < out_of_reach_frames) return false;
  self.dir_count = 0;
  return true;
}

// The dragon turns round by way of the upward breath: 45 frames with the player behind send it to
// shoot_up, and 45 more with the player not high enough bring it back here, facing the player.
void dragon_shoot_side_state(Dragon& self) {
  const o_player& player = *self.game().first<o_player>();
  const bool above = player.y < self.y - above_rise && player_within(self, above_gap);
  const bool behind = self.facing == 1 ? player.x < self.x : self.facing == -1 && player.x > self.x;
  if (out_of_reach(self, above || behind)) {
    self.sprite = self.looks.shoot_up;
    self.state = Dragon::shoot_up;
  }
  // Directions are in degrees: 0 is right, 90 up, 180 left.
  breathe(self, self.x + mouth_ahead * self.facing, self.y, self.facing == 1 ? 0 : 180);
}

void dragon_shoot_up_state(Dragon& self) {
  const o_player& player = *self.game().first<o_player>();
  if (out_of_reach(self, player.y >= self.y - level_rise)) {
    face_player(self, true);
    self.sprite = self.looks.shoot_side;
    self.state = Dragon::shoot_side;
  }
  breathe(self, self.x, self.y - mouth_rise, 90);
}

}  // namespace

void Shooter::on_kind_create() {
  const rt::SpriteCatalogue& sprites = game().sprites;
  looks = {sprites.find("s_enemy_shooter"), sprites.find("s_enemy_shooter_scared"), sprites.find("s_enemy_shooter_jump")};
  sprite = looks.stand;
  max_hp = hp = start_hp;
  damage = 0;
  move_spd = walk_speed;
  vsp = 0;
  bullet_vsp_innit = bullet_vsp = -4;
  bullet_hsp = 0;
  bullets = 3;
  can_shoot = false;
  seen_player = false;
  tracking_counter = 0;
  facing = 1;
  // In the order of the State values: shoot 0, walk 1, scare 2, jump 3.
  state_array = {"shooter_shoot_state", "shooter_walk_state", "shooter_scare_state", "shooter_jump_state"};
  state = walk;
}

// Throws for both the ground shot and the jump; the state that armed the timer has already chosen
// bullet_vsp.
void Shooter::on_kind_timer(int n) {
  if (n != timer_ball || bullets <= 0) return;
  Game& g = game();
  rt::Random& random = g.random;
  const double hand_x = x + hand_ahead * xscale, hand_y = y + hand_drop;
  const int smoke = random.int_range(smoke_min, smoke_max);
  for (int i = 0; i < smoke; ++i) g.create<o_smoke_effect>(hand_x + random.range(-smoke_spread, smoke_spread), hand_y, "Effects");
  auto& ball = g.create<o_enemy_shooter_bullet>(hand_x, hand_y, "Bullets");
  ball.set_motion(xscale < 0 ? -ball_hsp : ball_hsp, bullet_vsp);
  ball.vsp = bullet_vsp;
  bullet_vsp = bullet_vsp_innit;
  can_shoot = true;
  bullet_hsp = shot_step;
}

void Dragon::on_kind_create() {
  const rt::SpriteCatalogue& sprites = game().sprites;
  looks = {sprites.find("s_enemy_dragon_walk"), sprites.find("s_enemy_dragon_scare"),
           sprites.find("s_enemy_dragon_shoot_side"), sprites.find("s_enemy_dragon_shoot_up"),
           sprites.find("s_enemy_dragon_breathe")};
  sprite = looks.walk;
  max_hp = hp = start_hp;
  damage = 0;
  move_spd = walk_speed;
  facing = 1;
  light = rt::noone;
  glow = false;
  seen_player = false;
  tracking_counter = 0;
  dir_count = 0;
  // In the order of the State values: shoot_up 0, shoot_side 1, walk 2, scare 3.
  state_array = {"dragon_shoot_up_state", "dragon_shoot_side_state", "dragon_walk_state", "dragon_scare_state"};
  state = walk;
}

void Dragon::on_kind_timer(int n) {
  if (n != timer_burst) return;
  seen_player = true;
  state = scare;
  sprite = looks.breathe;
}

// Runs on every frame of a wind-up, so it has to cope with a lamp that is already gone. Clearing
// glow lets the next burst light a new one.
void Dragon::put_out_glow() {
  if (rt::Instance* lamp = game().find(light)) lamp->destroy();
  light = rt::noone;
  glow = false;
}

// Without this a dragon killed in mid-burst would leave its lamp behind.
void Dragon::on_destroy() {
  o_enemy_parent::on_destroy();
  if (rt::Instance* lamp = game().find(light)) lamp->destroy();
}

void register_shooter_dragon(Game& game) {
  game.types.add<Shooter, o_enemy_parent>()
      .field("move_spd", &Shooter::move_spd)
      .field("vsp", &Shooter::vsp)
      .field("bullet_vsp_innit", &Shooter::bullet_vsp_innit)
      .field("bullet_vsp", &Shooter::bullet_vsp)
      .field("bullet_hsp", &Shooter::bullet_hsp)
      .field("bullets", &Shooter::bullets)
      .field("can_shoot", &Shooter::can_shoot)
      .field("tracking_counter", &Shooter::tracking_counter)
      .field("facing", &Shooter::facing);
  game.types.add<Dragon, o_enemy_parent>()
      .field("move_spd", &Dragon::move_spd)
      .field("facing", &Dragon::facing)
      .field("glow", &Dragon::glow)
      .field("tracking_counter", &Dragon::tracking_counter)
      .field("dir_count", &Dragon::dir_count);
  // These strings must match the ones in state_array letter for letter.
  game.scripts.add("shooter_shoot_state", shooter_shoot_state);
  game.scripts.add("shooter_walk_state", shooter_walk_state);
  game.scripts.add("shooter_scare_state", shooter_scare_state);
  game.scripts.add("shooter_jump_state", shooter_jump_state);
  game.scripts.add("dragon_shoot_up_state", dragon_shoot_up_state);
  game.scripts.add("dragon_shoot_side_state", dragon_shoot_side_state);
  game.scripts.add("dragon_walk_state", dragon_walk_state);
  game.scripts.add("dragon_scare_state", dragon_scare_state);
}
