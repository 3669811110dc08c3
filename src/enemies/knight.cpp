/*
 * Runs a shielded enemy from four state scripts: patrol, guard, dash and volley. Within a state
 * the sprite shown marks the phase and the end of its animation moves things on, so changing a
 * sprite changes the logic too. Patrol leads to guard when the player is noticed; standing guard
 * draws a dash or a volley, and both return through back_to_guard. The states share move_spd and
 * tracking_counter, whose meaning changes with the state, and can_be_hit decides whether a bullet
 * reaches the parent's handler or is knocked away.
 */
#include "enemies/knight.hpp"

#include <cmath>

#include "core/shared_helpers.hpp"
#include "enemies/walking.hpp"
#include "player/bullets.hpp"
#include "player/player.hpp"
#include "world/small_effects.hpp"
#include "world/terrain.hpp"

namespace {

using Knight = o_enemy_knight_wobblethorn;

// Counters run in frames, so waits given in seconds are multiplied by this: 0.6 to 1.2 becomes 36
// to 72.
constexpr double second = 60;

// Walking.
constexpr double wall_look = 3;
constexpr double edge_look = 18;
constexpr double turn_wait_low = 60, turn_wait_high = 180;
constexpr double step_back = 3;
constexpr double notice_gap = 52;

// Hiding.
constexpr double give_up_gap = 520;
constexpr double look_up_rise = 24;  // the player this far above, and near, makes it raise the shield
constexpr double look_up_gap = 64;
constexpr double shuffle_look = 6;
constexpr double corner_inset = 3;
constexpr double shuffle_wait_low = 0.6, shuffle_wait_high = 1.2;  // seconds of standing
constexpr double shuffle_time_low = 0.5, shuffle_time_high = 1.3;  // seconds of shuffling
constexpr double attack_wait_low = 1, attack_wait_high = 1.5;      // seconds of standing guard

// Dash.
constexpr double dash_top_speed = 12;
constexpr int dash_priority = 2;
constexpr double dash_pitch_low = 0.9, dash_pitch_high = 1.2;
constexpr int dash_dust_min = 10, dash_dust_max = 18;
constexpr double dust_behind = 10;
constexpr double dust_speed = 2;
constexpr double dash_wall_look = 34;
constexpr double dash_wall_rise = 4;
constexpr double dash_floor_drop = 4;
constexpr double dash_frames = 60;
constexpr int shade_col = 16777215;
constexpr double shade_alpha = 0.5;
// From the top speed of 12 the steps shrink to 9, 6.75, about 5.1 and so on.
constexpr double brake = 0.75;

// Volley.
constexpr int volley_priority = 2;
constexpr double volley_pitch_low = 0.6, volley_pitch_high = 0.8;
constexpr double hand_ahead = 18;

// Plink.
constexpr int plink_priority = 6;
constexpr double plink_pitch_low = 1.6, plink_pitch_high = 1.7;


bool shows(const Knight& self, rt::SpriteId sprite) { return self.sprite == sprite; }

// Back behind the shield at the end of an attack.
void back_to_guard(Knight& self) {
  self.sprite = self.looks.hide;
  self.frame_speed = 0;
  self.frame = 0;
  self.move_spd = 0;
  self.state = Knight::hide;
  self.can_be_hit = false;
}

void knight_walk_state(Knight& self) {
  if (probe_due(self.tracking_counter)) launch_probe(self, self.facing);
  // The turn itself waits for timer_turn. The step back takes it away from the wall or edge; if
  // the test still held, the wait would be set anew each frame.
  if (blocked_ahead(self, wall_look, edge_look, self.facing)) {
    self.timer[Knight::timer_turn] = self.game().random.range(turn_wait_low, turn_wait_high);
    self.move_spd = 0;
    self.x -= step_back * self.facing;
    self.frame_speed = 0;
    self.frame = 0;
  }
  if (alerted(self, notice_gap)) {
    self.tracking_counter = 0;
    self.move_spd = 0;
    self.frame_speed = 1;
    self.frame = 0;
    self.seen_player = false;
    self.state = Knight::hide;
    self.sprite = self.looks.go_to_hide;
  }
  // move_spd carries its own sign here, unlike in the dash, where it is a size and facing gives
  // the side.
  self.x += self.move_spd;
}

// Whether a shuffle would run into a wall or off either bottom corner.
bool shuffle_blocked(const Knight& self) {
  const double below = bbox_bottom(self) + 1;
  const rt::World& world = self.world();
  // At a shuffle speed of 1.5 the wall test reaches 9 px to the side it moves. The floor points
  // lie 3 px inside each corner and 1 px below the box, and both must find floor whichever way it
  // goes.
  return self.overlaps_at<o_solid>(shuffle_look * self.move_spd, 0) ||
         !floor_at(world, bbox_left(self) + corner_inset, below) ||
         !floor_at(world, bbox_right(self) - corner_inset, below);
}

// Standing guard: count toward a shuffle and toward an attack.
void stand_guard(Knight& self) {
  rt::Random& random = self.game().random;
  self.move_spd = 0;
  self.tracking_counter += 1;
  self.attack_counter += 1;
  self.frame_speed = 0;
  // The limit is drawn anew each frame, so a shuffle can start from a count of 36 on and is put
  // off no further than 72.
  if (self.tracking_counter >= second * random.range(shuffle_wait_low, shuffle_wait_high)) {
    self.move_spd = random.int_range(0, 1) == 0 ? self.move_spd_init : -self.move_spd_init;
    self.tracking_counter = 0;
    self.timer[Knight::timer_shuffle] = second * random.range(shuffle_time_low, shuffle_time_high);
    self.frame += 1;
  }
  // The same kind of draw, between 60 and 90 frames. During a shuffle hide_state does not call
  // here, so this count stands still. An attack opens the shield until back_to_guard closes it.
  if (self.attack_counter >= second * random.range(attack_wait_low, attack_wait_high)) {
    self.attack_counter = 0;
    self.frame_speed = 1;
    const bool volley = random.int_range(0, 1) == 0;
    self.state = volley ? Knight::shoot : Knight::charge;
    self.move_spd = 0;
    self.sprite = volley ? self.looks.shoot : self.looks.charge;
    self.frame = 0;
    self.can_be_hit = true;
    self.col_to_hit = Knight::open_col;
  }
}

void knight_hide_state(Knight& self) {
  const o_player* player = self.game().first<o_player>();
  if (player_farther(self, give_up_gap)) {
    self.state = Knight::walk;
    self.sprite = self.looks.walk;
    self.move_spd = self.move_spd_init * self.facing;
  }
  self.facing = player->x > self.x ? 1 : -1;
  // The picture of going into hiding must play out; replaced here, its end would not be seen below
  // and the shield would not close.
  if (!shows(self, self.looks.go_to_hide)) {
    const bool above = player->y <= self.y - look_up_rise && player_within(self, look_up_gap);
    self.sprite = above ? self.looks.hide_up : self.looks.hide;
  }
  if (shows(self, self.looks.hide) || shows(self, self.looks.hide_up)) {
    if (self.timer[Knight::timer_shuffle] != -1) {
      self.frame_speed = 1;
      if (shuffle_blocked(self)) {
        // Backs off 6 px and reverses, so one shuffle can go both ways before its timer runs out.
        self.x -= shuffle_look * sign(self.move_spd);
        self.move_spd = -self.move_spd;
      }
    } else {
      stand_guard(self);
    }
  }
  if (shows(self, self.looks.go_to_hide) && animation_ends(self)) {
    self.frame_speed = 0;
    self.frame = 0;
    self.sprite = self.looks.hide;
    // -1 makes the knight begin by standing guard instead of shuffling. can_be_hit changes here
    // and not when hiding began, so a knight open until then stays open while the shield comes up.
    self.timer[Knight::timer_shuffle] = -1;
    self.can_be_hit = false;
  }
  self.x += self.move_spd;
}

void start_dash(Knight& self) {
  Game& game = self.game();
  rt::Random& random = game.random;
  play_pitched(self, "a_knight_dash", dash_priority, dash_pitch_low, dash_pitch_high);
  const double spread = self.sprite_height() / 3.0;
  const int dust = random.int_range(dash_dust_min, dash_dust_max);
  for (int i = 0; i < dust; ++i) {
    auto& puff = game.create<o_dust_effect>(self.x - dust_behind * self.facing, self.y + random.range(-spread, spread),
                                            "Effects");
    puff.set_hspeed(-dust_speed * self.facing);
  }
  // This sprite is what lets knight_charge_state gain speed.
  self.sprite = self.looks.charge_forward;
}

// A fading copy of the knight as it is drawn.
void leave_shade(Knight& self) {
  auto& shade = self.game().create<o_player_shade_effect>(self.x, self.y, self.layer());
  shade.col = shade_col;
  shade.sprite = self.sprite;
  shade.frame = self.frame;
  shade.frame_speed = 0;
  // Facing is kept apart from xscale, so the copy must multiply it in, along with the squash
  // scales, to match the picture.
  shade.xscale = self.xscale * self.scale_x * self.facing;
  shade.yscale = self.yscale * self.scale_y;
  shade.alpha = shade_alpha;
}

void knight_charge_state(Knight& self) {
  if (shows(self, self.looks.charge) && animation_ends(self)) start_dash(self);
  // Checked during the wind-up too, so a wall or ledge ahead sends it to the braking picture
  // before it has run. The wall test is raised 4 px, which keeps the floor underfoot out of it.
  const bool open_ahead = !self.overlaps_at<o_solid>(dash_wall_look * self.facing, -dash_wall_rise) &&
                          floor_at(self.world(), self.x + self.sprite_width() * self.facing,
                                   bbox_bottom(self) + dash_floor_drop) &&
                          self.tracking_counter < dash_frames;
  if (open_ahead) {
    if (shows(self, self.looks.charge_forward)) {
      self.tracking_counter += 1;
      if (std::fmod(self.tracking_counter, 2) == 0) leave_shade(self);
      // Gains 1 a frame from 0, so full speed takes 12 frames and lands on exactly 12 for the
      // comparison below.
      if (self.move_spd < dash_top_speed) self.move_spd += 1;
    }
  } else {
    self.sprite = self.looks.charge_back;
    self.frame_speed = 1;
    // Holds in the first braking frame after full speed, since 12 becomes 9 right after; a reset
    // in every frame would keep the picture from reaching its end.
    if (self.move_spd == dash_top_speed) self.frame = 0;
    self.move_spd *= brake;
  }
  if (shows(self, self.looks.charge_back) && animation_ends(self)) {
    back_to_guard(self);
    // stand_guard counts on with the same field, so the dash's count must not be left in it.
    self.tracking_counter = 0;
  }
  self.x += self.move_spd * self.facing;
}

void throw_volley(Knight& self) {
  play_pitched(self, "a_enemy_shooter_jump", volley_priority, volley_pitch_low, volley_pitch_high);
  const rt::Point hand{self.x + hand_ahead * self.facing, self.y};
  throw_glob_fan(self, self.facing, [&] { return hand; });
  self.sprite = self.looks.shoot_back;
  // Must be back at the start before the shoot_back test in knight_shoot_state, which runs in this
  // same frame.
  self.frame = 0;
}

void knight_shoot_state(Knight& self) {
  if (shows(self, self.looks.shoot) && animation_ends(self)) throw_volley(self);
  if (shows(self, self.looks.shoot_back) && animation_ends(self)) back_to_guard(self);
}

}  // namespace

void Knight::on_kind_create() {
  const rt::SpriteCatalogue& sprites = game().sprites;
  // Filled by position: the order must match the fields of Looks.
  looks = {sprites.find("s_enemy_knight_walk"),          sprites.find("s_enemy_knight_go_to_hide"),
           sprites.find("s_enemy_knight_hide"),          sprites.find("s_enemy_knight_hide_up"),
           sprites.find("s_enemy_knight_charge"),        sprites.find("s_enemy_knight_charge_forward"),
           sprites.find("s_enemy_knight_charge_back"),   sprites.find("s_enemy_knight_shoot"),
           sprites.find("s_enemy_knight_shoot_back")};
  sprite = looks.walk;
  max_hp = hp = start_hp;
  damage = 0;
  can_be_hit = true;
  col_to_hit = open_col;
  facing = 1;
  move_spd_init = move_spd = walk_speed;
  seen_player = false;
  tracking_counter = attack_counter = 0;
  // In the order of the State enum, under the names register_knight gives the scripts.
  state_array = {"knight_walk_state", "knight_hide_state", "knight_charge_state", "knight_shoot_state"};
  state = walk;
}

void Knight::on_frame() {
  o_enemy_parent::on_frame();
  // Set after the parent's frame event, so a shield opened or closed during it has its colour in
  // the same frame.
  col_to_hit = can_be_hit ? open_col : shield_col;
}

void Knight::on_kind_timer(int n) {
  if (n != timer_turn) return;
  // Ends the wait begun in knight_walk_state, which had stopped both the speed and the animation.
  facing = -facing;
  move_spd_init = -move_spd_init;
  move_spd = move_spd_init;
  frame_speed = 1;
}

void Knight::on_player_bullet(o_bullet_player_parent& bullet) {
  if (can_be_hit) {
    o_enemy_parent::on_player_bullet(bullet);
    return;
  }
  // Comes while the bullet still exists; destroying it is the last step. The parent's handler is
  // not called on this path.
  meet_before_spending(bullet);
  timer[timer_flash] = plink_flash;
  play_pitched(*this, "a_bullet_shot_spiker", plink_priority, plink_pitch_low, plink_pitch_high);
  bullet.destroy();
}

void Knight::on_draw() { draw_flashing(facing, col_to_hit); }

void register_knight(Game& game) {
  game.types.add<Knight, o_enemy_parent>()
      .field("can_be_hit", &Knight::can_be_hit)
      .field("facing", &Knight::facing)
      .field("move_spd_init", &Knight::move_spd_init)
      .field("move_spd", &Knight::move_spd)
      .field("tracking_counter", &Knight::tracking_counter)
      .field("attack_counter", &Knight::attack_counter)
      .on_collision(&Knight::on_player_bullet);
  game.scripts.add("knight_walk_state", knight_walk_state);
  game.scripts.add("knight_hide_state", knight_hide_state);
  game.scripts.add("knight_charge_state", knight_charge_state);
  game.scripts.add("knight_shoot_state", knight_shoot_state);
}
