/*
 * Moves the small things around the boss fights: letters that fly to a goal and shrink away there,
 * a spawner that rains them, suction lines drawn towards a boss, and a beaten boss that gets up
 * and runs off. Letters are made through launch_letter, which gives them their goal after
 * creation. The corpse replaces itself with the runner when it meets a solid. Most of it is timed
 * by instance timers, counted in frames at 60 a second.
 */
#include "bosses/pellow_letters.hpp"

#include <algorithm>
#include <string>

#include "bosses/final_fight.hpp"
#include "bosses/pellow_final.hpp"
#include "bosses/pellow.hpp"
#include "core/shared_helpers.hpp"
#include "world/scenery_sky.hpp"
#include "world/terrain.hpp"

namespace {

// Suction line: width over the distance to the boss, and the share of the far colour.
constexpr double width_near = 12, width_far = 400, width_thin = 1, width_wide = 5;
// A distance of 80 lies halfway between these and gives an even mix of the two colours.
constexpr double colour_near = 10, colour_far = 150;
constexpr double life_low = 0.3, life_high = 0.6;  // s before it fades
// Taken off alpha each frame, so a full line is gone in about 5 to 10 frames.
constexpr double fade_low = 0.1, fade_high = 0.2;

constexpr double plop_pitch_low = 0.8, plop_pitch_high = 1.2;

// How far a standing-up runner may be lifted out of the ground.
constexpr int most_lift = 256;

// A box without size, so that box_distance can measure to a point.
rt::Box point_box(double px, double py) { return rt::Box{px, py, px, py}; }

}  // namespace

void o_boss_pellow_fly::on_kind_create() {
  Game& g = game();
  rt::Random& random = g.random;
  sprite = g.sprites.find("s_boss_pellow_letter" + std::to_string(random.int_range(0, letter_sprites - 1)));
  max_hp = hp = letter_hp;
  target_scale = 1;
  // Until a goal is given the letter is its own goal and counts as arrived, so it would start to
  // shrink at once.
  target_x = x;
  target_y = y;
  spd = global().runs_on_mobile ? mobile_spd : default_spd;
  // A swarm does not grow loud: each plop is shared among the letters there are.
  const int letters = std::max(1, g.count<o_boss_pellow_fly>());
  g.audio.play("a_fish_plop", plop_priority, false, 1.0 / letters, random.range(plop_pitch_low, plop_pitch_high));
}

// Steers to the goal afresh each frame until the letter's box, not its origin, is within 2 px.
// From then on target_scale drops from 1 to 0 in about ten frames while the drawn scale eases
// after it.
void o_boss_pellow_fly::on_frame() {
  destroy_if_dead();
  // A letter that was just shot down must not go on to move or shrink.
  if (destroyed()) return;
  if (box_distance(box(), point_box(target_x, target_y)) > arrival) {
    set_speed(spd);
    set_direction(point_direction(x, y, target_x, target_y));
  } else {
    target_scale -= shrink_step;
    if (target_scale <= 0) {
      destroy();
      return;
    }
  }
  scale_x += (target_scale - scale_x) * scale_decay;
  scale_y += (target_scale - scale_y) * scale_decay;
  xscale = 1;  // letters never mirror
}

void o_boss_pellow_fly::on_destroy() {
  // A letter that has shrunk away ends at 0 or less and so goes without a burst, as does one shot
  // when already at half size or below.
  if (target_scale > burst_above) death_burst(*this, enemy_burst_full());
}

o_boss_pellow_fly& launch_letter(Game& game, double x, double y, std::string_view layer, double goal_x, double goal_y,
                                 double spd) {
  auto& letter = game.create<o_boss_pellow_fly>(x, y, layer);
  // Must come after the creation, which sets the goal to the starting point.
  letter.target_x = goal_x;
  letter.target_y = goal_y;
  // With 0 the letter keeps the speed it chose for the platform when created.
  if (spd > 0) letter.spd = spd;
  return letter;
}

void o_boss_pellow_fly_spawner::on_create() {
  visible = false;
  timer[timer_letter] = first_letter;
  // The duration is read once, here.
  timer[timer_end] = time;
}

void o_boss_pellow_fly_spawner::on_timer(int n) {
  Game& g = game();
  if (n == timer_end) {
    destroy();
    return;
  }
  if (n != timer_letter) return;
  rt::Random& random = g.random;
  const double lx = random.range(left_margin, g.room_width() - right_margin);
  const double ly = top + random.range(lift_low, lift_high);
  // The goal has the same x, so the letter falls straight down, and it lies 32 px below the room,
  // so the shrinking happens out of sight.
  launch_letter(g, lx, ly, "Enemies", lx, g.room_height() + below_room, spd);
  // Sets the timer again for the next letter. With the first at frame 30 and an end at 180, a rain
  // holds about 8 to 13 letters.
  timer[timer_letter] = 60 * random.range(gap_low, gap_high);
}

void o_pellow_wind_effect::on_create() {
  Game& g = game();
  fade_step = g.random.range(fade_low, fade_high);
  timer[timer_life] = 60 * g.random.range(life_low, life_high);
  // The train boss's mouth, or the final one's where the train boss is not.
  if (const auto* boss = g.first<o_boss_pellow2>()) {
    // Holds an id and looks it up each time, so a boss that disappears is simply not found.
    boss_ = boss->id();
  } else if (const auto* final_boss = g.first<o_boss_pellow3>()) {
    boss_ = final_boss->id();
  }
}

// Aims 16 px above the boss's origin. If the boss is gone, the line keeps its last course and
// still fades once its life timer has run out.
void o_pellow_wind_effect::on_frame() {
  if (const rt::Instance* boss = game().find(boss_)) {
    set_speed(pull);
    set_direction(point_direction(x, y, boss->x, boss->y - mouth_above));
  }
  if (!timer_idle(timer_life)) return;
  alpha -= fade_step;
  if (alpha <= 0) destroy();
}

double o_pellow_wind_effect::distance_to_boss() const {
  const rt::Instance* boss = game().find(boss_);
  // Without a boss the distance counts as 0, which gives the thin, purple look.
  if (!boss || !boss->has_box()) return 0;
  return box_distance(boss->box(), point_box(x, y));
}

double o_pellow_wind_effect::width_at(double distance) {
  // Grows evenly with distance: 1 px at 12, 3 at 206, 5 at 400.
  return map_range(distance, width_near, width_far, width_thin, width_wide);
}

int o_pellow_wind_effect::colour_at(double distance) {
  // Far out the share would pass 1 and run the mix past blue.
  const double share = std::clamp(map_range(distance, colour_near, colour_far, 0, 1), 0.0, 1.0);
  return merge_colour(near_col, far_col, share);
}

void o_pellow_wind_effect::on_draw() {
  const double distance = distance_to_boss();
  game().draw.line(xstart, ystart, x, y, width_at(distance), colour_at(distance), alpha);
}

void o_enemy_dead_corpse_pellow::on_frame() {
  o_enemy_dead_corpse::on_frame();
  if (destroyed() || !has_box()) return;
  // Looks 1 px inside the bottom of the box, so the corpse must have sunk slightly into the solid.
  if (!world().any_covers<o_solid>(rt::Point{x, box().bottom - 1}, this)) return;
  // Position and layer are copied before destroy(), so the runner can take the corpse's place
  // without reading from it afterwards.
  const double at_x = x, at_y = y;
  const std::string on_layer = layer();
  destroy();
  world().create<o_pellow_corpse_run>(at_x, at_y, on_layer);
}

void o_pellow_corpse_run::on_create() {
  sprite = game().sprites.find("s_pellow_corpse_run");
  game().audio.play("a_pellow_laugh", laugh_priority);
  // Standing up is left to the timer, one frame after creation.
  timer[timer_stand] = 1;
}

void o_pellow_corpse_run::on_timer(int n) {
  if (n != timer_stand || !has_box()) return;
  // Climbs pixel by pixel until the point under the runner is free. The limit ends the loop even
  // when the solid is taller than 256 px.
  for (int i = 0; i < most_lift && world().any_covers<o_solid>(rt::Point{x, box().bottom}, this); ++i) y -= 1;
}

void o_pellow_corpse_run::on_frame() {
  x += run_speed;
  // At 4 px a frame this comes about 90 frames after passing the room's edge.
  if (x > world().room_width() + gone_past) destroy();
}

void register_pellow_letters(Game& game) {
  game.types.add<o_boss_pellow_fly, o_enemy_parent>()
      .field("target_scale", &o_boss_pellow_fly::target_scale)
      .field("target_x", &o_boss_pellow_fly::target_x)
      .field("target_y", &o_boss_pellow_fly::target_y)
      .field("spd", &o_boss_pellow_fly::spd);
  game.types.add<o_boss_pellow_fly_spawner, rt::Instance>()
      .field("spd", &o_boss_pellow_fly_spawner::spd)
      .field("time", &o_boss_pellow_fly_spawner::time);
  game.types.add<o_pellow_wind_effect, rt::Instance>().field("fade_step", &o_pellow_wind_effect::fade_step);
  game.types.add<o_enemy_dead_corpse_pellow, o_enemy_dead_corpse>();
  game.types.add<o_pellow_corpse_run, rt::Instance>();
}
