/*
 * Runs the burning things of a level and the ways they set each other off. Vents light up in a
 * cycle and emit flames, which damage barrels and heat up heat blocks. A barrel that is destroyed
 * leaves a blast, and the blast destroys other barrels and heat blocks it touches, so explosions
 * can travel. Spawners watch their barrel by id and replace it once it is gone. Lights are
 * separate instances that their owners hold by id, move or resize, and must remove. On mobile,
 * flames and heat blocks go without lights and vents emit less often.
 */
#include "world/fire_hazards.hpp"

#include <algorithm>
#include <cmath>

#include "core/screen_effects.hpp"
#include "core/shared_helpers.hpp"
#include "enemies/death_effects.hpp"
#include "player/bullets.hpp"
#include "player/player.hpp"
#include "world/fire_effects.hpp"
#include "world/moving_platforms.hpp"
#include "world/small_effects.hpp"
#include "world/sparks_lights.hpp"

namespace {

constexpr double pitch_low = 0.8, pitch_high = 1.2;

// Barrel.
constexpr int barrel_light_col = 255;
constexpr double barrel_light = 0.15;
constexpr double light_margin = 2;
constexpr int barrel_flash_col = 255;
constexpr int barrel_hurt_priority = 3;
constexpr double flame_bullet_hit = 2;  // a flame shot takes this much; any other hit one
constexpr double plain_hit = 1;
constexpr int burst_priority = 6;
constexpr double burst_shake = 7, burst_shake_seconds = 0.5;
constexpr int burst_sparks_low = 10, burst_sparks_high = 12;
constexpr int burst_spark_col = 65535;  // yellow
constexpr double burst_spark_speed = 10;
constexpr double burst_spark_width = 6;
constexpr double burst_spark_decay_low = 0.92, burst_spark_decay_high = 0.97;
constexpr BloodSpray barrel_blood{12, 16, -7, -4, -6, 6, true, "Bullets", 0.6, 0.8};

// Vent and flame.
constexpr double flame_life_low = 0.15 * 60, flame_life_high = 0.3 * 60;
constexpr double desktop_fire_count = 2, mobile_fire_count = 8;
constexpr double flame_scale_low = 0.8, flame_scale_high = 1.2;
constexpr double flame_damage = 15;
constexpr double flame_hp = 2;
constexpr int flame_col = 255;
constexpr double flame_spd_low = 1.5, flame_spd_high = 3;
constexpr int flame_priority = 1;
constexpr double flame_light = 0.35;
constexpr double flame_grow = 0.2;
constexpr double flame_harmless_alpha = 0.4;
constexpr double flame_speed_up = 0.5;
constexpr double flame_fade = 0.04;
constexpr double flame_slow = 0.1;

// Heat block.
constexpr int heat_light_col = 255;
constexpr double heat_light = 1;
constexpr double heat_light_full = 97;  // the light is widest from this heat on
constexpr double light_narrow = 1 / 6.0, light_wide = 1.5;  // of the block's width
constexpr double smoke_low = 0.1 * 60, smoke_high = 0.2 * 60;
constexpr int smoke_puffs_low = 4, smoke_puffs_high = 6;
constexpr double smoke_speed_low = 1, smoke_speed_high = 2;
constexpr int smoke_flames = 2;
constexpr double flame_bullet_heat = 5.5;  // per unit of a flame shot's damage
constexpr double fire_heat = 0.6;          // per unit of a vent flame's or a fire puff's damage
constexpr double mobile_fire_heat = 16;
constexpr int plink_priority = 6;
constexpr double plink_pitch_low = 1.6, plink_pitch_high = 1.7;
constexpr int heat_death_priority = 6;
constexpr int heat_explosions_low = 2, heat_explosions_high = 3;

// Decorative fire.
constexpr double decoration_size_low = 10, decoration_size_high = 18;
constexpr int decoration_light_col = 65535;  // yellow
constexpr double decoration_light = 0.1;
constexpr double decoration_scale_low = 0.8, decoration_scale_high = 1.5;
constexpr double decoration_speed_low = 0.5, decoration_speed_high = 1;

// The margin widens the view on all four sides, and a point exactly on the edge counts as inside.
bool inside_view(const Game& game, double px, double py, double margin) {
  const rt::View& v = game.view;
  return px >= v.x - margin && px <= v.x + v.width + margin && py >= v.y - margin && py <= v.y + v.height + margin;
}

// A mirrored instance has a negative scale; the absolute value keeps the size positive for the
// spreads and light radii worked out from it.
double drawn_width(const rt::Instance& in) { return std::abs(in.sprite_width() * in.xscale); }
double drawn_height(const rt::Instance& in) { return std::abs(in.sprite_height() * in.yscale); }

// A random point of the instance's box.
rt::Point point_in(const rt::Instance& in, rt::Random& random) {
  const rt::Box b = in.box();
  return {random.range(b.left, b.right), random.range(b.top, b.bottom)};
}

}  // namespace

// --- Blast ----------------------------------------------------------------------------------

void o_fire_barrel_explosion::on_create() {
  sprite = game().sprites.find("s_fire_barrel_explosion");
  xscale = yscale = start_scale;
  // Barrels ignore the blast until this timer has run out, which puts a delay between one barrel's
  // explosion and the next in a row. Heat blocks do not wait for it.
  timer[age_timer] = age_frames;
}

void o_fire_barrel_explosion::on_frame() {
  // Growing by a share of the remaining gap slows down near the target and would not quite arrive,
  // so the fade starts at a fraction of the target. From there the fixed swell keeps the blast
  // widening while it fades.
  xscale += (target_scale - xscale) * grow_share;
  if (xscale >= fade_from * target_scale) {
    xscale += swell;
    alpha -= fade;
  }
  yscale = xscale;
  if (at_most(alpha, 0)) destroy();
}

// --- Barrel ---------------------------------------------------------------------------------

void o_fire_barrel::on_create() {
  o_solid::on_create();
  light = light_on(*this, -1, barrel_light_col, barrel_light, false, drawn_width(*this) + light_margin);
}

// A barrel made by a spawner starts at alpha 0 and fades in. Until it is whole, hits take nothing
// from it and blasts leave it alone.
bool o_fire_barrel::whole() const { return at_least(alpha, 1); }

// Hit points are checked before any movement, so a barrel emptied by this frame's shots bursts
// where it was hit. One that has a creator still updates its light and fade but is not moved here:
// no belt, no push, no fall.
void o_fire_barrel::on_end_frame() {
  // 1.
  if (hp <= 0) {
    destroy();
    return;
  }
  move_light(game(), light, x, y);
  alpha = std::min(alpha + fade_in, 1.0);
  // 2.
  if (creator != rt::noone) return;
  // 3.
  ride_conveyor();
  if (can_fall) {
    // 4.
    pushed(false, false);
    fall_freely();
  } else {
    // 5.
    pushed(true, true);
    fall_and_settle();
  }
}

void o_fire_barrel::ride_conveyor() {
  const o_moving_ground* belt = instance_at<o_moving_ground>(0, 1);
  if (!belt) return;
  x += belt->spd;
  const rt::Box b = box();
  // A thin line above the barrel's top finds whoever stands on it. The rider gets the same shift
  // as the barrel and so keeps its place on top.
  const double line_y = b.top - rider_reach;
  if (o_player* rider = world().first_at<o_player>(rt::Segment{b.left, line_y, b.right, line_y}, this)) {
    rider->x += belt->spd;
  }
}

void o_fire_barrel::pushed(bool both_ways, bool slows) {
  o_player* p = game().first<o_player>();
  if (!p || !p->has_box()) return;
  // Tests the barrel's box, shifted by dx, against the player: a negative shift finds a player on
  // its left, a positive one a player on its right.
  auto player_beside = [&](double dx) { return box_at(x + dx, y).overlaps(p->box()); };
  // The space on the far side must be free of solids. The probe is raised by push_lift so that the
  // floor the barrel stands on does not count as a wall.
  if (player_beside(-push_reach) && !overlaps_at<o_solid>(push_reach, -push_lift)) {
    x += p->hsp;
    // Comes after the barrel has taken this frame's full hsp; the lower speed only holds back the
    // player.
    if (slows && p->key_right) p->hsp = pushed_speed;
  } else if (both_ways && player_beside(push_reach) && !overlaps_at<o_solid>(-push_reach, -push_lift)) {
    x -= p->hsp;
    if (slows && p->key_left) p->hsp = pushed_speed;
  }
}

void o_fire_barrel::fall_freely() {
  // The floor within reach ends the fall: a speed kept from it would hold the barrel up to that
  // far above the floor, off any belt, so it starts again from rest and closes the gap.
  if (overlaps_at<o_solid>(0, 1 + vsp_fall)) {
    vsp_fall = 0;
    return;
  }
  // The cap is tested before the gain, so the speed can end up to one grav_fall above max_vsp. The
  // probe above looks one unit beyond the old speed, which covers this gain as long as grav_fall
  // is at most 1.
  if (vsp_fall < max_vsp) vsp_fall += grav_fall;
  y += vsp_fall;
}

void o_fire_barrel::fall_and_settle() {
  if (!overlaps_at<o_solid>(0, vsp)) {
    // Here grav is the speed limit and fall_step the gain per frame, unlike in fall_freely, where
    // grav_fall is the gain and max_vsp the limit.
    if (vsp < grav) vsp += fall_step;
    y += vsp;
    // Checked only in a frame in which the barrel has moved down, so a barrel at rest on a floor
    // does not burst from touching the player.
    if (overlaps_at<o_player>(0, 0)) {
      destroy();
      return;
    }
  } else {
    // Out of a floor it sank into, but never up into a barrel stacked on it.
    while (overlaps_at<o_solid>(0, -1) && !overlaps_at<o_fire_barrel>(0, -1)) y -= 1;
    // The climb stops once one pixel higher is clear: sunk 2.5 deep, the barrel goes up twice and
    // rests 0.5 deep. With the speed at 0, that leftover overlap is what the next frame's probe
    // finds, so the barrel stays put.
    vsp = 0;
  }
  if (destroy_on_ground && overlaps_at<o_solid>(0, vsp)) destroy();
}

void o_fire_barrel::take_hit(rt::Instance& shot, double amount) {
  // The hp test matters when several shots land in one frame: the barrel goes only in its
  // end-of-frame event, and shots after the last point must not flash or sound again.
  if (hp > 0 && whole()) {
    timer[timer_flash] = flash_frames;
    hp -= amount;
    rt::Random& random = game().random;
    const double w = drawn_width(*this) / 3, h = drawn_height(*this) / 3;
    game().create<o_enemy_hit_effect>(x + random.range(-w, w), y + random.range(-h, h), "Effects");
    play_pitched(world(), random.choose({"a_enemy_hurt", "a_enemy_hurt1", "a_enemy_hurt2"}), barrel_hurt_priority,
                 pitch_low, pitch_high);
  }
  // The shot is used up even when the hit did not count, so a barrel that is still fading in also
  // stops shots.
  shot.destroy();
}

void o_fire_barrel::on_player_bullet(o_bullet_player_parent& bullet) {
  take_hit(bullet, bullet.is_a<o_bullet_fire>() ? flame_bullet_hit : plain_hit);
}

void o_fire_barrel::on_vent_flame(o_fire_ground_bullet& flame) { take_hit(flame, plain_hit); }

// Spikes burst the barrel at once, whatever its hit points and even during the fade-in.
void o_fire_barrel::on_spike(o_spike& /*spike*/) { destroy(); }

void o_fire_barrel::on_blast(o_fire_barrel_explosion& blast) {
  if (blast.timer_idle(o_fire_barrel_explosion::age_timer) && whole()) destroy();
}

void o_fire_barrel::on_draw() {
  draw_self();
  const double flash = timer[timer_flash];
  // The tint's alpha is the frames left divided by flash_fade, so it sinks evenly to 0 over the
  // last flash_fade frames.
  if (flash > 0) game().draw.sprite(sprite, frame, x, y, xscale, yscale, 0, barrel_flash_col, flash / flash_fade);
}

// Every end of a barrel comes through here, whether by shots, spikes, a blast, landing or falling
// on the player, so each one leaves a blast. The blast's target_scale can be set after its
// creation because it is first read in the blast's frame event.
void o_fire_barrel::on_destroy() {
  // 1.
  play_pitched(world(), "a_enemy_death_bg", burst_priority, pitch_low, pitch_high);
  screenshake(*this, burst_shake, burst_shake_seconds);
  // The light is an instance of its own and would go on shining at the empty spot.
  remove_light(game(), light);
  // 2.
  rt::Random& random = game().random;
  const int sparks = random.int_range(burst_sparks_low, burst_sparks_high);
  for (int i = 0; i < sparks; ++i) {
    o_spark& spark = straight_spark(*this, layer(), burst_spark_col,
                                    random.range(burst_spark_decay_low, burst_spark_decay_high), burst_spark_width);
    spark.set_direction(random.range(0, 360));
    spark.set_speed(burst_spark_speed);
  }
  // 3.
  burst_blood(game(), x, y, drawn_width(*this), drawn_height(*this), barrel_blood);
  // 4.
  game().create<o_fire_barrel_explosion>(x, y, "Effects").target_scale = scale;
}

// --- Barrel spawners ------------------------------------------------------------------------

void o_fire_barrel_spawner::on_create() {
  visible = false;
  spawn();
}

void o_fire_barrel_spawner::spawn() {
  auto& made = game().create<o_fire_barrel>(x, y, layer());
  made.alpha = 0;
  // The id is kept instead of a pointer: once the barrel is destroyed, looking it up finds
  // nothing, and on_frame takes that as the sign to make a new one.
  barrel = made.id();
}

void o_fire_barrel_spawner::on_frame() {
  if (!game().find(barrel)) spawn();
}

void o_fire_barrel_spawner_special::on_create() {
  o_fire_barrel_spawner::on_create();
  // This extra barrel's id is not kept, so unlike the first one it is not replaced after it is
  // destroyed.
  game().create<o_fire_barrel>(extra_x, extra_y, layer());
}

// --- Vent -----------------------------------------------------------------------------------

void o_fire_ground::on_create() {
  rt::SpriteCatalogue& sprites = game().sprites;
  off_sprite_ = sprites.find("s_fire_ground_off");
  prepare_sprite_ = sprites.find("s_fire_ground_prepare");
  on_sprite_ = sprites.find("s_fire_ground_on");
  sprite = off_sprite_;
  // This is the life of the flames, not of the vent: 9 to 18 frames, drawn once here and handed to
  // each flame in emit.
  time_to_destroy = game().random.range(flame_life_low, flame_life_high);
  fire_count = global().runs_on_mobile ? mobile_fire_count : desktop_fire_count;
  count = 0;
  timer[timer_ignite] = time_to_on;
}

// The two timers start each other, so the vent stays dark for time_to_on frames and lit for
// time_to_off. The cycle also runs while the vent is out of view.
void o_fire_ground::on_timer(int n) {
  if (n == timer_ignite) {
    sprite = on_sprite_;
    timer[timer_off] = time_to_off;
  } else if (n == timer_off) {
    sprite = off_sprite_;
    timer[timer_ignite] = time_to_on;
  }
}

bool o_fire_ground::near_view() const { return inside_view(game(), x, y, view_margin); }

// The warning sprite needs the check that the vent is not lit, because the ignite timer has run
// down by then and is below time_to_blink as well.
void o_fire_ground::on_frame() {
  // 1.
  if (timer[timer_ignite] < time_to_blink && !on()) sprite = prepare_sprite_;
  // 3.
  if (!near_view()) return;
  // Counts on while the vent is dark, so the first flame waits for the next multiple. With
  // fire_count 2 and the vent lit at 57, it comes at 58; the count then restarts and the next
  // comes at 2.
  count += 1;
  if (on() && std::fmod(count, fire_count) == 0) {
    count = 0;
    emit();
  }
}

void o_fire_ground::emit() {
  rt::Random& random = game().random;
  const double w = drawn_width(*this) / 4, h = drawn_height(*this) / 4;
  auto& flame = game().create<o_fire_ground_bullet>(x + random.range(-w, w), y + random.range(-h, h), "Objects");
  // Direction 90 is up, so a vent with angle 0 fires upward and a turned one fires along its own
  // axis.
  flame.set_direction(angle + 90);
  flame.set_speed(spd);
  flame.xscale = flame.yscale = random.range(flame_scale_low, flame_scale_high);
  flame.timer[o_fire_ground_bullet::timer_life] = time_to_destroy;
}

void o_fire_ground_bullet::on_create() {
  o_bullet_enemy_parent::on_create();
  rt::Random& random = game().random;
  sprite = game().sprites.find("s_fire_ground_bullet");
  damage = flame_damage;
  hp = flame_hp;
  hit_metal = false;
  my_col = flame_col;
  max_spd = random.range(flame_spd_low, flame_spd_high);
  // Vents also fire from up to view_margin outside the view; those flames stay silent.
  if (inside_view(game(), x, y, 0)) play_pitched(world(), "a_player_fire_bg", flame_priority, pitch_low, pitch_high);
  if (!global().runs_on_mobile) light_up(flame_light);
}

// Replaces the base's frame event: shots dim it, but it burns on to the end of its fade.
void o_fire_ground_bullet::on_frame() {
  xscale += (1 - xscale) * flame_grow;
  yscale += (1 - yscale) * flame_grow;
  // From full alpha the fade of 0.04 a frame reaches 0.4 after 15 frames and 0 after 25, so
  // roughly the last ten frames are seen but do no harm.
  if (at_most(alpha, flame_harmless_alpha)) can_damage_player = false;
  move_light();
  if (timer[timer_life] > 0) {
    set_speed(speed() <= max_spd ? speed() + flame_speed_up : max_spd);
  } else {
    alpha -= flame_fade;
    // Stopping at 0 keeps the flame from turning back. Over a 25-frame fade it loses at most 2.5,
    // so one at speed 1.5 comes to rest while one at 3 is still drifting when it vanishes.
    if (speed() > 0) set_speed(std::max(0.0, speed() - flame_slow));
  }
  if (at_most(alpha, 0)) destroy();
}

// --- Heat block -----------------------------------------------------------------------------

void o_metal_block::on_create() {
  o_solid::on_create();
  face_ = game().sprites.find("s_metal_block_face");
  if (!global().runs_on_mobile) light = light_on(*this, 1, heat_light_col, heat_light, false, light_radius());
  auto& zone = game().create<o_metal_block_collision>(x, y, layer());
  // The zone takes the block's sprite as its mask, enlarged or reduced by zone_scale. Block and
  // zone hold each other's ids, as collider and creator.
  zone.mask = sprite;
  zone.xscale = xscale * zone_scale;
  zone.yscale = yscale * zone_scale;
  zone.creator = id();
  collider = zone.id();
}

double o_metal_block::light_radius() const {
  const double w = drawn_width(*this);
  // For a block 48 wide the radius is 8 when cold, 40 at heat 48.5 and 72 at heat 97.
  return map_range(hot, 0, heat_light_full, w * light_narrow, w * light_wide);
}

void o_metal_block::on_frame() {
  // 1.
  if (hot >= smoking_heat && timer_idle(timer_smoke)) {
    timer[timer_smoke] = game().random.range(smoke_low, smoke_high);
  }
  // Cooling waits until time_to_cool frames have passed since the last heating hit, and stops at
  // exactly 0.
  if (hot > 0 && timer_idle(timer_cool)) hot = std::max(0.0, hot - cooling);
  // On mobile no light was made, so the lookup finds none and this step is skipped.
  if (auto* lamp = game().find_as<o_light_bullet>(light)) lamp->radius = light_radius();
}

void o_metal_block::on_timer(int n) {
  if (n != timer_smoke) return;
  // 2.
  rt::Random& random = game().random;
  if (!global().runs_on_mobile) {
    const int puffs = random.int_range(smoke_puffs_low, smoke_puffs_high);
    for (int i = 0; i < puffs; ++i) {
      const rt::Point at = point_in(*this, random);
      auto& smoke = game().create<o_smoke_effect>(at.x, at.y, "Bullets");
      smoke.set_direction(90);
      smoke.set_speed(random.range(smoke_speed_low, smoke_speed_high));
    }
  }
  for (int i = 0; i < smoke_flames; ++i) {
    const rt::Point at = point_in(*this, random);
    game().create<o_fire_effect>(at.x, at.y, "Bullets");
  }
}

void o_metal_block::on_bullet(o_bullet_parent& bullet) {
  // 3. Being solid, it stops the player's shots by their own rule.
  const bool mobile = global().runs_on_mobile;
  if (bullet.is_a<o_bullet_fire>()) {
    // The limit is tested before adding, so the heat can end above full_heat; on_draw allows for
    // that.
    if (hot < full_heat) hot += static_cast<o_bullet_fire&>(bullet).damage * flame_bullet_heat;
  } else if (bullet.is_a<o_fire_ground_bullet>() || bullet.is_a<o_enemy_dragon_bullet>()) {
    // A vent flame of damage 15 adds 9 heat, or 25 on mobile, where the fixed extra makes up for
    // vents firing less often.
    if (hot < full_heat) hot += static_cast<o_bullet_enemy_parent&>(bullet).damage * fire_heat + (mobile ? mobile_fire_heat : 0);
  } else {
    play_pitched(world(), "a_bullet_shot_spiker", plink_priority, plink_pitch_low, plink_pitch_high);
    return;
  }
  // Heating shots restart the cooling delay and are used up even when the block is already at full
  // heat.
  timer[timer_cool] = time_to_cool;
  bullet.destroy();
}

void o_metal_block::on_blast(o_fire_barrel_explosion& /*blast*/) { destroy(); }

void o_metal_block::on_destroy() {
  rt::Random& random = game().random;
  play_pitched(world(), random.choose({"a_enemy_death_sm", "a_enemy_death_md"}), heat_death_priority, pitch_low,
               pitch_high);
  burst_explosions(game(), x, y, drawn_width(*this), drawn_height(*this),
                   random.int_range(heat_explosions_low, heat_explosions_high), "Bullets");
  leave_corpse(*this, layer());
  remove_light(game(), light);
}

void o_metal_block::on_draw() {
  rt::DrawList& draw = game().draw;
  draw.sprite(sprite, frame, x, y, 1, 1, 0, col_default, 1);
  // The second pass lays the hot colour over the default one, with the share of full heat as its
  // alpha. The clamp is needed because the last hit can push the heat past full.
  draw.sprite(sprite, frame, x, y, 1, 1, 0, col_to_flash, std::clamp(hot / full_heat, 0.0, 1.0));
  const rt::Sprite* face = game().sprites.get(face_);
  if (!face) return;
  const double last = std::max(face->frames - 1, 0);
  // The last face appears only at full heat: with 5 frames, half heat shows frame 2 and 99 percent
  // still shows 3. The outer min holds the last frame when the heat is above full.
  draw.sprite(face_, std::min(std::floor(hot / full_heat * last), last), x, y);
}

void o_metal_block_collision::on_create() { visible = false; }

// --- Decorative fire ------------------------------------------------------------------------

void o_fire_decoration::on_create() {
  visible = false;
  flame_look_ = game().sprites.find("s_fire_effect_decoration");
  size = game().random.range(decoration_size_low, decoration_size_high);
  light = light_on(*this, 0, decoration_light_col, decoration_light, true, size);
  timer[timer_burst] = 1;
}

void o_fire_decoration::on_timer(int n) {
  if (n != timer_burst) return;
  rt::Random& random = game().random;
  // The range is cut to a whole number: size 18 draws from 4.5 to 6 and gives 4 or 5 flames.
  const int flames = static_cast<int>(random.range(size / 4, size / 3));
  for (int i = 0; i < flames; ++i) {
    auto& flame = game().create<o_fire_effect>(x + random.range(-size, size), y + random.range(-size / 2, size / 2),
                                               "Objects");
    // Replaces the sprite that the flame's own create event has set.
    flame.sprite = flame_look_;
    flame.xscale = flame.yscale = random.range(decoration_scale_low, decoration_scale_high);
    flame.frame_speed = random.range(decoration_speed_low, decoration_speed_high);
  }
  // The pause grows with size just as the number of flames does, so a larger fire has bigger
  // bursts, further apart.
  timer[timer_burst] = random.range(size / 4, size / 3);
}

void o_fire_decoration::on_destroy() { remove_light(game(), light); }

void register_fire_hazards(Game& game) {
  game.types.add<o_fire_barrel_explosion, rt::Instance>()
      .field("damage", &o_fire_barrel_explosion::damage)
      .field("invincible", &o_fire_barrel_explosion::invincible)
      .field("destroyed_by_wall", &o_fire_barrel_explosion::destroyed_by_wall)
      .field("target_scale", &o_fire_barrel_explosion::target_scale);
  game.types.add<o_fire_barrel, o_solid>()
      .field("hp", &o_fire_barrel::hp)
      .field("creator", &o_fire_barrel::creator)
      .field("grav", &o_fire_barrel::grav)
      .field("vsp", &o_fire_barrel::vsp)
      .field("destroy_on_ground", &o_fire_barrel::destroy_on_ground)
      .field("can_fall", &o_fire_barrel::can_fall)
      .field("grav_fall", &o_fire_barrel::grav_fall)
      .field("vsp_fall", &o_fire_barrel::vsp_fall)
      .field("max_vsp", &o_fire_barrel::max_vsp)
      .field("scale", &o_fire_barrel::scale)
      .on_collision(&o_fire_barrel::on_player_bullet)
      .on_collision(&o_fire_barrel::on_vent_flame)
      .on_collision(&o_fire_barrel::on_spike)
      .on_collision(&o_fire_barrel::on_blast);
  game.types.add<o_fire_barrel_spawner, rt::Instance>().field("barrel", &o_fire_barrel_spawner::barrel);
  game.types.add<o_fire_barrel_spawner_special, o_fire_barrel_spawner>();
  game.types.add<o_fire_ground, rt::Instance>()
      .field("spd", &o_fire_ground::spd)
      .field("time_to_on", &o_fire_ground::time_to_on)
      .field("time_to_off", &o_fire_ground::time_to_off)
      .field("time_to_blink", &o_fire_ground::time_to_blink)
      .field("time_to_destroy", &o_fire_ground::time_to_destroy)
      .field("fire_count", &o_fire_ground::fire_count)
      .field("count", &o_fire_ground::count);
  game.types.add<o_fire_ground_bullet, o_bullet_enemy_parent>().field("hit_metal", &o_fire_ground_bullet::hit_metal);
  game.types.add<o_metal_block, o_solid>()
      .field("hot", &o_metal_block::hot)
      .field("time_to_cool", &o_metal_block::time_to_cool)
      .field("col_default", &o_metal_block::col_default)
      .field("col_to_flash", &o_metal_block::col_to_flash)
      .on_collision(&o_metal_block::on_bullet)
      .on_collision(&o_metal_block::on_blast);
  game.types.add<o_metal_block_collision, rt::Instance>().field("creator", &o_metal_block_collision::creator);
  game.types.add<o_fire_decoration, rt::Instance>().field("size", &o_fire_decoration::size);
}
