/*
 * Runs three kinds of hazard: saws, a train stampede and stalactites. A saw follows a path started
 * either at room start or by its spawner, which also has it removed at the path's end. The train
 * spawner's timer puts up a warning sign; the sign's own timer separates its beeping from its
 * releasing of creatures, with one counter serving both phases. A hanging stalactite keeps
 * re-arming a drip timer, and breaking one leaves a puff and pieces.
 */
#include "world/saws_train_stalactites.hpp"

#include "bosses/screen_creatures.hpp"
#include "core/shared_helpers.hpp"
#include "player/bullets.hpp"
#include "world/debris.hpp"
#include "world/small_effects.hpp"

namespace {

constexpr double full_turn = 360;
constexpr const char* sway_channel = "c_sun";

}  // namespace

// --- Saw ------------------------------------------------------------------------------------

void o_saw::on_create() {
  o_spike::on_create();
  blade = game().sprites.find("s_saw_blade");
  ang = 0;
  destroy_at_end = false;
  ac = game().curves.find(sway_channel);
  ac_position = 0;
  ac_spd = 0.03;
  max_hp = hp = 999;
  path = rt::no_path;
}

void o_saw::on_room_start() {
  if (path != rt::no_path && path_follow.path == rt::no_path) start_path(path, path_speed, rt::PathEnd::reverse, true);
}

void o_saw::on_frame() {
  // 1.
  ang += blade_turn;
  // Back to 0 exactly, not less 360: at 7 degrees a frame the 52nd turn gives 364 and becomes 0.
  if (ang >= full_turn) ang = 0;
  // 2.
  const rt::Curve* curve = game().curves.get(ac);
  // The position is sampled before it advances. At 0.03 a frame it runs 0, 0.03 and so on to 1.02
  // and then restarts, a cycle of 35 frames. Without the curve the value is 0 and the body stays
  // level.
  const double value = curve ? curve->sample(ac_position, sway_channel) : 0;
  if (ac_position < 1) {
    ac_position += ac_spd;
  } else {
    ac_position = 0;
  }
  angle = value * sway;
  // 3.
  if (destroy_at_end && path_position() == 1) destroy();
}

void o_saw::on_draw() {
  rt::DrawList& draw = game().draw;
  draw.sprite(sprite, frame, x, y, xscale, yscale, angle, tint, alpha);
  draw.sprite(blade, 0, x, y, xscale, yscale, ang, rt::c_white, alpha);
}

void o_saw::on_player_bullet(o_bullet_player_parent& bullet) {
  play_pitched(game(), "a_bullet_shot_spiker", plink_priority, plink_pitch_low, plink_pitch_high);
  bullet.destroy();
}

// --- Saw spawner ----------------------------------------------------------------------------

void o_saw_spawner::on_create() {
  sprite = game().sprites.find("s_saw_spawner");
  visible = false;
  time = 4 * 60;
  path = 1;
  timer[timer_spawn] = 1;
}

void o_saw_spawner::on_timer(int n) {
  if (n != timer_spawn) return;
  timer[timer_spawn] = time;
  o_saw& saw = game().create<o_saw>(x, y, "Enemies");
  // PathEnd::stop goes with destroy_at_end: the saw comes to rest at position 1, where its
  // on_frame sees it and removes it.
  saw.start_path(path, o_saw::path_speed, rt::PathEnd::stop, true);
  saw.destroy_at_end = true;
}

// --- Train hazard ---------------------------------------------------------------------------

void o_train_hazard_spawner::on_create() {
  sprite = game().sprites.find("s_train_hazard_spawner");
  visible = false;
  time = 4 * 60;
  choice = 0;
  timer[timer_warning] = time;
}

void o_train_hazard_spawner::on_timer(int n) {
  if (n != timer_warning) return;
  Game& g = game();
  // 1. The lanes may repeat.
  choice = g.random.int_range(0, 1);
  // The x is a screen position, without the view's x, while the y is a room position. In a room
  // 360 high lane 0 lies at 180 + 10 = 190 and lane 1 at 120 * 2.2 = 264.
  const double sign_x = g.view.width - from_right;
  const double sign_y = choice == 0 ? g.room_height() / 2 + lane0_below_middle : g.room_height() / 3 * lane1_thirds;
  g.create<o_train_hazard_warning>(sign_x, sign_y, "Enemies");
  // 2.
  timer[timer_warning] = time * g.random.range(again_low, again_high);
}

void o_train_hazard_warning::on_create() {
  sprite = game().sprites.find("s_train_hazard_warning");
  count = 0;
  timer[timer_warn] = warn_frames;
}

void o_train_hazard_warning::on_timer(int n) {
  // 3.
  if (n == timer_warn) play_pitched(game(), "a_lady_explode", release_priority, release_pitch_low, release_pitch_high);
}

void o_train_hazard_warning::on_frame() {
  Game& g = game();
  count += 1;
  // 2.
  if (timer[timer_warn] > 0) {
    if (count >= beep_every) {
      g.audio.play(g.audio.find("a_alert"), beep_priority);
      count = 0;
    }
    return;
  }
  // 4.
  rt::Random& random = g.random;
  // From a count of 0, creatures come at 5, 10 and so on to 30, six in all, and at 31 the sign is
  // removed. The casts are there because % takes whole numbers.
  if (static_cast<int>(count) % static_cast<int>(release_every) == 0) {
    // The view's x turns the sign's screen position into a room one. In a view 640 wide the sign
    // stands at 576 and a creature starts near 704, beyond the right edge.
    auto& creature = g.create<o_enemy_grelm_screen>(g.view.x + x + behind + random.range(-scatter, scatter),
                                                    y + random.range(-scatter, scatter), layer());
    creature.hsp = creature_speed * random.range(speed_low, speed_high);
    creature.angle = creature_angle;
  }
  if (count > last_count) destroy();
}

void o_train_hazard_warning::on_draw_screen() {
  // The lane's y is a room y: on the screen it stands that far below the view's top.
  game().draw.sprite(sprite, frame, x, y - game().view.y, xscale, yscale, angle, tint, alpha);
}

// --- Stalactite -----------------------------------------------------------------------------

void o_stalaktyt::on_create() {
  // The drip timer is first set here, for a stalactite that hangs at creation, and on_timer
  // re-arms it; one created upright never starts.
  o_game_object_parent::on_create();
  // 1.
  if (hanging()) timer[timer_drip] = game().random.range(first_low, first_high);
}

void o_stalaktyt::on_timer(int n) {
  if (n != timer_drip) return;
  Game& g = game();
  // 2. The drop falls and turns as any debris does.
  auto& drop = g.create<o_grass_destroy>(x, y + sprite_height() - drip_above_tip, "Effects");
  drop.sprite = g.sprites.find("s_water_droplet");
  drop.xscale = drop.yscale = g.random.range(drop_scale_low, drop_scale_high);
  drop.angle = 0;
  drop.set_speed(0);
  timer[timer_drip] = g.random.range(next_low, next_high);
}

// Replaces the block base's chunks.
void o_stalaktyt::on_destroy() {
  Game& g = game();
  // The middle of the body, which lies below the base when hanging and above it when upright: 40
  // high at y 100 gives 120 or 80.
  const double at_y = hanging() ? y + sprite_height() / 2.0 : y - sprite_height() / 2.0;
  g.create<o_puff_effect>(x, at_y, "Effects");
  const rt::SpriteId broken = g.sprites.find("s_stalaktyt_destroyed");
  const int count = g.random.int_range(pieces_low, pieces_high);
  for (int i = 0; i < count; ++i) g.create<o_grass_destroy>(x, at_y, "Effects").sprite = broken;
}

void register_saws_train_stalactites(Game& game) {
  game.types.add<o_saw, o_spike>()
      .field("ang", &o_saw::ang)
      .field("destroy", &o_saw::destroy_at_end)
      .field("ac", &o_saw::ac)
      .field("ac_position", &o_saw::ac_position)
      .field("ac_spd", &o_saw::ac_spd)
      .field("max_hp", &o_saw::max_hp)
      .field("hp", &o_saw::hp)
      .field("path", &o_saw::path)
      .on_collision(&o_saw::on_player_bullet);
  game.types.add<o_saw_spawner, rt::Instance>()
      .field("time", &o_saw_spawner::time)
      .field("path", &o_saw_spawner::path);
  game.types.add<o_train_hazard_spawner, rt::Instance>()
      .field("time", &o_train_hazard_spawner::time)
      .field("choice", &o_train_hazard_spawner::choice);
  game.types.add<o_train_hazard_warning, rt::Instance>().field("count", &o_train_hazard_warning::count);
  game.types.add<o_stalaktyt, o_game_object_parent>();
}
