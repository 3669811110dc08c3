/*
 * Gives the player two helpers that hurt foes by touch: a shield circling the player, and a
 * creature that rises from below the room. A small figure in the corner of the view strikes a
 * pose, folds away and creates the creature as its last act. Shield and creature share the ram
 * helpers, which take hp, show the hit and start the target's flash, and each spaces out its own
 * hits with a rest timer. The shield ends when its hp is used up, the creature when its sink curve
 * has been played through.
 */
#include "player/shields_summon.hpp"

#include <cmath>

#include "bosses/boss_parent.hpp"
#include "bosses/boss_twin.hpp"
#include "core/screen_effects.hpp"
#include "core/shared_helpers.hpp"
#include "enemies/death_effects.hpp"
#include "enemies/enemy_bullets.hpp"
#include "enemies/enemy_parent.hpp"
#include "player/player.hpp"
#include "world/doors.hpp"

namespace {

constexpr double degrees_to_radians = 3.14159265358979323846 / 180;
// 60 / 12 = 5 frames.
constexpr double hit_flash_frames = 60 / 12.0;

constexpr int hurt_priority = 3;
constexpr double hurt_pitch_low = 0.8, hurt_pitch_high = 1.2;
constexpr int shield_priority = 4;
constexpr double shield_pitch_low = 1.6, shield_pitch_high = 1.9;
constexpr int summon_priority = 8;
constexpr double summon_pitch = 0.75;
constexpr double summon_shake = 13, summon_shake_seconds = 0.5;
constexpr double creature_reach_share = 8;  // the creature rises to the player's y less an eighth of its height

// A worn-out shield goes as an enemy does on the desktop, on every platform.
constexpr DeathBurst shield_burst{{"a_enemy_death_sm", "a_enemy_death_md"}, 2, 3, 12, 16, 9, 14};

constexpr const char* village_room = "rm_village";

void play_hurt_sound(Game& game) {
  rt::Random& random = game.random;
  game.audio.play(random.choose({"a_enemy_hurt", "a_enemy_hurt1", "a_enemy_hurt2"}), hurt_priority, false, 1,
                  random.range(hurt_pitch_low, hurt_pitch_high));
}

// What a bullet's hit shows on an enemy or a boss: a hit spark, small drops, a hurt sound.
void hit_reaction(GameObject& target) {
  Game& game = target.game();
  rt::Random& random = game.random;
  const double w = target.sprite_width(), h = target.sprite_height();
  // The spark appears within a third of the sprite's size around the target's position: up to 20
  // px to either side for a sprite 60 px wide.
  game.create<o_enemy_hit_effect>(target.x + random.range(-w / 3, w / 3), target.y + random.range(-h / 3, h / 3),
                                  "Effects");
  burst_blood(game, target.x, target.y, w, h, hit_blood_spray);
  play_hurt_sound(game);
}

// Takes hp without a lower limit and does not destroy the enemy itself.
void ram_enemy(o_enemy_parent& enemy, double amount) {
  enemy.hp -= amount;
  hit_reaction(enemy);
  enemy.timer[o_enemy_parent::timer_flash] = hit_flash_frames;
}

// Neither the boss's can_hit nor its hp is consulted. The pool's members hurt the pool, and
// nothing while there is none.
void ram_boss(o_boss_parent& boss, double own_amount, double pool_amount) {
  // A boss on the shared pool keeps its own hp untouched. The two amounts may differ: the creature
  // takes 5 from a single boss but 4 from the pool, the shield 3 from either.
  if (!takes_hits_on_pool(boss)) {
    boss.hp -= own_amount;
  } else if (o_boss_twin* pool = boss.game().first<o_boss_twin>()) {
    pool->hp -= pool_amount;
  }
  // The touched boss shows the hit even when there is no pool and no hp was taken.
  hit_reaction(boss);
  boss.timer[o_boss_parent::timer_flash] = hit_flash_frames;
}

// Closes a share of the remaining gap per call: from 0 toward 80 with 0.03 it gives 2.4, then
// about 4.73. The steps keep shrinking, so callers test for nearness, not for equality.
void ease(double& value, double target, double share) { value += (target - value) * share; }

}  // namespace

// --- The shield ---------------------------------------------------------------------------

void o_shield_player::on_create() {
  sprite = game().sprites.find("s_shield_player");
  // The shield lives on across room changes, which is why on_room_start has to place its centre
  // again.
  persistent = true;
  // With r still 0 the shield starts on its centre, and the growing radius turns the circle into a
  // spiral.
  cx = x;
  cy = y;
  rt::Random& random = game().random;
  game().audio.play("a_player_heal", shield_priority, false, 1, random.range(shield_pitch_low, shield_pitch_high));
}

void o_shield_player::on_frame() {
  const o_player* player = game().first<o_player>();
  // 1. A scene or a dialogue dismisses it; a door's hold, on the door, does not.
  if (player && player->state == o_player::state_immovable && !player->overlaps_at<o_door>(0, 0)) {
    destroy();
    return;
  }
  // 2.
  theta += theta_speed;
  // Without a player the centre stays put and the shield goes on circling it.
  if (player) {
    ease(cx, player->x, centre_ease);
    ease(cy, player->y, centre_ease);
  }
  ease(r, target_r, radius_ease);
  // y grows downward, so the sine is subtracted: theta 90 is straight above the centre. At -1
  // degree a frame the shield runs clockwise on the screen, once round in 360 frames.
  x = cx + r * std::cos(theta * degrees_to_radians);
  y = cy - r * std::sin(theta * degrees_to_radians);
  // 3.
  if (hp <= 0) destroy();
}

void o_shield_player::on_destroy() { death_burst(*this, shield_burst); }

void o_shield_player::on_room_start() {
  if (const o_player* player = game().first<o_player>()) {
    // Set directly, not eased, or the shield would drift across the new room from its old place.
    // Angle and radius carry on unchanged.
    cx = player->x;
    cy = player->y;
  }
  if (game().room_name() == village_room) destroy();
}

void o_shield_player::on_enemy(o_enemy_parent& enemy) {
  // Enemies and bosses share this timer, so after one ram the shield passes over all of them
  // without effect for 18 frames.
  if (!timer_idle(timer_rest)) return;
  ram_enemy(enemy, ram_damage);
  // 2 of 10 hp, so the fifth loss reaches 0; the removal itself waits for on_frame.
  hp -= wear;
  timer[timer_rest] = rest_frames;
}

void o_shield_player::on_boss(o_boss_parent& boss) {
  if (!timer_idle(timer_rest)) return;
  ram_boss(boss, ram_damage, ram_damage);
  hp -= wear;
  timer[timer_rest] = rest_frames;
}

// Bullets ignore the rest timer, so several in a row each cost wear. Destroying the bullet keeps
// it from being charged again.
void o_shield_player::on_enemy_bullet(o_bullet_enemy_parent& bullet) {
  play_hurt_sound(game());
  bullet.destroy();
  hp -= wear;
}

// --- The corner figure ----------------------------------------------------------------------

void o_vandrix_reaction::on_create() {
  sprite = game().sprites.find("s_vandrix_reaction");
  attack_sprite_ = game().sprites.find("s_vandrix_reaction_attack");
  // Starts flat; on_frame unfolds it while the timer runs toward the pose.
  yscale = 0;
  timer[timer_attack] = attack_frames;
}

void o_vandrix_reaction::on_timer(int n) {
  if (n != timer_attack) return;
  sprite = attack_sprite_;
  // Restarts the animation for the new sprite. A frame left over from the old one could already
  // count as the last and cut the pose short.
  frame = 0;
}

void o_vandrix_reaction::on_frame() {
  // 1. The pose struck: it holds the last frame and folds away.
  const bool struck = sprite == attack_sprite_ && sprite != rt::no_sprite && frame >= sprite_frames() - 1;
  if (struck) {
    // Pinned and stopped, since an animation that wrapped to its start would no longer count as
    // struck and the figure would unfold again.
    frame = sprite_frames() - 1;
    frame_speed = 0;
    // From full height each frame keeps 0.8 of the scale, so it drops below 0.1 on the 11th frame.
    ease(yscale, 0, scale_ease);
    if (yscale <= folded) {
      summon();
      destroy();
      return;
    }
  } else {
    // 2.
    ease(yscale, 1, scale_ease);
  }
  // 3.
  const rt::View& view = game().view;
  // Worked out from the view each frame, so the figure keeps its corner while the view moves.
  x = view.x + view.width - from_right;
  y = view.y + view.height - from_bottom;
}

void o_vandrix_reaction::summon() {
  Game& g = game();
  const rt::View& view = g.view;
  const double half_view = view.width / 2;
  const o_player* player = g.first<o_player>();
  // Without a player the foes are weighed from the middle of the view.
  const double from_x = player ? player->x : view.x + half_view;
  const double from_y = player ? player->y : view.y + view.height / 2;
  // The x is settled by overriding: first half a view to the right of the player, then the side
  // the player faces if the player is at least half a view into the room, then the nearest enemy,
  // and last the nearest boss. With a 640 px view, a player at 100 gives 420, and one at 500 with
  // facing -1 gives 180.
  double at_x = from_x + half_view;
  if (player && player->x >= half_view) at_x = player->x + half_view * player->facing;
  if (const o_enemy_parent* enemy = g.nearest<o_enemy_parent>(from_x, from_y)) at_x = enemy->x;
  // The shared pool is a boss only by kind: it stands nowhere in the fight.
  if (const o_boss_parent* boss = g.nearest<o_boss_parent>(from_x, from_y, g.first<o_boss_twin>())) at_x = boss->x;
  // The sprite's height is added to the room's, so the creature starts below the bottom edge;
  // without the art it starts at the edge.
  const rt::Sprite* art = g.sprites.get(g.sprites.find("s_vandrix"));
  const double below = art ? art->height : 0;
  g.create<o_vandrix_attack>(at_x, g.room_height() + below, "Effects");
}

// --- The creature -------------------------------------------------------------------------

void o_vandrix_attack::on_create() {
  sprite = game().sprites.find("s_vandrix");
  bob_curve_ = game().curves.find("ac_vandrix_bob");
  sink_curve_ = game().curves.find("ac_vandrix_sink");
  screenshake(*this, summon_shake, summon_shake_seconds);
  game().audio.play("a_lady_explode", summon_priority, false, 1, summon_pitch);
  const o_player* player = game().first<o_player>();
  // Taken once, so the creature does not follow a player who moves later. The sprite has to be set
  // before this, as its height counts: 160 px put the target 20 px above the player's y.
  target_y = (player ? player->y : y) - sprite_height() / creature_reach_share;
  target_y_anim = y;
}

// Asks whether the box, grown by 1 px, already holds the point at target_y. On the way up the top
// edge gets there first, so the rise ends well before y itself reaches the target. Without a box
// it counts as arrived, so the rise cannot go on forever.
bool o_vandrix_attack::arrived() const {
  if (!has_box()) return true;
  const rt::Box b = box();
  const rt::Box near{b.left - arrival_margin, b.top - arrival_margin, b.right + arrival_margin,
                     b.bottom + arrival_margin};
  return rt::meets(near, rt::Point{x, target_y});
}

// A curve that is not found gives 0, which both the bob and the sink map to target_y_anim, so the
// creature then stays at that height.
double o_vandrix_attack::sample(rt::CurveId curve) const {
  const rt::Curve* c = game().curves.get(curve);
  return c ? c->sample(ac_position, "vandrix") : 0;
}

void o_vandrix_attack::on_timer(int n) {
  if (n != timer_hover) return;
  // The sink starts from the height the bob had reached, so there is no jump. Both curves share
  // ac_position, which must return to 0 or the sink would begin partway through.
  target_y_anim = y;
  ac_position = 0;
}

void o_vandrix_attack::on_frame() {
  // 1. Rise.
  if (!idle && !arrived()) {
    ease(y, target_y, rise_ease);
    // Follows the rise so that the bob is centred where the creature stopped, not at target_y.
    target_y_anim = y;
  } else {
    // 2. Arrival, then the bob while the hover lasts.
    if (!idle) timer[timer_hover] = hover_frames;
    if (timer[timer_hover] > 0) {
      // Set on arrival, so the hover timer is started once and the rise is not entered again.
      idle = true;
      // Maps -0.5 to 0.5 onto 24 px above to 24 px below the centre: a curve value of 0.25 puts
      // the creature 12 px lower.
      y = map_range(sample(bob_curve_), -0.5, 0.5, target_y_anim - bob_reach, target_y_anim + bob_reach);
      ac_position += ac_spd;
      if (ac_position >= 1) ac_position = 0;
    }
  }
  // 3. The sink, once the hover is over.
  if (idle && timer_idle(timer_hover)) {
    // Here 0 is the height at the end of the hover and -1 is ystart. At 0.004 a frame the way down
    // takes about 250 frames.
    y = map_range(sample(sink_curve_), -1, 0, ystart, target_y_anim);
    ac_position += sink_spd;
    if (ac_position >= 1) destroy();
  }
}

void o_vandrix_attack::on_enemy(o_enemy_parent& enemy) {
  // One timer for enemies and bosses: with several foes in reach, one of them is hurt per 7
  // frames.
  if (!timer_idle(timer_rest)) return;
  ram_enemy(enemy, enemy_damage);
  timer[timer_rest] = rest_frames;
}

void o_vandrix_attack::on_boss(o_boss_parent& boss) {
  if (!timer_idle(timer_rest)) return;
  ram_boss(boss, boss_damage, pool_damage);
  timer[timer_rest] = rest_frames;
}

// Bullets are removed at no cost to the creature, which has no hp of its own here.
void o_vandrix_attack::on_enemy_bullet(o_bullet_enemy_parent& bullet) {
  play_hurt_sound(game());
  bullet.destroy();
}

void register_shields_summon(Game& game) {
  game.types.add<o_shield_player, rt::Instance>()
      .field("theta", &o_shield_player::theta)
      .field("theta_speed", &o_shield_player::theta_speed)
      .field("cx", &o_shield_player::cx)
      .field("cy", &o_shield_player::cy)
      .field("r", &o_shield_player::r)
      .field("target_r", &o_shield_player::target_r)
      .field("hp", &o_shield_player::hp)
      .on_collision(&o_shield_player::on_enemy)
      .on_collision(&o_shield_player::on_boss)
      .on_collision(&o_shield_player::on_enemy_bullet);
  // No collision handlers: the corner figure takes no part in the fight.
  game.types.add<o_vandrix_reaction, rt::Instance>();
  game.types.add<o_vandrix_attack, rt::Instance>()
      .field("target_y", &o_vandrix_attack::target_y)
      .field("target_y_anim", &o_vandrix_attack::target_y_anim)
      .field("ac_position", &o_vandrix_attack::ac_position)
      .field("ac_spd", &o_vandrix_attack::ac_spd)
      .field("idle", &o_vandrix_attack::idle)
      .on_collision(&o_vandrix_attack::on_enemy)
      .on_collision(&o_vandrix_attack::on_boss)
      .on_collision(&o_vandrix_attack::on_enemy_bullet);
}
