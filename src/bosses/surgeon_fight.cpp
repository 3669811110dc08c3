/*
 * Runs the surgeon's part of a boss fight as a cycle of states: shrink away, fly at scale 0 to a
 * new place, grow back, attack, and start over when timer_attack ends. The HP that decides half
 * time belongs to a separate o_boss_twin, the pool, which may be absent; below two thirds it sends
 * the cycle into the intermission that brings in o_boss_sir_fenwhistle. The attacks count frames
 * in tracking_counter and bullet_counter, which the timer sets back to 0 for the next one. A hover
 * bob runs beside every state but the dying one.
 */
#include "bosses/surgeon_fight.hpp"

#include <cmath>

#include "bosses/boss_talk.hpp"
#include "bosses/boss_twin.hpp"
#include "bosses/surgeon_bullets.hpp"
#include "core/achievements.hpp"
#include "core/language.hpp"
#include "core/music.hpp"
#include "core/shared_helpers.hpp"
#include "player/player.hpp"
#include "story/speech_bubble.hpp"
#include "world/fire_effects.hpp"
#include "world/small_effects.hpp"

namespace {

using Surgeon = o_boss_surgeon;

// Arrival and intro.
constexpr int arrival_priority = 3;
constexpr double music_change_ms = 1;
// Easing 5 % of the rest a frame only nears 210, so the descent counts as done at 208.
constexpr double hover_y = 210, hover_reached_y = 208;
constexpr double descent = 0.05;
constexpr double page_rise = 46;  // above the speaker's half height
constexpr double pool_fill_step = 2;

constexpr PageRow intro_rows[] = {
    {"boss_surgeon0", self_speaker, "o_boss_surgeon", ""},
    {"boss_surgeon1", self_speaker, "o_boss_surgeon", ""},
    {"boss_surgeon2", "o_player", "o_player", ""},
    {"boss_surgeon3", self_speaker, "o_boss_surgeon", "surgeon_advance_intro"},
};
constexpr PageTable intro_pages{"o_boss_surgeon", intro_rows};

// Hover bob.
constexpr double bob_step = 0.2;

// Half time: the pool below two thirds.
constexpr double half_time_share = 2.0 / 3.0;
constexpr double blob_silence_ms = 10;

// Departure and flight.
constexpr double shrink = 0.15;
constexpr double gone_scale = 0.1;
constexpr double centre_x = 480, centre_margin = 24;
constexpr double right_inset = 96, left_x = 78;
constexpr double aimed_y = 208, wall_y = 132, blobs_y = 96;
constexpr double nudge = 15;  // off a target that is its own position
constexpr double flight_speed = 9;
constexpr int flames_min = 12, flames_max = 18;
constexpr double leave_shake = 10, leave_shake_seconds = 0.3;
constexpr double arrive_distance = 18;
constexpr double grow = 0.12;
constexpr double grown = 0.9;
constexpr double land_shake = 6, land_shake_seconds = 0.3;

// Aimed shots.
constexpr double aimed_every = 42, aimed_until = 300;
constexpr double aimed_tell_from = 162, aimed_end = 180;
constexpr double aimed_ahead = 18, aimed_rise = 20;
constexpr double aimed_speed = 2.5;
constexpr double aimed_time = 42;

// Wall.
constexpr double wall_start = 18, wall_end = 192;
constexpr double wall_restart_frame = 102;
constexpr double wall_ahead = 24, wall_top = 25, wall_row_step = 70;
constexpr double wall_time = 60;

// Blobs.
constexpr double blob_every = 32, blob_last_from = 300, blob_end = 48;
constexpr double blob_reach = 64, blob_spread_low = -32, blob_spread_high = 150;
constexpr double blob_gravity = 0.175, blob_lift = -3;

constexpr int hurt_priority = 6;
constexpr double hurt_pitch_low = 0.9, hurt_pitch_high = 1.1;
constexpr std::string_view surgeon_hurt[] = {"a_surgeon_hurt0", "a_surgeon_hurt1", "a_surgeon_hurt2",
                                             "a_surgeon_hurt3"};

void hold_player(Game& game, int state) {
  if (o_player* player = game.first<o_player>()) player->state = state;
}

// The surgeon's pages stand over where it opened them, the player's over the player; each
// the bubble's height, half the speaker's and a little more above the speaker.
void place_intro_pages(Surgeon& self, o_textbox_bubble& bubble) {
  Game& g = self.game();
  const double w = o_textbox_bubble::width(g), h = o_textbox_bubble::height(g);
  const o_player* player = g.first<o_player>();
  for (std::size_t i = 0; i < std::size(intro_rows); ++i) {
    const bool by_player = intro_rows[i].speaker != self_speaker && player;
    const double sx = by_player ? player->x : self.x, sy = by_player ? player->y : self.y;
    // The surgeon's own pages use the bubble's height here: a 40 px bubble stands 40 + 20 + 46 =
    // 106 px above its y. With no player, the player's page falls back to the same place.
    const double speaker_h = by_player ? drawn_height(*player) : h;
    bubble.set_position(i, sx - w / 2, sy - h - speaker_h / 2 - page_rise);
  }
}

// Strictly below, and only in phase 0; without a pool it is false. A pool of 900 HP passes under
// 600.
bool below_half_time(const Surgeon& self, const o_boss_twin* pool) {
  return self.phase == 0 && pool && pool->hp < pool->max_hp * half_time_share;
}

// Setting phase to 1 makes below_half_time false from here on, so the change happens once.
void switch_to_half_time(Surgeon& self, o_boss_twin& pool) {
  pool.can_draw_health = false;
  hold_player(self.game(), o_player::state_immovable);
  self.state = Surgeon::state_intermission;
  self.phase = 1;
}

// side flips with each call and starts at 1, so the first call goes left. The right is taken only
// from more than 24 px off the centre; from x 480 the surgeon goes left again. facing looks inward
// from either side.
void pick_side(Surgeon& self, double row_y) {
  self.side = -self.side;
  if (self.side == 1 && std::abs(self.x - centre_x) > centre_margin) {
    self.facing = -1;
    self.target_x = self.game().room_width() - right_inset;
  } else {
    self.facing = 1;
    self.target_x = left_x;
  }
  self.target_y = row_y;
}

void depart(Surgeon& self) {
  Game& g = self.game();
  rt::Random& random = g.random;
  self.next_state = random.choose({Surgeon::state_shoot_bounce, Surgeon::state_shoot_wall, Surgeon::state_shoot_delay});
  const auto* knight = g.first<o_boss_sir_fenwhistle>();
  // The wall is dropped while the knight is jumping, and one of the other two attacks is drawn
  // instead.
  if (self.next_state == Surgeon::state_shoot_wall && knight && knight->state == o_boss_sir_fenwhistle::state_jump) {
    self.next_state = random.choose({Surgeon::state_shoot_bounce, Surgeon::state_shoot_delay});
  }
  const double w = g.room_width();
  if (self.next_state == Surgeon::state_shoot_bounce) {
    self.target_x = random.choose({w / 2, w / 3, w * 2 / 3});
    self.target_y = blobs_y;
  } else {
    pick_side(self, self.next_state == Surgeon::state_shoot_delay ? aimed_y : wall_y);
  }
  // A flight needs a direction, and a zero distance has none. The nudge puts the surgeon 21.2 px
  // off, just outside arrive_distance, and must come before the direction is taken.
  if (self.target_x == self.x && self.target_y == self.y) {
    self.x += nudge;
    self.y += nudge;
  }
  self.set_speed(flight_speed);
  self.set_direction(point_direction(self.x, self.y, self.target_x, self.target_y));
  burst_surgeon_flames(g, self.x, self.y, random.int_range(flames_min, flames_max), "Effects");
  screenshake(self, leave_shake, leave_shake_seconds);
  self.xscale = self.yscale = 0;
  self.state = Surgeon::state_change;
}

// The bob timer flips the sign of target_spd, and vsp follows in steps of 0.2, so a turn from 1 to
// -1 takes 10 frames.
void hover_bob(Surgeon& self) {
  self.vsp = Approach(self.vsp, self.target_spd, bob_step);
  self.y += self.vsp;
}

}  // namespace

void o_boss_surgeon::on_create() {
  o_boss_parent::on_create();
  Game& g = game();
  sprite = g.sprites.find("s_boss_surgeon");
  frame_speed = 0;
  max_hp = hp = full_hp;
  explosion_speed = 75;
  xscale = yscale = start_scale;
  facing = 1;
  side = 1;
  phase = 0;
  next_state = state_invisible;
  target_x = x;
  target_y = y;
  tracking_counter = bullet_counter = 0;
  can_create_bullet.fill(false);
  vsp = 0;
  target_spd = 1;
  first_half_music = g.audio.find("a_music_boss_surgeon_phase1");
  take_done_flag();
  state_array = {"surgeon_intro_state",         "surgeon_invisible_state",    "surgeon_change_state",
                 "surgeon_shoot_delay_state",   "surgeon_shoot_wall_state",   "surgeon_shoot_bounce_state",
                 "surgeon_intermission_state",  "pellow_dead_state"};
  state = state_intro;
  // Cleared once the pages are done; the player, held below, is freed later, when the pool is
  // full.
  global().ui_off = true;
  request_music(g, rt::no_sound, music_change_ms);
  g.audio.play("a_lady_explode", arrival_priority);
  hold_player(g, o_player::state_immovable);
  timer[timer_bob] = bob_frames;
}

void o_boss_surgeon::on_timer(int n) {
  if (n == timer_attack) {
    // A half-time change can leave this timer running; without the test it would pull the surgeon
    // back into the attack cycle.
    if (state == state_intermission || state == state_dying) return;
    state = state_invisible;
    tracking_counter = bullet_counter = 0;
  } else if (n == timer_bob) {
    target_spd = -target_spd;
    timer[timer_bob] = bob_frames;
  } else {
    o_boss_parent::on_timer(n);
  }
}

void o_boss_surgeon::on_frame() {
  // The state goes first, so while the surgeon grows back, the snap to its target undoes the last
  // frame's bob.
  run_state();
  if (state != state_dying) hover_bob(*this);
}

void o_boss_surgeon::on_destroy() {
  o_boss_parent::on_destroy();
  set_game_steam_achievement(game(), "KILL_SURGEON");
}

void o_boss_surgeon::after_bullet_hit() { play_duo_hurt(*this, surgeon_hurt); }

void surgeon_intro_state(Surgeon& self) {
  Game& g = self.game();
  if (!self.finished_intro) {
    // An open bubble stops both the descent and the opening of a second one.
    const bool talking = g.exists<o_textbox_bubble>();
    if (self.y < hover_reached_y && !talking) {
      self.y += (hover_y - self.y) * descent;
    } else if (!talking) {
      place_intro_pages(self, open_boss_bubble(self, intro_pages, PagePlacement{}));
    }
    return;
  }
  g.global.ui_off = false;
  request_music(g, self.first_half_music, music_change_ms);
  o_boss_twin* pool = g.first<o_boss_twin>();
  if (pool) {
    pool->can_draw_health = true;
    pool->my_name = text(g, "boss_surgeon_name");
    // Returning here keeps the player held while the pool fills: 300 missing HP take 150 frames.
    // With no pool the fight starts at once.
    if (pool->hp < pool->max_hp) {
      pool->hp += pool_fill_step;
      return;
    }
  }
  hold_player(g, o_player::state_idle);
  self.state = Surgeon::state_invisible;
}

// Named by the last intro page. It looks the surgeon up instead of using the caller, so any caller
// will do, and without a surgeon nothing happens.
void surgeon_advance_intro(GameObject& caller) {
  if (Surgeon* self = caller.game().first<Surgeon>()) self->finish_intro();
}

// Half time is tested here and in the blob attack; an aimed or wall attack runs to its end first.
void surgeon_invisible_state(Surgeon& self) {
  o_boss_twin* pool = self.game().first<o_boss_twin>();
  if (below_half_time(self, pool)) {
    switch_to_half_time(self, *pool);
    return;
  }
  // A scale of 1 loses 15 % a frame and passes 0.1 after 15 frames.
  self.xscale -= self.xscale * shrink;
  self.yscale -= self.yscale * shrink;
  if (self.xscale <= gone_scale) depart(self);
}

void surgeon_change_state(Surgeon& self) {
  Game& g = self.game();
  g.create<o_surgeon_fire>(self.x, self.y, "Objects").dir = g.random.range(0, 360);
  // Until this passes, the speed set in depart carries the flight; afterwards the surgeon is held
  // at the target while it grows.
  if (std::hypot(self.target_x - self.x, self.target_y - self.y) >= arrive_distance) return;
  self.set_speed(0);
  self.x = self.target_x;
  self.y = self.target_y;
  // xscale grows toward facing, which may be -1, so the test below reads yscale. From 0 at 12 % a
  // frame that passes 0.9 in 19 frames.
  self.xscale += (self.facing - self.xscale) * grow;
  self.yscale += (1 - self.yscale) * grow;
  if (self.yscale <= grown) return;
  burst_surgeon_flames(g, self.x, self.y, g.random.int_range(flames_min, flames_max), "Effects");
  screenshake(self, land_shake, land_shake_seconds);
  self.state = self.next_state;
  self.frame = 0;
  self.xscale = self.facing;
  self.yscale = 1;
}

// Shots leave at counts 42, 84 and so on to 294, seven in all. At 162, no multiple of 42, the
// timer is set to 180 and ends the attack near 342, after the last shot.
void surgeon_shoot_delay_state(Surgeon& self) {
  self.bullet_counter += 1;
  self.xscale = self.facing;
  if (std::fmod(self.bullet_counter, aimed_every) == 0 && self.bullet_counter < aimed_until) {
    self.frame_speed = 1;
    auto& shot = self.game().create<o_surgeon_bullet_delay>(self.x, self.y, "Bullets");
    shot.target_x = self.x + aimed_ahead * self.facing;
    shot.target_y = self.y - aimed_rise;
    shot.max_spd = aimed_speed;
    shot.time = aimed_time;
  } else if (self.bullet_counter >= aimed_tell_from && self.timer_idle(Surgeon::timer_attack)) {
    self.frame = 0;
    self.frame_speed = 0;
    // Set only while idle; set anew every frame it would not run out.
    self.timer[Surgeon::timer_attack] = aimed_end;
  }
}

void surgeon_shoot_wall_state(Surgeon& self) {
  Game& g = self.game();
  self.tracking_counter += 1;
  self.xscale = self.facing;
  // The whole wall is made at this one count; later frames only wait for the timer.
  if (self.tracking_counter == wall_start && self.timer_idle(Surgeon::timer_attack)) {
    self.timer[Surgeon::timer_attack] = wall_end;
    const int gap = g.random.choose({1, 2});
    for (int i = 0; i < Surgeon::wall_rows; ++i) self.can_create_bullet[static_cast<std::size_t>(i)] = i != gap;
    self.frame_speed = 1;
    for (int i = 0; i < Surgeon::wall_rows; ++i) {
      if (!self.can_create_bullet[static_cast<std::size_t>(i)]) continue;
      auto& shot = g.create<o_surgeon_bullet_delay_big>(self.x, self.y, "Bullets");
      shot.follow_player = false;
      // With follow_player off, launch uses this angle: 0 flies right, 180 left.
      shot.target_dir = self.facing == 1 ? 0 : 180;
      shot.time = wall_time;
      shot.target_x = self.x + wall_ahead * self.facing;
      // The rows stand at -25, 45, 115 px and so on from the surgeon's height.
      shot.target_y = self.y - wall_top + wall_row_step * i;
    }
  }
  // Reached 90 frames after the wall is made, as the timer counts down from 192.
  if (self.timer[Surgeon::timer_attack] == wall_restart_frame) self.frame = 0;
}

void surgeon_shoot_bounce_state(Surgeon& self) {
  Game& g = self.game();
  o_boss_twin* pool = g.first<o_boss_twin>();
  // Cuts the attack short. The enemy shots still in the room are removed, so none of them reaches
  // the player, who is held from here on.
  if (below_half_time(self, pool)) {
    request_music(g, rt::no_sound, blob_silence_ms);
    g.each<o_bullet_enemy_parent>([](o_bullet_enemy_parent& shot) { shot.destroy(); });
    switch_to_half_time(self, *pool);
    return;
  }
  self.tracking_counter += 1;
  // Blobs come at counts 32, 64 and so on. The first such count past 300 is 320: it sets the timer
  // to 48 and still throws the tenth and last blob, as the running timer blocks count 352.
  if (std::fmod(self.tracking_counter, blob_every) != 0 || !self.timer_idle(Surgeon::timer_attack)) return;
  if (self.tracking_counter >= blob_last_from) self.timer[Surgeon::timer_attack] = blob_end;
  self.bullet_counter += 1;
  self.frame_speed = 1;
  const double reach = blob_reach + g.random.range(blob_spread_low, blob_spread_high);
  // The first blob counts as 1 and goes left, 32 to 214 px out; the sides then alternate.
  const bool right = std::fmod(self.bullet_counter, 2) == 0;
  auto& blob = g.create<o_bullet_surgeon_bounce>(self.x, self.y, "Bullets");
  blob.target_x = right ? self.x + reach : self.x - reach;
  blob.target_y = self.y;
  blob.gravity = blob_gravity;
  blob.set_vspeed(blob_lift);
}

void surgeon_intermission_state(Surgeon& self) {
  Game& g = self.game();
  request_music(g, rt::no_sound, music_change_ms);
  // The check keeps it to one knight although this runs every frame. He starts 64 px above the
  // room, in its middle.
  if (!g.exists<o_boss_sir_fenwhistle>()) g.create<o_boss_sir_fenwhistle>(g.room_width() / 2, -64, "Enemies");
}

void play_duo_hurt(GameObject& boss, std::span<const std::string_view> sounds) {
  // An empty list would leave no valid index to draw.
  if (sounds.empty()) return;
  rt::Random& random = boss.game().random;
  const auto pick = static_cast<std::size_t>(random.int_range(0, static_cast<int>(sounds.size()) - 1));
  boss.game().audio.play(sounds[pick], hurt_priority, false, 1, random.range(hurt_pitch_low, hurt_pitch_high));
}

void leave_after_image(o_boss_parent& boss, double alpha) {
  auto& shade = boss.game().create<o_player_shade_effect>(boss.x, boss.y, "objects");
  shade.col = rt::c_white;
  shade.sprite = boss.sprite;
  shade.frame = boss.frame;
  shade.frame_speed = 0;
  // facing is multiplied in so that the image looks the same way as the boss.
  shade.xscale = boss.scale_x * boss.facing;
  shade.yscale = boss.scale_y;
  shade.alpha = alpha;
}

void burst_surgeon_flames(Game& game, double x, double y, int count, std::string_view layer) {
  for (int i = 0; i < count; ++i) game.create<o_surgeon_fire>(x, y, layer).dir = game.random.range(0, 360);
}

void register_surgeon_fight(Game& game) {
  game.types.add<o_boss_surgeon, o_boss_parent>()
      .field("side", &o_boss_surgeon::side)
      .field("phase", &o_boss_surgeon::phase)
      .field("target_x", &o_boss_surgeon::target_x)
      .field("target_y", &o_boss_surgeon::target_y)
      .field("tracking_counter", &o_boss_surgeon::tracking_counter)
      .field("bullet_counter", &o_boss_surgeon::bullet_counter)
      .field("vsp", &o_boss_surgeon::vsp)
      .field("target_spd", &o_boss_surgeon::target_spd)
      .field<bool>("finished_intro", &o_boss_parent::finished_intro);
  game.scripts.add("surgeon_intro_state", surgeon_intro_state);
  game.scripts.add("surgeon_invisible_state", surgeon_invisible_state);
  game.scripts.add("surgeon_change_state", surgeon_change_state);
  game.scripts.add("surgeon_shoot_delay_state", surgeon_shoot_delay_state);
  game.scripts.add("surgeon_shoot_wall_state", surgeon_shoot_wall_state);
  game.scripts.add("surgeon_shoot_bounce_state", surgeon_shoot_bounce_state);
  game.scripts.add("surgeon_intermission_state", surgeon_intermission_state);
  game.scripts.add("surgeon_advance_intro", surgeon_advance_intro);
  register_fenwhistle(game);
  register_surgeon_bullets(game);
}
