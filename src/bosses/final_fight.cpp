/*
 * Runs the sun's side of the last fight as a state machine. The title card releases the boss and
 * arms its attack timer; pick_attack turns the stored next_state into the running state, and
 * end_attack returns to idle and arms the timer again. The health that decides the fight sits in
 * the shared o_boss_twin pool, together with the phase. When the pool drops past a threshold the
 * sun flies off, the background sun comes down and drops Pellow in, and the background sun's later
 * rise brings the boss back. An empty pool leads to the dead state, which sends the player flying.
 */
#include "bosses/final_fight.hpp"

#include <algorithm>
#include <cmath>

#include "bosses/boss_twin.hpp"
#include "bosses/final_fight_arena.hpp"
#include "bosses/final_intro.hpp"
#include "bosses/pellow_final.hpp"
#include "core/language.hpp"
#include "core/music.hpp"
#include "core/screen_effects.hpp"
#include "core/shared_helpers.hpp"
#include "player/player.hpp"

namespace {

using Sun = o_boss_wobblethorn;

// laugh() takes its range from the size of this list, so a sound can be added or dropped here
// alone.
constexpr const char* laughs[] = {"a_wobblethorn_laugh0", "a_wobblethorn_laugh1", "a_wobblethorn_laugh2",
                                  "a_wobblethorn_laugh3", "a_wobblethorn_laugh4"};
constexpr double pitch_low = 0.8, pitch_high = 1.2;

// Creation.
constexpr double sun_scale_min = 0.7, sun_scale_max = 1.3;
constexpr double mobile_max_vsp = 5;
constexpr double arrival_shake = 5, arrival_shake_seconds = 1;
// Degrees added to each disc's angle per frame. Both turn the same way, the near one twice as
// fast.
constexpr double near_ray_spin = -0.4, far_ray_spin = -0.2;

// Attack pick.
constexpr double pick_hsp = 2, pick_hsp_jitter = 0.5;
// Hits on floor and ceiling that make up one slam attack; bounces off the side walls are not
// counted.
constexpr int slams_min = 5, slams_max = 10;
constexpr int passes_min = 2, passes_max = 3;
// The phase plan on the sun's turns: phase 0 ends below 4/5 of the pool, phase 2 below 2/5.
constexpr double first_turn_share = 4.0 / 5, second_turn_share = 2.0 / 5;
// The sun fights in the even phases. pick_attack adds one as it leaves, 0 to 1 and 2 to 3, and a
// return in phase 4 leads to the swinging state instead of the attack cycle.
constexpr double first_turn_phase = 0, second_turn_phase = 2, last_phase = 4;

// Moves.
constexpr double ease_slam = 0.08, ease_idle = 0.1, ease_dash = 0.05;
constexpr int slam_priority = 8;
constexpr double slam_pitch_low = 1.4, slam_pitch_high = 1.7;
constexpr double slam_shake = 8, slam_shake_seconds = 0.2;
constexpr double slam_wait = 72;
constexpr double intro_shake = 6, intro_shake_seconds = 0.1;

constexpr int shoot_priority = 6;
constexpr double shot_every = 15, mobile_shot_every = 21;
constexpr double shot_shrink = 1.1;
constexpr double shot_spread = 40;
constexpr double shoot_low = 2, shoot_high = 3;  // seconds of aimed fire
constexpr double shoot_wait = 90;

// Must stay below 60 * ring_low = 84, the earliest frame the state can end on, or the ring could
// be skipped.
constexpr double bubbles_at = 54;
constexpr int bubble_sound_priority = 7;
constexpr double bubble_shake = 8, bubble_shake_seconds = 0.2;
constexpr double bubble_shrink = 1.2;
constexpr int bubbles_min = 11, bubbles_max = 15;
constexpr double bubble_step = 32, bubble_jitter = 10;
constexpr double bubble_speed_low = 4, bubble_speed_high = 8;
constexpr double ring_low = 1.4, ring_high = 2;  // seconds of the ring
constexpr double ring_wait = 24;

constexpr int helicopter_priority = 6;
constexpr double side_exit = 400, side_turn = 300;
constexpr double sweep_middle = 48;
constexpr int sweeps_min = 2, sweeps_max = 4;
constexpr double sweep_wait = 90;
constexpr double column_every = 18, column_spread = 24;

// gone_above is the height at which both the boss and the background sun count as out of sight,
// and at which each hands over to the other.
constexpr double change_rise = 5, gone_above = -400;
constexpr double appear_fall = 5;
constexpr double appear_shake = 5, appear_shake_seconds = 1;
constexpr double appear_wait = 120;
constexpr double last_phase_x_share = 2.0 / 3;

constexpr double swing_shake = 2, swing_shake_seconds = 0.05;
constexpr double swing_shot_every = 60, swing_spread_x = 24, swing_spread_y = 48;

// The background sun.
constexpr double bg_sun_fall = 3, bg_sun_rise = 4;
constexpr double bg_sun_turn = 0.5;
constexpr double drop_shake = 7, drop_shake_seconds = 0.5;
constexpr double pellow_gravity = 0.15;
constexpr int pellow_fall_priority = 7;
constexpr double pellow_fall_pitch = 0.8;

// The title card.
constexpr int boom_priority = 8;
constexpr double card_shake = 6, card_shake_seconds = 0.1;
constexpr double card_music_fade = 1;
constexpr double fight_start_wait = 120;
constexpr const char* card_font = "fnt_base";

// Null when there is no pool, so callers test it. Without one the attacks still run, but neither
// the phase turns nor the death can happen.
o_boss_twin* pool_of(const Game& game) { return game.first<o_boss_twin>(); }

// May be null too: a slam then drifts by its jitter alone, and shots aim around direction 0.
o_player* player_of(const Game& game) { return game.first<o_player>(); }

void set_player_state(Game& game, int state) {
  if (o_player* p = player_of(game)) p->state = state;
}

// Covers a share of the remaining gap per call, so it starts fast and closes in without passing
// the target. With factor 0.08 from 0 toward 7 it gives 0.56, then about 1.08.
double eased(double value, double target, double factor) { return value + (target - value) * factor; }

// The attack after the current one, picked among three.
int one_of(Game& game, int a, int b, int c) { return game.random.choose({a, b, c}); }

// The common way out of an attack. The next attack is only stored here; it starts when
// timer_attack fires and pick_attack reads it. In the meantime the idle state lets the leftover
// speed run out.
void end_attack(Sun& boss, int next, double wait) {
  boss.change_state(Sun::state_idle);
  boss.next_state = next;
  boss.timer[Sun::timer_attack] = wait;
}

void slam_sound(Sun& boss) { play_pitched(boss.world(), "a_hunter_fall", slam_priority, slam_pitch_low, slam_pitch_high); }

bool baby_at(const Sun& boss, double px, double py) { return boss.world().any_at<o_solid_baby>(rt::Point{px, py}); }

// A row is left for the other one at each turn of the sweep.
void turn_sweep(Sun& boss, double new_hsp) {
  boss.helicopter_off();
  boss.slam_count += 1;
  // The row must be exactly y_top or y_bottom: wobblethorn_create_bullet compares y with y_top for
  // equality to choose which way the columns go.
  boss.y = boss.y > boss.world().room_height() / 2 ? boss.y_top : boss.y_bottom;
  boss.hsp = new_hsp;
}

}  // namespace

// Strictly below, with a tolerance for rounding: for a pool of 1000 and a share of 4/5, 800 is not
// below and 799 is.
bool pool_below(const o_boss_twin& pool, double share) { return pool.hp < pool.max_hp * share - compare_tolerance; }

// --- The sun boss ---------------------------------------------------------------------------

void o_boss_wobblethorn::on_create() {
  // The parent's setup comes first so that the values below replace its defaults.
  o_boss_parent::on_create();
  Game& g = game();
  const bool mobile = global().runs_on_mobile;
  max_hp = mobile ? mobile_hp : full_hp;
  // The boss's own hp is not what ends the fight: max_hp is copied into the pool by timer_pool,
  // and death_entry reads the pool.
  hp = 1;
  can_draw_health = false;
  scale_min = sun_scale_min;
  scale_max = sun_scale_max;
  max_vsp = mobile ? mobile_max_vsp : 7;
  max_hsp = 2;
  hsp = 2;
  vsp = hsp_stop = 0;
  dash_spd = 8;
  y_top = 62;
  y_bottom = 304;
  slam_count = slam_amount = 0;
  dir = 1;
  count = 0;
  target_spd = 3;
  spd = 0;
  spd_increase = 0.1;
  dis = 40;
  explosion_counter = 0;
  player_flying = false;
  facing = 1;
  // Found by position, so the two empty names keep the later states at their numbers. Each other
  // name must match one added in register_final_fight.
  state_array = {"sun_intro_state",         "sun_slam_state",       "sun_idle_state",
                 "sun_shoot_state",         "",                     "",
                 "sun_shoot_bubble_state",  "sun_move_to_side_state", "sun_move_from_side_state",
                 "sun_change_state",        "sun_appear_state",     "sun_oscilate_state",
                 "sun_dead_state"};
  // The boss rests until it is told to move. Since pick_attack takes next_state as it stands, the
  // first attack is a slam.
  state = waiting;
  next_state = state_slam;
  const rt::SpriteCatalogue& art = g.sprites;
  looks = {art.find("s_wobblethorn_sun_idle"),       art.find("s_wobblethorn_sun_laugh"),
           art.find("s_wobblethorn_sun_slam_up"),    art.find("s_wobblethorn_sun_slam_down"),
           art.find("s_wobblethorn_sun_shoot"),      art.find("s_wobblethorn_sun_shoot_bubble"),
           art.find("s_wobblethorn_sun_move_left"),  art.find("s_wobblethorn_sun_move_right")};
  sprite = looks.idle;
  // The pool is looked up when this timer fires and not now, so it may be created after the boss.
  timer[timer_pool] = pool_setup_frames;
  screenshake(*this, arrival_shake, arrival_shake_seconds);
  // The discs' fields are set after create because their own on_create zeroes r_spd and gives them
  // the far sprite, which the second disc keeps.
  auto& near = g.create<o_boss_wobblethorn_ray_back>(x, y, "Objects");
  near.sprite = g.sprites.find("s_wobblethorn_sun_ray_back1");
  near.r_spd = near_ray_spin;
  near.boss = id();
  auto& far = g.create<o_boss_wobblethorn_ray_back>(x, y, "Objects");
  far.r_spd = far_ray_spin;
  far.boss = id();
}

void o_boss_wobblethorn::laugh() {
  world().audio.play(laughs[world().random.int_range(0, static_cast<int>(std::size(laughs)) - 1)], laugh_priority);
}

// Starts from picture 0, so that sun_intro_state sees the whole laugh before at_animation_end
// holds.
void o_boss_wobblethorn::show_laugh() {
  set_look(looks.laugh);
  frame = 0;
  frame_speed = 1;
}

// Leaves frame alone, so a state can call this on each frame without restarting the animation.
// Code that needs a fresh start sets frame to 0 itself.
void o_boss_wobblethorn::set_look(rt::SpriteId look) { sprite = look; }

// True for as long as the last picture shows: with 8 pictures, from frame 7.0 on. A sprite of one
// picture is at its end at once.
bool o_boss_wobblethorn::at_animation_end() const { return std::floor(frame) >= sprite_frames() - 1; }

// Called on each frame of a flight; the test keeps a second voice from starting over the first.
void o_boss_wobblethorn::helicopter_on() {
  if (!world().audio.playing(helicopter)) helicopter = world().audio.play("a_wobblethorn_helicopter", helicopter_priority, true);
}

void o_boss_wobblethorn::helicopter_off() {
  world().audio.stop(helicopter);
  helicopter = rt::no_voice;
}

// Death is final: requests that come after it, from a state function or the title card, are
// dropped. pick_attack writes state directly, which is why on_timer tests for death before calling
// it.
void o_boss_wobblethorn::change_state(int next) {
  if (state != state_dead) state = next;
}

void o_boss_wobblethorn::on_timer(int n) {
  o_boss_parent::on_timer(n);
  if (n == timer_pool) {
    if (o_boss_twin* pool = pool_of(game())) pool->max_hp = pool->hp = max_hp;
  } else if (n == timer_intro) {
    laugh();
    show_laugh();
    change_state(state_intro);
  } else if (n == timer_attack && state != state_dead) {
    pick_attack();
  }
}

void o_boss_wobblethorn::pick_attack() {
  Game& g = game();
  rt::Random& random = g.random;
  const o_player* p = player_of(g);
  // Clears what is left of the idle drift, so the new attack starts from its own speeds.
  hsp_stop = vsp = 0;
  slam_count = 0;
  // The first slam goes up.
  dir = -1;
  state = next_state;
  // Toward the player at 1.5 to 2.5 px a frame. With the player exactly level in x the sign is 0
  // and only the jitter of up to 0.5 remains.
  hsp = pick_hsp * (p ? sign(p->x - x) : 0) + random.range(-pick_hsp_jitter, pick_hsp_jitter);
  slam_amount = state == state_slam ? random.int_range(slams_min, slams_max) : random.int_range(passes_min, passes_max);
  switch (state) {
    case state_shoot_bubble: set_look(looks.shoot_bubble); break;
    // Away from the player.
    case state_move_to_side:
      // The look is also the direction: sun_move_to_side_state compares the sprite with move_left
      // to know which way to fly. With no player it goes left.
      set_look(p && p->x < x ? looks.move_right : looks.move_left);
      break;
    case state_shoot: set_look(looks.shoot); break;
    case state_slam:
      set_look(looks.laugh);
      laugh();
      break;
    default: break;
  }
  frame_speed = 1;
  o_boss_twin* pool = pool_of(g);
  if (!pool) return;
  // Tested only as an attack is picked, so a running attack is finished first. Testing the phase
  // as well keeps the turns in order: with 1000 health, a drop straight to 300 in phase 0 still
  // brings the first turn, and the second has to wait for phase 2.
  if ((pool_below(*pool, first_turn_share) && pool->phase == first_turn_phase) ||
      (pool_below(*pool, second_turn_share) && pool->phase == second_turn_phase)) {
    // next_state stays as picked: it is the first attack after the return.
    laugh();
    set_look(looks.laugh);
    frame_speed = 1;
    pool->can_draw_health = false;
    state = state_change;
    // Moves past the phase just tested, so the same threshold cannot send the sun away twice.
    pool->phase += 1;
  }
}

void o_boss_wobblethorn::on_frame() {
  run_state();
  // The collision shape follows the squash.
  xscale = scale_x * facing;
  yscale = scale_y;
  // Comes after the state function, so an empty pool overrides whatever state that function chose
  // in this frame.
  death_entry();
}

void o_boss_wobblethorn::death_entry() {
  const o_boss_twin* pool = pool_of(game());
  // Once the boss is dead this returns early, so the entry work is not repeated. A waiting boss is
  // not exempt: the pool can empty while the sun is away.
  if (state == state_dead || !pool || pool->hp > 0) return;
  Game& g = game();
  request_music(g, rt::no_sound, 1);
  boss_death_entry(*this, state_dead, 0, 0);
  g.deactivate_layer("wall");
  if (o_player* p = player_of(g)) p->can_fall = false;
  helicopter_off();
  // Pellow may still hold the arena when the pool empties under it: it stops where it is.
  if (o_boss_pellow3* pellow = g.first<o_boss_pellow3>()) pellow->stand_down();
  // Nothing may knock the held player down before the flight, nor out of it.
  g.each<o_bullet_enemy_parent>([](o_bullet_enemy_parent& shot) { shot.destroy(); });
  g.each<o_enemy_wobblethorn_bullet_fire_creator>([](o_enemy_wobblethorn_bullet_fire_creator& c) { c.destroy(); });
}

void sun_intro_state(Sun& boss) {
  screenshake(boss, intro_shake, intro_shake_seconds);
  // The state goes on while the card is up, so the exists test keeps it to one card. The card
  // moves the boss to idle before destroying itself, which stops this from making another.
  if (boss.at_animation_end() && !boss.game().exists<o_boss_credits>()) {
    boss.game().create<o_boss_credits>(boss.x, boss.y, "System");
  }
}

void sun_idle_state(Sun& boss) {
  if (boss.at_animation_end()) boss.set_look(boss.looks.idle);
  // Loses a tenth per frame: a speed of 2 goes to 1.8, then 1.62, and carries the sun about 18 px
  // in all. The 8 of a sweep carries it about 72.
  boss.hsp_stop = eased(boss.hsp_stop, 0, ease_idle);
  boss.vsp = eased(boss.vsp, 0, ease_idle);
  // While the sun overlaps a solid it stays put, though the speeds still fade.
  if (!boss.overlaps_at<o_solid_baby>(0, 0)) {
    boss.x += boss.hsp_stop;
    boss.y += boss.vsp;
  }
}

void sun_slam_state(Sun& boss) {
  // The sun does not move until the laugh set by pick_attack has played out.
  if (!boss.at_animation_end()) return;
  boss.set_look(boss.dir == -1 ? boss.looks.slam_up : boss.looks.slam_down);
  if (boss.slam_count >= boss.slam_amount) return;
  boss.vsp = eased(boss.vsp, boss.max_vsp * boss.dir, ease_slam);
  boss.y += boss.vsp;
  boss.x += boss.hsp;
  const rt::Box b = boss.box();
  // Looks one pixel past the box, only on the side it is moving toward. Once hsp is turned round
  // the same wall is no longer tested, so the sun cannot flip back and forth against it.
  if ((boss.hsp < 0 && baby_at(boss, b.left - 1, boss.y)) || (boss.hsp > 0 && baby_at(boss, b.right + 1, boss.y))) {
    slam_sound(boss);
    boss.hsp = -boss.hsp;
    boss.scale_y = boss.scale_max;
    boss.scale_x = boss.scale_min;
    screenshake(boss, slam_shake, slam_shake_seconds);
  }
  const bool hits_top = boss.dir == -1 && baby_at(boss, boss.x, b.top - 1);
  const bool hits_bottom = boss.dir != -1 && baby_at(boss, boss.x, b.bottom + 1);
  if (hits_top || hits_bottom) {
    slam_sound(boss);
    boss.scale_y = boss.scale_min;
    boss.scale_x = boss.scale_max;
    boss.slam_count += 1;
    if (hits_top) {
      boss.dir = 1;
      boss.y += 1;
    } else {
      boss.dir = -1;
      // Takes back this frame's fall to leave the floor, so it must come before vsp is cleared
      // below.
      boss.y -= boss.vsp;
    }
    boss.vsp = 0;
    screenshake(boss, slam_shake, slam_shake_seconds);
  }
  if (boss.slam_count >= boss.slam_amount) {
    rt::Random& random = boss.world().random;
    boss.slam_amount = random.int_range(slams_min, slams_max);
    // dir has already been turned by the last hit, so the drift in idle leads away from the
    // surface just struck.
    boss.vsp = boss.max_vsp * boss.dir;
    boss.hsp_stop = boss.hsp;
    // As in the other attacks, the choice leaves out the one just done, so none comes twice
    // running.
    end_attack(boss, one_of(boss.game(), Sun::state_move_to_side, Sun::state_shoot, Sun::state_shoot_bubble),
               slam_wait);
    boss.slam_count = 1;
  }
}

void sun_shoot_state(Sun& boss) {
  Game& g = boss.game();
  rt::Random& random = g.random;
  boss.count += 1;
  const double every = g.global.runs_on_mobile ? mobile_shot_every : shot_every;
  // count is a whole number that is raised before the test, so shots fall on frames 15, 30, 45, or
  // on 21, 42 on mobile.
  if (std::fmod(boss.count, every) == 0) {
    play_pitched(g, "a_lady_shoot", shoot_priority, pitch_low, 1.3);
    boss.scale_x = boss.scale_y = boss.scale_min * shot_shrink;
    auto& orb = g.create<o_enemy_blob_bullet>(boss.x, boss.y, "objects");
    const o_player* p = player_of(g);
    const double aim = p ? point_direction(boss.x, boss.y, p->x, p->y) : 0;
    orb.set_direction(aim + random.range(-shot_spread, shot_spread));
  }
  // The limit is drawn again on each frame, so the end can come from frame 120 on, is certain by
  // 180, and leans toward the early side. At frame 132, for example, a draw of 2.2 or less ends
  // it.
  if (boss.count >= 60 * random.range(shoot_low, shoot_high)) {
    // count is shared with the other attacks. A leftover above 54 would slip past the equality
    // test in sun_shoot_bubble_state and its ring would not fire.
    boss.count = 0;
    end_attack(boss, one_of(g, Sun::state_move_to_side, Sun::state_slam, Sun::state_shoot_bubble), shoot_wait);
  }
}

void sun_shoot_bubble_state(Sun& boss) {
  Game& g = boss.game();
  rt::Random& random = g.random;
  boss.count += 1;
  // Holds the last picture until the ring goes out; pick_attack sets the speed back to 1.
  if (boss.at_animation_end()) boss.frame_speed = 0;
  if (boss.count == bubbles_at) {
    screenshake(boss, bubble_shake, bubble_shake_seconds);
    play_pitched(g, "a_enemy_death_md", bubble_sound_priority, pitch_low, pitch_high);
    play_pitched(g, "a_wobblethorn_shoot_bubbles", bubble_sound_priority, 0.95, 1.1);
    boss.set_look(boss.looks.idle);
    boss.frame = 0;
    boss.scale_x = boss.scale_y = boss.scale_min * bubble_shrink;
    // The bound is drawn anew before each bubble.
    for (int i = 0; i < random.int_range(bubbles_min, bubbles_max); ++i) {
      play_pitched(g, "a_bubble_pop0", bubble_sound_priority, pitch_low, pitch_high);
      auto& bubble = g.create<o_enemy_wobblethorn_bullet_bubble>(boss.x, boss.y, "Objects");
      // At least 11 bubbles come out, the eleventh at 320 degrees before jitter, which closes the
      // ring. Further ones wrap round: the thirteenth, at 384, flies at 24.
      bubble.set_direction(bubble_step * i + random.range(-bubble_jitter, bubble_jitter));
      bubble.set_speed(random.range(bubble_speed_low, bubble_speed_high));
    }
  }
  if (boss.count >= 60 * random.range(ring_low, ring_high)) {
    boss.count = 0;
    end_attack(boss, one_of(g, Sun::state_move_to_side, Sun::state_shoot, Sun::state_slam), ring_wait);
  }
}

void sun_move_to_side_state(Sun& boss) {
  const double w = boss.world().room_width();
  boss.helicopter_on();
  // Gathers speed toward dash_spd, unlike the sweep that follows, which runs at full speed from
  // its first frame.
  boss.hsp = eased(boss.hsp, boss.dash_spd, ease_dash);
  if (boss.sprite == boss.looks.move_left) {
    boss.x -= boss.hsp;
    if (boss.x <= -side_exit) {
      boss.helicopter_off();
      boss.y = boss.y_bottom;
      boss.hsp = boss.dash_spd;
      boss.change_state(Sun::state_move_from_side);
    }
    return;
  }
  boss.set_look(boss.looks.move_right);
  boss.x += boss.hsp;
  if (boss.x >= w + side_exit) {
    boss.helicopter_off();
    boss.y = boss.y_bottom;
    boss.x = w + boss.sprite_width();
    // The sign of hsp is the sweep's direction. It has to be exactly plus or minus dash_spd, as
    // sun_move_from_side_state compares it for equality.
    boss.hsp = -boss.dash_spd;
    boss.change_state(Sun::state_move_from_side);
  }
}

// Crosses the room, changing rows at each end. With slam_amount 2 and an entry from the left, it
// flies right along the bottom, left along the top, then right along the bottom again and stops
// near the middle.
void sun_move_from_side_state(Sun& boss) {
  const double w = boss.world().room_width();
  boss.count += 1;
  wobblethorn_create_bullet(boss);
  boss.helicopter_on();
  if (boss.hsp == boss.dash_spd) {
    boss.set_look(boss.looks.move_right);
    // Only the side ahead is tested, so entering from beyond the near edge does not count as a
    // turn.
    if (boss.x > w + side_turn) turn_sweep(boss, -boss.dash_spd);
  } else {
    boss.set_look(boss.looks.move_left);
    if (boss.x < -side_turn) turn_sweep(boss, boss.dash_spd);
  }
  // The window is 96 px wide and the sun moves 8 px a frame, so it cannot jump over it.
  if (boss.slam_count >= boss.slam_amount && std::abs(boss.x - w / 2) <= sweep_middle) {
    boss.helicopter_off();
    boss.slam_count = 0;
    boss.slam_amount = boss.world().random.int_range(sweeps_min, sweeps_max);
    boss.hsp_stop = boss.hsp;  // it drifts on, slowing
    end_attack(boss, one_of(boss.game(), Sun::state_shoot, Sun::state_slam, Sun::state_shoot_bubble), sweep_wait);
  }
  boss.x += boss.hsp;
}

void wobblethorn_create_bullet(Sun& boss) {
  // From the top row the columns go down, from the bottom row up, so into the room in both cases.
  const double direction = boss.y == boss.y_top ? 270 : 90;
  // At 8 px a frame, 18 frames put the columns about 144 px apart before the random spread.
  if (std::fmod(boss.count, column_every) != 0) return;
  rt::Random& random = boss.world().random;
  auto& column = boss.game().create<o_enemy_wobblethorn_bullet_fire_creator>(
      boss.x + random.range(-column_spread, column_spread), boss.y, "Bullets");
  column.set_direction(direction);
  boss.count = 0;
}

void sun_change_state(Sun& boss) {
  if (!boss.at_animation_end()) return;
  boss.set_look(boss.looks.slam_up);
  boss.y -= change_rise;
  // Rising 5 px a frame from y_bottom, 304, this takes 141 frames.
  if (boss.y > gone_above) return;
  // Hands the arena over: the background sun comes down, and the boss waits until
  // sun_bg_move_up_state asks it to appear.
  if (o_sun_final* sun = boss.game().first<o_sun_final>()) sun->state = o_sun_final::state_move_down;
  boss.change_state(Sun::waiting);
}

void sun_appear_state(Sun& boss) {
  Game& g = boss.game();
  const o_boss_twin* pool = pool_of(g);
  const bool last = pool && pool->phase == last_phase;
  boss.x = g.room_width() * (last ? last_phase_x_share : 0.5);
  boss.y += appear_fall;
  boss.set_look(boss.looks.slam_down);
  if (boss.y < g.room_height() / 2) return;
  screenshake(boss, appear_shake, appear_shake_seconds);
  boss.laugh();
  boss.set_look(boss.looks.laugh);
  boss.frame_speed = 1;
  // In the last phase no attack timer is set, so the swing goes on until the pool is empty.
  // Otherwise the attack stored before the turn follows after the wait.
  if (last) {
    boss.change_state(Sun::state_oscilate);
  } else {
    boss.timer[Sun::timer_attack] = appear_wait;
    boss.change_state(Sun::state_idle);
  }
}

void sun_oscilate_state(Sun& boss) {
  Game& g = boss.game();
  rt::Random& random = g.random;
  boss.set_look(boss.looks.move_left);
  screenshake(boss, swing_shake, swing_shake_seconds);
  // Around the height it was made at, not where it came back to.
  const double turn_y = boss.ystart + boss.dis * boss.target_spd;
  const rt::Box b = boss.box();
  // The distance from the box to the point at the boss's x and the turning height, 0 when the
  // point lies inside. With dis 40 and target_spd 3 that height is 120 px to either side of
  // ystart.
  const double gap = std::max({0.0, b.top - turn_y, turn_y - b.bottom, b.left - boss.x, boss.x - b.right});
  // Flipping the target also moves the turning height to the other side, so the next frame does
  // not flip it back. The speed changes by only 0.1 a frame, so from 3 the sun coasts about 46 px
  // further before it turns.
  if (gap <= 1) boss.target_spd = -boss.target_spd;
  boss.y += boss.spd;
  boss.spd = Approach(boss.spd, boss.target_spd, boss.spd_increase);
  boss.count += 1;
  if (boss.count >= swing_shot_every) {
    boss.count = 0;
    play_pitched(g, "a_lady_shoot", shoot_priority, pitch_low, pitch_high);
    boss.scale_x = boss.scale_y = boss.scale_min * shot_shrink;
    auto& orb = g.create<o_enemy_blob_bullet>(boss.x + random.range(-swing_spread_x, swing_spread_x),
                                              boss.y + random.range(-swing_spread_y, swing_spread_y), "Bullets");
    orb.set_direction(180);
  }
}

void sun_dead_state(Sun& boss) {
  Game& g = boss.game();
  stop_boss(boss);
  if (o_boss_twin* pool = pool_of(g)) pool->can_draw_health = false;
  g.each<o_spike>([](o_spike& spike) { spike.destroy(); });
  const auto* wipe = g.nearest<o_transition_boss_dead_effect>(boss.x, boss.y);
  // Nothing is counted until the wipe has reached wipe_frame; if there is no wipe, counting starts
  // at once.
  if (wipe && wipe->frame < Sun::wipe_frame - compare_tolerance) return;
  o_player* p = player_of(g);
  if (p && boss.explosion_counter >= Sun::flight_count && !boss.player_flying) {
    p->state = o_player::state_fly;
    boss.player_flying = true;
  }
  // A knock-back must not strand the player in the arena: it is sent off again. A door's
  // hold or a death is left alone.
  if (p && boss.player_flying && p->state != o_player::state_fly && p->state != o_player::state_immovable &&
      p->state != o_player::state_dead) {
    p->state = o_player::state_fly;
  }
  // One per frame, which makes flight_count a delay in frames after the wipe.
  boss.explosion_counter += 1;
}

// --- Ray discs ------------------------------------------------------------------------------

void o_boss_wobblethorn_ray_back::on_create() {
  sprite = game().sprites.find("s_wobblethorn_sun_ray_back");
  r_spd = 0;
}

void o_boss_wobblethorn_ray_back::on_frame() {
  // The boss is held by id and looked up on each frame. Once it is gone the disc stays where it
  // was and keeps turning.
  if (const rt::Instance* owner = world().find(boss)) {
    x = owner->x;
    y = owner->y;
  }
  angle += r_spd;
}

// --- The background sun ---------------------------------------------------------------------

void o_sun_final::on_create() {
  state = state_idle;
  hidden = true;
  // start_y is where it waits before its first descent; ystart is the height it comes down to.
  y = start_y;
  take_curve();
  look_up = game().sprites.find("s_wobblethorn_sun_slam_up");
  look_down = game().sprites.find("s_wobblethorn_sun_slam_down");
  look_laugh = game().sprites.find("s_wobblethorn_sun_laugh");
  laugh = world().audio.find("a_wobblethorn_laugh1");
  sprite = look_down;
  state_array = {"sun_bg_idle_state", "sun_bg_move_up_state", "sun_bg_move_down_state"};
}

void BackgroundSun::on_frame() {
  // A state outside the list runs nothing, which also guards the index below.
  if (state < 0 || state >= static_cast<int>(state_array.size())) return;
  world().scripts.run(state_array[static_cast<std::size_t>(state)], *this, state);
}

void BackgroundSun::take_curve() {
  ac = world().curves.find("c_sun");
  ac_position = 0;
  // One pass of the curve, from 0 to 1, takes about 334 frames.
  ac_spd = 0.003;
}

void o_sun_final::on_draw() {
  game().draw.sprite(sprite, frame, x, y, drawn_scale, drawn_scale, angle, drawn_tint, 1);
}

bool BackgroundSun::at_animation_end() const { return std::floor(frame) >= sprite_frames() - 1; }

void sun_bg_idle_state(BackgroundSun& sun) {
  const rt::Curve* curve = sun.world().curves.get(sun.ac);
  const double value = curve ? curve->sample(sun.ac_position, "c_sun") : 0;
  sun.ac_position += sun.ac_spd;
  if (sun.ac_position >= 1) sun.ac_position = 0;
  sun.angle = value * bg_sun_turn;
  // While hidden only the sway goes on; placing the sun here would pull it to its resting spot on
  // screen before it had come down.
  if (sun.hidden) return;
  const rt::View& view = sun.world().view;
  sun.x = view.x + sun.xstart;
  sun.y = view.y + sun.ystart;
}

void sun_bg_move_down_state(o_sun_final& sun) {
  Game& g = sun.game();
  sun.x = g.view.x + sun.xstart;
  if (sun.y < sun.ystart) {
    sun.y += bg_sun_fall;
    sun.angle = 0;
    sun.sprite = sun.look_down;
    return;
  }
  if (!g.audio.sound_playing(sun.laugh)) g.audio.play(sun.laugh, o_boss_wobblethorn::laugh_priority);
  // True on the first frame after landing only, so the laugh starts from picture 0 once and can
  // reach its end.
  if (sun.sprite != sun.look_laugh) {
    sun.sprite = sun.look_laugh;
    sun.frame = 0;
  }
  if (!sun.at_animation_end()) return;
  sun.hidden = false;
  sun.state = o_sun_final::state_idle;
  sun.sprite = sun.look_down;
  sun.frame = 0;
  screenshake(sun, drop_shake, drop_shake_seconds);
  if (o_boss_pellow3* pellow = g.first<o_boss_pellow3>()) {
    // Clears any old speed first, so that Pellow's fall starts from rest above the room.
    pellow->set_vspeed(0);
    pellow->gravity = pellow_gravity;
    g.audio.play("a_pellow_fall", pellow_fall_priority, false, 1, pellow_fall_pitch);
    pellow->y = o_boss_pellow3::above_room;
    pellow->x = g.room_width() / 2;
    pellow->state = o_boss_pellow3::state_fall;
  }
}

// The way back: it climbs out of sight and then calls the boss in. hidden is set so that a later
// idle state leaves its position alone.
void sun_bg_move_up_state(o_sun_final& sun) {
  Game& g = sun.game();
  sun.x = g.view.x + sun.xstart;
  sun.hidden = true;
  sun.sprite = sun.look_up;
  sun.y -= bg_sun_rise;
  if (sun.y >= gone_above) return;
  sun.state = o_boss_parent::waiting;
  if (o_boss_wobblethorn* boss = g.first<o_boss_wobblethorn>()) boss->change_state(o_boss_wobblethorn::state_appear);
}

// --- The title card -------------------------------------------------------------------------

void o_boss_credits::on_create() {
  my_text = text(game(), "boss_wobblethorn_name");
  font = set_language_fonts(game(), game().fonts.find(card_font));
  world().audio.play("a_music_wobblethorn_boom", boom_priority);
  alpha = 0;
  timer[timer_shown] = shown_frames;
}

void o_boss_credits::on_timer(int n) {
  if (n != timer_shown) return;
  Game& g = game();
  g.each<o_sun_final_cutscene>([](o_sun_final_cutscene& scene) { scene.destroy(); });
  request_music(g, g.audio.find("a_music_wobblethorn"), card_music_fade);
}

void o_boss_credits::on_frame() {
  Game& g = game();
  screenshake(*this, card_shake, card_shake_seconds);
  if (timer[timer_shown] > 0) {
    // Fades in while the timer runs; once it is out, the branch below fades the card away and
    // starts the fight.
    if (at_most(alpha, 1)) alpha += fade_in;
    return;
  }
  alpha -= fade_out;
  if (alpha > 0) return;
  // Everything held for the intro is let go in this one frame, after the card has faded out
  // completely. The first attack follows 120 frames later.
  if (o_boss_wobblethorn* boss = g.first<o_boss_wobblethorn>()) {
    boss->change_state(o_boss_wobblethorn::state_idle);
    boss->timer[o_boss_wobblethorn::timer_attack] = fight_start_wait;
  }
  set_player_state(g, o_player::state_idle);
  if (o_boss_twin* pool = pool_of(g)) pool->can_draw_health = true;
  g.global.ui_off = false;
  destroy();
}

void o_boss_credits::on_draw_screen() {
  rt::DrawList& draw = game().draw;
  const rt::View& view = game().view;
  draw.rect(0, 0, view.width, view.height, rt::c_white, alpha);
  draw.set_font(font);
  draw.set_halign(rt::Align::middle);
  draw.text(view.width / 2, view.height / 2, my_text, font, rt::c_black, alpha);
  // The alignment stays set in the draw list, so it is put back for whatever is drawn next.
  draw.set_halign(rt::Align::start);
}

void register_final_fight(Game& game) {
  game.types.add<o_boss_wobblethorn, o_boss_parent>()
      .field("max_vsp", &o_boss_wobblethorn::max_vsp)
      .field("dash_spd", &o_boss_wobblethorn::dash_spd)
      .field("y_top", &o_boss_wobblethorn::y_top)
      .field("y_bottom", &o_boss_wobblethorn::y_bottom)
      .field("player_flying", &o_boss_wobblethorn::player_flying);
  game.types.add<o_boss_wobblethorn_ray_back, rt::Instance>().field("r_spd", &o_boss_wobblethorn_ray_back::r_spd);
  background_sun_fields(game.types.add<o_sun_final, rt::Instance>());
  game.types.add<o_boss_credits, rt::Instance>();
  // These names are what the state_array lists refer to, so a rename has to be made in both
  // places.
  game.scripts.add("sun_intro_state", sun_intro_state);
  game.scripts.add("sun_slam_state", sun_slam_state);
  game.scripts.add("sun_idle_state", sun_idle_state);
  game.scripts.add("sun_shoot_state", sun_shoot_state);
  game.scripts.add("sun_shoot_bubble_state", sun_shoot_bubble_state);
  game.scripts.add("sun_move_to_side_state", sun_move_to_side_state);
  game.scripts.add("sun_move_from_side_state", sun_move_from_side_state);
  game.scripts.add("sun_change_state", sun_change_state);
  game.scripts.add("sun_appear_state", sun_appear_state);
  game.scripts.add("sun_oscilate_state", sun_oscilate_state);
  game.scripts.add("sun_dead_state", sun_dead_state);
  game.scripts.add("sun_bg_idle_state", sun_bg_idle_state);
  game.scripts.add("sun_bg_move_up_state", sun_bg_move_up_state);
  game.scripts.add("sun_bg_move_down_state", sun_bg_move_down_state);
  register_final_fight_arena(game);
}
