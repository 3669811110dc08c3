/*
 * Runs a boss as a state machine. on_create fills state_array with script names,
 * register_pellow_final binds those names to the functions here, and on_frame runs the current
 * one. The attack timer calls pick_attack, which chooses a combo, a swallow or a bobbing dash, and
 * each chain of states ends by walking with the timer set again. The states share count, hsp,
 * jumps and dash_count, some with a different meaning per state, so each has to leave them as the
 * next one expects. When the shared pool is low enough, pick_attack raises its phase and sends the
 * boss off through the top of the room.
 */
#include "bosses/pellow_final.hpp"

#include <cmath>

#include "bosses/boss_twin.hpp"
#include "bosses/final_fight.hpp"
#include "bosses/final_fight_arena.hpp"
#include "core/shared_helpers.hpp"
#include "player/bullets.hpp"
#include "player/player.hpp"
#include "world/fire_hazards.hpp"
#include "world/small_effects.hpp"
#include "world/terrain.hpp"

namespace {

using Pellow = o_boss_pellow3;

constexpr const char* laugh_sound = "a_pellow_laugh";

// The pick: a combo in 3 of 8, a swallow in 2, a bobbing in 3.
constexpr int pick_high = 7, combo_until = 2, swallow_until = 4;
// Both ends are included, so a combo may hold one to four slams.
constexpr int jumps_low = 1, jumps_high = 4;
constexpr int attack_laugh_priority = 6;
constexpr double attack_laugh_pitch = 1.5;
constexpr double bob_lift = 12;
// The phase plan: phase 1 ends below 3/5 of the pool, phase 3 below 1/5.
constexpr double spikes_share = 3.0 / 5, platform_share = 1.0 / 5;
constexpr double spikes_phase = 1, platform_phase = 3;
// Frames on the timers of the spikes and the platform: at 60 a second, 5 s and 3.5 s.
constexpr double spikes_wait = 300, platform_wait = 210;

// Arrival.
constexpr double arrival_frames = 60;
constexpr int arrival_laugh_priority = 4;
constexpr double first_attack_low = 2.5, first_attack_high = 3.2;  // s

// Jump and hover.
constexpr double top_of_jump = -0.3;
constexpr double hover_floor = 16;
constexpr double walk_after_low = 1.8, walk_after_high = 3;  // s
constexpr double hover_rise = 50, hover_ease = 0.08;
constexpr int pogo_priority = 7;
constexpr double pogo_pitch_low = 1.4, pogo_pitch_high = 1.7;
// With max_hsp 5 the slam tends to 25 px a frame, with the mobile 3.5 to 17.5.
constexpr double slam_speed = 5;  // in max_hsp
// Slam.
constexpr double slam_ease = 0.1;
constexpr double shade_every = 5;
constexpr int slam_priority = 7;
constexpr double slam_laugh_pitch = 1.4;
constexpr double slam_shake = 7, slam_shake_seconds = 0.5;
constexpr double blast_scale = 1.75;

// Swallow and spit.
constexpr int swallow_priority = 8;
constexpr double swallow_pitch = 0.8;
constexpr double suck_until = 180, chew_after = 300, swallow_end = 390;
constexpr double letter_every = 9;
constexpr double spit_every = 4;
constexpr double spit_frames = 180;
constexpr double rain_speed = 3;
constexpr PellowPace spit_pace{15, 1, 0.25};

// Bobbing, dash and recoil.
constexpr double bob_from = 30;
constexpr double bob_ease = 0.1, bob_reach = 7;
// Gives 15 px a frame with max_hsp 5, 10.5 with the mobile 3.5.
constexpr double dash_speed = 3;  // in max_hsp
constexpr double dash_after = 24;
constexpr int dash_priority = 7;
constexpr double dash_pitch_low = 1, dash_pitch_high = 1.2;
constexpr double dash_ease = 0.1;
constexpr double dash_reach = 2;  // hsp lengths ahead of both edges
constexpr double recoil_ease = 0.1;
constexpr double recoil_floor = 4;
constexpr double recoil_gravity = 0.17;
constexpr double recoil_rest = 0.05;
constexpr double walk_again_low = 1.5, walk_again_high = 3;  // s

// Leaving.
constexpr int leave_laugh_priority = 7;
constexpr double leave_laugh_pitch = 0.8;
constexpr double crouch_frames = 72;
constexpr int jump_priority = 6;
constexpr double jump_pitch_low = 1.3, jump_pitch_high = 1.5;
constexpr double leave_gravity = 0.001;

// Null when there is no pool, so each caller tests it before use.
o_boss_twin* pool_of(const Game& game) { return game.first<o_boss_twin>(); }

o_player* player_of(const Game& game) { return game.first<o_player>(); }

// Gives the direction towards the player, or 0 when there is none.
double side_of_player(const Pellow& boss) {
  const o_player* player = player_of(boss.game());
  return player ? sign(player->x - boss.x) : 0;
}

void laugh(Game& g, int priority, double pitch) { g.audio.play(laugh_sound, priority, false, 1, pitch); }

void play_range(Game& g, std::string_view sound, int priority, double low, double high) {
  g.audio.play(sound, priority, false, 1, g.random.range(low, high));
}

void stop_player(Game& g) {
  if (o_player* player = player_of(g)) player->set_speed(0);
}

// Tests the single point under the boss's origin rather than its whole box, so a ledge that only
// touches a side of the box does not stop a slam. Without a box it reports no ground.
bool ground_point_below(const Pellow& boss) {
  return boss.has_box() && boss.world().any_covers<o_solid_baby>(rt::Point{boss.x, boss.box().bottom}, &boss);
}

// Every `shade_every` frames of a slam or a dash.
void tick_shade(Pellow& boss) {
  // Counts before it tests, so the first after-image comes on the fifth frame. Whoever enters a
  // slam or a dash sets shade_count to 0 first.
  boss.shade_count += 1;
  if (boss.shade_count % static_cast<int>(shade_every) == 0) boss.leave_shade();
}

}  // namespace

// The base sets up first, so that the values below replace its own for this fight.
void o_boss_pellow3::on_create() {
  PellowBody::on_create();
  Game& g = game();
  max_hp = hp = own_hp;
  max_hsp = g.global.runs_on_mobile ? mobile_max_hsp : start_max_hsp;
  hsp = -max_hsp;
  max_vsp = vsp = start_max_vsp;
  dash_spd = 0;
  dash_count = 0;
  dash_amount = g.random.int_range(dash_amount_low, dash_amount_high);
  jump_choice = -1;
  y_before = y;
  skin[pose_walk] = g.sprites.find("s_boss_pellow_walk_final");
  skin[pose_jump_prepare] = g.sprites.find("s_boss_pellow_jump_prepare_final");
  skin[pose_jump] = g.sprites.find("s_boss_pellow_jump_final");
  skin[pose_swallow] = g.sprites.find("s_boss_pellow_swallow_final");
  skin[pose_spit] = g.sprites.find("s_boss_pellow_spit_final");
  skin[pose_dash_prepare] = g.sprites.find("s_boss_pellow_dash_prepare_final");
  skin[pose_dash] = g.sprites.find("s_boss_pellow_dash_final");
  skin[pose_chew] = g.sprites.find("s_boss_pellow_chew_final");
  skin[pose_fall_ground] = g.sprites.find("s_boss_pellow_fall_ground_final");
  sprite = skin[pose_jump];
  // state_change is the highest state number, so 17 slots cover them all; a state with a higher
  // number needs a larger table. Numbers without a script keep an empty reference.
  state_array.assign(state_change + 1, rt::ScriptRef{});
  state_array[state_walk] = "pellow_walk_state";
  state_array[state_jump] = "pellow_jump2_state";
  state_array[state_jump_prepare] = "pellow_jump_prepare_state";
  state_array[state_intro] = "pellow_intro3_state";
  state_array[state_fall] = "pellow_fall2_state";
  state_array[state_swallow] = "pellow_swallow2_state";
  state_array[state_spit] = "pellow_spit2_state";
  state_array[state_dash_prepare] = "pellow_dash_prepare_state";
  state_array[state_dash] = "pellow_dash_state";
  state_array[state_dash_back] = "pellow_dash_back_state";
  state_array[state_fall_flat_prepare] = "pellow_fall_flat_prepare_state";
  state_array[state_fall_flat] = "pellow_fall_flat_state";
  state_array[state_change] = "pellow_change_state";
  // Nothing starts by itself: the boss waits here until timer_landed moves it to the intro.
  state = waiting;
  // The wall is out of the arena until the last phase brings it back.
  if (rt::Layer* wall = g.layer("wall")) {
    // Kept before the offset is overwritten, because move_wall uses it as the place to stop.
    wall_x = wall->x_offset;
    wall->x_offset = hidden_wall_x;
  }
  g.each<o_solid>([this](o_solid& solid) {
    if (!solid.can_be_destroyed) return;
    solid.x = hidden_solid_x;
    // Ids rather than pointers, so that move_wall can pass over a solid that has been destroyed
    // since.
    wall_solids.push_back(solid.id());
  });
}

void o_boss_pellow3::on_timer(int n) {
  o_boss_parent::on_timer(n);
  if (n == timer_landed) {
    // The exit counted on past the crouch: the arrival counts from 0 again.
    count = 0;
    // The intro compares count with exactly 60, so a count left at 73 or more by the exit would
    // never match and the boss would stay in its intro.
    state = state_intro;
  } else if (n == timer_attack) {
    pick_attack();
  }
}

// Chooses an attack first and looks at the phase plan afterwards; a due phase change overrides the
// attack. As the pool is checked only here, a share crossed in the middle of an attack takes
// effect at the next pick.
void o_boss_pellow3::pick_attack() {
  Game& g = game();
  rt::Random& random = g.random;
  const int c = random.int_range(0, pick_high);
  bool retry = false;
  if (c <= combo_until) {
    if (clear_of_walls()) {
      start_jump_attack();
      // Upper limit of slams in this combo; each slam takes one off, and at 0 the jumps can no
      // longer hover.
      jumps = random.int_range(jumps_low, jumps_high);
    } else {
      // No room to jump: the boss keeps its present state and picks again on the next frame.
      timer[timer_attack] = 1;
      retry = true;
    }
  } else if (c <= swallow_until) {
    wear(pose_swallow);
    state = state_swallow;
  } else {
    laugh(g, attack_laugh_priority, attack_laugh_pitch);
    y -= bob_lift;
    wear(pose_jump_prepare);
    count = 0;
    state = state_dash_prepare;
  }
  o_boss_twin* pool = pool_of(g);
  if (!pool) return;
  // The phase test makes each turn happen once: raising the phase below makes it false from then
  // on, however low the pool falls.
  const bool spikes_turn = pool_below(*pool, spikes_share) && pool->phase == spikes_phase;
  const bool platform_turn = pool_below(*pool, platform_share) && pool->phase == platform_phase;
  if (!spikes_turn && !platform_turn) return;
  if (spikes_turn) g.each<o_spike_hidden>([](o_spike_hidden& s) { s.timer[o_spike_hidden::timer_return] = spikes_wait; });
  // This turn takes the phase from 3 to 4, which is wall_phase, so it also starts the wall's way
  // back in move_wall.
  if (platform_turn) {
    g.each<o_platform_final>([](o_platform_final& p) { p.timer[o_platform_final::timer_sink] = platform_wait; });
  }
  state = state_change;
  pool->phase += 1;
  // Cancels the retry set above, which would otherwise fire during the exit and pull the boss out
  // of it.
  if (retry) timer[timer_attack] = -1;
}

// The wall moves whatever the state is, so it goes on returning while the boss leaves and after it
// has gone back to waiting.
void o_boss_pellow3::on_frame() {
  run_state();
  move_wall();
}

// Slides the wall layer in by 1 px a frame, from -256 up to its stored offset, and then does
// nothing more. Its solids take the layer's offset as their x, so what blocks the player stays
// with what is drawn.
void o_boss_pellow3::move_wall() {
  const o_boss_twin* pool = pool_of(game());
  if (!pool || pool->phase != wall_phase) return;
  rt::Layer* wall = game().layer("wall");
  if (!wall || wall->x_offset >= wall_x) return;
  wall->x_offset += 1;
  for (rt::InstanceId id : wall_solids) {
    if (rt::Instance* solid = game().find(id)) solid->x = wall->x_offset;
  }
}

void o_boss_pellow3::stand_down() {
  can_hit = false;
  set_speed(0);
  gravity = 0;
  // Both timers are stopped, since either of them would set a new state and start the boss again.
  timer[timer_attack] = timer[timer_landed] = -1;
  state = waiting;
}

void o_boss_pellow3::leave_shade() {
  auto& shade = game().create<o_player_shade_effect>(x, y, "Objects");
  shade.sprite = sprite;
  shade.frame = frame;
  // Keeps the copy on the frame it was taken from instead of playing on.
  shade.frame_speed = 0;
  shade.xscale = scale_x * facing;
  shade.yscale = scale_y;
}

void pellow_intro3_state(Pellow& boss) {
  Game& g = boss.game();
  boss.count += 1;
  // Lifts the boss by 1 px a frame until the spot just under it is free of solids.
  if (boss.overlaps_at<o_solid>(0, 1)) boss.y -= 1;
  if (boss.count != arrival_frames) return;
  laugh(g, arrival_laugh_priority, 1);
  if (o_boss_twin* pool = pool_of(g)) pool->can_draw_health = true;
  g.global.ui_off = false;
  boss.timer[PellowBody::timer_attack] = pellow_seconds(g.random, first_attack_low, first_attack_high);
  boss.count = 0;
  boss.state = PellowBody::state_walk;
}

// Decides once per jump, near its top or later, whether to break off into a hover and slam. It
// takes at least 16 px of free space below, a choice still open and a slam left in the combo. The
// chance is one in two, and a jump that does not hover lands normally and ends the combo, even
// with slams left.
void pellow_jump2_state(Pellow& boss) {
  Game& g = boss.game();
  if (boss.vspeed() >= top_of_jump && !boss.overlaps_at<o_solid_baby>(0, hover_floor) && boss.jump_choice == -1 &&
      boss.jumps > 0) {
    boss.jump_choice = g.random.int_range(0, 1);
    if (boss.jump_choice == 1) {
      boss.set_vspeed(0);
      boss.gravity = 0;
      boss.y_before = boss.y;
      boss.state = Pellow::state_fall_flat_prepare;
    }
  }
  // Looks ahead by this frame's fall, so the landing is handled before the boss sinks into the
  // ground. The choice is opened again for the next combo.
  if (boss.overlaps_at<o_solid_baby>(0, boss.vspeed())) {
    boss.jump_choice = -1;
    boss.land_from_jump(walk_after_low, walk_after_high);
  }
  boss.drift_in_jump();
  pellow_check_for_death(boss);
}

// Rises 50 px above the height where the hover began, covering 8% of the remaining way each frame.
// Easing only approaches its goal, so being within 1 px counts as arrived, which takes 47 frames.
void pellow_fall_flat_prepare_state(Pellow& boss) {
  const double top = boss.y_before - hover_rise;
  if (boss.y > top + 1) {
    boss.y += (top - boss.y) * hover_ease;
    return;
  }
  play_range(boss.game(), "a_knight_pogo", pogo_priority, pogo_pitch_low, pogo_pitch_high);
  // From here hsp is the falling speed, so the slam has to start from 0.
  boss.hsp = 0;
  boss.dash_spd = slam_speed * boss.max_hsp;
  boss.shade_count = 0;
  boss.state = Pellow::state_fall_flat;
}

// Falls by adding hsp to y, with the speed easing up to dash_spd: at 25 the first steps are 2.5,
// 4.75 and 6.775 px. On the ground it makes its blast and goes back to preparing a jump, which
// carries the combo on.
void pellow_fall_flat_state(Pellow& boss) {
  Game& g = boss.game();
  boss.hsp += (boss.dash_spd - boss.hsp) * slam_ease;
  boss.y += boss.hsp;
  tick_shade(boss);
  if (!ground_point_below(boss)) return;
  play_range(g, "a_enemy_death_md", slam_priority, pogo_pitch_low, pogo_pitch_high);
  g.audio.play("a_hunter_fall", slam_priority);
  laugh(g, slam_priority, slam_laugh_pitch);
  screenshake(boss, slam_shake, slam_shake_seconds);
  g.create<o_fire_barrel_explosion>(boss.x, boss.y, boss.layer()).target_scale = blast_scale;
  boss.jumps -= 1;
  // Without this the next jump would count as already decided and could not hover.
  boss.jump_choice = -1;
  // Drops the falling speed, as other states use hsp for sideways movement.
  boss.hsp = 0;
  boss.state = PellowBody::state_jump_prepare;
}

// Timed by count, which must be 0 on entry for the laugh. Counts 1 to 179 suck in, 180 to 300 only
// wait, 301 to 389 hold the player and chew, and 390 hands over to the spit.
void pellow_swallow2_state(Pellow& boss) {
  Game& g = boss.game();
  if (boss.count == 0) laugh(g, swallow_priority, swallow_pitch);
  boss.count += 1;
  if (boss.count < suck_until) {
    boss.suck_in(letter_every);
  } else if (boss.count < swallow_end) {
    if (boss.count > chew_after) {
      stop_player(g);
      boss.wear(PellowBody::pose_chew);
    }
  } else {
    boss.end_swallow(Pellow::state_spit);
  }
  pellow_check_for_death(boss);
}

void pellow_spit2_state(Pellow& boss) {
  boss.wear(PellowBody::pose_spit);
  // count is tested before it grows, so from 0 the flag is true at 0, 4, 8 and so on.
  boss.spit_frame(std::fmod(boss.count, spit_every) == 0);
  boss.count += 1;
  if (boss.count > spit_frames) boss.end_spit(rain_speed, walk_after_low, walk_after_high);
  boss.walk_on(spit_pace);
  pellow_check_for_death(boss);
}

// After a short wait the boss bobs between dash_y_top and dash_y_bottom; dash_count numbers the
// legs, even ones going up and odd ones down. The number of legs also sets the height of the dash:
// with 2 it goes up and down and dashes low, near 279, with 3 it dashes high, near 153.
void pellow_dash_prepare_state(Pellow& boss) {
  Game& g = boss.game();
  boss.count += 1;
  if (boss.count < bob_from) return;
  boss.facing = side_of_player(boss);
  boss.wear(PellowBody::pose_dash_prepare);
  const bool rising = std::fmod(boss.dash_count, 2) == 0;
  const int shown = rising ? 0 : 1;
  // Plays the sound once per leg, when the shown frame changes.
  if (shown != boss.bob_frame) {
    play_range(g, "a_knight_pogo", pogo_priority, pogo_pitch_low, pogo_pitch_high);
    boss.bob_frame = shown;
  }
  boss.frame = shown;
  boss.frame_speed = 0;
  if (rising) {
    boss.y += (boss.dash_y_top - boss.y) * bob_ease;
    if (boss.y <= boss.dash_y_top + bob_reach) boss.dash_count += 1;
  } else {
    boss.y += (boss.dash_y_bottom - boss.y) * bob_ease;
    if (boss.y >= boss.dash_y_bottom - bob_reach) boss.dash_count += 1;
  }
  if (boss.dash_count < boss.dash_amount) return;
  // pellow_dash_state uses the same field to count frames, so the legs must be cleared first.
  boss.dash_count = 0;
  // The side is fixed here, so the player can get past the boss once the dash is set.
  boss.dash_spd = dash_speed * boss.max_hsp * side_of_player(boss);
  boss.hsp = 0;
  boss.dash_amount = g.random.int_range(Pellow::dash_amount_low, Pellow::dash_amount_high);
  boss.bob_frame = -1;
  boss.shade_count = 0;
  boss.state = Pellow::state_dash;
}

// Holds still for 24 frames, then speeds up until a solid is met.
void pellow_dash_state(Pellow& boss) {
  Game& g = boss.game();
  boss.dash_count += 1;
  if (boss.dash_count <= dash_after) return;
  // The sprite serves as the mark that the dash has begun, so the sound plays once. Playback is
  // switched on again because the bobbing had stopped it.
  if (boss.sprite != boss.skin[PellowBody::pose_dash]) {
    play_range(g, "a_knight_dash", dash_priority, dash_pitch_low, dash_pitch_high);
    boss.wear(PellowBody::pose_dash);
    boss.frame_speed = 1;
  }
  boss.hsp += (boss.dash_spd - boss.hsp) * dash_ease;
  tick_shade(boss);
  const rt::Box b = boss.box();
  const rt::Segment ahead{b.left - dash_reach * boss.hsp, boss.y, b.right + dash_reach * boss.hsp, boss.y};
  if (g.any_at<o_solid_baby>(ahead, &boss)) {
    // Back to 0 so that the next bobbing starts with a leg upwards.
    boss.dash_count = 0;
    g.audio.play("a_hunter_fall", dash_priority);
    screenshake(boss, slam_shake, slam_shake_seconds);
    boss.state = Pellow::state_dash_back;
    return;
  }
  boss.x += boss.hsp;
}

// hsp still points into the wall, so subtracting it moves the boss away. It loses a tenth each
// frame: from 15 the steps are 13.5, 12.15 and so on, under 135 px altogether. The state ends only
// when this has died down and there is ground within 4 px, since a dash may end in the air.
void pellow_dash_back_state(Pellow& boss) {
  Game& g = boss.game();
  boss.hsp += (0 - boss.hsp) * recoil_ease;
  boss.x -= boss.hsp;
  const bool grounded = boss.overlaps_at<o_solid_baby>(0, recoil_floor);
  if (!grounded) {
    boss.gravity = recoil_gravity;
  } else {
    boss.gravity = 0;
    boss.set_vspeed(0);
  }
  if (std::abs(boss.hsp) > recoil_rest || !grounded) return;
  // Restores walking speed, now towards the player, because the recoil has used hsp up.
  boss.hsp = boss.max_hsp * side_of_player(boss);
  boss.timer[PellowBody::timer_attack] = pellow_seconds(g.random, walk_again_low, walk_again_high);
  boss.state = PellowBody::state_walk;
}

// Crouches on the ground for 72 counts, then climbs until y is at or above -96, where it waits
// again and the sun is told to move up.
void pellow_change_state(Pellow& boss) {
  Game& g = boss.game();
  if (boss.count == 0) laugh(g, leave_laugh_priority, leave_laugh_pitch);
  boss.count += 1;
  if (boss.count <= crouch_frames) {
    boss.wear(PellowBody::pose_jump_prepare);
    pellow_stand_on_solid(boss);
    return;
  }
  if (boss.y > Pellow::above_room) {
    // The pose is still the crouch on the first frame of the climb only, so the jump sound plays
    // once.
    if (boss.sprite != boss.skin[PellowBody::pose_jump]) {
      play_range(g, "a_hunter_jump", jump_priority, jump_pitch_low, jump_pitch_high);
    }
    boss.wear(PellowBody::pose_jump);
    // Set again on each frame of the climb, so gravity cannot slow it down.
    boss.set_vspeed(-boss.max_vsp);
    boss.gravity = leave_gravity;
    return;
  }
  boss.state = o_boss_parent::waiting;
  if (o_sun_final* sun = g.first<o_sun_final>()) sun->state = o_sun_final::state_move_up;
}

void register_pellow_final(Game& game) {
  // The fields with an explicit double are inherited, and pointers to them carry the type of the
  // base class.
  game.types.add<o_boss_pellow3, o_boss_parent>()
      .on_collision<o_bullet_player_parent>(&PellowBody::on_player_bullet)
      .field<double>("jumps", &Pellow::jumps)
      .field<double>("max_hsp", &Pellow::max_hsp)
      .field<double>("hsp", &Pellow::hsp)
      .field<double>("count", &Pellow::count)
      .field("wall_x", &Pellow::wall_x)
      .field("dash_spd", &Pellow::dash_spd)
      .field("dash_count", &Pellow::dash_count)
      .field("dash_amount", &Pellow::dash_amount)
      .field("jump_choice", &Pellow::jump_choice);
  // These names must match the strings in state_array exactly, as they are the only link between a
  // state and its function.
  game.scripts.add("pellow_jump2_state", pellow_jump2_state);
  game.scripts.add("pellow_intro3_state", pellow_intro3_state);
  game.scripts.add("pellow_swallow2_state", pellow_swallow2_state);
  game.scripts.add("pellow_spit2_state", pellow_spit2_state);
  game.scripts.add("pellow_dash_prepare_state", pellow_dash_prepare_state);
  game.scripts.add("pellow_dash_state", pellow_dash_state);
  game.scripts.add("pellow_dash_back_state", pellow_dash_back_state);
  game.scripts.add("pellow_fall_flat_prepare_state", pellow_fall_flat_prepare_state);
  game.scripts.add("pellow_fall_flat_state", pellow_fall_flat_state);
  game.scripts.add("pellow_change_state", pellow_change_state);
}
