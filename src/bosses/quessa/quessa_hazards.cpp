/*
 * Runs what surrounds the bird boss: its small birds, the train, the warning marks with their
 * streams of creatures, and the bomb and egg shots. Objects find each other through the game each
 * frame instead of keeping pointers, so a boss or player that is gone shows up as null and is
 * handled on the spot. Timers drive the slow steps: a spawner lays wagons, and a mark's wait
 * decides when its stream starts. The small birds report back to the boss by restarting one of its
 * timers when they die.
 */
#include "bosses/quessa/quessa_hazards.hpp"

#include <cmath>
#include <numbers>
#include <utility>

#include "bosses/quessa/quessa_birds.hpp"
#include "bosses/screen_creatures.hpp"
#include "core/screen_effects.hpp"
#include "core/shared_helpers.hpp"
#include "player/player.hpp"
#include "world/fire_hazards.hpp"

namespace {

constexpr int shot_col = 255;  // red
constexpr double shot_glow = 0.7;
constexpr double mirrored_from = 90, mirrored_to = 270;
constexpr double pitch_low = 0.8, pitch_high = 1.2;
// The spawner copies these into its own four-slot `rumbles_` by index, so a fifth name needs a
// larger array in the class as well.
constexpr std::array<std::string_view, 4> rumble_sounds = {"a_train_move0", "a_train_move1", "a_train_move2",
                                                           "a_train_move3"};

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

// The player's box less the crush margin on every side. The player is narrower than twice the
// margin, which would leave no box at all and let a wagon pass through it: a side too short
// keeps its middle line instead, so the wagon kills once its front passes the player's middle.
rt::Box crush_core(const rt::Box& player) {
  constexpr double margin = o_boss_quessa_train_wagon::crush_margin;
  const auto shrink = [](double low, double high) {
    // With a margin of 8, a side from 100 to 130 becomes 108 to 122. A side from 10 to 22 is only
    // 12 long, so it becomes the one-pixel strip 15.5 to 16.5.
    if (high - low > 2 * margin) return std::pair{low + margin, high - margin};
    const double middle = (low + high) / 2;
    return std::pair{middle - 0.5, middle + 0.5};
  };
  const auto [left, right] = shrink(player.left, player.right);
  const auto [top, bottom] = shrink(player.top, player.bottom);
  return rt::Box{left, top, right, bottom};
}

}  // namespace

// --- Small birds ----------------------------------------------------------------------------

void o_boss_quessa_bird_child::on_kind_create() {
  sprite = game().sprites.find("s_boss_quessa_bird_child");
  max_hp = hp = start_hp;
  can_spawn_coins = false;
  c_size = 0;
  dis_near = 12;
  dis_far = 200;
  spd_min = 2;
  spd_max = 5;
}

// Replaces the base's frame. Without a boss it keeps its last motion.
void o_boss_quessa_bird_child::on_frame() {
  const o_boss_quessa_bird* boss = game().first<o_boss_quessa_bird>();
  if (!boss) return;
  destroy_if_dead();
  ease_squash();
  if (box_distance(box(), boss->box()) > near_boss) {
    set_direction(point_direction(x, y, boss->x, boss->y));
    const o_player* player = game().first<o_player>();
    // With no player the distance counts as 0, which is below `dis_near`, so the target speed
    // comes out a little under `spd_min`, about 1.8.
    const double to_player = player ? box_distance(box(), player->box()) : 0;
    // Not clamped: beyond `dis_far` it flies faster than `spd_max`.
    const double target = map_range(to_player, dis_near, dis_far, spd_min, spd_max);
    // Closes a twentieth of the gap each frame: at speed 2 with a target of 5 the next speed is
    // 2.15, so the bird never jumps to a new pace.
    set_speed(speed() + (target - speed()) * speed_follow);
  } else if (speed() > 0) {
    set_speed(speed() - drift_loss);
  }
  // Faces left for directions strictly between 90 and 270; straight up or straight down counts as
  // facing right.
  xscale = direction() > mirrored_from && direction() < mirrored_to ? -1 : 1;
}

// Each death sets the boss's countdown back to the full 150 frames, so a second child dying 100
// frames after the first delays the timer again. The boss may already be gone, hence the check.
void o_boss_quessa_bird_child::on_destroy() {
  o_enemy_parent::on_destroy();
  if (o_boss_quessa_bird* boss = game().first<o_boss_quessa_bird>()) {
    boss->timer[o_boss_quessa_bird::timer_children] = refill_frames;
  }
}

void o_boss_quessa_bird_child_effect::on_create() {
  sprite = game().sprites.find("s_boss_quessa_bird_child_effect");
  timer[timer_life] = life_frames;
}

void o_boss_quessa_bird_child_effect::on_timer(int n) {
  if (n == timer_life) destroy();
}

// --- The train ------------------------------------------------------------------------------

void o_boss_quessa_train_spawner::on_create() {
  head_ = game().sprites.find("s_boss_quessa_train_wagon");
  for (std::size_t i = 0; i < rumble_sounds.size(); ++i) rumbles_[i] = game().audio.find(rumble_sounds[i]);
  // The first wagon comes after a full interval, not at once.
  timer[timer_wagon] = wagon_frames;
  first = true;
  count = 0;
}

void o_boss_quessa_train_spawner::on_timer(int n) {
  if (n != timer_wagon) return;
  // Only the head is raised; y grows downwards, so subtracting lifts it. `show_as` has to follow
  // `create`, because the wagon's own `on_create` picks the car picture and would replace the
  // head's.
  auto& wagon = game().create<o_boss_quessa_train_wagon>(x, first ? y - head_rise : y, "Enemies");
  if (first) wagon.show_as(head_);
  first = false;
  // The timer runs out once per setting, so it is set again here. At 1.5 px a frame, 72 frames put
  // the wagons about 108 px apart: changing the interval or the wagon speed changes the gaps in
  // the train.
  timer[timer_wagon] = wagon_frames;
}

void o_boss_quessa_train_spawner::on_frame() {
  count += 1;
  if (static_cast<long>(count) % rumble_every != 0) return;
  rt::Random& random = game().random;
  // The upper bound is the last valid index, hence the minus one.
  const auto pick = static_cast<std::size_t>(random.int_range(0, static_cast<int>(rumbles_.size()) - 1));
  game().audio.play(rumbles_[pick], rumble_priority, false, 1, random.range(pitch_low, pitch_high));
}

void o_boss_quessa_train_wagon::on_create() {
  o_solid_above::on_create();
  show_as(game().sprites.find("s_boss_quessa_train_car"));
  spd = -1.5;
}

// `body` and `on_draw` read `picture_`, so changing `sprite` alone alters neither the crushing box
// nor what is drawn.
void o_boss_quessa_train_wagon::show_as(rt::SpriteId picture) {
  picture_ = picture;
  sprite = picture;
}

// Uses the picture's full size around its origin and ignores the scale. A 100 by 40 picture with
// origin 50, 20 at position 300, 200 covers 250 to 350 across and 180 to 220 down. Without a
// picture the box is a default one.
rt::Box o_boss_quessa_train_wagon::body() const {
  const rt::Sprite* s = game().sprites.get(picture_);
  if (!s) return rt::Box{};
  const double left = x - s->origin_x, top = y - s->origin_y;
  return rt::Box{left, top, left + s->width, top + s->height};
}

void o_boss_quessa_train_wagon::on_frame() {
  o_solid_above::on_frame();
  // Moves before `body` is read, so the riding and crushing tests below use this frame's position.
  x += spd;
  o_player* player = game().first<o_player>();
  if (!player) return;
  const rt::Box me = body();
  const rt::Box rider = player->mask_box();
  // A strip one pixel high and 8 px above the top: with the top at 200 it spans 192 to 193. A
  // player whose box crosses it counts as riding.
  const rt::Box line{me.left, me.top - ride_line, me.right, me.top - ride_line + 1};
  if (rider.overlaps(line)) {
    // The wagon under the rider's feet is no wall: only other solids hold the rider back.
    const double px = rider.left - wall_probe;
    bool wall = false;
    // Probes one pixel to the left of the rider, the way the train moves, at the wagon's own y.
    for (const o_solid* solid : game().all_at<o_solid>(rt::Box{px, y, px + 1, y + 1})) {
      wall |= !solid->is_a<o_boss_quessa_train_wagon>();
    }
    if (!wall) player->x += spd;
  }
  // `rider` was read before the carry above, so this tests where the player stood at the start of
  // the step.
  if (crush_core(rider).overlaps(me)) player->hp = 0;
}

void o_boss_quessa_train_wagon::on_draw() { game().draw.sprite(picture_, frame, x, y, xscale, yscale, angle, tint, alpha); }

// --- Warnings -------------------------------------------------------------------------------

void CreatureWarning::start_warning(double wait, std::string_view look) {
  sprite = game().sprites.find(look);
  // Creating a mark resets its angle to 0, so whoever makes one must turn it afterwards; the angle
  // is read again at each release.
  angle = 0;
  scale = 1;
  count = 0;
  timer[timer_wait] = wait;
  screenshake(*this, shake, shake_seconds);
}

void CreatureWarning::on_frame() {
  // The wait timer doubles as the phase: while it is not negative only `wait_frame` runs, and
  // after that the stream does.
  if (timer[timer_wait] >= 0) {
    wait_frame();
    return;
  }
  count += 1;
  // From a count of 0 this releases at 5, 10, 15, 20, 25 and 30, six creatures in all, and the
  // mark goes at 31.
  if (static_cast<long>(count) % release_every == 0) {
    rt::Random& random = game().random;
    // Steps back against `angle`, with the sine's sign flipped because y grows downwards. At 90
    // degrees the creatures start about 96 px below the mark and fly up through it.
    const double cx = x - std::cos(radians(angle)) * behind + random.range(-scatter, scatter);
    const double cy = y + std::sin(radians(angle)) * behind + random.range(-scatter, scatter);
    GameObject& creature = make_creature(cx, cy);
    creature.set_speed(creature_speed() * random.range(speed_low, speed_high));
    creature.set_direction(angle);
    creature.xscale = scale;
  }
  if (count > last_count) destroy();
}

void o_boss_quessa_warning::on_create() {
  creature_ = game().sprites.find("s_boss_quessa_bird_child");
  start_warning(wait_frames, "s_boss_quessa_warning");
}

void o_boss_quessa_warning::on_timer(int n) {
  if (n != timer_wait) return;
  game().audio.play("a_lady_explode", burst_priority, false, 1,
                    game().random.range(burst_pitch_low, burst_pitch_high));
}

void o_boss_quessa_warning::wait_frame() {
  count += 1;
  if (static_cast<long>(count) % alert_every != 0) return;
  game().audio.play("a_alert", alert_priority);
  // `count` is shared with the release phase. Left to grow over the 90 frames of waiting, it would
  // already be past `last_count` and the mark would vanish on its first release frame.
  count = 0;
}

GameObject& o_boss_quessa_warning::make_creature(double cx, double cy) {
  auto& creature = game().create<o_enemy_grelm_screen>(cx, cy, layer());
  creature.hsp = 0;
  creature.sprite = creature_;
  return creature;
}

void o_boss_quessa_warning_final::on_create() {
  creatures_ = {game().sprites.find("s_boss_quessa_bird_child"), game().sprites.find("s_enemy_grelm")};
  start_warning(wait_frames, "s_boss_quessa_warning_final");
}

GameObject& o_boss_quessa_warning_final::make_creature(double cx, double cy) {
  auto& creature = game().create<o_enemy_grelm_screen_final>(cx, cy, layer());
  creature.sprite = creatures_[static_cast<std::size_t>(game().random.int_range(0, 1))];
  return creature;
}

// --- Shots ----------------------------------------------------------------------------------

void o_bullet_quessa_bomb::on_create() {
  o_bullet_enemy_parent::on_create();
  sprite = game().sprites.find("s_bullet_quessa_bomb");
  max_hp = hp = start_hp;
  can_be_destroyed = false;
  destroy_on_solid = false;
  // Whoever makes the bomb must set `creator` for it to be carried; without a carrier it starts
  // falling on its first frame.
  creator = rt::noone;
  vsp = 0;
  max_vsp = 5;
  grav = 0.2;
  my_col = shot_col;
  light_up(shot_glow);
  // No time limit: it ends only in its blast.
  timer[timer_lifetime] = -1;
}

// Replaces the base's frame: it keeps no speed of its own.
void o_bullet_quessa_bomb::on_frame() {
  move_light();
  // While the carrier exists its position is copied and the fall is skipped. Clearing `creator`,
  // or losing the boss, starts the fall from `vsp` 0. The position is set before the dying check
  // so that the blast goes off under the carrier.
  if (const o_boss_quessa_bird* carrier = game().find_as<o_boss_quessa_bird>(creator)) {
    x = carrier->x;
    y = carrier->y + below_carrier;
    if (carrier->state == carrier_dying) destroy();
    return;
  }
  // Gains 0.2 a frame, so it nears its top speed of 5 after about 25 frames.
  if (vsp < max_vsp) vsp += grav;
  y += vsp;
}

// Made below the room and carried up: the room's edge does not end it.
void o_bullet_quessa_bomb::on_end_frame() {}

// Solids are ignored until `destroy_on_solid` is set, which lets the carried bomb pass through
// them on its way up.
void o_bullet_quessa_bomb::on_solid_touch(o_solid& /*solid*/) {
  if (destroy_on_solid) destroy();
}

void o_bullet_quessa_bomb::on_destroy() {
  o_bullet_enemy_parent::on_destroy();
  screenshake(*this, shake, shake_seconds);
  game().audio.play("a_explosion", blast_priority, false, 1, blast_pitch);
  game().create<o_fire_barrel_explosion>(x, y, layer()).target_scale = blast_scale;
}

void o_bullet_quessa_egg::on_create() {
  o_bullet_enemy_parent::on_create();
  sprite = game().sprites.find("s_bullet_quessa_egg");
  max_hp = hp = start_hp;
  can_be_destroyed = true;
  set_lifetime(life_frames);
  my_col = shot_col;
  light_up(shot_glow);
  game().audio.play("a_lady_shoot", shot_priority, false, 1, game().random.range(pitch_low, pitch_high));
}

// Replaces the base's frame: it keeps the speed and direction it was given.
void o_bullet_quessa_egg::on_frame() {
  move_light();
  // Full health of 8 gives alpha 1, 4 gives 0.65 and 0 gives 0.3, the point at which it is
  // destroyed.
  alpha = map_range(hp, 0, max_hp, faded, 1);
  if (alpha <= faded || hp <= 0) destroy();
}

namespace {

template <typename T>
void warning_fields(rt::TypeBuilder<T> kind) {
  using Number = double T::*;
  // Both members are inherited, so `&T::scale` is a pointer into `CreatureWarning`; the cast turns
  // it into one of the registered type.
  kind.field("scale", static_cast<Number>(&T::scale)).field("count", static_cast<Number>(&T::count));
}

}  // namespace

void register_quessa_hazards(Game& game) {
  game.types.add<o_boss_quessa_bird_child, o_enemy_parent>()
      .field("dis_near", &o_boss_quessa_bird_child::dis_near)
      .field("dis_far", &o_boss_quessa_bird_child::dis_far)
      .field("spd_min", &o_boss_quessa_bird_child::spd_min)
      .field("spd_max", &o_boss_quessa_bird_child::spd_max);
  game.types.add<o_boss_quessa_bird_child_effect, rt::Instance>();
  game.types.add<o_boss_quessa_train_spawner, rt::Instance>()
      .field("first", &o_boss_quessa_train_spawner::first)
      .field("count", &o_boss_quessa_train_spawner::count);
  game.types.add<o_boss_quessa_train_wagon, o_solid_above>().field("spd", &o_boss_quessa_train_wagon::spd);
  warning_fields(game.types.add<o_boss_quessa_warning, rt::Instance>());
  warning_fields(game.types.add<o_boss_quessa_warning_final, rt::Instance>());
  game.types.add<o_bullet_quessa_bomb, o_bullet_enemy_parent>()
      .field("max_hp", &o_bullet_quessa_bomb::max_hp)
      .field("destroy", &o_bullet_quessa_bomb::destroy_on_solid)
      .field("creator", &o_bullet_quessa_bomb::creator)
      .field("vsp", &o_bullet_quessa_bomb::vsp)
      .field("max_vsp", &o_bullet_quessa_bomb::max_vsp)
      .field("grav", &o_bullet_quessa_bomb::grav)
      .on_collision(&o_bullet_quessa_bomb::on_solid_touch);
  game.types.add<o_bullet_quessa_egg, o_bullet_enemy_parent>().field("max_hp", &o_bullet_quessa_egg::max_hp);
}
