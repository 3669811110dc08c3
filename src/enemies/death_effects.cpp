/*
 * Creates and runs the debris of hits and deaths: blood, corpses, explosions, sparks and talking
 * bodies. The burst and corpse functions create objects at a spot and then set what differs from
 * one burst to the next, such as colour, size and speed. After that the blood, corpses, explosions
 * and bodies run on their own events and destroy themselves, when their animation ends, when they
 * have faded or shrunk away, or when they are far enough below the room. A flying blood drop also
 * creates a dab of trail each frame until it lands, so one burst leads to many more objects than
 * it makes itself.
 */
#include "enemies/death_effects.hpp"

#include <algorithm>
#include <cmath>

#include "core/shared_helpers.hpp"
#include "story/speech_bubble.hpp"
#include "world/small_effects.hpp"
#include "world/sparks_lights.hpp"
#include "world/terrain.hpp"

namespace {

constexpr int blood_colour = 7264327;  // green
constexpr double blood_gravity = 0.3;
constexpr double rising_share = 0.5;  // a rising drop is this much of its width


// A drop and its trail are drawn tinted by their colour.
void draw_tinted(GameObject& in, int col) {
  // Every value comes from the instance, so a change of scale, angle or alpha in on_frame shows
  // without more work; only the tint is passed in, because drops and dabs keep it in their own
  // field.
  in.game().draw.sprite(in.sprite, in.frame, in.x, in.y, in.xscale, in.yscale, in.angle, col, in.alpha);
}

}  // namespace

void o_enemy_hit_effect::on_create() { sprite = game().sprites.find("s_enemy_hit_effect"); }

void o_enemy_hit_effect::on_animation_end() { destroy(); }

void o_enemy_blood::on_create() { sprite = game().sprites.find("s_enemy_blood"); }

// Works in two phases. In flight it shapes the drop by its speed and leaves a dab; once on_solid
// has set can_destroy it only fades, and the early return stops the trail.
void o_enemy_blood::on_frame() {
  if (can_destroy) {
    if (alpha > 0) alpha -= fade_step;
    if (faded_out(alpha)) destroy();
    return;
  }
  // The width comes from the speed before the clamp: a fast rising drop is thinnest.
  xscale = map_range(vspeed(), -top_speed, top_speed, rising_share * image_xscale_start, image_xscale_start);
  // The clamp has to come before the angle: it keeps t between 0 and 1. Rising at 6 gives t = 0
  // and an angle of -90, level flight gives 0.5, falling at 6 gives 1.
  set_vspeed(std::clamp(vspeed(), -top_speed, top_speed));
  // The drop turns along its arc.
  const double t = (vspeed() + top_speed) / (2 * top_speed);
  angle = -90 - 180 * std::sin(t) * sign(hspeed());
  // The dab takes over the look worked out just above, so it starts as an exact print of the drop
  // and only then shrinks.
  auto& dab = game().create<o_enemy_blood_follow>(x, y, layer());
  dab.xscale = xscale;
  dab.yscale = yscale;
  dab.angle = angle;
  dab.col = col;
}

// Gravity is cleared along with the motion, or the drop would start to fall again while it fades.
// A further contact during the fade sets the same values again and does no harm.
void o_enemy_blood::on_solid(o_solid& /*solid*/) {
  if (!destroy_at_ground) return;
  can_destroy = true;
  gravity = 0;
  set_motion(0, 0);
}

void o_enemy_blood::on_draw() { draw_tinted(*this, col); }

void o_enemy_blood_follow::on_create() { sprite = game().sprites.find("s_enemy_blood"); }

// Both scales lose a fixed amount, not a share, so small dabs go sooner: one 0.6 by 0.3 is used up
// after about three frames, because the first side to run out ends it.
void o_enemy_blood_follow::on_frame() {
  xscale -= shrink;
  yscale -= shrink;
  if (faded_out(xscale) || faded_out(yscale)) destroy();
}

void o_enemy_blood_follow::on_draw() { draw_tinted(*this, col); }

// Negative vertical speeds point up, so each corpse is thrown upwards at 6 to 9 and drifts up to 4
// to either side before it falls.
void o_enemy_dead_corpse::on_create() {
  rt::Random& random = game().random;
  gravity = fall;
  set_motion(random.range(-4, 4), random.range(-9, -6));
}

void o_enemy_dead_corpse::on_frame() {
  // The spin follows the drift: a body moving right at 4 has its angle lowered by 4 each frame,
  // one moving left turns the other way.
  angle -= hspeed();
  // Only the bottom edge counts. The sprite's height is added so that the body has sunk past the
  // edge before it goes.
  if (y > world().room_height() + sprite_height()) destroy();
}

void o_enemy_explosion::on_create() { sprite = game().sprites.find("s_enemy_explosion"); }

// The sparks leave at 0, 45, 90, 135 and 180 degrees, half a circle. Their colours are read here,
// at the end, so a creator may change the two colour fields at any time before.
void o_enemy_explosion::on_animation_end() {
  if (!global().runs_on_mobile) {
    for (int i = 0; i < spark_count; ++i) {
      auto& spark = game().create<o_spark>(x, y, "Bullets");
      spark.set_direction(spark_angle_step * i);
      spark.set_speed(spark_speed);
      spark.line_width = spark_width;
      spark.speed_decay = game().random.range(0.87, 0.93);
      spark.col_head = my_head_col;
      spark.col_tail = my_tail_col;
    }
  }
  destroy();
}

void o_enemy_dead_effect::on_create() {
  rt::Random& random = game().random;
  sprite = game().sprites.find("s_enemy_dead_effect");
  bubble_sprite_ = game().sprites.find("s_textbox_bubble");
  // The sideways speed is 3 to 4 to one side or the other, never close to zero, so the body always
  // moves clear of the spot.
  const double h = random.int_range(0, 1) == 0 ? random.range(-4, -3) : random.range(3, 4);
  set_motion(h, random.range(-9, -7));
  gravity = fall;
  // Reads hspeed(), so it must follow set_motion. The minus sign turns the body against its
  // direction of travel.
  ang = random.range(0.5, 2) * -sign(hspeed());
}

void o_enemy_dead_effect::on_frame() {
  // In a room 400 high the body lasts until y passes 800. The return keeps a body that is going
  // from making or moving a bubble.
  if (y > gone_below_rooms * world().room_height()) {
    destroy();
    return;
  }
  angle += ang;
  // The bubble's size is needed to centre it over the body and to rest it on top; without the
  // sprite both sizes count as 0.
  const rt::Sprite* bubble_sprite = game().sprites.get(bubble_sprite_);
  const double bubble_w = bubble_sprite ? bubble_sprite->width : 0;
  const double bubble_h = bubble_sprite ? bubble_sprite->height : 0;
  const double bx = x - bubble_w / 2;
  const double by = y - sprite_height() / 2.0 - bubble_h;
  // The text is tested each frame, so it can be set after creation. bubble_made_ allows one bubble
  // per body, even if that bubble is gone later.
  if (!my_text.empty() && !bubble_made_) {
    auto& bubble = game().create<o_textbox_bubble>(bx, by, "System");
    bubble.my_text = {my_text};
    my_textbox = bubble.id();
    bubble_made_ = true;
  }
  // The bubble is looked up by id each frame because it may have ended before the body. The
  // position is set for the page now showing.
  if (o_textbox_bubble* bubble = game().find_as<o_textbox_bubble>(my_textbox)) {
    bubble->set_position(static_cast<std::size_t>(bubble->page), bx, by);
  }
}

o_enemy_dead_corpse& leave_corpse(const rt::Instance& dead, std::string_view layer) {
  auto& corpse = dead.world().create<o_enemy_dead_corpse>(dead.x, dead.y, layer);
  dress_as_corpse(corpse, dead);
  return corpse;
}

void dress_as_corpse(o_enemy_dead_corpse& corpse, const rt::Instance& dead) {
  corpse.sprite = dead.sprite;
  // Stops the animation. The xscale taken over below carries the dead object's side in its sign.
  corpse.frame_speed = 0;
  corpse.xscale = dead.xscale;
}

// Each explosion gets its own random spot within the object's size: with w = 40, up to 20 to
// either side of x. A count of 0 makes none.
void burst_explosions(Game& game, double x, double y, double w, double h, int count, std::string_view layer) {
  rt::Random& random = game.random;
  for (int i = 0; i < count; ++i) {
    game.create<o_enemy_explosion>(x + random.range(-w / 2, w / 2), y + random.range(-h / 2, h / 2), layer);
  }
}

void burst_blood(Game& game, double x, double y, double w, double h, const BloodSpray& spray) {
  rt::Random& random = game.random;
  // Drawn once, before the loop, so that all drops share one origin. It lies in the middle half of
  // the object: with w = 40, at most 10 from x.
  const double from_x = x + random.range(-w / 4, w / 4);
  const double from_y = y + random.range(-h / 4, h / 4);
  const int count = random.int_range(spray.count_min, spray.count_max);
  for (int i = 0; i < count; ++i) {
    auto& drop = game.create<o_enemy_blood>(from_x, from_y, spray.layer);
    drop.col = blood_colour;
    // Width and height start from the same draw; on_frame then derives xscale from
    // image_xscale_start, so that field must be set along with yscale.
    drop.image_xscale_start = random.range(spray.scale_low, spray.scale_high);
    drop.yscale = drop.image_xscale_start;
    drop.set_motion(random.range(spray.hspeed_low, spray.hspeed_high),
                    random.range(spray.vspeed_low, spray.vspeed_high));
    drop.gravity = blood_gravity;
    drop.destroy_at_ground = spray.destroy_at_ground;
  }
}

void burst_sparks(Game& game, double x, double y, double depth, int count, double decay_low, double decay_high,
                  std::string_view layer, int colour, double width) {
  rt::Random& random = game.random;
  for (int i = 0; i < count; ++i) {
    auto& spark = game.create<o_spark>(x, y, layer);
    spark.depth = depth;
    spark.col_head = spark.col_tail = colour;
    spark.speed_decay = random.range(decay_low, decay_high);
    spark.set_direction(random.range(0, 360));
    // Without this a spark could curve; at 0 it keeps the random direction it was just given.
    spark.dir_change = 0;
    spark.line_width = width;
  }
}

void register_death_effects(Game& game) {
  game.types.add<o_enemy_hit_effect, rt::Instance>();
  // on_solid has to be registered here to be called at all: its parameter type is what names walls
  // as the thing a drop reacts to.
  game.types.add<o_enemy_blood, rt::Instance>()
      .field("col", &o_enemy_blood::col)
      .field("image_xscale_start", &o_enemy_blood::image_xscale_start)
      .field("can_destroy", &o_enemy_blood::can_destroy)
      .field("destroy_at_ground", &o_enemy_blood::destroy_at_ground)
      .on_collision(&o_enemy_blood::on_solid);
  game.types.add<o_enemy_blood_follow, rt::Instance>().field("col", &o_enemy_blood_follow::col);
  game.types.add<o_enemy_dead_corpse, rt::Instance>();
  game.types.add<o_enemy_explosion, rt::Instance>()
      .field("my_head_col", &o_enemy_explosion::my_head_col)
      .field("my_tail_col", &o_enemy_explosion::my_tail_col);
  game.types.add<o_enemy_dead_effect, rt::Instance>()
      .field("ang", &o_enemy_dead_effect::ang)
      .field("my_text", &o_enemy_dead_effect::my_text);
}
