// Fenwhistle's half of the duo fight: it drops in at half time, talks, and then dashes, hops
// and slams in turn, never the same attack twice in a row.
#include <algorithm>
#include <cmath>

#include "bosses/boss_talk.hpp"
#include "bosses/boss_twin.hpp"
#include "bosses/surgeon_fight.hpp"
#include "core/language.hpp"
#include "core/music.hpp"
#include "core/shared_helpers.hpp"
#include "player/gun_pickup.hpp"
#include "player/player.hpp"
#include "story/speech_bubble.hpp"
#include "world/small_effects.hpp"
#include "world/terrain.hpp"

namespace {

using Knight = o_boss_sir_fenwhistle;

constexpr double music_change_ms = 1;
constexpr int dash_amount_min = 5, dash_amount_max = 8;

// Intro.
constexpr double player_clear = 96;  // the player is kept this far from the centre
constexpr double player_edge = 186;
constexpr double push = 0.1;
constexpr double surgeon_edge = 196;
constexpr double surgeon_ease = 0.1;
constexpr double drop_speed = 5;
constexpr int land_priority = 8;
constexpr double land_shake = 14, land_shake_seconds = 0.8;
constexpr double page_heights = 0.45;
constexpr double first_idle = 222, surgeon_first_attack = 210;

// The last page names the script that hands the scene over to the fight. It is registered at the
// end of the file, and the two strings must match.
constexpr PageRow intro_rows[] = {
    {"boss_fenwhistle0", self_speaker, "o_boss_sir_fenwhistle", ""},
    {"boss_fenwhistle1", "o_player", "o_player", ""},
    {"boss_fenwhistle2", "o_player", "o_player", ""},
    {"boss_fenwhistle3", self_speaker, "o_boss_sir_fenwhistle", ""},
    {"boss_fenwhistle4", self_speaker, "o_boss_sir_fenwhistle", "fenwhistle_text_advance"},
};
constexpr PageTable intro_pages{"o_boss_sir_fenwhistle", intro_rows};

// Idle.
constexpr double idle_after_dash = 150, idle_after_hops = 126, idle_after_slam = 138;
constexpr double slide_ease = 0.12, slide_stop = 0.2;
constexpr double tell_frames = 60;
constexpr double tell_step = 0.25;  // tell frames a frame, held on the last

// Dash.
constexpr double dash_look = 70, dash_rise = 4;
constexpr double dash_speed = 8, dash_ease = 0.07, dash_brake = 0.1;
constexpr double dash_shade_alpha = 0.4;

// Hops.
constexpr int pogo_priority = 3;
constexpr double hop_pitch_low = 0.8, hop_pitch_high = 1.2;
constexpr int jumps_min = 2, jumps_max = 5;
constexpr double hop_first_speed = -3.7, hop_gravity = 0.15, hop_lift = 2;
constexpr double hop_speed = -7;
constexpr int hop_shade_every = 5;
constexpr double hop_shade_alpha = 0.4;
constexpr int hop_land_priority = 3;
constexpr double hop_land_pitch_low = 1.3, hop_land_pitch_high = 1.7;
constexpr double hop_shake = 8, hop_shake_seconds = 0.15;
constexpr int hop_dust_from = -5, hop_dust_to = 4;
constexpr double hop_dust_rise_low = -0.75, hop_dust_rise_high = -0.25;
constexpr double probe_side = 6, probe_rise = 4;
constexpr double drift = 2, drift_ease = 0.02;

// Hover and slam.
constexpr double slam_pitch_low = 1, slam_pitch_high = 1.2;
constexpr double hover_y = 67, hover_reached_y = 70, hover_ease = 0.05;
constexpr double first_aim = 30;
constexpr double aim_ease = 0.14;
constexpr double aim_offset_low = 12, aim_offset_high = 66;
constexpr double aim_margin = 32;
constexpr double aim_wait_low = 0.3 * 60, aim_wait_high = 0.5 * 60;
constexpr double aim_pitch_low = 1.5, aim_pitch_high = 1.8;
constexpr double slam_sound_pitch_low = 0.8, slam_sound_pitch_high = 1.2;
constexpr double rise_y = 36, rise_reached_y = 38, rise_ease = 0.09;
constexpr double dive_speed = 8, dive_ease = 0.12;
constexpr double dive_shade_alpha = 0.5;
constexpr double slam_shake = 25, slam_shake_seconds = 0.3;
constexpr int slam_dust_from = -9, slam_dust_to = 8;
constexpr double slam_dust_rise_low = -1.4, slam_dust_rise_high = -0.25;
constexpr double slam_dust_scale = 2;
constexpr double slam_land_pitch_low = 1.2, slam_land_pitch_high = 1.5;
constexpr double dust_push_low = 1, dust_push_high = 3;

// Destruction: the gun it leaves.
constexpr int dropped_gun = 2;
constexpr double dropped_level = 3;
constexpr double pickup_frame = 1;

constexpr std::string_view knight_hurt[] = {"a_sir_fenwhistle_hurt0", "a_sir_fenwhistle_hurt1",
                                            "a_sir_fenwhistle_hurt2", "a_sir_fenwhistle_hurt3",
                                            "a_sir_fenwhistle_hurt4"};

// Shows a still frame. The speed goes to 0, so a caller that wants the look to play must set
// `frame_speed` again afterwards, as the landing and the idle state do.
void show(Knight& self, rt::SpriteId look, double frame) {
  self.sprite = look;
  self.frame = frame;
  self.frame_speed = 0;
}

bool intro_floor_at(const Knight& self, double py) {
  return self.world().any_at<o_fenwhistle_intro_collision>(rt::Point{self.x, py}, &self);
}

bool solid_at(const Knight& self, double py) { return self.world().any_at<o_solid>(rt::Point{self.x, py}, &self); }

// Out of the invisible floor while the point `below` px under its lowest row is in it
// (negative: above).
void step_out_of_intro_floor(Knight& self, double below) {
  // Without a box there is no lowest row to test. The box follows `y`, so it is read again for
  // every pixel of the climb. With the bottom at 100, a `below` of -1 probes y 98 and lets the
  // knight stay one row deep, while 1 probes y 100, just under the feet.
  if (!self.has_box()) return;
  while (intro_floor_at(self, self.box().bottom - 1 + below)) self.y -= 1;
}

// Moves the player a tenth of the remaining way per frame. In a room 640 wide the centre is 320: a
// player less than 96 px from it, on either side, is eased toward x 224, one left of 186 toward
// 186 and one right of 454 toward 454. Anywhere else x stays as it is, and the player is turned to
// the centre in every case.
void push_player_aside(Game& g) {
  o_player* player = g.first<o_player>();
  if (!player) return;
  const double w = g.room_width(), centre = w / 2;
  if (std::abs(player->x - centre) < player_clear) {
    player->x += (centre - player_clear - player->x) * push;
  } else if (player->x < player_edge) {
    player->x += (player_edge - player->x) * push;
  } else if (player->x > w - player_edge) {
    player->x += (w - player_edge - player->x) * push;
  }
  player->facing = player->x < centre ? 1 : -1;
}

// Eases the partner a tenth of the way per frame to half the room's height. Its x changes only
// while it is less than 196 px from a side of the room, and then toward that distance.
void move_surgeon_aside(Game& g) {
  o_boss_surgeon* surgeon = g.first<o_boss_surgeon>();
  if (!surgeon) return;
  const double w = g.room_width();
  surgeon->y += (g.room_height() / 2 - surgeon->y) * surgeon_ease;
  if (surgeon->x < surgeon_edge) {
    surgeon->x += (surgeon_edge - surgeon->x) * surgeon_ease;
  } else if (surgeon->x > w - surgeon_edge) {
    surgeon->x += (w - surgeon_edge - surgeon->x) * surgeon_ease;
  }
}

// Spreads the puffs evenly over the body: -5 to 4 makes ten, so a 60 px box gives steps of 6, from
// 30 px left of `x` to 24 px right of it. The sign of `i` drives them outward from the middle. The
// box is read without a test, so callers must have made sure there is one.
void throw_dust(Knight& self, int from, int to, double rise_low, double rise_high, double scale) {
  Game& g = self.game();
  rt::Random& random = g.random;
  const rt::Box body = self.box();
  const double step = body.width() / (to - from + 1);
  for (int i = from; i <= to; ++i) {
    auto& puff = g.create<o_dust_effect>(self.x + i * step, body.bottom, "Effects");
    if (scale != 1) puff.xscale = puff.yscale = scale;
    puff.set_motion(random.range(dust_push_low, dust_push_high) * sign(i), random.range(rise_low, rise_high));
  }
}

// One probe of the hop's drift: a wall there pushes it away and stops the drift.
void drift_probe(Knight& self, double dx) {
  // The body is tested 4 px higher so that the ground it stands on is not taken for a wall. With
  // `dx` at -6 a wall pushes the knight 6 px right; with `dx` at 0 there is no push and the drift
  // just stops.
  if (self.overlaps_at<o_solid>(dx, -probe_rise)) {
    self.x -= dx;
    self.move_spd = 0;
  } else {
    // Each free probe closes 2 % of the gap to 2 px a frame in the facing direction. Three run per
    // frame, so with no wall near about 6 % of the gap closes.
    self.move_spd += (drift * self.facing - self.move_spd) * drift_ease;
  }
}

void land_hop(Knight& self) {
  Game& g = self.game();
  play_pitched(g, "a_hunter_fall", hop_land_priority, hop_land_pitch_low, hop_land_pitch_high);
  screenshake(self, hop_shake, hop_shake_seconds);
  throw_dust(self, hop_dust_from, hop_dust_to, hop_dust_rise_low, hop_dust_rise_high, 1);
  self.tracking_counter = 0;
  // `jumps` counts the bounces still to come. At 2, the first and second landings bounce again and
  // the third ends the attack.
  if (self.jumps > 0) {
    self.set_vspeed(hop_speed);
    // The lift takes the feet clear of the ground, so that the probe 1 px under the box does not
    // count the same landing twice.
    self.y -= hop_lift;
    self.jumps -= 1;
    return;
  }
  // Both must be cleared here, as the idle state does not touch them and the knight would go on
  // falling through it.
  self.gravity = 0;
  self.set_vspeed(0);
  // The dash runs where `facing` points and does not turn by itself, so the turn is made before
  // the pause.
  self.face_player();
  // `go_idle` reads the state still set to learn which attack has ended, so the state must not
  // change before this call.
  self.go_idle(idle_after_hops);
}

}  // namespace

void o_boss_sir_fenwhistle::on_create() {
  o_boss_parent::on_create();
  Game& g = game();
  const rt::SpriteCatalogue& sprites = g.sprites;
  // Filled by position: the order has to follow the order of the fields in `looks`.
  looks = {sprites.find("s_sir_fenwhistle_idle"),         sprites.find("s_sir_fenwhistle_jump"),
           sprites.find("s_sir_fenwhistle_jump_up"),      sprites.find("s_sir_fenwhistle_dash"),
           sprites.find("s_sir_fenwhistle_dash_prepare"), sprites.find("s_sir_fenwhistle_jump_prepare")};
  show(*this, looks.jump, 1);
  max_hp = hp = full_hp;
  explosion_speed = 75;
  def_scale = 1;
  my_name = text(g, "boss_fenwhistle_name");
  // The intro goes to idle without calling `go_idle`, so this choice stands and the first attack
  // is the dash.
  next_state = state_dash;
  facing = 1;
  move_spd = 0;
  jumps = 2;
  dash_amount = g.random.int_range(dash_amount_min, dash_amount_max);
  dash_down = false;
  target_x = x;
  tracking_counter = 0;
  take_done_flag();
  // A name's place is its state number. The last one sits at 7, the value the pool writes into
  // `state` when the fight ends, so an entry added before it would shift that number.
  state_array = {"fenwhistle_intro_state",     "fenwhistle_dash_state",        "fenwhistle_idle_state",
                 "fenwhistle_jump_state",      "fenwhistle_jump_dash_state",   "fenwhistle_jump_dash_prepare",
                 "fenwhistle_jump_dash_down_state", "pellow_dead_state"};
  state = state_intro;
}

void o_boss_sir_fenwhistle::on_timer(int n) {
  if (n == timer_attack) {
    // A timer still running when the fight ends must not pull the knight out of its death into a
    // new attack.
    if (state == state_dying) return;
    Game& g = game();
    if (next_state == state_dash) {
      state = state_dash;
    } else if (next_state == state_jump) {
      play_pitched(g, "a_knight_pogo", pogo_priority, hop_pitch_low, hop_pitch_high);
      move_spd = 0;
      jumps = g.random.int_range(jumps_min, jumps_max);
      // Against a gravity of 0.15 this first hop rises for about 25 frames; the bounces after it
      // leave at -7 and rise for about 47.
      set_vspeed(hop_first_speed);
      gravity = hop_gravity;
      y -= hop_lift;
      state = state_jump;
    } else {
      play_pitched(g, "a_knight_pogo", pogo_priority, slam_pitch_low, slam_pitch_high);
      const o_player* player = g.first<o_player>();
      // The hover heads for where the player is at this moment. With no player it rises straight
      // up.
      target_x = player ? player->x : x;
      state = state_jump_dash_prepare;
    }
  } else if (n == timer_aim) {
    if (state == state_dying) return;
    Game& g = game();
    rt::Random& random = g.random;
    const o_player* player = g.first<o_player>();
    // `dash_amount` drops by 1 at every aim, so the side alternates: at 6 the target is 12 to 66
    // px right of the player, at 5 as far to the left. The clamp can pull it back when the player
    // is near a side of the room.
    const bool even = std::fmod(dash_amount, 2) == 0;
    const double offset = even ? random.range(aim_offset_low, aim_offset_high)
                               : random.range(-aim_offset_high, -aim_offset_low);
    target_x = std::clamp((player ? player->x : x) + offset, aim_margin, g.room_width() - aim_margin);
    // From 5, four aims set the timer again and the fifth, reaching 0, starts the slam.
    dash_amount -= 1;
    if (dash_amount > 0) {
      play_pitched(g, "a_knight_dash", pogo_priority, aim_pitch_low, aim_pitch_high);
      timer[timer_aim] = random.range(aim_wait_low, aim_wait_high);
    } else {
      play_pitched(g, "a_knight_slam", pogo_priority, slam_sound_pitch_low, slam_sound_pitch_high);
      state = state_jump_dash_down;
    }
  } else {
    o_boss_parent::on_timer(n);
  }
}

// Chooses the next attack from the two kinds that were not just used, which it tells by the state
// still set; the last branch is the one taken after a slam. The choice is only stored here: the
// attack timer starts it, and until then the idle state uses it to pick the tell.
void o_boss_sir_fenwhistle::go_idle(double frames) {
  rt::Random& random = game().random;
  if (state == state_dash) {
    next_state = random.choose({state_jump, state_jump_dash_prepare});
  } else if (state == state_jump) {
    next_state = random.choose({state_dash, state_jump_dash_prepare});
  } else {
    next_state = random.choose({state_dash, state_jump});
  }
  timer[timer_attack] = frames;
  state = state_idle;
}

void o_boss_sir_fenwhistle::face_player() {
  // A player at exactly the same x counts as being to the right.
  if (const o_player* player = game().first<o_player>()) facing = player->x < x ? -1 : 1;
}

// Its own end: no coins and no corpse, but the second gun at the room's centre.
void o_boss_sir_fenwhistle::on_destroy() {
  destruction(DestructionSteps{false, false, false});
  Game& g = game();
  auto& pickup = g.create<o_gun_pickup>(g.room_width() / 2, g.room_height() / 2, "Objects");
  pickup.my_gun = dropped_gun;
  pickup.target_level = dropped_level;
  pickup.frame = pickup_frame;
}

void o_boss_sir_fenwhistle::after_bullet_hit() { play_duo_hurt(*this, knight_hurt); }

void o_fenwhistle_intro_collision::on_create() {
  sprite = game().sprites.find("s_fenwhistle_intro_collision");
  visible = false;
}

// Runs each frame of the intro: fall until the invisible floor is 1 px below, then land and open
// the talk. If `finished_intro` is already set on landing, the talk is skipped and the fight
// starts at once.
void fenwhistle_intro_state(Knight& self) {
  Game& g = self.game();
  step_out_of_intro_floor(self, -1);
  push_player_aside(g);
  move_surgeon_aside(g);
  if (!self.overlaps_at<o_fenwhistle_intro_collision>(0, 1)) {
    self.y += drop_speed;
    show(self, self.looks.jump, 1);
    return;
  }
  if (self.finished_intro) {
    fenwhistle_text_advance(self);
    return;
  }
  // An open bubble means the landing has been played. Without this return the sound, the shake and
  // a new bubble would come again every frame.
  if (g.exists<o_textbox_bubble>()) return;
  show(self, self.looks.idle, 0);
  self.frame_speed = 1;
  g.audio.play("a_hunter_fall", land_priority);
  screenshake(self, land_shake, land_shake_seconds);
  open_boss_bubble(self, intro_pages, pages_over_speaker(page_heights, false));
}

// Reached from the talk's last page and straight from the intro state, so it uses the caller only
// to get at the game. Everyone concerned is looked up by type, and whoever is missing is skipped.
void fenwhistle_text_advance(GameObject& caller) {
  Game& g = caller.game();
  request_music(g, g.audio.find("a_music_boss_surgeon_phase2"), music_change_ms);
  if (Knight* knight = g.first<Knight>()) {
    knight->state = Knight::state_idle;
    // The knight waits 222 frames and its partner 210, so their first attacks come 12 frames
    // apart.
    knight->timer[Knight::timer_attack] = first_idle;
    knight->finish_intro();
  }
  if (o_boss_surgeon* surgeon = g.first<o_boss_surgeon>()) {
    surgeon->state = o_boss_surgeon::state_invisible;
    surgeon->timer[o_boss_surgeon::timer_attack] = surgeon_first_attack;
  }
  if (o_player* player = g.first<o_player>()) player->state = o_player::state_idle;
  if (o_boss_twin* pool = g.first<o_boss_twin>()) {
    pool->can_draw_health = true;
    pool->my_name = text(g, "boss_surgeon_fenwhistle_name");
    pool->second_phase = true;
  }
}

void fenwhistle_idle_state(Knight& self) {
  step_out_of_intro_floor(self, 1);
  // Lets the speed left by a dash run out as a slide. It loses 12 % a frame, so from 7.2 it takes
  // about 28 frames to reach 0.2, where it is cut to 0; shrinking alone would leave a long creep.
  self.x += self.move_spd * self.facing;
  self.move_spd += (0 - self.move_spd) * slide_ease;
  if (std::abs(self.move_spd) <= slide_stop) self.move_spd = 0;
  // Settles the knight on the ground by one pixel a frame. Standing on it, the lift and the drop
  // both happen and cancel out; sunk into it, only the lift does; in the air, only the drop.
  if (self.overlaps_at<o_solid>(0, 1)) self.y -= 1;
  if (!self.overlaps_at<o_solid>(0, 1)) self.y += 1;
  const double left = self.timer[Knight::timer_attack];
  if (left > tell_frames) {
    if (self.sprite != self.looks.idle) show(self, self.looks.idle, 0);
    self.frame_speed = 1;
    return;
  }
  // The last 60 frames of the pause announce the attack. The hop and the slam share one tell, so
  // it sets only the dash apart.
  const rt::SpriteId tell = self.next_state == Knight::state_dash ? self.looks.dash_prepare : self.looks.jump_prepare;
  if (self.sprite != tell) show(self, tell, 0);
  // The tell is stepped by hand so that it stops on its last frame instead of looping: five frames
  // take 16 game frames to reach the end.
  self.frame_speed = 0;
  self.frame = std::min<double>(self.sprite_frames() - 1, self.frame + tell_step);
}

void fenwhistle_dash_state(Knight& self) {
  show(self, self.looks.dash, 0);
  // Looks 70 px ahead plus the current speed, and 4 px up so the floor does not count. A dash
  // begun that close to a wall ends on its first frame.
  if (!self.overlaps_at<o_solid>((dash_look + self.move_spd) * self.facing, -dash_rise)) {
    self.move_spd += (dash_speed - self.move_spd) * dash_ease;
    self.x += self.move_spd * self.facing;
    leave_after_image(self, dash_shade_alpha);
    return;
  }
  // A tenth of the speed goes here; the idle state slides off the rest.
  self.move_spd += (0 - self.move_spd) * dash_brake;
  self.frame_speed = 1;
  self.go_idle(idle_after_dash);
}

void fenwhistle_jump_state(Knight& self) {
  Game& g = self.game();
  show(self, self.looks.jump, self.vspeed() < 0 ? 0 : 1);
  self.tracking_counter += 1;
  if (std::fmod(self.tracking_counter, hop_shade_every) == 0) leave_after_image(self, hop_shade_alpha);
  if (const o_player* player = g.first<o_player>()) self.facing = sign(player->x - self.x);
  if (!self.has_box()) return;
  // The ground is tested before the drift. After the final landing the state has changed, and the
  // return keeps the drift from moving a knight that is already idle.
  if (solid_at(self, self.box().bottom + 1)) {
    land_hop(self);
    if (self.state != Knight::state_jump) return;
  }
  // Something solid 1 px above ends the rise, and the 2 px down free the body so that gravity can
  // take over.
  if (self.overlaps_at<o_solid>(0, -1)) {
    self.set_vspeed(0);
    self.y += 2;
  }
  // The left probe comes before the move, the other two after it. The middle one catches a wall
  // the move has just run into and stops the drift without a push.
  drift_probe(self, -probe_side);
  self.x += self.move_spd;
  drift_probe(self, 0);
  drift_probe(self, probe_side);
}

void fenwhistle_jump_dash_prepare(Knight& self) {
  Game& g = self.game();
  show(self, self.looks.jump, 0);
  // Easing slows as it nears y 67, so the hover counts as reached at 70. Closing 5 % a frame, a
  // start at y 267 takes about 82 frames.
  if (self.y > hover_reached_y) {
    self.x += (self.target_x - self.x) * hover_ease;
    self.y += (hover_y - self.y) * hover_ease;
    return;
  }
  self.timer[Knight::timer_aim] = first_aim;
  const o_player* player = g.first<o_player>();
  self.target_x = player ? player->x : self.x;
  self.state = Knight::state_jump_dash;
}

// Glides 14 % of the way to the target per frame. The aim timer moves the target and, after the
// last aim, leaves this state.
void fenwhistle_jump_dash_state(Knight& self) { self.x += (self.target_x - self.x) * aim_ease; }

void fenwhistle_jump_dash_down_state(Knight& self) {
  Game& g = self.game();
  // Rises to within 2 px of y 36 before the dive. `dash_down` then holds the dive, since the first
  // steps below y 38 would otherwise turn it back into a rise. Neither part touches `x`, so the
  // slam comes down where the aiming left the knight.
  if (self.y > rise_reached_y && !self.dash_down) {
    self.y += (rise_y - self.y) * rise_ease;
    show(self, self.looks.jump_up, 0);
    return;
  }
  self.dash_down = true;
  show(self, self.looks.jump, 1);
  if (!self.has_box()) return;
  if (!solid_at(self, self.box().bottom)) {
    // `move_spd` is the falling speed here and a sideways speed elsewhere. It must be 0 again
    // after the landing, or the idle state would slide with it.
    self.move_spd += (dive_speed - self.move_spd) * dive_ease;
    self.y += self.move_spd;
    leave_after_image(self, dive_shade_alpha);
    return;
  }
  screenshake(self, slam_shake, slam_shake_seconds);
  throw_dust(self, slam_dust_from, slam_dust_to, slam_dust_rise_low, slam_dust_rise_high, slam_dust_scale);
  play_pitched(g, "a_hunter_fall", hop_land_priority, slam_land_pitch_low, slam_land_pitch_high);
  // The new count also settles the side of the next slam's first aim: right if even, left if odd.
  self.dash_amount = g.random.int_range(dash_amount_min, dash_amount_max);
  self.dash_down = false;
  self.move_spd = 0;
  self.face_player();
  self.go_idle(idle_after_slam);
}

void register_fenwhistle(Game& game) {
  game.types.add<o_boss_sir_fenwhistle, o_boss_parent>()
      .field("def_scale", &o_boss_sir_fenwhistle::def_scale)
      .field("move_spd", &o_boss_sir_fenwhistle::move_spd)
      .field("jumps", &o_boss_sir_fenwhistle::jumps)
      .field("dash_amount", &o_boss_sir_fenwhistle::dash_amount)
      .field("dash_down", &o_boss_sir_fenwhistle::dash_down)
      .field("target_x", &o_boss_sir_fenwhistle::target_x)
      .field("tracking_counter", &o_boss_sir_fenwhistle::tracking_counter)
      .field<bool>("finished_intro", &o_boss_parent::finished_intro);
  game.types.add<o_fenwhistle_intro_collision, rt::Instance>();
  // `state_array` and the intro's page table refer to these scripts by name, so a renamed one has
  // to change there too.
  game.scripts.add("fenwhistle_intro_state", fenwhistle_intro_state);
  game.scripts.add("fenwhistle_dash_state", fenwhistle_dash_state);
  game.scripts.add("fenwhistle_idle_state", fenwhistle_idle_state);
  game.scripts.add("fenwhistle_jump_state", fenwhistle_jump_state);
  game.scripts.add("fenwhistle_jump_dash_state", fenwhistle_jump_dash_state);
  game.scripts.add("fenwhistle_jump_dash_prepare", fenwhistle_jump_dash_prepare);
  game.scripts.add("fenwhistle_jump_dash_down_state", fenwhistle_jump_dash_down_state);
  game.scripts.add("fenwhistle_text_advance", fenwhistle_text_advance);
}
