/*
 * Runs two boss fights of one character, one in a level and one on a train, from a shared body and
 * a set of state functions registered by name. Each on_create puts those names in state_array in
 * the order of the state numbers and picks the entry state. The entry leads to the intro, the
 * intro to the walk, and an attack timer then sends the walk into jumps or, on the train, a
 * swallow and a spit that end in the walk again. The states share the field count as their clock,
 * so whoever leaves a state must hand it on as 0.
 */
#include "bosses/pellow.hpp"

#include <cmath>
#include <numbers>

#include "bosses/boss_talk.hpp"
#include "bosses/final_fight.hpp"
#include "bosses/final_intro.hpp"
#include "bosses/pellow_letters.hpp"
#include "core/achievements.hpp"
#include "core/language.hpp"
#include "core/music.hpp"
#include "core/shared_helpers.hpp"
#include "player/bullets.hpp"
#include "player/gun_pickup.hpp"
#include "player/player.hpp"
#include "story/speech_bubble.hpp"
#include "world/coins.hpp"
#include "world/terrain.hpp"

namespace {

// The coin drop of these fights: max_hp / 4 times one factor of 0.5 to 1.5; 0-89 small, 90-98
// medium, 99-100 big.
constexpr CoinBurst pellow_coins{4, 0.5, 1.5, 90, 99, -6, -4, true};

// The walk turns when a wall is within 12 hsp lengths, 36 px at hsp 3, so a walking boss mostly
// keeps this room ahead of it.
constexpr double wall_margin = 24;  // an attack needs this much room on both sides
// Caps the loops that move a boss 1 px at a time, so one embedded deep in terrain cannot hang the
// frame; what is left of the way goes on in the next one.
constexpr int most_steps = 64;      // px a boss is lifted or lowered out of terrain in one frame

// Walk.
constexpr double step_every = 10;
constexpr int walk_priority = 3;
constexpr double walk_pitch_low = 1.4, walk_pitch_high = 1.6;
constexpr double turn_ahead = 12;  // hsp lengths
// Laugh of an attack.
constexpr int laugh_priority = 6;
constexpr double laugh_pitch = 1.5;
// Crouch and jump.
constexpr double hsp_ease = 0.1;
constexpr double wall_gap = 3, wall_push = 12;
// In frames this is 30 to 60.
constexpr double crouch_low = 0.5, crouch_high = 1;  // s, drawn anew each frame
constexpr int jump_priority = 6;
constexpr double jump_pitch_low = 1.3, jump_pitch_high = 1.5;
// With max_vsp 6 the takeoff speed lies between 6 and 7.8 px a frame.
constexpr double jump_lift = 1.3;  // the strongest jump, in max_vsp
constexpr double jump_gravity = 0.17;
constexpr double jump_hsp_low = 0.5, jump_hsp_high = 1;
// A jump that comes back down to its own floor falls at up to about 7.8 px a frame, so a reach of
// 8 px finds the ground before the body has passed into it.
constexpr double landing_reach = 8;
constexpr double turn_ahead_jump = 2;
constexpr double walk_after_low = 2, walk_after_high = 4;  // s
// Entry fall.
constexpr double fall_stretch_y = 0.05, fall_stretch_x = 0.01;
constexpr int ground_fall_priority = 4;
constexpr double fall_shake = 5, fall_shake_seconds = 0.2;
constexpr double lie_frames = 180;
constexpr int stand_priority = 6;
constexpr double stand_pitch = 1.6;
constexpr double stand_lift = 4;
// Intro.
constexpr double babble_from = 60, babble_until = 150;
constexpr int babble_priority = 4;
constexpr double babble_pitch_low = 1.5, babble_pitch_high = 1.7;
constexpr int bar_laugh_priority = 4;
constexpr double first_attack_low = 4, first_attack_high = 6;  // s
// Train entry.
constexpr double pass_by = 96;
constexpr int jump_in_priority = 7;
constexpr double jump_in_pitch = 1.2;
constexpr double jump_in_speed = -8, jump_in_gravity = 0.2;
constexpr double land_above = 100;  // no landing before it is this low
constexpr double land_shake = 6, land_shake_seconds = 0.3;
constexpr double landing_pause = 120;
// Swallow and spit.
constexpr int swallow_priority = 8;
constexpr double swallow_pitch = 0.8;
constexpr double pull_until = 300, chew_after = 420, swallow_end = 480;
constexpr double pull_step = 0.1, pull_top = 2;
constexpr double standing_probe = 2;
constexpr double wind_reach = 128;
constexpr double letter_every = 10;
constexpr double letter_near = 500, letter_far = 700;
constexpr double mouth_above = 16;
constexpr double spit_shake = 4, spit_shake_seconds = 0.1;
constexpr double spit_spread_x = 10, spit_spread_y = 6;
constexpr double spit_goal_y = -48, spit_speed = 15;
constexpr double spit_frames = 120;
constexpr double rain_speed = 5;
// Level-1 entry.
constexpr int fall_priority = 6;
constexpr double fall_pitch = 0.8;
// Death entry: the wipe starts this far left of and above the view's corner.
constexpr double wipe_before_view = 128;
// Hurt sounds.
constexpr int hurt_priority = 3;
constexpr double hurt_pitch_low = 0.8, hurt_pitch_high = 1.2;

// The last column names a script, and just the final row has one. That script ends the intro;
// without it run_pellow_intro would wait at its finished_intro test and the player would stay
// immovable.
constexpr PageRow level_rows[] = {
    {"boss_pellow0_0", "o_player", "o_player", ""},
    {"boss_pellow0_1", self_speaker, "o_boss_pellow", ""},
    {"boss_pellow0_2", self_speaker, "o_boss_pellow", ""},
    {"boss_pellow0_3", "o_player", "o_player", ""},
    {"boss_pellow0_4", self_speaker, "o_boss_pellow", ""},
    {"boss_pellow0_4_1", self_speaker, "o_boss_pellow", ""},
    {"boss_pellow0_5", "o_player", "o_player", ""},
    {"boss_pellow0_5_1", "o_player", "o_player", ""},
    {"boss_pellow0_6", self_speaker, "o_boss_pellow", ""},
    {"boss_pellow0_6_1", self_speaker, "o_boss_pellow", ""},
    {"boss_pellow0_7", "o_player", "o_player", ""},
    {"boss_pellow0_8", self_speaker, "o_boss_pellow", "pellow_advance_text"},
};
constexpr PageTable level_pages{"o_boss_pellow", level_rows};

constexpr PageRow train_rows[] = {
    {"minnarette_train0", self_speaker, "o_boss_pellow", ""},
    {"minnarette_train1", self_speaker, "o_boss_pellow", ""},
    {"minnarette_train2", "o_player", "o_player", ""},
    {"minnarette_train3", "o_player", "o_player", ""},
    {"minnarette_train4", self_speaker, "o_boss_pellow", ""},
    {"minnarette_train5", self_speaker, "o_boss_pellow", ""},
    {"minnarette_train6", "o_player", "o_player", ""},
    {"minnarette_train7", self_speaker, "o_boss_pellow", "pellow_advance_text2"},
};
constexpr PageTable train_pages{"o_boss_pellow2", train_rows};

// pellow_pages hands out this list, so a new conversation must be added here to be covered by the
// check of the tables.
constexpr const PageTable* all_pages[] = {&level_pages, &train_pages};

// Null when the room holds no player, so callers test the result before they use it.
o_player* player_of(Game& game) { return game.first<o_player>(); }

// Lifted while the kind lies 1 px below it.
template <typename Ground>
void rise_out_of(rt::Instance& in) {
  // Ends with the body free of the ground even 1 px lower, which means that a later overlap test
  // at (0, 1) fails although the boss is standing.
  for (int i = 0; i < most_steps && in.overlaps_at<Ground>(0, 1); ++i) in.y -= 1;
}

void squash(PellowBody& boss) {
  boss.scale_x = boss.scale_max;
  boss.scale_y = boss.scale_min;
}


}  // namespace

double pellow_seconds(rt::Random& random, double low, double high) { return 60 * random.range(low, high); }

// The sine is subtracted because y grows downward: a turn of 90 degrees gives a point straight
// above. The distance is drawn evenly, not the area, so with reach_low 0 the points crowd toward
// the centre.
rt::Point pellow_around(rt::Random& random, double x, double y, double reach_low, double reach_high) {
  const double reach = random.range(reach_low, reach_high);
  const double turn = random.range(0, 360) * std::numbers::pi / 180;
  return rt::Point{x + std::cos(turn) * reach, y - std::sin(turn) * reach};
}

// Tests a single point below the origin's x, not the whole body, so a solid under just one edge of
// the box does not lift it. The instance itself is left out of the search, and one without a box
// stays where it is.
void pellow_stand_on_solid(rt::Instance& in) {
  for (int i = 0; i < most_steps && in.has_box() && in.world().any_covers<o_solid>(rt::Point{in.x, in.box().bottom}, &in);
       ++i) {
    in.y -= 1;
  }
}

// With hsp 3 a footstep sounds at step_count 10, 20 and so on, and a wall less than 36 px ahead
// turns the boss. The turn first takes one step back and the move below then adds another with the
// new sign, so x changes by 6 px at a full speed_share.
void PellowBody::walk_on(const PellowPace& pace) {
  Game& g = game();
  step_count += 1;
  if (std::fmod(step_count, pace.step_every) == 0) {
    g.audio.play("a_pellow_walk", walk_priority, false, 1, g.random.range(walk_pitch_low, walk_pitch_high));
  }
  if (overlaps_at<o_solid_baby>(pace.turn_ahead * hsp, 0)) {
    x -= hsp;
    hsp = -hsp;
  }
  facing = sign(hsp);
  x += hsp * pace.speed_share;
  rise_out_of<o_solid_baby>(*this);
  // Runs after the lift, so in a gap lower than the body the ceiling wins and the boss is pressed
  // down again.
  for (int i = 0; i < most_steps && overlaps_at<o_solid_baby>(0, -1); ++i) y += 1;
}

// Resets hsp to plus max_hsp, so a walk after a jump sets out to the right whatever way the jump
// went. With jumps at 2 the landing leaves 1 and crouches again, the next leaves 0 and crouches
// again, and the third goes over to the walk.
void PellowBody::land_from_jump(double walk_low, double walk_high) {
  Game& g = game();
  wear(pose_walk);
  gravity = 0;
  set_vspeed(0);
  hsp = max_hsp;
  if (jumps > 0) {
    g.audio.play("a_pellow_laugh", laugh_priority, false, 1, laugh_pitch);
    jumps -= 1;
    state = state_jump_prepare;
  } else {
    timer[timer_attack] = pellow_seconds(g.random, walk_low, walk_high);
    state = state_walk;
  }
}

void PellowBody::drift_in_jump() {
  // Looks two steps ahead and flips the speed before moving, so the boss bounces off the wall
  // within the same frame.
  if (overlaps_at<o_solid_baby>(turn_ahead_jump * hsp, 0)) hsp = -hsp;
  x += hsp;
}

// The caller raises count before this call, so the first letter comes at count 10, not on the
// first frame. Letters start 500 to 700 px away and fly to a point 16 px above the boss's origin.
void PellowBody::suck_in(double letter_beat) {
  Game& g = game();
  const rt::Point wind = pellow_around(g.random, x, y, 0, wind_reach);
  g.create<o_pellow_wind_effect>(wind.x, wind.y, "Effects");
  if (std::fmod(count, letter_beat) == 0) {
    const rt::Point from = pellow_around(g.random, x, y, letter_near, letter_far);
    launch_letter(g, from.x, from.y, "Effects", x, y - mouth_above);
  }
}

void PellowBody::end_swallow(int spit_state) {
  Game& g = game();
  g.audio.play("a_pellow_scream", swallow_priority, false, 1, swallow_pitch);
  g.audio.play("a_explosion", swallow_priority);
  // The pull has to start from 0 again in the next swallow, and the spit counts its own frames
  // from 0. The player's speed is cleared too, or a player caught in the air would drift on with
  // the last pull.
  player_spd = 0;
  count = 0;
  if (o_player* player = player_of(g)) player->set_speed(0);
  state = spit_state;
}

void PellowBody::spit_frame(bool with_letter) {
  Game& g = game();
  rt::Random& random = g.random;
  screenshake(*this, spit_shake, spit_shake_seconds);
  if (!with_letter) return;
  // The goal lies above y 0, so letters leave upward past the top of the room; the small random
  // offset keeps them from starting at one point.
  launch_letter(g, x + random.range(-spit_spread_x, spit_spread_x),
                y - mouth_above + random.range(-spit_spread_y, spit_spread_y), "Effects", x, spit_goal_y, spit_speed);
}

// hsp is untouched by the swallow and the spit, so the walk goes on in the direction it had before
// them.
void PellowBody::end_spit(double rain, double walk_low, double walk_high) {
  Game& g = game();
  count = 0;
  g.create<o_boss_pellow_fly_spawner>(0, 0, layer()).spd = rain;
  wear(pose_walk);
  timer[timer_attack] = pellow_seconds(g.random, walk_low, walk_high);
  state = state_walk;
}

void PellowBody::on_create() {
  o_boss_parent::on_create();
  Game& g = game();
  scale_decay = pellow_scale_decay;
  // The health starts empty because the intro fills the bar. Entry and intro states must therefore
  // not call pellow_check_for_death, which would take 0 hp for a beaten boss.
  hp = 0;
  jumps = 0;
  count = step_count = 0;
  player_spd = 0;
  facing = -1;
  my_name = text(g, "boss_pellow_name");
  can_draw_health = false;
  my_textbox = rt::noone;
  take_done_flag();
  // Poses that get no sprite below stay at no_sprite, and wear then keeps the current picture
  // instead of blanking the boss.
  skin.fill(rt::no_sprite);
  skin[pose_walk] = g.sprites.find("s_boss_pellow_walk");
  skin[pose_jump_prepare] = g.sprites.find("s_boss_pellow_jump_prepare");
  skin[pose_jump] = g.sprites.find("s_boss_pellow_jump");
  skin[pose_fall_ground] = g.sprites.find("s_boss_pellow_fall_ground");
  looks = Looks{g.sprites.find("s_boss_pellow_idle"),  g.sprites.find("s_boss_pellow_hi"),
                skin[pose_fall_ground],                g.sprites.find("s_boss_pellow_swallow"),
                g.sprites.find("s_boss_pellow_chew"),  g.sprites.find("s_boss_pellow_spit")};
  talk_sound = g.audio.find("a_pellow_talk0");
  fight_music = g.audio.find("a_music_minnarette");
}

// The pose is used directly as an index, so it must be one of the Pose numbers, below pose_count.
void PellowBody::wear(int pose) {
  const rt::SpriteId picture = skin[static_cast<std::size_t>(pose)];
  if (picture != rt::no_sprite) sprite = picture;
}

// Widens the box to both sides and looks for walls in the result; a boss without a box counts as
// clear.
bool PellowBody::clear_of_walls() const {
  if (!has_box()) return true;
  rt::Box widened = box();
  widened.left -= wall_margin;
  widened.right += wall_margin;
  return !world().any_at<o_solid_baby>(widened, this);
}

// Leaves count alone and relies on it being 0 in the walk, since the crouch measures its length
// with it. The walking speed is kept as well and fades out during the crouch.
void PellowBody::start_jump_attack() {
  game().audio.play("a_pellow_laugh", laugh_priority, false, 1, laugh_pitch);
  squash(*this);
  state = PellowBody::state_jump_prepare;
}

void PellowBody::on_player_bullet(o_bullet_player_parent& bullet) {
  o_boss_parent::on_player_bullet(bullet);
  rt::Random& random = game().random;
  game().audio.play(random.choose({"a_pellow_hurt0", "a_pellow_hurt1", "a_pellow_hurt2"}), hurt_priority, false, 1,
                    random.range(hurt_pitch_low, hurt_pitch_high));
}

// For 90 hp the drop is worth 22.5 times the factor, about 11 to 34; for 260 hp it is 65 times the
// factor, about 33 to 97.
void PellowBody::drop_reward_coins() { drop_coin_burst(game(), x, y, max_hp, pellow_coins); }

void PellowBody::leave_boss_corpse() {
  dress_as_corpse(world().create<o_enemy_dead_corpse_pellow>(x, y, layer()), *this);
}

// The level-1 boss.

void o_boss_pellow::on_create() {
  // The shared setup comes first, because it resets fields that the lines below then give this
  // boss's own values.
  PellowBody::on_create();
  Game& g = game();
  max_hp = start_max_hp;
  max_hsp = hsp = start_max_hsp;
  max_vsp = vsp = start_max_vsp;
  dying_state = state_dying;
  // The position is the state number: walk is 1, intro 4, state_fall 5 and state_dying 6. A name
  // moved here without changing the enums would run the wrong state.
  state_array = {"pellow_idle_state",         "pellow_walk_state",  "pellow_jump_state", "pellow_jump_prepare_state",
                 "pellow_intro_state",        "pellow_fall_state",  "pellow_dead_state"};
  state = state_fall;
  sprite = g.sprites.find("s_boss_pellow_fall");
  request_music(g, rt::no_sound, 1);
  g.audio.play("a_pellow_fall", fall_priority, false, 1, fall_pitch);
  // Control comes back at the end of run_pellow_intro, which sets the player to state_walk.
  if (o_player* player = player_of(g)) player->state = o_player::state_immovable;
}

void o_boss_pellow::on_timer(int n) {
  o_boss_parent::on_timer(n);
  if (n != timer_attack) return;
  if (hp > 0 && clear_of_walls()) {
    start_jump_attack();
  } else {
    // Too close to a wall, or out of health, it asks again almost at once instead of waiting a
    // full attack pause.
    timer[timer_attack] = 1;
  }
}

void o_boss_pellow::on_destroy() {
  PellowBody::on_destroy();
  Game& g = game();
  set_game_steam_achievement(g, "KILL_MINNARETTE1");
  // The pickup appears in the middle of the room, wherever the boss was beaten.
  g.create<o_gun_pickup>(g.room_width() / 2, g.room_height() / 2, "Objects");
}

// The train boss.

void o_boss_pellow2::on_create() {
  PellowBody::on_create();
  max_hp = start_max_hp;
  max_hsp = start_max_hsp;
  // Negative, so the first walk after the intro goes left.
  hsp = -start_max_hsp;
  max_vsp = vsp = start_max_vsp;
  dying_state = state_dying;
  state_array = {"pellow_idle_state",  "pellow_walk_state",  "pellow_jump_state",     "pellow_jump_prepare_state",
                 "pellow_intro2_state", "pellow_sit_state",  "pellow_fall2_state",    "pellow_swallow_state",
                 "pellow_spit_state"};
  // The nine names fill slots 0 to 8 and state_dying is 17, so the table grows to 18 entries.
  // Slots 9 to 16 stay empty and must not be used as states.
  state_array.resize(state_dying + 1);
  state_array[state_dying] = "pellow_dead_state";
  state = state_sit;
  sprite = game().sprites.find("s_boss_pellow_sit");
}

void o_boss_pellow2::on_timer(int n) {
  o_boss_parent::on_timer(n);
  // Set by pellow_fall2_state on landing; when it runs out the talk begins.
  if (n == timer_landed) {
    state = state_intro;
    return;
  }
  if (n != timer_attack) return;
  rt::Random& random = game().random;
  // A jump needs room on both sides, a swallow does not. When a wall blocks the jump the timer is
  // set to 1 and the choice is drawn afresh, so near a wall the boss ends up swallowing more
  // often.
  if (random.int_range(0, 4) >= 2) {
    if (hp > 0 && clear_of_walls()) {
      start_jump_attack();
      // Counts the jumps after the first: a draw of 2 makes three jumps in all.
      jumps = random.int_range(1, 4);
    } else {
      timer[timer_attack] = 1;
    }
  } else if (hp > 0) {
    sprite = looks.swallow;
    state = state_swallow;
  }
}

void o_boss_pellow2::on_player_bullet(o_bullet_player_parent& bullet) {
  if (state == state_sit) return;  // seated, it lets bullets fly through
  PellowBody::on_player_bullet(bullet);
}

void o_boss_pellow2::on_destroy() {
  PellowBody::on_destroy();
  set_game_steam_achievement(game(), "KILL_MINNARETTE2");
  destroy_removable_solids(world());
}

// The shared scripts.

void pellow_idle_state(PellowBody& /*boss*/) {}

void pellow_walk_state(PellowBody& boss) {
  boss.wear(PellowBody::pose_walk);
  boss.walk_on(PellowPace{step_every, turn_ahead, 1});
  pellow_check_for_death(boss);
}

// Brakes, keeps off walls, and leaps toward the player once the crouch has lasted long enough.
void pellow_jump_prepare_state(PellowBody& boss) {
  Game& g = boss.game();
  rt::Random& random = g.random;
  boss.wear(PellowBody::pose_jump_prepare);
  pellow_stand_on_solid(boss);
  // Takes a tenth off the speed a frame: 3 becomes 2.7, then 2.43.
  boss.hsp += (0 - boss.hsp) * hsp_ease;
  boss.x += boss.hsp;
  // A wall within 3 px pushes the boss 12 px away and stops it. The right side is tested from the
  // position the left side's push has already given.
  for (double side : {-1.0, 1.0}) {
    if (boss.overlaps_at<o_solid>(wall_gap * side, 0)) {
      boss.x -= wall_push * side;
      boss.hsp = 0;
    }
  }
  boss.count += 1;
  // The limit is redrawn on each frame between 30 and 60, so no jump comes before count 30, one is
  // certain by 60, and early ones are likelier than a single draw would make them.
  if (boss.count >= pellow_seconds(random, crouch_low, crouch_high)) {
    g.audio.play("a_hunter_jump", jump_priority, false, 1, random.range(jump_pitch_low, jump_pitch_high));
    boss.wear(PellowBody::pose_jump);
    boss.set_vspeed(random.range(-jump_lift * boss.max_vsp, -boss.max_vsp));
    boss.gravity = jump_gravity;
    const o_player* player = player_of(g);
    // Without a player the direction is 0 and the boss jumps straight up.
    const double toward = player ? sign(player->x - boss.x) : 0;
    boss.hsp = random.range(jump_hsp_low, jump_hsp_high) * boss.max_hsp * toward;
    boss.count = 0;
    boss.state = PellowBody::state_jump;
  }
  pellow_check_for_death(boss);
}

void pellow_jump_state(PellowBody& boss) {
  // Only a falling boss lands: on the way up the ground is still within reach.
  if (boss.vspeed() >= 0 && boss.overlaps_at<o_solid_baby>(0, landing_reach)) {
    boss.land_from_jump(walk_after_low, walk_after_high);
  }
  // Also runs on the landing frame, by then with the walking speed that land_from_jump has just
  // set.
  boss.drift_in_jump();
  pellow_check_for_death(boss);
}

void pellow_fall_state(PellowBody& boss) {
  Game& g = boss.game();
  // The sprite serves as the mark of having landed. The lift below takes the boss clear of the
  // ground, so the overlap test alone would send it falling again on the next frame. Until then it
  // drops vsp, 6 px, a frame without gravity and grows taller and thinner.
  if (!boss.overlaps_at<o_solid_baby>(0, 1) && boss.sprite != boss.looks.fall_ground) {
    boss.y += boss.vsp;
    boss.scale_y += fall_stretch_y;
    boss.scale_x -= fall_stretch_x;
    return;
  }
  // Count is raised further down, so this block runs once, on the frame of the landing.
  if (boss.count == 0) {
    // What the landing wakes: only the final room keeps anything there.
    g.activate_layer("hidden");
    g.each<o_wobblethorn_final_fake_end>([](o_wobblethorn_final_fake_end& end) { end.destroy(); });
    g.audio.stop_sound(g.audio.find("a_pellow_fall"));
    g.audio.play("a_hunter_fall", ground_fall_priority);
    squash(boss);
    screenshake(boss, fall_shake, fall_shake_seconds);
  }
  rise_out_of<o_solid>(boss);
  boss.count += 1;
  boss.sprite = boss.looks.fall_ground;
  if (boss.count >= lie_frames) {
    g.audio.play("a_pellow_stand_up", stand_priority, false, 1, stand_pitch);
    squash(boss);
    // The intro counts its babble and its bubble from 0.
    boss.count = 0;
    boss.y -= stand_lift;
    boss.sprite = boss.looks.idle;
    boss.state = PellowBody::state_intro;
  }
}

void pellow_fall2_state(PellowBody& boss) {
  Game& g = boss.game();
  // While timer_landed runs the landing is over and nothing more may happen here; on_timer then
  // moves on to the intro. The height test keeps the boss from landing on anything at or above y
  // 100.
  if (!boss.has_box() || !boss.timer_idle(PellowBody::timer_landed) || boss.y <= land_above) return;
  // Looks where the bottom edge will be after this frame's speed, so a fast fall is stopped before
  // it enters the ground.
  if (!g.any_covers<o_solid_baby>(rt::Point{boss.x, boss.box().bottom - 1 + boss.vspeed()}, &boss)) return;
  g.global.ui_off = true;
  if (o_player* player = player_of(g)) {
    boss.facing = sign(player->x - boss.x);
    player->facing = -boss.facing;
  }
  boss.wear(PellowBody::pose_fall_ground);
  boss.gravity = 0;
  boss.set_vspeed(0);
  screenshake(boss, land_shake, land_shake_seconds);
  g.audio.stop_sound(g.audio.find("a_pellow_laugh"));
  g.audio.stop_sound(g.audio.find("a_pellow_fall"));
  g.audio.play("a_hunter_fall", ground_fall_priority);
  boss.timer[PellowBody::timer_landed] = landing_pause;
}

// Called last in the fighting states, so that a death overrides a state change made earlier in the
// same frame. Exactly 0 hp counts as dead. The player's speed is cleared because a swallow may be
// pulling at that moment.
void pellow_check_for_death(PellowBody& boss) {
  if (boss.hp > 0) return;
  Game& g = boss.game();
  if (o_player* player = player_of(g)) player->set_speed(0);
  boss_death_entry(boss, boss.dying_state, g.view.x - wipe_before_view, g.view.y - wipe_before_view);
}

// The intros.

const PellowIntro& level_intro() {
  // Filling 90 hp at 0.5 a frame takes about 180 frames, with the fight music already asked for.
  static const PellowIntro intro{
      .pages = level_pages, .fill_step = 0.5, .music_while_filling = true, .start_fade = 1, .hit_from_start = false};
  return intro;
}

const PellowIntro& train_intro() {
  // At 3 hp a frame 260 hp take about 87 frames, and as 260 is no multiple of 3 the last step
  // lands at 261. The music is not requested during the fill because pellow_advance_text2 has done
  // so already.
  static const PellowIntro intro{
      .pages = train_pages, .fill_step = 3, .music_while_filling = false, .start_fade = 2, .hit_from_start = true};
  return intro;
}

// Goes through babble, conversation, bar fill and fight start on one counter and two flags. Up to
// count 150 the counter leads; then the function returns early until the last page's callback
// finishes the intro, and from there the missing health decides how long the bar fills.
void run_pellow_intro(PellowBody& boss, const PellowIntro& intro) {
  Game& g = boss.game();
  boss.count += 1;
  if (boss.overlaps_at<o_solid>(0, 1)) boss.y -= 1;
  // Starts the voice again just when the previous one has ended, so the babble does not pile up on
  // itself.
  if (boss.count > babble_from && boss.count < babble_until && !g.audio.sound_playing(boss.talk_sound)) {
    g.audio.play(boss.talk_sound, babble_priority, false, 1, g.random.range(babble_pitch_low, babble_pitch_high));
  }
  if (boss.count == babble_from) boss.sprite = boss.looks.hi;
  // Count matches this value on a single frame, since it keeps rising during the talk, so the
  // bubble opens once.
  if (boss.count == babble_until && !boss.finished_intro) {
    boss.sprite = boss.looks.idle;
    if (boss.my_textbox == rt::noone) open_boss_bubble(boss, intro.pages, pages_in_bubble_heights);
  }
  if (!boss.finished_intro) return;
  // The flag that shows the bar also keeps the laugh to the first frame of the fill.
  if (!boss.can_draw_health) {
    g.audio.play("a_pellow_laugh", bar_laugh_priority);
    boss.can_draw_health = true;
  }
  if (boss.hp < boss.max_hp - compare_tolerance) {
    if (intro.music_while_filling) request_music(g, boss.fight_music, 1);
    boss.sprite = boss.looks.hi;
    boss.hp += intro.fill_step;
    return;
  }
  request_music(g, boss.fight_music, intro.start_fade);
  if (intro.hit_from_start) boss.can_hit = true;
  g.global.ui_off = false;
  if (o_player* player = player_of(g)) player->state = o_player::state_walk;
  // The first attack comes 240 to 360 frames into the walk; later ones are timed by the end of a
  // jump or a spit.
  boss.timer[PellowBody::timer_attack] = pellow_seconds(g.random, first_attack_low, first_attack_high);
  boss.wear(PellowBody::pose_walk);
  boss.count = 0;
  boss.state = PellowBody::state_walk;
}

void pellow_intro_state(o_boss_pellow& boss) { run_pellow_intro(boss, level_intro()); }

void pellow_intro2_state(o_boss_pellow2& boss) { run_pellow_intro(boss, train_intro()); }

// Reached by its name in the last row of level_rows, so that name and the one in register_pellow
// must stay the same.
void pellow_advance_text(o_textbox_bubble& bubble) {
  if (o_boss_pellow* boss = bubble.game().first<o_boss_pellow>()) boss->finish_intro();
}

// Unlike the level's callback it starts the music and makes contact harmful while the bar is still
// to be filled.
void pellow_advance_text2(o_textbox_bubble& bubble) {
  Game& g = bubble.game();
  request_music(g, g.audio.find("a_music_minnarette"), 2);
  if (o_boss_pellow2* boss = g.first<o_boss_pellow2>()) {
    boss->finish_intro();
    boss->can_hit = true;
  }
}

// The train boss's own states.

void pellow_sit_state(o_boss_pellow2& boss) {
  Game& g = boss.game();
  // Repeated on each seated frame, so contact stays harmless until the talk is over.
  boss.can_hit = false;
  o_player* player = player_of(g);
  // The player has to be more than 96 px to the right; without a player the boss stays seated.
  if (!player || player->x <= boss.x + pass_by) return;
  request_music(g, rt::no_sound, 2);
  g.audio.play("a_pellow_laugh", jump_in_priority, false, 1, jump_in_pitch);
  boss.sprite = boss.skin[PellowBody::pose_jump];
  // At 0.2 gravity the jump peaks after about 40 frames, roughly 160 px up.
  boss.set_vspeed(jump_in_speed);
  boss.gravity = jump_in_gravity;
  boss.state = o_boss_pellow2::state_jump_in;
  player->state = o_player::state_immovable;
}

// Count splits the swallow: 1 to 299 pulls, 300 to 420 holds the open mouth, 421 to 479 chews and
// stops the player, and 480 ends it. Between 300 and 420 a player in the air still moves with the
// last pull.
void pellow_swallow_state(o_boss_pellow2& boss) {
  Game& g = boss.game();
  o_player* player = player_of(g);
  if (boss.count == 0) g.audio.play("a_pellow_laugh", swallow_priority, false, 1, swallow_pitch);
  boss.count += 1;
  // A player on the ground stays where it stands, also one that landed after being pulled.
  if (player && player->overlaps_at<o_solid>(0, standing_probe)) player->set_speed(0);
  if (boss.count < pull_until) {
    // Reaches 2 px a frame after 20 frames; the tolerance stops the rounding in repeated sums of
    // 0.1 from adding one step more.
    if (boss.player_spd < pull_top - compare_tolerance) boss.player_spd += pull_step;
    if (player && !player->overlaps_at<o_solid>(0, standing_probe)) {
      const double mouth_y = boss.y - player->sprite_height() / 2.0 - 1;
      player->set_speed(boss.player_spd);
      // Aimed afresh each pulling frame, because the player's own position has changed since the
      // last one.
      player->set_direction(point_direction(player->x, player->y, boss.x, mouth_y));
    }
    boss.suck_in(letter_every);
  } else if (boss.count < swallow_end) {
    if (boss.count > chew_after) {
      if (player) player->set_speed(0);
      boss.sprite = boss.looks.chew;
    }
  } else {
    boss.end_swallow(o_boss_pellow2::state_spit);
  }
  pellow_check_for_death(boss);
}

void pellow_spit_state(o_boss_pellow2& boss) {
  boss.sprite = boss.looks.spit;
  boss.spit_frame(true);
  boss.count += 1;
  // The letter goes out before count is raised, so a full spit throws 121 letters.
  if (boss.count > spit_frames) boss.end_spit(rain_speed, walk_after_low, walk_after_high);
  pellow_check_for_death(boss);
}

std::span<const PageTable* const> pellow_pages() { return all_pages; }

namespace {

// Registers the body's fields under text names for a boss type. It is applied to both types
// because they are added directly under o_boss_parent, with no entry for PellowBody between them.
template <typename Builder>
void pellow_fields(Builder&& type) {
  type.template field<double>("jumps", &PellowBody::jumps)
      .template field<double>("max_hsp", &PellowBody::max_hsp)
      .template field<double>("hsp", &PellowBody::hsp)
      .template field<double>("max_vsp", &PellowBody::max_vsp)
      .template field<double>("vsp", &PellowBody::vsp)
      .template field<double>("count", &PellowBody::count)
      .template field<double>("step_count", &PellowBody::step_count)
      .template field<double>("player_spd", &PellowBody::player_spd);
}

}  // namespace

void register_pellow(Game& game) {
  pellow_fields(game.types.add<o_boss_pellow, o_boss_parent>()
                    .template on_collision<o_bullet_player_parent>(&PellowBody::on_player_bullet));
  // The train boss registers its own bullet handler, which ignores hits while it is seated, in
  // place of the body's.
  pellow_fields(game.types.add<o_boss_pellow2, o_boss_parent>().on_collision(&o_boss_pellow2::on_player_bullet));
  // These names are the link to state_array and the page rows; a spelling that differs breaks the
  // link without a compile error.
  game.scripts.add("pellow_idle_state", pellow_idle_state);
  game.scripts.add("pellow_walk_state", pellow_walk_state);
  game.scripts.add("pellow_jump_state", pellow_jump_state);
  game.scripts.add("pellow_jump_prepare_state", pellow_jump_prepare_state);
  game.scripts.add("pellow_fall_state", pellow_fall_state);
  game.scripts.add("pellow_fall2_state", pellow_fall2_state);
  game.scripts.add("pellow_intro_state", pellow_intro_state);
  game.scripts.add("pellow_intro2_state", pellow_intro2_state);
  game.scripts.add("pellow_sit_state", pellow_sit_state);
  game.scripts.add("pellow_swallow_state", pellow_swallow_state);
  game.scripts.add("pellow_spit_state", pellow_spit_state);
  game.scripts.add("pellow_advance_text", pellow_advance_text);
  game.scripts.add("pellow_advance_text2", pellow_advance_text2);
}
