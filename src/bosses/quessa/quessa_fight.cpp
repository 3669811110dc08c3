/*
 * Runs a boss bird's two-phase fight and the egg that links the phases. on_frame calls run_state,
 * which picks the state function named in state_array; these functions share the bird's count,
 * time, bullet_count and timers. quessa_change_state ends a timed attack by choosing next_state
 * and returning to idle. on_timer then turns next_state into a spot, idle flies there, and arrive
 * enters the attack. A defeat passes through the dead state to defeat_end: the first leaves an egg
 * and parks the bird, the second clears the arena. The hatching egg puts the bird into the
 * transition that opens the second phase.
 */
#include <cmath>

#include "bosses/dark_lights.hpp"
#include "bosses/quessa/quessa_birds.hpp"
#include "bosses/quessa/quessa_hazards.hpp"
#include "core/achievements.hpp"
#include "core/camera.hpp"
#include "core/language.hpp"
#include "core/music.hpp"
#include "core/shared_helpers.hpp"
#include "enemies/death_effects.hpp"
#include "enemies/enemy_bullets.hpp"
#include "player/bullets.hpp"
#include "player/gun_pickup.hpp"
#include "player/player.hpp"
#include "world/scenery_sky.hpp"
#include "world/sparks_lights.hpp"

namespace {

using Bird = o_boss_quessa_bird;

constexpr double music_change_ms = 1;
constexpr int scream_priority = 8;
constexpr int flap_priority = 6;
constexpr double flap_pitch_low = 2, flap_pitch_high = 2.5;
constexpr int flap_every = 10, bomb_flap_every = 20;
constexpr double side_inset = 48;  // a side spot stands this far in from the wall
constexpr double decay = 0.07;
constexpr double change_frames = 24;
// The arrival radius is twice the step, so a flight of 4 px a frame cannot jump across it between
// two frames.
constexpr double flight_speed = 4, arrive_within = 8;
constexpr double hover_bob = 36, hover_share = 0.5;
constexpr double flight_decay = 0.95;
constexpr double attack_beat = 60;
constexpr double bomb_spot_y = 108, bomb_speed = 2, bomb_within = 10, bomb_drop_frames = 42;
// The beat after volley n is 84 - 8n frames, so the gaps shrink: 76, 68, 60 and so on.
constexpr double volley_speed = 4, volley_start = 84, volley_step = 8;
constexpr double volley_mouth = 12;  // frames left on the beat: the open beak
constexpr double flame_ahead = 20, flame_scatter = 4, flame_above = 12;
constexpr double flame_speed = 8, flame_scale = 1.5, flame_thrust = 30;
constexpr double burst_low = 0.8, burst_high = 1.2;
constexpr double dark_shake = 6, dark_shake_seconds = 0.1;
constexpr double dark_step = 0.1, dark_hold_frames = 600, dark_scream_frames = 60;
constexpr double warning_y = 288, warning_up = 90, warning_start = 66, warning_step = 4;
// The offsets are added to the lane: the left one covers x 192 to 320, the right one 320 to 448,
// so the two meet at 320 without overlapping.
constexpr double left_lane = 224, left_low = -32, left_high = 96;
constexpr double right_lane = 416, right_low = -96, right_high = 32;
constexpr int train_priority = 10;
constexpr double spawner_x = 692, spawner_y = 297;
constexpr double ride_y = 273, ride_speed = 1.5, ride_end_x = 32;
constexpr double ride_exit_y = 96, ride_exit_speed = 3, ride_exit_within = 10;
constexpr double egg_y = 256;
constexpr double end_shake = 20, end_shake_seconds = 0.5;
constexpr double park = -100;
constexpr double rage_shake = 6, rage_shake_seconds = 0.1;
constexpr int rage_shape_every = 4;
constexpr double rage_speed_low = 3, rage_speed_high = 5;
constexpr double mirrored_from = 90, mirrored_to = 270;
constexpr double rage_next_frames = 42;
constexpr double child_near = 8, child_far = 20, child_min = 0.2, child_max = 0.35;

// One style of side-to-side flight. The margin is the distance from a wall at which the bird
// turns, the amplitude is the reach of the bob, and the factor scales the bob only as it is added
// to y. With 0.5, a spd of 4 moves the bird 2 px while spd itself stays 4.
struct Sweep {
  double margin, amplitude, factor;
};
constexpr Sweep room_sweep{32, 96, 1};
constexpr Sweep shot_sweep{32, 28, 1};
constexpr Sweep geyser_sweep{96, 28, 0.5};

// Does nothing when there is no player, so callers need no check of their own.
void set_player_state(Game& game, int state) {
  if (o_player* player = game.first<o_player>()) player->state = state;
}

// fly_count is not reset between states, so the wing beat carries on across them. rage_shapes
// counts on the same field.
void flap(Bird& bird, int every) {
  bird.fly_count += 1;
  if (std::fmod(bird.fly_count, every) != 0) return;
  play_pitched(bird.world(), "a_quessa_wing_flap", flap_priority, flap_pitch_low, flap_pitch_high);
}

// The room with no overlay counts as fully dark: the darkness attack ends as if it were.
bool room_fully_dark(Game& game) {
  const o_dark_light* dark = game.first<o_dark_light>();
  return !dark || at_least(dark->fog_alpha, 1);
}

void light_room(Game& game) {
  game.each<o_dark_light>([](o_dark_light& dark) { dark.fog_alpha = 0; });
}

// The vertical bob: `spd` toward `target`, turning when the bird's box comes within a pixel of
// `reach` above or below where it started.
void bob(Bird& bird, double target, double reach) {
  // The idle state passes half of target_spd here, so spd settles at 2 instead of 4, while the
  // turning side below still follows the sign of target_spd itself.
  bird.spd = Approach(bird.spd, target, bird.spd_increase);
  // Only the target flips. spd follows by 0.3 a frame, so from 4 it takes 14 frames to change
  // sign, and the bird glides past the turning point before it comes back.
  if (bird.distance_to(bird.x, bird.y_before + reach * sign(bird.target_spd)) < 1) bird.target_spd = -bird.target_spd;
}

// Moves x and y directly, on top of any engine speed, which is why the calling states first zero
// or decay that speed. At a wall hsp is set to point inward instead of being negated, so a bird
// still beyond the margin a frame later keeps heading in. The turning frame moves it 5 px: the
// push of 2 plus hsp of 3. The facing is read before the turn and follows one frame later.
void sweep(Bird& bird, const Sweep& how) {
  const double width = bird.game().room_width();
  bird.facing = sign(bird.hsp);
  if (std::floor(bird.x) <= how.margin) {
    bird.x += 2;
    bird.hsp = bird.max_hsp;
  } else if (std::floor(bird.x) >= width - how.margin) {
    bird.x -= 2;
    bird.hsp = -bird.max_hsp;
  }
  bird.x += bird.hsp;
  bob(bird, bird.target_spd, how.amplitude);
  bird.y += bird.spd * how.factor;
}

// Clears the counters the attack states rely on being 0 at entry and rolls a new length. The
// timers and next_state are left to the caller.
void start_attack(Bird& bird) {
  bird.count = 0;
  bird.bullet_count = 0;
  bird.new_time();
}

// Resetting y_before centres the attack's bob on the spot just reached. The three shooting attacks
// get a lead-in of 60 frames before their first shot.
void arrive(Bird& bird) {
  Game& g = bird.game();
  bird.state = bird.next_state;
  bird.y_before = bird.y;
  if (bird.state == Bird::state_shoot_up || bird.state == Bird::state_shoot_fire ||
      bird.state == Bird::state_shoot_bird) {
    bird.timer[Bird::timer_attack] = attack_beat;
  } else if (bird.state == Bird::state_atom_bomb) {
    // The spot for this attack lies 92 px below the room, so the bomb is hung on the bird down
    // there and carried up. The creator link holds until quessa_atom_bomb_state clears it.
    auto& bomb = g.create<o_bullet_quessa_bomb>(bird.x, bird.y + o_bullet_quessa_bomb::below_carrier, "Objects");
    bomb.creator = bird.id();
  }
}

// Volleys alternate on bullet_count: 0, 2, 4 give two eggs at 220 and 310 degrees, 1, 3, 5 give
// three at 260, 270 and 280. The caller raises the count afterwards. The begin and end pointers
// let one loop walk arrays of different lengths.
void egg_volley(Bird& bird) {
  static constexpr double pair[] = {220, 310};
  static constexpr double fan[] = {260, 270, 280};
  const bool even = std::fmod(bird.bullet_count, 2) == 0;
  const double* begin = even ? std::begin(pair) : std::begin(fan);
  const double* end = even ? std::end(pair) : std::end(fan);
  for (const double* dir = begin; dir != end; ++dir) {
    auto& egg = bird.game().create<o_bullet_quessa_egg>(bird.x, bird.y, "Bullets");
    egg.set_speed(volley_speed);
    egg.set_direction(*dir);
    egg.angle = *dir;
  }
}

void flame(Bird& bird) {
  Game& g = bird.game();
  // At x 300 and facing right, the puff starts between 316 and 324.
  const double fx = bird.x + flame_ahead * bird.facing + g.random.range(-flame_scatter, flame_scatter);
  auto& puff = g.create<o_enemy_dragon_bullet>(fx, bird.y - flame_above, "Bullets");
  puff.set_speed(flame_speed);
  puff.max_spd = flame_speed;
  puff.target_scale = flame_scale;
  puff.set_direction(270);
  puff.timer[o_enemy_dragon_bullet::timer_thrust] = flame_thrust;
}

void geyser_warning(Bird& bird) {
  rt::Random& random = bird.game().random;
  const double left = left_lane + random.range(left_low, left_high);
  const double right = right_lane + random.range(right_low, right_high);
  auto& warning = bird.game().create<o_boss_quessa_warning>(random.choose({left, right}), warning_y, "Bullets");
  warning.angle = warning_up;
  warning.scale = 1;
}

// The bird object survives its first defeat and is only hidden. Setting phase to 1 already here
// stops on_frame from lifting the darkness and sends the next defeat down the other branch of
// defeat_end.
void first_defeat_end(Bird& bird) {
  Game& g = bird.game();
  g.create<o_quessa_bird_egg>(g.room_width() / 2, egg_y, "Objects");
  g.each<o_transition_boss_dead_effect>([](o_transition_boss_dead_effect& wipe) { wipe.destroy(); });
  screenshake(bird, end_shake, end_shake_seconds);
  set_player_state(g, o_player::state_walk);
  bird.state = Bird::state_invisible;
  bird.phase = 1;
}

// The flock, the giant bird, the wagons and the spawner are objects of their own and would not go
// with the bird, so they are removed before the dying run is closed.
void second_defeat_end(Bird& bird) {
  Game& g = bird.game();
  g.each<o_boss_quessa_bird_child>([](o_boss_quessa_bird_child& child) { child.destroy(); });
  g.each<o_boss_quessa_bird_big>([](o_boss_quessa_bird_big& big) { big.destroy(); });
  g.each<o_boss_quessa_train_wagon>([](o_boss_quessa_train_wagon& wagon) { wagon.destroy(); });
  g.each<o_boss_quessa_train_spawner>([](o_boss_quessa_train_spawner& spawner) { spawner.destroy(); });
  end_dying_run(bird);
}

void defeat_end(o_boss_parent& boss) {
  // The cast holds because only quessa_dead_state hands this function to a dying run, and it does
  // so with a Bird.
  auto& bird = static_cast<Bird&>(boss);
  if (bird.phase == 0) {
    first_defeat_end(bird);
  } else {
    second_defeat_end(bird);
  }
}

// Closes a fixed share of the remaining gap each frame: at a rate of 0.1, a gap of 100 becomes 90,
// then 81. It nears the target without landing on it, so the end of the zoom has to be tested
// against a threshold.
void ease_view(o_camera& camera, double width, double height, double rate) {
  camera.view_width += (width - camera.view_width) * rate;
  camera.view_height += (height - camera.view_height) * rate;
}

void rage_shapes(Bird& bird) {
  bird.fly_count += 1;
  if (std::fmod(bird.fly_count, rage_shape_every) != 0) return;
  rt::Random& random = bird.game().random;
  auto& shape = bird.game().create<o_boss_quessa_bird_child_effect>(bird.x, bird.y, bird.layer());
  // Directions between 90 and 270 degrees point left, so those shapes are mirrored to match their
  // flight.
  const double dir = random.range(0, 360);
  shape.set_direction(dir);
  if (dir > mirrored_from && dir < mirrored_to) shape.xscale = -1;
  shape.set_speed(random.range(rage_speed_low, rage_speed_high));
}

void start_second_phase(Bird& bird, o_camera* camera) {
  Game& g = bird.game();
  bird.max_hp = bird.hp = Bird::phase1_hp;
  bird.can_draw_health = true;
  // The bird hovers in idle for 42 frames, then on_timer reads next_state to choose the spot.
  // next_state therefore has to be set before this timer runs out. The first attack comes from
  // four of the six; the dark and the geysers wait for quessa_change_state.
  bird.timer[Bird::timer_spot] = rage_next_frames;
  start_attack(bird);
  bird.next_state = g.random.choose({Bird::state_atom_bomb, Bird::state_shoot_fire, Bird::state_shoot_up,
                                     Bird::state_fly_up});
  bird.state = Bird::state_idle;
  g.global.camera_cener_player = true;
  g.global.ui_off = false;
  g.each<o_gun_text>([](o_gun_text& caption) { caption.destroy(); });
  set_player_state(g, o_player::state_idle);
  if (camera) {
    // The zoom-out stops short of its target, so the view is snapped to its default size as
    // control returns to the camera.
    camera->override = false;
    camera->view_width = o_camera::default_view_width;
    camera->view_height = o_camera::default_view_height;
  }
  bird.frame_speed = 1;
  g.create<o_boss_quessa_bird_big>(g.room_width() / 2, g.room_height(), "Dust_far");
  bird.can_hit = true;
  for (int i = 0; i < Bird::children; ++i) bird.make_child(i);
}

}  // namespace

void o_boss_quessa_bird::on_create() {
  o_boss_parent::on_create();
  auto& sprites = game().sprites;
  fly = sprites.find("s_boss_quessa_bird_fly");
  fly_shoot = sprites.find("s_boss_quessa_bird_fly_shoot");
  fly_shoot_shoot = sprites.find("s_boss_quessa_bird_fly_shoot_shoot");
  flamethrower = sprites.find("s_boss_quessa_bird_fly_flamethrower");
  flamethrower_shoot = sprites.find("s_boss_quessa_bird_fly_flamethrower_shoot");
  atom_bomb = sprites.find("s_boss_quessa_bird_fly_atom_bomb");
  show = sprites.find("s_boss_quessa_bird_fly_show");
  train_ride = sprites.find("s_boss_quessa_bird_train_ride");
  sprite = fly;
  max_hp = phase0_hp;
  // Health starts at 0 because the intro state fills it up. That state makes no health check, so
  // the 0 does not count as a defeat.
  hp = 0;
  phase = 0;
  state = state_intro;
  next_state = 0;
  target_x = x;
  target_y = y;
  time_min = 3;
  time_max = 8;
  // Needs time_min and time_max, so it has to follow them. With 3 and 8 the result is 180 to 480
  // frames.
  new_time();
  count = bullet_count = fly_count = 0;
  hsp = max_hsp = 3;
  spd = 0;
  target_spd = 4;
  spd_increase = 0.3;
  dis = 96;
  y_before = y;
  facing = -1;
  scale_decay = decay;
  destroy_zoom = false;
  sunshine = bg = rt::noone;
  my_name = text(game(), "boss_quessa_name");
  can_draw_health = false;
  // The position of each name is its State value; the empty strings fill 2, 5 and 3, which State
  // does not use. The names must match the scripts added in register_quessa_fight.
  state_array = {"quessa_idle_state",       "quessa_fly_up_state",      "",
                 "",                        "quessa_intro_state",       "",
                 "quessa_shoot_up_state",   "quessa_shoot_fire_state",  "quessa_atom_bomb_state",
                 "quessa_transition_state", "quessa_invisible_state",   "quessa_light_down_state",
                 "quessa_shoot_bird_state", "quessa_train_ride_state",  "quessa_dead_state"};
  set_player_state(game(), o_player::state_immovable);
  timer[timer_arrival] = arrival_frames;
}

void o_boss_quessa_bird::new_time() { time = 60 * game().random.range(time_min, time_max); }

double o_boss_quessa_bird::distance_to(double px, double py) const {
  return box_distance(box(), rt::Box{px, py, px, py});
}

void o_boss_quessa_bird::fly_toward(double px, double py, double step) {
  set_direction(point_direction(x, y, px, py));
  set_speed(step);
}

// A higher index means larger distances and lower speeds, which spreads the flock out: index 4
// adds 32 and 80 to the distances and takes 0.8 and 1.4 off the speeds.
void o_boss_quessa_bird::make_child(int i) {
  auto& child = game().create<o_boss_quessa_bird_child>(x, y, layer());
  child.dis_near += child_near * i;
  child.dis_far += child_far * i;
  child.spd_min -= child_min * i;
  child.spd_max -= child_max * i;
}

void o_boss_quessa_bird::on_timer(int n) {
  o_boss_parent::on_timer(n);
  Game& g = game();
  if (n == timer_spot) {
    // A spot timer set before the defeat can still run out during the dying run; the target is
    // then left alone.
    if (state == state_dead) return;
    const double w = g.room_width(), h = g.room_height();
    // Side attacks keep to the half of the room the bird is in: in a room 640 wide, x 100 gives 48
    // and x 400 gives 592. The bomb is always fetched from below the left side, and the ride
    // starts 132 px beyond the right edge.
    const double side = x < w / 2 ? side_inset : w - side_inset;
    switch (next_state) {
      case state_fly_up: target_x = side, target_y = h / 2 + 32; break;
      case state_shoot_up: target_x = side, target_y = 92; break;
      case state_shoot_fire: target_x = side, target_y = 116; break;
      case state_atom_bomb: target_x = side_inset, target_y = h + 92; break;
      case state_light_down:
      case state_shoot_bird: target_x = w / 2, target_y = 92; break;
      case state_train_ride: target_x = w + 132, target_y = h - 64; break;
      default: break;
    }
  } else if (n == timer_rage) {
    // quessa_transition_state waits for this flag to switch from zooming in to zooming out.
    destroy_zoom = true;
    if (auto* backdrop = g.find_as<o_transition_effect_gun>(bg)) backdrop->ended = true;
    request_music(g, g.audio.find("a_music_quessa_phase2"), music_change_ms);
  } else if (n == timer_children) {
    // The current count doubles as the index of the newcomer: with three birds alive, the next
    // gets the offsets of index 3. The timer rearms itself after each addition and stops once five
    // are present.
    const int flock = g.count<o_boss_quessa_bird_child>();
    if (state == state_dead || phase != 1 || flock >= children) return;
    make_child(flock);
    timer[timer_children] = refill_frames;
  }
}

void o_boss_quessa_bird::on_frame() {
  run_state();
  // Only the first phase lifts the darkness, 0.05 a frame, so full darkness clears in about 20
  // frames. In the second phase this would work against the darkness attack.
  if (phase != 0 || !timer_idle(timer_arrival)) return;
  game().each<o_dark_light>([](o_dark_light& dark) {
    if (dark.fog_alpha > 0) dark.fog_alpha -= fog_lift;
  });
}

// The first defeat only parks the bird without destroying it, so the achievement is not reached
// there.
void o_boss_quessa_bird::on_destroy() {
  o_boss_parent::on_destroy();
  set_game_steam_achievement(game(), "KILL_QUESSA");
}

// --- The states -----------------------------------------------------------------------------

void quessa_change_state(Bird& bird) {
  // count rises once per call, so an attack lasts `time` frames of its own state; the flight in
  // idle is not counted.
  bird.count += 1;
  if (bird.count < bird.time) return;
  rt::Random& random = bird.game().random;
  bird.timer[Bird::timer_spot] = change_frames;
  start_attack(bird);
  if (bird.phase == 0) {
    bird.next_state = random.choose({Bird::state_shoot_fire, Bird::state_atom_bomb, Bird::state_fly_up,
                                     Bird::state_shoot_up});
  } else {
    bird.next_state = random.choose({Bird::state_shoot_fire, Bird::state_atom_bomb, Bird::state_fly_up,
                                     Bird::state_shoot_up, Bird::state_shoot_bird, Bird::state_light_down});
    // The ride replaces whatever was drawn above. With max_hp 210 it needs hp below 115.5, and an
    // existing spawner rules out another ride.
    if (!bird.game().exists<o_boss_quessa_train_spawner>() && bird.hp < Bird::train_below * bird.max_hp) {
      bird.next_state = Bird::state_train_ride;
    }
  }
  bird.state = Bird::state_idle;
}

// The states that use this call it last, so a defeat overrides an attack switch made earlier in
// the same frame. The dark and train states do not call it; health that runs out there is noticed
// in the idle state that follows.
void quessa_check_for_phase(Bird& bird) {
  if (bird.hp > 0) return;
  Game& g = bird.game();
  boss_death_entry(bird, Bird::state_dead, 0, 0);
  bird.explosion_counter = 0;
  bird.explosion_speed = 60;
  light_room(g);
  g.each<o_boss_quessa_train_wagon>([](o_boss_quessa_train_wagon& wagon) { wagon.spd = 0; });
}

void quessa_intro_state(Bird& bird) {
  Game& g = bird.game();
  // can_draw_health doubles as the marker for the first frame, so the scream plays once.
  if (!bird.can_draw_health) {
    g.audio.play("a_quessa_bird_scream", scream_priority);
    bird.can_draw_health = true;
  }
  // Health rises by 1 a frame, so filling 160 takes 160 frames. Over that time the easing of 0.025
  // leaves under 2% of the distance to the intro spot, and y_before is then taken from where the
  // bird really is.
  if (bird.hp < bird.max_hp) {
    bird.x += (Bird::intro_x - bird.x) * Bird::intro_ease;
    bird.y += (Bird::intro_y - bird.y) * Bird::intro_ease;
    bird.hp += 1;
    return;
  }
  request_music(g, g.audio.find("a_music_quessa_phase1"), music_change_ms);
  bird.sprite = bird.fly;
  bird.y_before = bird.y;
  g.global.ui_off = false;
  set_player_state(g, o_player::state_walk);
  bird.count = 0;
  bird.state = Bird::state_fly_up;
}

void quessa_idle_state(Bird& bird) {
  flap(bird, flap_every);
  bird.sprite = bird.fly;
  bob(bird, bird.target_spd * hover_share, hover_bob);
  // While the spot timer runs, the target is not chosen yet, so the bird hovers and sheds 5% of
  // its leftover speed a frame. Afterwards the bob is added to the target instead of to y, because
  // the flight itself is steered by direction and speed.
  if (bird.timer[Bird::timer_spot] > 0) {
    bird.set_speed(bird.speed() * flight_decay);
    bird.y += bird.spd;
  } else if (bird.timer[Bird::timer_spot] < 0) {
    const double tx = bird.target_x, ty = bird.target_y + bird.spd;
    bird.fly_toward(tx, ty, flight_speed);
    // Directly above or below the spot there is no side to turn to, so the old facing stays.
    if (tx != bird.x) bird.facing = sign(tx - bird.x);
    if (bird.distance_to(tx, ty) < arrive_within) arrive(bird);
  }
  quessa_check_for_phase(bird);
}

void quessa_fly_up_state(Bird& bird) {
  bird.sprite = bird.fly;
  flap(bird, flap_every);
  bird.set_speed(0);
  // The reach of the bob comes from the bird's own `dis`, 96 at creation; the margin and factor
  // come from room_sweep.
  sweep(bird, Sweep{room_sweep.margin, bird.dis, room_sweep.factor});
  quessa_change_state(bird);
  quessa_check_for_phase(bird);
}

void quessa_shoot_up_state(Bird& bird) {
  // The beak opens for the last 12 frames of the beat, announcing the volley. The sprite is chosen
  // before the timer is reset below.
  bird.sprite = bird.timer[Bird::timer_attack] < volley_mouth ? bird.fly_shoot_shoot : bird.fly_shoot;
  flap(bird, flap_every);
  bird.set_speed(bird.speed() * flight_decay);
  sweep(bird, shot_sweep);
  // arrive sets the first beat to 60. Raising bullet_count before computing the next one makes the
  // first gap 76 frames and also switches the pattern for the next volley.
  if (bird.timer[Bird::timer_attack] == 0) {
    egg_volley(bird);
    bird.bullet_count += 1;
    bird.timer[Bird::timer_attack] = volley_start - volley_step * bird.bullet_count;
  }
  quessa_change_state(bird);
  quessa_check_for_phase(bird);
}

void quessa_shoot_fire_state(Bird& bird) {
  rt::Random& random = bird.game().random;
  bird.set_speed(bird.speed() * flight_decay);
  sweep(bird, shot_sweep);
  // During a burst bullet_count counts frames, not puffs: a puff comes on every second one,
  // starting with the first.
  if (bird.timer[Bird::timer_attack] < 0) {
    bird.sprite = bird.flamethrower_shoot;
    if (std::fmod(bird.bullet_count, 2) == 0) flame(bird);
    bird.bullet_count += 1;
  } else {
    bird.sprite = bird.flamethrower;
  }
  // The limit is rolled anew each frame between 48 and 72, so a burst lasts at least 48 frames and
  // tends to end well before 72. The pause after it is a single roll from the same range.
  if (bird.bullet_count >= attack_beat * random.range(burst_low, burst_high)) {
    bird.bullet_count = 0;
    bird.timer[Bird::timer_attack] = attack_beat * random.range(burst_low, burst_high);
  }
  quessa_change_state(bird);
  quessa_check_for_phase(bird);
}

void quessa_atom_bomb_state(Bird& bird) {
  Game& g = bird.game();
  flap(bird, bomb_flap_every);
  bird.sprite = bird.atom_bomb;
  bird.facing = 1;
  const double tx = g.room_width() / 2;
  // This attack ends by position, not by `time`: the bird carries the bomb to the middle at 2 px a
  // frame and lets go within 10 px.
  if (bird.distance_to(tx, bomb_spot_y) > bomb_within) {
    bird.fly_toward(tx, bomb_spot_y, bomb_speed);
  } else {
    bird.timer[Bird::timer_spot] = bomb_drop_frames;
    g.each<o_bullet_quessa_bomb>([](o_bullet_quessa_bomb& bomb) {
      // Clearing the creator releases the bomb from the bird, and from now on solid ground
      // destroys it.
      bomb.creator = rt::noone;
      bomb.destroy_on_solid = true;
    });
    start_attack(bird);
    bird.next_state = g.random.choose({Bird::state_shoot_up, Bird::state_fly_up});
    bird.state = Bird::state_idle;
  }
  quessa_check_for_phase(bird);
}

void quessa_transition_state(Bird& bird) {
  Game& g = bird.game();
  screenshake(bird, rage_shake, rage_shake_seconds);
  bird.sprite = bird.show;
  set_player_state(g, o_player::state_immovable);
  o_camera* camera = g.first<o_camera>();
  // The zoom-in lasts until timer_rage, set by the hatching egg, raises destroy_zoom. Without a
  // camera this part only emits shapes and waits.
  if (!bird.destroy_zoom) {
    rage_shapes(bird);
    if (!camera) return;
    ease_view(*camera, PickupCeremony::zoom_in_width, PickupCeremony::zoom_in_height, PickupCeremony::zoom_in_step);
    // The override is held while this code moves the view itself; start_second_phase lowers it.
    camera->override = true;
    rt::View& view = g.view;
    view.x += (bird.x - camera->view_width / 2 - view.x) * camera->cam_spd;
    view.y += (bird.y - camera->view_height / 2 - view.y) * camera->cam_spd;
    return;
  }
  if (rt::Instance* halo = g.find(bird.sunshine)) halo->destroy();
  bird.sunshine = rt::noone;
  if (camera) {
    ease_view(*camera, PickupCeremony::zoom_out_width, PickupCeremony::zoom_out_height,
              PickupCeremony::zoom_out_step);
  }
  // Without a camera there is no zoom-out to wait for, so the phase starts at once.
  if (!camera || camera->view_width > PickupCeremony::zoom_out_done_width) start_second_phase(bird, camera);
}

void quessa_invisible_state(Bird& bird) {
  // Repeated every frame, so the bird stays parked outside the room until the egg moves it back
  // and changes its state.
  bird.x = park;
  bird.y = park;
}

void quessa_light_down_state(Bird& bird) {
  Game& g = bird.game();
  screenshake(bird, dark_shake, dark_shake_seconds);
  bird.set_speed(0);
  // The sprite serves as the marker for the first frame, so the scream plays once per attack; idle
  // puts the flying sprite back in between.
  if (bird.sprite != bird.show) {
    bird.sprite = bird.show;
    g.audio.play("a_quessa_bird_scream", scream_priority);
  }
  g.each<o_dark_light>([](o_dark_light& dark) {
    // Starting from 0, ten additions of 0.1 land just under 1 in floating point, which a bare >=
    // would miss.
    if (!at_least(dark.fog_alpha, 1)) dark.fog_alpha += dark_step;
    dark.light_up = false;
    // Renewed every frame, so the 600 frames of held darkness count from the end of this state.
    dark.timer[o_dark_light::timer_light_up] = dark_hold_frames;
  });
  if (!room_fully_dark(g)) return;
  // count only starts once the room is fully dark, so the bird screams on for 60 frames after
  // that. quessa_change_state rolls a normal length for the next attack.
  bird.time = dark_scream_frames;
  quessa_change_state(bird);
}

void quessa_shoot_bird_state(Bird& bird) {
  bird.sprite = bird.fly;
  bird.set_speed(0);
  sweep(bird, geyser_sweep);
  // As with the egg volleys the gaps shrink, here by 4: 62, 58, 54 frames and so on.
  if (bird.timer[Bird::timer_attack] == 0) {
    geyser_warning(bird);
    bird.bullet_count += 1;
    bird.timer[Bird::timer_attack] = warning_start - warning_step * bird.bullet_count;
  }
  quessa_change_state(bird);
  quessa_check_for_phase(bird);
}

void quessa_train_ride_state(Bird& bird) {
  Game& g = bird.game();
  flap(bird, flap_every);
  bird.set_speed(bird.speed() * flight_decay);
  if (!g.exists<o_boss_quessa_train_spawner>()) {
    g.audio.play("a_quessa_train_appear", train_priority);
    g.create<o_boss_quessa_train_spawner>(spawner_x, spawner_y, "Objects");
  }
  // The ride lasts while count is 0. The first frame past x 32 raises count, which keeps the ride
  // from starting again when the bird flies back to the right.
  if (bird.x > ride_end_x && bird.count == 0) {
    bird.sprite = bird.train_ride;
    bird.y = ride_y;
    bird.x -= ride_speed;
    bird.facing = -1;
    return;
  }
  bird.count += 1;
  bird.sprite = bird.fly;
  bird.facing = 1;
  const double tx = g.room_width() / 2;
  bird.fly_toward(tx, ride_exit_y, ride_exit_speed);
  if (bird.distance_to(tx, ride_exit_y) < ride_exit_within) {
    // count is at least 1 by now, so a time of 1 makes quessa_change_state switch at once.
    bird.time = 1;
    quessa_change_state(bird);
  }
}

void quessa_dead_state(Bird& bird) {
  static constexpr DyingRun run = [] {
    DyingRun r;
    r.removes_pool = false;
    r.end = defeat_end;
    return r;
  }();
  run_dying(bird, run);
}

// --- The egg --------------------------------------------------------------------------------

void o_quessa_bird_egg::on_create() {
  sprite = game().sprites.find("s_quessa_bird_egg");
  hp = start_hp;
  scale_x = scale_y = 1;
  scale_min = 0.8;
  scale_max = 1.2;
  scale_decay = 0.1;
  light = light_on(*this, -1, light_col, light_intensity, true, std::abs(sprite_width()) + 2);
}

void o_quessa_bird_egg::on_frame() {
  // Eases back a hit's squash: 0.8 and 1.2 become 0.82 and 1.18 after one frame.
  scale_x += (1 - scale_x) * scale_decay;
  scale_y += (1 - scale_y) * scale_decay;
  if (hp <= 0) hatch();
}

void o_quessa_bird_egg::on_player_bullet(o_bullet_player_parent& bullet) {
  // Hatching waits for on_frame, so further bullets may arrive after the eighth hit; they pass
  // without being used up.
  if (hp <= 0) return;
  Game& g = game();
  rt::Random& random = g.random;
  scale_x = scale_min;
  scale_y = scale_max;
  timer[timer_flash] = flash_frames;
  hp -= 1;
  bullet.destroy();
  const double w = sprite_width() / 3.0, h = sprite_height() / 3.0;
  g.create<o_enemy_hit_effect>(x + random.range(-w, w), y + random.range(-h, h), "Effects");
  const std::string_view hurt = random.choose<std::string_view>({"a_enemy_hurt", "a_enemy_hurt1", "a_enemy_hurt2"});
  play_pitched(g, hurt, 3, 0.8, 1.2);
}

void o_quessa_bird_egg::hatch() {
  Game& g = game();
  rt::Random& random = g.random;
  g.audio.play("a_quessa_bird_scream", scream_priority);
  g.global.camera_cener_player = false;
  remove_light(g, light);
  const int sparks = random.int_range(10, 12);
  for (int i = 0; i < sparks; ++i) {
    o_spark& spark = straight_spark(*this, layer(), 65535, random.range(0.92, 0.97), 6);
    spark.set_direction(random.range(0, 360));
    spark.set_speed(10);
  }
  if (Bird* bird = g.first<Bird>()) {
    // The parked bird is brought to the egg and its state changed together, since the invisible
    // state would move it away again. With no bird present, the egg just disappears.
    bird->x = x;
    bird->y = y;
    bird->state = Bird::state_transition;
    bird->sunshine = g.create<o_sunshine_gun>(x, y, "Instances").id();
    bird->bg = g.create<o_transition_effect_gun>(0, 0, "Objects").id();
    auto& caption = g.create<o_gun_text>(x, y - PickupCeremony::caption_above, "System");
    caption.my_text = {text(g, "quessa_angry")};
    caption.text_width = PickupCeremony::caption_width;
    bird->timer[Bird::timer_rage] = rage_frames;
  }
  destroy();
}

void o_quessa_bird_egg::on_draw() {
  rt::DrawList& draw = game().draw;
  draw.sprite(sprite, frame, x, y, scale_x, scale_y, angle, rt::c_white, 1);
  // The red copy is drawn over the egg only while the flash timer runs, and its strength follows
  // the frames left.
  if (timer[timer_flash] > 0) {
    draw.sprite(sprite, frame, x, y, scale_x, scale_y, angle, light_col, timer[timer_flash] / 7);
  }
}

// Also covers an egg that is removed without hatching.
void o_quessa_bird_egg::on_destroy() { remove_light(game(), light); }

void register_quessa_fight(Game& game) {
  game.types.add<o_boss_quessa_bird, o_boss_parent>()
      .field("phase", &Bird::phase)
      .field("target_x", &Bird::target_x)
      .field("target_y", &Bird::target_y)
      .field("time", &Bird::time)
      .field("time_min", &Bird::time_min)
      .field("time_max", &Bird::time_max)
      .field("count", &Bird::count)
      .field("bullet_count", &Bird::bullet_count)
      .field("fly_count", &Bird::fly_count)
      .field("hsp", &Bird::hsp)
      .field("spd", &Bird::spd)
      .field("target_spd", &Bird::target_spd)
      .field("dis", &Bird::dis)
      .field("y_before", &Bird::y_before)
      .field("destroy", &Bird::destroy_zoom);
  game.types.add<o_quessa_bird_egg, rt::Instance>()
      .field("hp", &o_quessa_bird_egg::hp)
      .field("scale_x", &o_quessa_bird_egg::scale_x)
      .field("scale_y", &o_quessa_bird_egg::scale_y)
      .on_collision(&o_quessa_bird_egg::on_player_bullet);
  // These names are what state_array refers to, so renaming one means changing both places.
  game.scripts.add("quessa_change_state", quessa_change_state);
  game.scripts.add("quessa_check_for_phase", quessa_check_for_phase);
  game.scripts.add("quessa_idle_state", quessa_idle_state);
  game.scripts.add("quessa_fly_up_state", quessa_fly_up_state);
  game.scripts.add("quessa_intro_state", quessa_intro_state);
  game.scripts.add("quessa_shoot_up_state", quessa_shoot_up_state);
  game.scripts.add("quessa_shoot_fire_state", quessa_shoot_fire_state);
  game.scripts.add("quessa_atom_bomb_state", quessa_atom_bomb_state);
  game.scripts.add("quessa_transition_state", quessa_transition_state);
  game.scripts.add("quessa_invisible_state", quessa_invisible_state);
  game.scripts.add("quessa_light_down_state", quessa_light_down_state);
  game.scripts.add("quessa_shoot_bird_state", quessa_shoot_bird_state);
  game.scripts.add("quessa_train_ride_state", quessa_train_ride_state);
  game.scripts.add("quessa_dead_state", quessa_dead_state);
}
