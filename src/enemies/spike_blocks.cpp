/*
 * Blocks that hurt and move, each paired by id with a separate solid core. A block's frame moves
 * it, crushes a pressed player, ramps its speed and only then copies its position to the core, so
 * the core stands at the previous frame's place during the first steps. A timer flips the target
 * speed, and the concrete kinds differ in how they move and, for the arena's block, in when they
 * appear and leave.
 */
#include "enemies/spike_blocks.hpp"

#include "core/shared_helpers.hpp"
#include "enemies/walking.hpp"
#include "player/bullets.hpp"
#include "player/player_damage.hpp"
#include "world/water.hpp"

namespace {

constexpr double start_hp = 6;
constexpr double glide_horizontally = 0, glide_vertically = 1;
constexpr int plink_priority = 6;
constexpr double plink_pitch_low = 1.6, plink_pitch_high = 1.7;

// SpikeBlock is not registered as an object type, so each concrete kind registers the shared
// fields for itself. A pointer to a SpikeBlock member has the base's type and is converted to the
// kind's own before the builder gets it.
template <typename Kind>
void add_block(rt::TypeBuilder<Kind> kind) {
  using Number = double Kind::*;
  kind.field("target_spd", Number{&SpikeBlock::target_spd})
      .field("spd", Number{&SpikeBlock::spd})
      .field("spd_increase", Number{&SpikeBlock::spd_increase})
      .field("change_time", Number{&SpikeBlock::change_time})
      .on_collision(static_cast<void (Kind::*)(o_bullet_player_parent&)>(&SpikeBlock::on_plink));
}

}  // namespace

void o_enemy_spiker_collider::on_create() {
  o_solid::on_create();
  xscale *= core_scale;
  yscale *= core_scale;
}

void SpikeBlock::on_kind_create() {
  sprite = game().sprites.find("s_enemy_spiker");
  max_hp = hp = start_hp;
  damage = 0;
  target_spd = 1;
  spd = 0;
  spd_increase = 0.1;
  change_time = 60 * 2;
  collider = game().create<o_enemy_spiker_collider>(x, y, layer()).id();
  // The one-frame timer only arms the real one, without flipping the sign, so `change_time` is
  // read after a room has set it. With the defaults the target is 1 for 120 frames, then -1 for
  // 120.
  timer[timer_first_reverse] = 1;
}

void SpikeBlock::on_kind_timer(int n) {
  if (n == timer_reverse) target_spd = -target_spd;
  if (n == timer_reverse || n == timer_first_reverse) timer[timer_reverse] = change_time;
}

o_water_moving* SpikeBlock::water() const { return instance_at<o_water_moving>(0, 0); }

// Its own frame event, with or without a player.
void SpikeBlock::on_frame() {
  move();
  crush_pressed_player(game());
  destroy_if_dead();
  ease_squash();
  // With a step of 0.1 the speed climbs from 0 to 1 in about ten frames and needs about twenty to
  // swing from 1 to -1 after a flip.
  if (target_spd > 0) {
    if (!at_least(spd, target_spd)) spd += spd_increase;
  } else if (!at_most(spd, target_spd)) {
    spd -= spd_increase;
  }
  if (rt::Instance* core = world().find(collider)) {
    core->x = x;
    core->y = y;
  }
}

// Bullets plink off, piercing or not: no damage, no flash, no squash.
void SpikeBlock::on_plink(o_bullet_player_parent& bullet) {
  meet_before_spending(bullet);
  play_pitched(*this, "a_bullet_shot_spiker", plink_priority, plink_pitch_low, plink_pitch_high);
  bullet.destroy();
}

void SpikeBlock::on_destroy() {
  o_enemy_parent::on_destroy();
  // Without this the solid would stay in the room with no block left to move it.
  if (rt::Instance* core = world().find(collider)) core->destroy();
}

void o_enemy_spiker::move() { glide(type); }

void SpikeBlock::glide(double type) {
  if (type == glide_horizontally) {
    x += spd;
  } else if (type == glide_vertically) {
    y += spd;
  } else if (const o_water_moving* w = water()) {
    // It rests where its core would run into ground.
    const rt::Instance* core = world().find(collider);
    // The look-ahead uses the core, not the larger block, shifted by the water's next step. With
    // no core the block simply rides on.
    if (w->moving && !(core && core->overlaps_at<o_solid>(0, w->spd))) y += w->spd;
  }
}

void o_enemy_spiker_final::move() {
  if (const o_water_moving* w = water(); w && w->moving) y += w->spd;
}

void o_enemy_spiker_appear::on_kind_create() {
  SpikeBlock::on_kind_create();
  type = 0;
  target_number = 1;
  number = 0;
  can_destroy = false;
  can_hit = false;
  scale_x = scale_y = 0;
  x = parked_x;
  // The base has just made the core at the placed point; left there, it would be solid ground
  // before the block shows.
  if (rt::Instance* core = world().find(collider)) core->x = parked_x;
}

// The size eases toward 1.05 rather than 1 because easing never quite reaches its goal: from 0, at
// a twentieth of the gap a frame, it passes 1 on the 60th frame.
bool o_enemy_spiker_appear::risen() const { return at_least(scale_x, 1) && !can_destroy; }

void o_enemy_spiker_appear::on_frame() {
  if (risen()) {
    can_hit = true;
    SpikeBlock::on_frame();
  } else if (can_destroy) {
    scale_x += (gone_size - scale_x) * grow_step;
    scale_y += (gone_size - scale_y) * grow_step;
    if (at_most(scale_x, 0)) destroy();
  } else if (number == target_number) {
    x = xstart;
    y = ystart;
    scale_x += (full_size - scale_x) * grow_step;
    scale_y += (full_size - scale_y) * grow_step;
    if (rt::Instance* core = world().find(collider)) {
      core->x = x;
      core->y = y;
    }
  }
}

// Only its core goes with it.
void o_enemy_spiker_appear::on_destroy() {
  if (rt::Instance* core = world().find(collider)) core->destroy();
}

void register_spike_blocks(Game& game) {
  game.types.add<o_enemy_spiker_collider, o_solid>();
  add_block(game.types.add<o_enemy_spiker, o_enemy_parent>().field("type", &o_enemy_spiker::type));
  add_block(game.types.add<o_enemy_spiker_final, o_enemy_parent>());
  add_block(game.types.add<o_enemy_spiker_appear, o_enemy_parent>()
                .field("type", &o_enemy_spiker_appear::type)
                .field("target_number", &o_enemy_spiker_appear::target_number)
                .field("number", &o_enemy_spiker_appear::number)
                .field("can_destroy", &o_enemy_spiker_appear::can_destroy));
}
