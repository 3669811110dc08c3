/*
 * Drives a three-phase boss fight as a state machine: travel with a turn, patrol, lunge, retreat
 * and death. The patrol watches the HP and raises the phase, the retreat takes the boss past its
 * surface, and the travel state brings it to the other one, where turn_complete resets the arena.
 * ac_position serves both the turn and the lunge curve, so it is set to 0 before either state is
 * entered. The water follows phase on its own.
 */
#include "bosses/skelvin/skelvin_fight.hpp"

#include <algorithm>
#include <cmath>

#include "bosses/skelvin/skelvin_tentacles.hpp"
#include "core/achievements.hpp"
#include "core/game_manager.hpp"
#include "core/language.hpp"
#include "core/music.hpp"
#include "core/shared_helpers.hpp"
#include "enemies/spike_blocks.hpp"
#include "player/bullets.hpp"
#include "player/player.hpp"
#include "world/locks.hpp"
#include "world/terrain.hpp"

namespace {

constexpr std::string_view achievement = "KILL_SKELVIN_QUIBLET";
constexpr std::string_view curve_channel = "c_skelvin";
constexpr double parked_x = -9999;
constexpr double no_blocks = -1;
constexpr std::string_view arena_tentacle_look = "s_skelvin_quiblet_chapadlo_long";  // the spike blocks' `number` while none is to come up

using Boss = o_boss_skelvin_quiblet;

void park_arena_tentacles(Game& g) {
  g.each<o_skelvin_quiblet_chapadlo_boss>([](o_skelvin_quiblet_chapadlo_boss& t) { t.x = parked_x; });
}

void remove_locks(Game& g) {
  g.each<o_door_locked_enemy>([](o_door_locked_enemy& lock) { lock.destroy(); });
}

double lunge_wait(rt::Random& random) { return 60 * random.range(Boss::lunge_low, Boss::lunge_high); }

void make_lock(Game& g, double x, double y) {
  auto& lock = g.create<o_door_locked_enemy>(x, y, "Effects");
  lock.enemies_needed = 1;
  lock.sprite = g.sprites.find("s_door_locked_long");
  lock.bring_in();
}

// The side tentacle on its way across: from below or, turned over, from above.
void send_side_tentacle(Boss& boss) {
  Game& g = boss.game();
  rt::Random& random = g.random;
  const double from_x = g.view.x + g.view.width + Boss::tentacle_edge;
  o_skelvin_quiblet_chapadlo_move_side* tentacle = nullptr;
  if (random.int_range(0, 1) == 0) {
    tentacle = &g.create<o_skelvin_quiblet_chapadlo_move_side>(
        from_x, Boss::below_y + random.range(Boss::below_low, Boss::below_high), "Enemies");
  } else {
    tentacle = &g.create<o_skelvin_quiblet_chapadlo_move_side>(
        from_x, Boss::above_y + random.range(Boss::above_low, Boss::above_high), "Enemies");
    // The angle also steers the exit: the tentacle's frame sends it down at 0 and up at anything
    // else.
    tentacle->angle = Boss::upside_down;
  }
  // Set after create, because the tentacle's on_create puts target_x at 0 and picks its own
  // sprite.
  tentacle->target_x = Boss::tentacle_goal;
  // The arena is taller than the chase's rows: its tentacles reach farther in.
  tentacle->sprite = g.sprites.find(arena_tentacle_look);
}

// Ends a turn: recalls the arena tentacles to the boss and starts the patrol. The loop reads phase
// before it goes from -1 to 0, so the arrival leaves yscale alone, phase 1 flips it and phase 2
// flips it back.
void turn_complete(Boss& boss) {
  Game& g = boss.game();
  g.each<o_skelvin_quiblet_chapadlo_boss>([&boss](o_skelvin_quiblet_chapadlo_boss& t) {
    t.destroy = false;
    if (boss.phase >= 0) t.yscale = -t.yscale;
    t.x = boss.x;
    if (boss.phase == 1) {
      t.y = boss.y + t.game().random.range(Boss::hang_low, Boss::hang_high);
    } else {
      t.y = t.ystart;
      t.pick_patrol_speed();
    }
  });
  if (boss.phase == -1) {
    boss.can_hit = true;
    boss.phase = 0;
  }
  boss.state = Boss::state_walk;
  const double number = boss.phase == 1 ? 1 : boss.phase == 2 ? 2 : no_blocks;
  g.each<o_enemy_spiker_appear>([number](o_enemy_spiker_appear& block) { block.number = number; });
}

}  // namespace

void o_boss_skelvin_quiblet::on_create() {
  o_boss_parent::on_create();
  Game& g = game();
  rt::Audio& audio = g.audio;
  request_music(g, audio.find("a_music_skelvin_quiblet"), music_change_ms);
  audio.play("a_lady_explode", loud_priority, false, 1, arrival_pitch);
  angle = upside_down;
  screenshake(*this, arrival_shake, arrival_shake_seconds);
  audio.play("a_skelvin_quiblet_attack", loud_priority);
  sprite = g.sprites.find("s_boss_skelvin_quiblet");
  turn_curve = g.curves.find("c_skelvin_turn");
  lunge_curve = g.curves.find("c_skelvin_lunge");
  max_hp = hp = start_hp;
  phase = -1;
  // The order must match State, since state is the index: 0 is the travel state, 4 the death.
  state_array = {"skelvin_change_state", "skelvin_walk_state", "skelvin_attack_state", "skelvin_change_prepare_state",
                 "skelvin_dead_state"};
  state = state_change;
  can_hit = false;
  can_draw_health = true;
  my_name = text(g, "boss_skelvin_name");
  dis = patrol_half_width;
  spd = 0;
  target_spd = patrol_speed;
  spd_increase = patrol_step;
  vsp = 1;
  count = 0;
  // Floored because the patrol tests count against it with fmod and needs an exact hit; 1 to 3
  // seconds give 60 to 180 frames.
  ch_chance = std::floor(60 * g.random.range(first_tentacle_low, first_tentacle_high));
  ac_position = 0;
  ac_spd = lunge_step;
  y_before = y;
  scale_min = squash_low;
  scale_max = squash_high;
  scale_decay = decay;
  timer[timer_lunge] = lunge_wait(g.random);
  take_done_flag();
  park_arena_tentacles(g);
  make_lock(g, lock_left_x, lock_y);
  make_lock(g, lock_right_x, lock_y);
  if (!save_data) return;
  // An arena already won: the boss goes at once, and the music and locks set up above are taken
  // back.
  destroy();
  request_music(g, rt::no_sound, music_change_ms);
  remove_locks(g);
}

void o_boss_skelvin_quiblet::on_timer(int n) {
  o_boss_parent::on_timer(n);
  if (n != timer_lunge) return;
  // A lunge starts only from the patrol. If the timer ends in another state, that lunge is skipped
  // and the next comes after a fresh 360 to 480 frames.
  if (state == state_walk) {
    spd = 0;
    y_before = y;
    ac_position = 0;
    state = state_attack;
  }
  timer[timer_lunge] = lunge_wait(game().random);
}

void o_boss_skelvin_quiblet::on_player_bullet(o_bullet_player_parent& bullet) {
  o_boss_parent::on_player_bullet(bullet);
  Game& g = game();
  const std::string_view cry =
      g.random.choose({"a_skelvin_quiblet_hurt0", "a_skelvin_quiblet_hurt1", "a_skelvin_quiblet_hurt2", "a_skelvin_quiblet_hurt3"});
  play_pitched(g, cry, hurt_priority, hurt_pitch_low, hurt_pitch_high);
}

// With save_data set, the parent's ending and the flag are skipped; the locks are removed either
// way.
void o_boss_skelvin_quiblet::on_destroy() {
  Game& g = game();
  if (!save_data) {
    o_boss_parent::on_destroy();
    if (o_game_manager* manager = g.first<o_game_manager>()) manager->room_save_data.set(key, true);
  }
  remove_locks(g);
  set_game_steam_achievement(g, std::string(achievement));
}

// A missing curve gives 0: the callers still advance ac_position, so a turn or lunge takes its
// time without its motion and the fight goes on.
double o_boss_skelvin_quiblet::curve_sample(rt::CurveId curve) const {
  const rt::Curve* c = game().curves.get(curve);
  return c ? c->sample(ac_position, curve_channel) : 0;
}

void o_boss_skelvin_quiblet::withdraw_tentacles() {
  Game& g = game();
  g.each<o_skelvin_quiblet_chapadlo_move_side>([](o_skelvin_quiblet_chapadlo_move_side& t) { t.destroy = true; });
  g.each<o_skelvin_quiblet_chapadlo_boss>([](o_skelvin_quiblet_chapadlo_boss& t) { t.destroy = true; });
}

// Travels 4 px a frame and returns early until the new surface is reached; only there does the
// turn begin.
void skelvin_change_state(Boss& boss) {
  const bool on_ceiling = boss.phase == 1;
  if ((on_ceiling && boss.y > Boss::ceiling_y) || (!on_ceiling && boss.phase != 0 && boss.y < Boss::floor_y)) {
    boss.y += on_ceiling ? -Boss::travel_speed : Boss::travel_speed;
    return;
  }
  const double sample = boss.curve_sample(boss.turn_curve);
  // At 0.01 a frame the turn takes about 100 frames. The tolerance lets a sum that rounding leaves
  // just under 1 count as finished.
  if (boss.ac_position < 1 - compare_tolerance) {
    boss.ac_position += Boss::turn_step;
  } else {
    turn_complete(boss);
  }
  // A curve value of 0 gives to - 180 and 1 gives to: phase 1 turns from 0 to 180, the others from
  // -180, the same pose as 180, to 0.
  const double to = boss.phase == 1 ? Boss::upside_down : 0;
  boss.angle = map_range(sample, 0, 1, to - Boss::upside_down, to);
}

void skelvin_walk_state(Boss& boss) {
  // The turning point lies at its own height: only the sideways gap counts.
  const double turn_x = boss.xstart + boss.dis * sign(boss.target_spd);
  const rt::Box body = boss.box();
  // The gap is 0 while the turning point is inside the body: left 700, right 800 and a point at
  // 790 give -90, -10 and 0. Flipping target_spd moves the point to the other side.
  if (std::max({body.left - turn_x, turn_x - body.right, 0.0}) < 1) boss.target_spd = -boss.target_spd;
  boss.spd = Approach(boss.spd, boss.target_spd, boss.spd_increase);
  // vsp counts frames here. The sine repeats about every 79 frames and swings y by some 17 px in
  // all.
  boss.vsp += 1;
  boss.y += std::sin(boss.vsp * Boss::bob_rate) * Boss::bob_size;
  boss.x += boss.spd;
  boss.count += 1;
  if (boss.ch_chance > 0 && std::fmod(boss.count, boss.ch_chance) == 0) {
    boss.count = 0;
    // count grows only in this state, so lunges and turns stretch the wait. Phase 0 gives 192 to
    // 252 frames, phase 1 156 to 216 and phase 2 121 to 181.
    boss.ch_chance =
        std::floor(60 * boss.game().random.range(Boss::tentacle_low, Boss::tentacle_high) - boss.phase * Boss::tentacle_phase_step);
    send_side_tentacle(boss);
  }
  // With 330 HP the changes come below 220 and below 110. HP falling from 230 to 100 at once still
  // goes through phase 1.
  if ((boss.phase == 0 && boss.hp < Boss::second_phase_share * boss.max_hp) ||
      (boss.phase == 1 && boss.hp < Boss::third_phase_share * boss.max_hp)) {
    boss.state = Boss::state_change_prepare;
    boss.phase += 1;
    boss.y_before = boss.y;
  }
  // Last, so that state_dead overrides a phase change chosen in the same frame.
  skelvin_check_for_death(boss);
}

// Follows the curve for about 200 frames, measuring y from y_before each time so that no error
// builds up. The curve's extremes give about 138 px into the arena and 60 px the other way.
void skelvin_attack_state(Boss& boss) {
  const double sample = boss.curve_sample(boss.lunge_curve);
  if (boss.ac_position < 1 - compare_tolerance) {
    boss.ac_position += boss.ac_spd;
  } else {
    boss.state = Boss::state_walk;
  }
  rt::Audio& audio = boss.world().audio;
  if (boss.ac_position > Boss::lunge_sound_from && boss.ac_position < Boss::lunge_sound_to &&
      !audio.sound_playing(audio.find("a_lady_explode"))) {
    audio.play("a_lady_explode", Boss::loud_priority);
  }
  const double reach = sample * Boss::lunge_reach;
  boss.y = boss.phase == 1 ? boss.y_before + reach : boss.y_before - reach;
  boss.scale_x = map_range(sample, Boss::lunge_low_value, Boss::lunge_high_value, Boss::squash_high, Boss::squash_low);
  boss.scale_y = map_range(sample, Boss::lunge_low_value, Boss::lunge_high_value, Boss::squash_low, Boss::squash_high);
  skelvin_check_for_death(boss);
}

// phase has already been raised, so 1 means leaving the floor, downward, and 2 leaving the
// ceiling, upward.
void skelvin_change_prepare_state(Boss& boss) {
  const bool down = boss.phase == 1;
  const double goal = down ? boss.y_before + Boss::sink : boss.y_before - Boss::sink;
  boss.y += (goal - boss.y) * Boss::retreat_ease;
  // The easing closes 5 % of the rest a frame and only nears 148; 144 is passed after about 71
  // frames.
  if (down ? boss.y > boss.y_before + Boss::sunk : boss.y < boss.y_before - Boss::sunk) {
    rt::Audio& audio = boss.world().audio;
    audio.play("a_skelvin_quiblet_attack", Boss::loud_priority);
    audio.play("a_lady_explode", Boss::loud_priority);
    boss.x = boss.world().room_width() / 2;
    boss.ac_position = 0;
    boss.state = Boss::state_change;
  }
  boss.withdraw_tentacles();
  skelvin_check_for_death(boss);
}

// Acts once, since skelvin_dead_state does not call it. The boss's motion is stopped and the
// tentacles sent off before the dying run starts.
void skelvin_check_for_death(Boss& boss) {
  if (boss.hp > 0) return;
  Game& g = boss.game();
  g.global.music_to_play = rt::no_sound;
  destroy_removable_solids(g);
  boss.frame_speed = 0;
  boss.set_vspeed(0);
  boss.gravity = 0;
  boss.can_hit = false;
  boss.can_draw_health = false;
  boss.state = Boss::state_dead;
  boss.withdraw_tentacles();
  g.each<o_enemy_spiker_appear>([](o_enemy_spiker_appear& block) {
    block.can_destroy = true;
    block.can_hit = false;
  });
}

void skelvin_dead_state(Boss& boss) {
  static constexpr DyingRun open_run = [] {
    DyingRun run;
    run.wipe_frame = DyingRun::no_wipe_wait;
    run.removes_pool = false;
    run.end = end_dying_run_keeping_hud;
    return run;
  }();
  run_dying(boss, open_run);
}

void o_skelvin_quiblet_water::on_create() {
  o_water::on_create();
  target_y = y;
}

void o_skelvin_quiblet_water::on_frame() {
  // During the arrival, or with no boss, target_y keeps its last value. At 2 % a frame half the
  // 196 px rise takes about 35 frames.
  if (const Boss* boss = game().first<Boss>()) {
    if (boss->phase == 1) {
      target_y = ystart - rise;
    } else if (boss->phase >= 0) {
      target_y = ystart;
    }
  }
  y += (target_y - y) * ease;
}

void register_skelvin_fight(Game& game) {
  game.types.add<o_boss_skelvin_quiblet, o_boss_parent>()
      .field("phase", &Boss::phase)
      .field("dis", &Boss::dis)
      .field("target_spd", &Boss::target_spd)
      .field("ch_chance", &Boss::ch_chance)
      .field("ac_position", &Boss::ac_position)
      .field("y_before", &Boss::y_before)
      .on_collision(&Boss::on_player_bullet);
  game.types.add<o_skelvin_quiblet_water, o_water>().field("target_y", &o_skelvin_quiblet_water::target_y);
  game.scripts.add("skelvin_change_state", skelvin_change_state);
  game.scripts.add("skelvin_walk_state", skelvin_walk_state);
  game.scripts.add("skelvin_attack_state", skelvin_attack_state);
  game.scripts.add("skelvin_change_prepare_state", skelvin_change_prepare_state);
  game.scripts.add("skelvin_dead_state", skelvin_dead_state);
  game.scripts.add("skelvin_check_for_death", skelvin_check_for_death);
}
