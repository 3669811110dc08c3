/*
 * Runs a boss that lies curled up until the player or a shot comes near, screams, and then picks a
 * charge or a bouncing roll at random, again and again, until its hp is gone. on_frame runs the
 * function listed for the current state, and that function moves the boss and sets the next state.
 * Both attacks come back through murla_change_state. Several steps wait on the animation, so
 * sprite, frame and frame_speed steer the fight as well as the drawing.
 */
#include "bosses/murla_fight.hpp"

#include <cmath>

#include "core/shared_helpers.hpp"
#include "player/bullets.hpp"
#include "player/player.hpp"
#include "world/locks.hpp"
#include "world/terrain.hpp"

namespace {

bool solid_at(const rt::World& world, double px, double py) { return world.any_covers<o_solid>(rt::Point{px, py}); }

void thud(o_boss_slow_murla& boss) {
  play_pitched(boss.world(), "a_hunter_fall", o_boss_slow_murla::thud_priority, o_boss_slow_murla::thud_pitch_low,
               o_boss_slow_murla::thud_pitch_high);
}

void squash(o_boss_slow_murla& boss) {
  boss.scale_x = boss.scale_min;
  boss.scale_y = boss.scale_max;
}

// All three are set together because at_last_frame reads them, and uncurl leaves frame_speed at
// -1.
void start_sprite(o_boss_slow_murla& boss, rt::SpriteId sprite) {
  boss.sprite = sprite;
  boss.frame = 0;
  boss.frame_speed = 1;
}

}  // namespace

void o_boss_slow_murla::on_create() {
  o_boss_parent::on_create();
  auto& sprites = game().sprites;
  hide_sprite = sprites.find("s_boss_slow_murla_hide");
  scream_sprite = sprites.find("s_boss_slow_murla_scream");
  prepare_sprite = sprites.find("s_boss_slow_murla_move_prepare");
  move_sprite = sprites.find("s_boss_slow_murla_move");
  roll_sprite = sprites.find("s_boss_slow_murla_roll");
  sprite = hide_sprite;
  max_hp = hp = start_hp;
  const rt::Sprite* roll = sprites.get(roll_sprite);
  w = roll ? roll->width : 0;
  hsp = max_hsp = roll_speed;
  jumps = max_jumps = 0;
  explosion_counter = 0;
  explosion_speed = first_interval;
  scale_decay = decay;
  facing = -1;
  frame_speed = 0;
  // The empty name fills place 5, so that jump prepare sits at 6 and dead at 9.
  state_array = {"murla_idle_state",  "murla_intro_state",      "murla_charge_prepare_state",
                 "murla_charge_state", "murla_charge_back_state", "",
                 "murla_jump_prepare_state", "murla_jump_state",  "murla_jump_back_state",
                 "murla_dead_state"};
  state = state_idle;
}

void o_boss_slow_murla::on_frame() {
  // Without a player nothing below runs, the dying included. Otherwise hp is tested before
  // run_state, so death overrides any state chosen the frame before.
  if (!game().exists<o_player>()) return;
  if (hp <= 0) state = state_dead;
  if (state != state_dead) {
    scale_x += (1 - scale_x) * own_ease;
    scale_y += (1 - scale_y) * own_ease;
  }
  run_state();
}

double o_boss_slow_murla::draw_mirror() const { return facing * -turned(); }

void o_boss_slow_murla::face_player() {
  if (const o_player* player = game().first<o_player>()) {
    const double side = sign(player->x - x);
    // With the player straight above or below, side is 0 and the old direction stays; multiplying
    // by it would shrink the sprite's width to nothing.
    if (side != 0) xscale = side * std::abs(xscale);
  }
}

bool o_boss_slow_murla::at_last_frame() const {
  const rt::Sprite* s = game().sprites.get(sprite);
  // True on the last step before frame would pass the end: with 10 frames and an advance of 0.25
  // it holds from 9.75, less the tolerance. A missing sprite gives false, so a state waiting on
  // this stays where it is.
  return s && frame >= s->frames - frame_speed * s->speed - compare_tolerance;
}

// Plays the curling sprite backward; murla_intro_state waits for frame to come down to 1,
// murla_jump_back_state for 0.
void o_boss_slow_murla::uncurl() {
  sprite = hide_sprite;
  frame = sprite_frames() - 1;
  frame_speed = -1;
}

void o_boss_slow_murla::drop_to_floor() {
  // Only moves down, and the room's bottom edge ends the loop where there is no floor.
  const double room_bottom = world().room_height();
  while (!solid_at(world(), x, box().bottom) && box().top < room_bottom) y += 1;
}

void murla_change_state(o_boss_slow_murla& boss) {
  boss.face_player();
  if (boss.game().random.int_range(0, 1) == 0) {
    start_sprite(boss, boss.hide_sprite);
    boss.state = o_boss_slow_murla::state_jump_prepare;
  } else {
    start_sprite(boss, boss.prepare_sprite);
    boss.state = o_boss_slow_murla::state_charge_prepare;
  }
}

void murla_idle_state(o_boss_slow_murla& boss) {
  Game& g = boss.game();
  const o_player* player = g.first<o_player>();
  const bool near = player && box_distance(boss.box(), player->box()) < o_boss_slow_murla::wake_distance;
  if (!near && !g.any_at<o_bullet_player_parent>(boss.box_widened(o_boss_slow_murla::bullet_margin), &boss)) return;
  boss.face_player();
  g.each<o_door_locked_enemy>([](o_door_locked_enemy& lock) { lock.bring_in(); });
  boss.uncurl();
  boss.y -= o_boss_slow_murla::rise_on_wake;
  boss.state = o_boss_slow_murla::state_intro;
}

void murla_intro_state(o_boss_slow_murla& boss) {
  if (boss.sprite == boss.hide_sprite && boss.frame <= 1 + compare_tolerance) {
    start_sprite(boss, boss.scream_sprite);
    boss.world().audio.play("a_pellow_scream", o_boss_slow_murla::cry_priority, false, 1, o_boss_slow_murla::cry_pitch);
    screenshake(boss, o_boss_slow_murla::cry_shake, o_boss_slow_murla::cry_shake_seconds);
  } else if (boss.sprite == boss.scream_sprite && boss.at_last_frame()) {
    murla_change_state(boss);
  }
}

void murla_charge_prepare_state(o_boss_slow_murla& boss) {
  boss.drop_to_floor();
  if (!boss.at_last_frame()) return;
  boss.sprite = boss.move_sprite;
  boss.set_hspeed(o_boss_slow_murla::charge_factor * boss.hsp * boss.turned());
  boss.state = o_boss_slow_murla::state_charge;
}

void murla_charge_state(o_boss_slow_murla& boss) {
  // Looks at the front edge plus one frame's travel, so the charge ends before the wall is
  // entered: at x 100, 40 wide and moving right at 6, it tests 126.
  const double ahead = boss.x + boss.sprite_width() / 2.0 * boss.turned() + boss.hspeed();
  if (!solid_at(boss.world(), ahead, boss.y - o_boss_slow_murla::charge_probe_up)) return;
  thud(boss);
  screenshake(boss, o_boss_slow_murla::impact_shake, o_boss_slow_murla::impact_shake_seconds);
  squash(boss);
  boss.set_hspeed(-boss.hspeed());
  boss.sprite = boss.prepare_sprite;
  boss.frame_speed = 0;
  boss.state = o_boss_slow_murla::state_charge_back;
}

void murla_charge_back_state(o_boss_slow_murla& boss) {
  // Scaling only shrinks the speed bit by bit, so slide_stop is what ends the slide.
  boss.set_hspeed(boss.hspeed() * (1 - o_boss_slow_murla::slide_ease));
  if (!at_most(std::abs(boss.hspeed()), o_boss_slow_murla::slide_stop)) return;
  boss.set_speed(0);
  murla_change_state(boss);
}

void murla_jump_prepare_state(o_boss_slow_murla& boss) {
  if (!boss.at_last_frame()) return;
  rt::Random& random = boss.game().random;
  boss.sprite = boss.roll_sprite;
  boss.gravity = o_boss_slow_murla::roll_gravity;
  boss.set_vspeed(random.range(o_boss_slow_murla::bounce_low, o_boss_slow_murla::bounce_high));
  const o_player* player = boss.game().first<o_player>();
  boss.set_hspeed(boss.hsp * (player ? sign(player->x - boss.x) : 0));
  // Drawn once per roll; floor bounces count toward it, wall hits don't.
  boss.max_jumps = random.int_range(o_boss_slow_murla::jumps_low, o_boss_slow_murla::jumps_high);
  boss.state = o_boss_slow_murla::state_jump;
}

void murla_jump_state(o_boss_slow_murla& boss) {
  rt::World& world = boss.world();
  if (solid_at(world, boss.x, boss.box().bottom + o_boss_slow_murla::floor_probe)) {
    thud(boss);
    boss.set_vspeed(boss.game().random.range(o_boss_slow_murla::bounce_low, o_boss_slow_murla::bounce_high));
    boss.scale_x = boss.scale_max;
    boss.scale_y = boss.scale_min;
    boss.jumps += 1;
    screenshake(boss, o_boss_slow_murla::impact_shake, o_boss_slow_murla::bounce_shake_seconds);
  }
  if (solid_at(world, boss.x + boss.w / 2 * sign(boss.hspeed()), boss.y)) {
    thud(boss);
    // Takes back a frame's travel before turning, so that the next probe doesn't find the same
    // wall and turn the boss round again.
    boss.x -= boss.hspeed();
    boss.set_hspeed(-boss.hspeed());
    boss.xscale = -boss.xscale;
    squash(boss);
    screenshake(boss, o_boss_slow_murla::impact_shake, o_boss_slow_murla::bounce_shake_seconds);
  }
  if (boss.jumps < boss.max_jumps) return;
  // Gravity and the speed from the last bounce are cleared, or the boss would travel on while it
  // uncurls. The lift comes before the drop because drop_to_floor can't move it up out of the
  // ground.
  boss.uncurl();
  boss.gravity = 0;
  boss.set_speed(0);
  boss.y -= o_boss_slow_murla::rise_on_wake;
  boss.drop_to_floor();
  boss.jumps = 0;
  boss.state = o_boss_slow_murla::state_jump_back;
}

void murla_jump_back_state(o_boss_slow_murla& boss) {
  if (boss.frame <= compare_tolerance) murla_change_state(boss);
}

void murla_dead_state(o_boss_slow_murla& boss) {
  // Fields not set here keep DyingRun's defaults. Being constexpr, the run is built once at
  // compile time, not on each frame of dying.
  static constexpr DyingRun short_run = [] {
    DyingRun run;
    run.wipe_frame = DyingRun::no_wipe_wait;
    run.end_count = o_boss_slow_murla::death_end;
    run.removes_pool = false;
    run.silences = false;
    run.end = end_dying_run_keeping_hud;
    return run;
  }();
  run_dying(boss, short_run);
}

void register_murla_fight(Game& game) {
  // hsp scales both the charge and the roll, while a max_jumps given from outside lasts only until
  // the next roll draws its own.
  game.types.add<o_boss_slow_murla, o_boss_parent>()
      .field("hsp", &o_boss_slow_murla::hsp)
      .field("max_jumps", &o_boss_slow_murla::max_jumps);
  game.scripts.add("murla_change_state", murla_change_state);
  game.scripts.add("murla_idle_state", murla_idle_state);
  game.scripts.add("murla_intro_state", murla_intro_state);
  game.scripts.add("murla_charge_prepare_state", murla_charge_prepare_state);
  game.scripts.add("murla_charge_state", murla_charge_state);
  game.scripts.add("murla_charge_back_state", murla_charge_back_state);
  game.scripts.add("murla_jump_prepare_state", murla_jump_prepare_state);
  game.scripts.add("murla_jump_state", murla_jump_state);
  game.scripts.add("murla_jump_back_state", murla_jump_back_state);
  game.scripts.add("murla_dead_state", murla_dead_state);
}
