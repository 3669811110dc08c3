/*
 * Runs the blocks that shots can break, the boxes built on them and the spawner that drops boxes.
 * A bullet collision ends in take_hit, which changes hp and starts the squash and the flash; the
 * next on_frame reads hp and decides whether the block breaks, and on_destroy throws the pieces.
 * Plain blocks count hp up from 0 as damage taken, while boxes count it down from start_hp, so the
 * sign of the step must match the on_frame in use.
 */
#include "world/destructible_blocks.hpp"

#include <algorithm>

#include "core/shared_helpers.hpp"
#include "enemies/death_effects.hpp"
#include "enemies/enemy_bullets.hpp"
#include "player/bullets.hpp"
#include "player/player.hpp"
#include "world/debris.hpp"
#include "world/fire_hazards.hpp"
#include "world/moving_platforms.hpp"

namespace {

constexpr int shot_priority = 2;
constexpr double shot_pitch_low = 0.75, shot_pitch_high = 1.25;
constexpr int hit_parts_low = 2, hit_parts_high = 4;
constexpr int broken_parts_low = 4, broken_parts_high = 6;
constexpr double vertical_up = 90, vertical_down = 270;

}  // namespace

// --- The block base -------------------------------------------------------------------------

void o_game_object_parent::on_create() {
  o_solid::on_create();
  can_be_destroyed = false;
  my_parts = game().types.id_of<o_dirt_part>();
  hp = 0;
  // The frame shows the damage and is set from hp in on_frame, so the sprite must not animate by
  // itself.
  frame_speed = 0;
}

// Damage 1 gives a step of 0.5; damage 2 or more gives 1, so a single shot moves a block by one
// frame at most.
double o_game_object_parent::hit_step(double damage) { return std::clamp(damage / 2, 0.0, 1.0); }

void o_game_object_parent::ease_squash() {
  scale_x += (1 - scale_x) * scale_decay;
  scale_y += (1 - scale_y) * scale_decay;
}

void o_game_object_parent::on_frame() {
  // The number of frames is the block's strength. With 4 frames last is 3: at hp 3 the last frame
  // shows, and the next hit, to 3.5 or 4, breaks it. With one frame or none, any damage breaks it.
  const double last = std::max(sprite_frames(), 1) - 1;
  if (hp > last) {
    destroy();
    return;
  }
  frame = std::min(hp, last);
  ease_squash();
}

void o_game_object_parent::throw_parts(double count_low, double count_high, const rt::Box& area,
                                       rt::SpriteId part_sprite) {
  rt::Random& random = game().random;
  // Both ends count, so 2 and 4 give two, three or four pieces.
  const int count = random.int_range(static_cast<int>(count_low), static_cast<int>(count_high));
  for (int i = 0; i < count; ++i) {
    rt::Instance& part = game().create(my_parts, random.range(area.left, area.right),
                                       random.range(area.top, area.bottom), "Effects");
    // Has to follow create, since a piece's on_create picks its own sprite; no_sprite leaves that
    // choice alone.
    if (part_sprite != rt::no_sprite) part.sprite = part_sprite;
  }
}

// hp_step is added as it comes, positive for blocks and negative for boxes. Nothing breaks here,
// so several hits in one frame add up before on_frame looks at hp.
void o_game_object_parent::take_hit(o_bullet_parent& bullet, bool bullet_invincible, double hp_step,
                                    rt::SpriteId hit_part_sprite) {
  // 1.
  const double direction = bullet.direction();
  // The direction is read before this, while the bullet is still whole. An invincible bullet is
  // kept and flies on.
  if (!bullet_invincible) bullet.destroy();
  // 2. The squash follows the shot's axis.
  const bool vertical = direction == vertical_up || direction == vertical_down;
  scale_x = vertical ? scale_max : scale_min;
  scale_y = vertical ? scale_min : scale_max;
  // 3.
  play_pitched(game(), "a_player_shot_dirt", shot_priority, shot_pitch_low, shot_pitch_high);
  // 4.
  hp += hp_step;
  // 5.
  timer[timer_flash] = flash_frames;
  // 6. Around the block's position: half its width either way, a third (the effect) or half
  // (the debris) of its height.
  rt::Random& random = game().random;
  const double w = sprite_width() * xscale, h = sprite_height() * yscale;
  game().create<o_enemy_hit_effect>(x + random.range(-w / 2, w / 2), y + random.range(-h / 3, h / 3), "Effects");
  // For a block of 32 by 32 the debris starts up to 16 pixels from the position either way, the
  // hit effect up to 16 across but only about 10.7 up or down.
  throw_parts(hit_parts_low, hit_parts_high, rt::Box{x - w / 2, y - h / 2, x + w / 2, y + h / 2}, hit_part_sprite);
}

void o_game_object_parent::on_player_bullet(o_bullet_player_parent& bullet) {
  take_hit(bullet, bullet.invincible, hit_step(bullet.damage), rt::no_sprite);
}

void o_game_object_parent::on_enemy_bullet(o_bullet_enemy_parent& bullet) {
  take_hit(bullet, bullet.invincible, hit_step(bullet.damage), rt::no_sprite);
}

void o_game_object_parent::on_blast(o_fire_barrel_explosion& /*blast*/) { destroy(); }

void o_game_object_parent::on_draw() {
  const double sx = xscale * scale_x, sy = yscale * scale_y;
  if (timer[timer_flash] > 0) {
    // The flash stays at full strength until the timer drops below flash_fade, then fades evenly
    // to 0. It replaces the normal picture, and drawing it twice makes the fading part denser: an
    // alpha of 0.5 covers about 0.75.
    const double flash_alpha = std::min(timer[timer_flash] / flash_fade, 1.0);
    for (int i = 0; i < 2; ++i) game().draw.sprite(sprite, frame, x, y, sx, sy, angle, flash_col, flash_alpha);
    return;
  }
  game().draw.sprite(sprite, frame, x, y, sx, sy, angle, tint, alpha);
}

void o_game_object_parent::on_destroy() {
  const double w = sprite_width() * xscale, h = sprite_height() * yscale;
  throw_parts(broken_parts_low, broken_parts_high, rt::Box::spanning(x, y, x + w, y + h), rt::no_sprite);
}

// --- Boxes ----------------------------------------------------------------------------------

void o_box::on_create() {
  o_game_object_parent::on_create();
  // Comes after the base's on_create, which sets hp to 0; a box left at 0 would break on its first
  // frame.
  hp = start_hp;
  grav = 0.2;
  vsp = 0;
  max_vsp = 5;
  can_fall = false;
}

void o_box_big::on_create() {
  o_box::on_create();
  // Set again because o_box::on_create reads o_box's own constant, and constants are not
  // overridden the way virtual methods are.
  hp = start_hp;
}

void o_box::on_frame() {
  // 1.
  if (hp <= 0) {
    destroy();
    return;
  }
  // 2.
  ease_squash();
  // 3. A belt carries the box into anything, and the box whoever stands on it.
  if (const o_moving_ground* belt = instance_at<o_moving_ground>(0, 1)) {
    x += belt->spd;
    if (o_player* rider = instance_at<o_player>(0, -carry_reach)) rider->x += belt->spd;
  }
  // 4. The speed is kept on landing.
  if (can_fall && !overlaps_at<o_solid>(0, 1)) {
    // The limit is tested before adding, so vsp may pass max_vsp by less than one grav. From rest,
    // 0.2 a frame takes about 25 frames to reach 5.
    if (vsp < max_vsp) vsp += grav;
    y += vsp;
  }
}

void o_box::take_box_hit(o_bullet_parent& bullet, bool bullet_invincible, double damage) {
  // The minus makes damage lower hp: a box at 3 hit with damage 1 goes to 2.5.
  take_hit(bullet, bullet_invincible, -hit_step(damage), game().sprites.find("s_box_part"));
}

void o_box::on_player_bullet_box(o_bullet_player_parent& bullet) {
  take_box_hit(bullet, bullet.invincible, bullet.damage);
}

void o_box::on_enemy_bullet_box(o_bullet_enemy_parent& bullet) {
  take_box_hit(bullet, bullet.invincible, bullet.damage);
}

void o_box::on_spike(o_spike& /*spike*/) { destroy(); }

// --- Box spawner ----------------------------------------------------------------------------

void o_box_spawner::on_create() {
  sprite = game().sprites.find("s_box_spawner");
  visible = false;
  box = game().types.id_of<o_box_big>();
  time_to_spawn = 3 * 60;
  // The first drop uses the default 180 frames; a time_to_spawn set after this counts from the
  // second drop on.
  timer[timer_spawn] = time_to_spawn;
}

void o_box_spawner::on_timer(int n) {
  if (n != timer_spawn) return;
  // Armed again before the check, so a bad kind is logged at each interval and drops start once
  // box names a real kind.
  timer[timer_spawn] = time_to_spawn;
  // A number that names no kind can only come from a room's settings.
  if (box < 0 || box >= game().types.size()) {
    game().log.error("o_box_spawner at (" + std::to_string(x) + ", " + std::to_string(y) + "): no kind numbered " +
                     std::to_string(box) + " to drop");
    return;
  }
  rt::Instance& made = game().create(box, x, y, "Objects");
  // The field is looked up by name because the kind is only known at run time; one without
  // can_fall is dropped as it is. It is set after create, as a box's on_create turns it off.
  if (const rt::Field* fall = game().types.field(made.type(), "can_fall")) fall->set(made, true);
}

void register_destructible_blocks(Game& game) {
  game.types.add<o_game_object_parent, o_solid>()
      .field("hp", &o_game_object_parent::hp)
      .field("my_parts", &o_game_object_parent::my_parts)
      .field("scale_x", &o_game_object_parent::scale_x)
      .field("scale_y", &o_game_object_parent::scale_y)
      .on_collision(&o_game_object_parent::on_player_bullet)
      .on_collision(&o_game_object_parent::on_enemy_bullet)
      .on_collision(&o_game_object_parent::on_blast);
  game.types.add<o_dirt, o_game_object_parent>();
  game.types.add<o_dirt_big, o_game_object_parent>();
  game.types.add<o_box, o_game_object_parent>()
      .field("grav", &o_box::grav)
      .field("vsp", &o_box::vsp)
      .field("max_vsp", &o_box::max_vsp)
      .field("can_fall", &o_box::can_fall)
      .on_collision(&o_box::on_player_bullet_box)
      .on_collision(&o_box::on_enemy_bullet_box)
      .on_collision(&o_box::on_spike);
  game.types.add<o_box_big, o_box>();
  game.types.add<o_box_spawner, rt::Instance>()
      .field("box", &o_box_spawner::box)
      .field("time_to_spawn", &o_box_spawner::time_to_spawn);
}
