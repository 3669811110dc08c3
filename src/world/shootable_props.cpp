/*
 * Scenery that reacts to being shot: dumpster, lamps, sign, grass, torch, fish and bird. The city
 * props and the wall lamp stay in place and use their sprite as their state: once it is the shot
 * version, further bullets change nothing. Grass, fish and bird are destroyed instead, and their
 * sounds and particles come from on_destroy, whichever handler ended them. The torch only notes
 * the hit and burns out over its next frames, while fish and bird alternate between moving and
 * resting through a pair of timers.
 */
#include "world/shootable_props.hpp"

#include <algorithm>
#include <cmath>

#include "bosses/boss_parent.hpp"
#include "core/shared_helpers.hpp"
#include "player/bullets.hpp"
#include "player/player.hpp"
#include "world/debris.hpp"
#include "world/fire_effects.hpp"
#include "world/fire_hazards.hpp"
#include "world/small_effects.hpp"
#include "world/sparks_lights.hpp"
#include "world/terrain.hpp"
#include "world/water.hpp"

namespace {

constexpr int yellow = 65535;
constexpr int orange = 4235519;
constexpr double in_front = -1;  // one depth step nearer

// A sound's priority and pitch range.
struct Pitched {
  int priority;
  double low, high;
};
// A count drawn from a range.
struct Count {
  int low, high;
};
// Yellow line sparks thrown in random directions; speed 0 keeps each spark's own.
struct SparkBurst {
  Count count;
  double decay_low, decay_high;
  double speed;
  double width;
};

constexpr Pitched grass_shot{2, 0.8, 1.2};
// Added to a lamp's sprite width to give its light's radius.
constexpr double light_margin = 2;

// Dumpster.
constexpr Count garbage_pieces{8, 10};
constexpr double garbage_spread = 12;
constexpr double garbage_hspeed = 2;  // and the street sign's piece

// Street lamp.
constexpr double lamp_intensity = 0.2;
constexpr SparkBurst lamp_sparks{{6, 9}, 0.92, 0.92, 10, 8};

// Grass.
constexpr Count grass_parts{2, 4};

// Wall lamp.
constexpr double wall_lamp_intensity = 0.05;
// Equal ends give exactly six sparks, and speed 0 leaves the speed alone.
constexpr SparkBurst wall_lamp_sparks{{6, 6}, 0.84, 0.88, 0, 6};

// Cave torch.
constexpr double torch_light_drop = 12, torch_flame_drop = 16;  // below the torch's top
constexpr double torch_intensity = 0.3;
constexpr double torch_radius = 32;
constexpr Count torch_flames{1, 3};
constexpr double torch_spread = 4;
constexpr Pitched extinguish{2, 1.5, 1.8};
constexpr double smoke_drop = 3;

// Fish and bird: their rests and their walks or swims, in frames.
constexpr double fish_rest_frame_speed = 0.5;
// Shared by fish and bird: a rest lasts 120 to 240 frames and a move 60 to 120. At half a pixel a
// frame, one move covers 30 to 60 px.
constexpr double rest_low = 2 * 60, rest_high = 4 * 60;
constexpr double swim_low = 1 * 60, swim_high = 2 * 60;
constexpr Pitched plop{3, 0.8, 1.3};
constexpr Count fish_bubbles{2, 4};
constexpr double fish_bubble_speed_low = 0.4, fish_bubble_speed_high = 0.7;
constexpr Pitched bird_cry{2, 0.8, 1.2};
constexpr Count feathers{4, 8};

void play(Game& game, std::string_view sound, const Pitched& how) {
  play_pitched(game, sound, how.priority, how.low, how.high);
}

// Both ends can come up, so {2, 4} gives 2, 3 or 4.
int roll(Game& game, const Count& count) { return game.random.int_range(count.low, count.high); }

double sign_of(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

void play_grass_shot(Game& game) {
  play(game, game.random.choose({"a_player_shot_grass0", "a_player_shot_grass1"}), grass_shot);
}

// A light one depth step in front of its owner, at a point of the owner's.
rt::InstanceId light_at(GameObject& owner, double at_x, double at_y, int col, double intensity, bool flickering,
                        double radius) {
  // light_on takes no position, so the light is moved to the wanted point afterwards. The returned
  // id is what the owner keeps for remove_light.
  const rt::InstanceId id = light_on(owner, in_front, col, intensity, flickering, radius);
  if (rt::Instance* lamp = owner.game().find(id)) {
    lamp->x = at_x;
    lamp->y = at_y;
  }
  return id;
}

// A burst of sparks at a point, one depth step in front of their maker.
void spark_burst(GameObject& maker, double at_x, double at_y, const SparkBurst& burst) {
  Game& game = maker.game();
  const int count = roll(game, burst.count);
  for (int i = 0; i < count; ++i) {
    o_spark& spark = game.create<o_spark>(at_x, at_y, maker.layer());
    spark.depth = maker.depth + in_front;
    spark.col_head = spark.col_tail = yellow;
    spark.speed_decay = game.random.range(burst.decay_low, burst.decay_high);
    spark.set_direction(game.random.range(0, 360));
    // Speed is set after the direction, and only for bursts that name one, such as the street
    // lamp's 10.
    if (burst.speed > 0) spark.set_speed(burst.speed);
    spark.dir_change = 0;
    spark.line_width = burst.width;
  }
}

double random_rest(Game& game) { return game.random.range(rest_low, rest_high); }
double random_walk(Game& game) { return game.random.range(swim_low, swim_high); }
double random_sign(Game& game) { return game.random.choose({-1.0, 1.0}); }

}  // namespace

// --- Dumpster -------------------------------------------------------------------------------

void o_dumpster_city::on_create() {
  sprite = game().sprites.find("s_dumpster_city");
  empty_ = game().sprites.find("s_dumpster_city_empty");
}

void o_dumpster_city::on_bullet(o_bullet_parent& /*bullet*/) {
  // The sprite doubles as the flag for a dumpster already shot, so the garbage flies out once.
  if (sprite != empty_) {
    Game& g = game();
    rt::Random& random = g.random;
    play_grass_shot(g);
    g.create<o_puff_effect>(x, y, "Effects");
    const rt::SpriteId garbage = g.sprites.find("s_dumpster_garbage");
    const int count = roll(g, garbage_pieces);
    for (int i = 0; i < count; ++i) {
      // Pieces start at the sprite's top edge, up to 12 px to either side, and drift sideways at
      // up to 2 px a frame.
      o_grass_destroy& piece =
          g.create<o_grass_destroy>(x + random.range(-garbage_spread, garbage_spread), y - sprite_height(), layer());
      piece.depth = depth + in_front;
      piece.sprite = garbage;
      piece.set_hspeed(random.range(-garbage_hspeed, garbage_hspeed));
    }
  }
  // Switched last, because the pieces above are placed by the height of the full sprite.
  sprite = empty_;
}

// --- Street lamp ----------------------------------------------------------------------------

void o_lamp_city::on_create() {
  sprite = game().sprites.find("s_lamp_city");
  off_ = game().sprites.find("s_lamp_city_off");
  // abs keeps the radius positive for a mirrored lamp: a width of 20 at an xscale of -1 gives 22.
  light = light_at(*this, x + head_inset, y - sprite_height() + head_inset, yellow, lamp_intensity, false,
                   std::abs(sprite_width() * xscale) + light_margin);
}

void o_lamp_city::on_bullet(o_bullet_parent& /*bullet*/) {
  if (sprite == off_) return;
  Game& g = game();
  // The same point on_create gave the light. It is worked out before the sprite changes, since it
  // depends on the sprite's height.
  const double head_x = x + head_inset, head_y = y - sprite_height() + head_inset;
  remove_light(g, light);
  play_grass_shot(g);
  g.create<o_puff_effect>(head_x, head_y, "Effects");
  spark_burst(*this, head_x, head_y, lamp_sparks);
  sprite = off_;
}

// --- Street sign ----------------------------------------------------------------------------

void o_sign_city::on_create() {
  sprite = game().sprites.find("s_sign_city");
  off_ = game().sprites.find("s_sign_city_off");
}

void o_sign_city::on_bullet(o_bullet_parent& /*bullet*/) {
  // A sign already shot has lost its part, so further bullets must not throw another.
  if (sprite == off_) return;
  Game& g = game();
  play_grass_shot(g);
  g.create<o_puff_effect>(x, y, "Effects");
  o_grass_destroy& piece = g.create<o_grass_destroy>(x + part_x, y - sprite_height(), layer());
  piece.depth = depth + in_front;
  piece.sprite = g.sprites.find("s_sign_city_part");
  piece.set_hspeed(g.random.range(-garbage_hspeed, garbage_hspeed));
  // Has to follow the piece's creation, which measures the height of the whole sign.
  sprite = off_;
}

// --- Grass ----------------------------------------------------------------------------------

void o_grass::on_create() {
  sprite = game().sprites.find("s_grass");
  // A sprite with 4 frames gives 0 to 3. The max keeps the upper end at 0 when there are no
  // frames, and the frame speed of 0 below holds the chosen tuft still.
  frame = game().random.int_range(0, std::max(sprite_frames(), 1) - 1);
  frame_speed = 0;
  xscale = random_sign(game());
}

void o_grass::on_bullet(o_bullet_parent& /*bullet*/) { destroy(); }

void o_grass::on_blast(o_fire_barrel_explosion& /*blast*/) { destroy(); }

// Bullets and blasts both end here through destroy(), so the effects are written once. They start
// half the sprite's height above y, at the middle of the tuft.
void o_grass::on_destroy() {
  Game& g = game();
  play_grass_shot(g);
  const double at_y = y - sprite_height() / 2.0;
  g.create<o_puff_effect>(x, at_y, "Effects");
  const int count = roll(g, grass_parts);
  for (int i = 0; i < count; ++i) g.create<o_grass_destroy>(x, at_y, "Effects");
}

// --- Wall lamp ------------------------------------------------------------------------------

void o_light_up::on_create() {
  sprite = game().sprites.find("s_light_up");
  off_ = game().sprites.find("s_light_up_off");
  // Unlike the street lamp's, this light sits at the lamp's own position and flickers.
  light = light_at(*this, x, y, orange, wall_lamp_intensity, true, std::abs(sprite_width() * xscale) + light_margin);
}

// Takes o_bullet_player_parent rather than o_bullet_parent, as the torch does, so bullets outside
// that type leave it lit.
void o_light_up::on_bullet(o_bullet_player_parent& /*bullet*/) {
  if (sprite == off_) return;
  sprite = off_;
  spark_burst(*this, x, y, wall_lamp_sparks);
  remove_light(game(), light);
}

// --- Cave torch -----------------------------------------------------------------------------

void o_torch_cave::on_create() {
  sprite = game().sprites.find("s_torch_cave");
  destroyed = false;
  smoke_count = 0;
  light = light_at(*this, x, y - sprite_height() / 2.0 + torch_light_drop, yellow, torch_intensity, false,
                   torch_radius);
}

// A torch goes through three stages: burning, smoking for smoke_frames frames, then doing nothing
// more. smoke_count tells the last two apart.
void o_torch_cave::on_frame() {
  Game& g = game();
  rt::Random& random = g.random;
  const double flame_x = x, flame_y = y - sprite_height() / 2.0 + torch_flame_drop;
  if (!destroyed) {
    // New flames are made every frame, 1 to 3 at a time and up to 4 px to either side, so the fire
    // stops being fed as soon as destroyed is set.
    const int flames = roll(g, torch_flames);
    for (int i = 0; i < flames; ++i) {
      g.create<o_fire_effect>(flame_x + random.range(-torch_spread, torch_spread), flame_y, "Objects");
    }
    return;
  }
  if (smoke_count >= smoke_frames) return;
  // Runs on the first frame after the hit only, since smoke_count has grown by the next. The
  // bullet handler can thus be hit repeatedly without replaying the sound.
  if (smoke_count == 0) {
    play(g, "a_flame_extinguish", extinguish);
    remove_light(g, light);
    sprite = g.sprites.find("s_torch_cave_burnt");
  }
  // An even chance each frame, so about half of the smoking frames make a puff.
  if (random.int_range(0, 1) == 1) {
    g.create<o_smoke_effect>(flame_x + random.range(-torch_spread, torch_spread), flame_y + smoke_drop, "Objects");
  }
  // Counts frames and not puffs, so the smoking time is fixed whatever the draws above give.
  smoke_count += 1;
}

void o_torch_cave::on_bullet(o_bullet_player_parent& /*bullet*/) { destroyed = true; }

// --- Fish -----------------------------------------------------------------------------------

void o_fish_decoration::on_create() {
  Game& g = game();
  sprite = g.sprites.find(g.random.choose({"s_fish0", "s_fish1", "s_fish2"}));
  // No swim timer is started here, unlike the bird's walk timer, so the fish begins with a rest.
  spd = 0.5 * random_sign(g);
  standing = false;
}

void o_fish_decoration::on_frame() {
  // 1. Only walls turn it, never the water's edge.
  xscale = sign_of(spd);
  // Looks one pixel ahead in the direction of travel. A fish that turns here already moves the new
  // way this frame, while xscale follows on the next.
  if (overlaps_at<o_solid>(sign_of(spd), 0)) spd = -spd;
  // 2.
  if (timer[timer_swim] > 0) {
    frame_speed = 1;
    x += spd;
  } else if (!standing) {
    // standing lets the rest timer be set once per rest; setting it every frame would keep the
    // rest from ending.
    standing = true;
    frame_speed = fish_rest_frame_speed;
    timer[timer_rest] = random_rest(game());
  }
}

void o_fish_decoration::on_timer(int n) {
  if (n != timer_rest) return;
  // 3.
  standing = false;
  // Each rest ends with a turn. If that points the fish at a wall, the check in on_frame turns it
  // again.
  spd = -spd;
  timer[timer_swim] = random_walk(game());
}

void o_fish_decoration::on_bullet(o_bullet_parent& /*bullet*/) { destroy(); }

void o_fish_decoration::on_destroy() {
  Game& g = game();
  rt::Random& random = g.random;
  play(g, "a_fish_plop", plop);
  const int count = roll(g, fish_bubbles);
  for (int i = 0; i < count; ++i) {
    o_bubble_water_fish& bubble = g.create<o_bubble_water_fish>(x, y, "Effects");
    bubble.set_speed(random.range(fish_bubble_speed_low, fish_bubble_speed_high));
    // Any direction is possible, so the bubbles scatter around the fish instead of only rising.
    bubble.set_direction(random.range(0, 360));
  }
}

// --- Bird -----------------------------------------------------------------------------------

void o_bird::on_create() {
  Game& g = game();
  sprite = g.sprites.find("s_bird");
  flying_ = g.sprites.find("s_bird_flying");
  spd = 0.5 * random_sign(g);
  standing = false;
  is_flying = false;
  // The escape direction is drawn here and does not depend on the side the player comes from.
  dir = g.random.choose({up_right, up_left});
  timer[timer_walk] = random_walk(g);
}

void o_bird::on_frame() {
  const o_player* player = game().first<o_player>();
  // The bird walks only while a player exists and is farther off than shy_distance. With no player
  // it flies, and is_flying keeps it in the air even if the player moves away again.
  if (player && !is_flying && box_distance(box(), player->box()) > shy_distance) {
    walk();
  } else {
    fly();
  }
}

void o_bird::walk() {
  // Turn at a wall or at the edge of the ground ahead.
  const rt::Box b = box();
  const double ahead = sign_of(spd);
  // The point lies just outside the leading edge: b.right when heading right, b.left - 1 when
  // heading left. Finding no solid there means a ledge, so the bird turns as it would at a wall.
  const rt::Point ground_ahead{ahead > 0 ? b.right : b.left - 1, b.bottom + 1};
  if (overlaps_at<o_solid>(ahead, 0) || !game().any_at<o_solid>(ground_ahead)) spd = -spd;
  // Lifts the bird until a gap of one pixel is left under it. With ground at y 200 its bottom
  // settles at 199, and the probe at b.bottom + 1 still meets the ground.
  if (overlaps_at<o_solid>(0, 1)) y -= 1;
  // Set after the turn, so the bird faces its new direction in the same frame.
  xscale = sign_of(spd);
  if (timer[timer_walk] > 0) {
    frame_speed = 1;
    x += spd;
  } else if (!standing) {
    // As with the fish, the flag makes the rest timer start once; frame 0 at speed 0 freezes the
    // walk while it runs.
    standing = true;
    frame = 0;
    frame_speed = 0;
    timer[timer_rest] = random_rest(game());
  }
}

// Called every frame from take-off on; repeating the same direction and speed holds the flight
// straight and steady.
void o_bird::fly() {
  is_flying = true;
  sprite = flying_;
  frame_speed = 1;
  xscale = dir == up_left ? -1 : 1;
  set_direction(dir);
  set_speed(fly_speed);
}

// A rest timer still running at take-off also ends here, but what it sets is read only by walk(),
// which a flying bird no longer reaches.
void o_bird::on_timer(int n) {
  if (n != timer_rest) return;
  standing = false;
  spd = -spd;
  timer[timer_walk] = random_walk(game());
}

void o_bird::on_end_frame() {
  if (outside_room(*this)) destroy();
}

void o_bird::on_bullet(o_bullet_parent& /*bullet*/) { destroy(); }

void o_bird::on_blast(o_fire_barrel_explosion& /*blast*/) { destroy(); }

void o_bird::on_boss(o_boss_parent& /*boss*/) { destroy(); }

// Shared by bullets, blasts and bosses, whose handlers do nothing but call destroy().
void o_bird::on_destroy() {
  Game& g = game();
  play(g, "a_player_shot_bird", bird_cry);
  g.create<o_puff_effect>(x, y, "Effects");
  const int count = roll(g, feathers);
  for (int i = 0; i < count; ++i) g.create<o_feather>(x, y, "Effects");
}

// A handler's parameter type decides what the prop reacts to, so grass and bird register one
// handler for each kind of thing that can destroy them.
void register_shootable_props(Game& game) {
  game.types.add<o_dumpster_city, rt::Instance>().on_collision(&o_dumpster_city::on_bullet);
  game.types.add<o_lamp_city, rt::Instance>()
      .field("light", &o_lamp_city::light)
      .on_collision(&o_lamp_city::on_bullet);
  game.types.add<o_sign_city, rt::Instance>().on_collision(&o_sign_city::on_bullet);
  game.types.add<o_grass, rt::Instance>().on_collision(&o_grass::on_bullet).on_collision(&o_grass::on_blast);
  game.types.add<o_light_up, rt::Instance>().field("light", &o_light_up::light).on_collision(&o_light_up::on_bullet);
  game.types.add<o_torch_cave, rt::Instance>()
      .field("destroyed", &o_torch_cave::destroyed)
      .field("smoke_count", &o_torch_cave::smoke_count)
      .field("light", &o_torch_cave::light)
      .on_collision(&o_torch_cave::on_bullet);
  game.types.add<o_fish_decoration, rt::Instance>()
      .field("spd", &o_fish_decoration::spd)
      .field("standing", &o_fish_decoration::standing)
      .on_collision(&o_fish_decoration::on_bullet);
  game.types.add<o_bird, rt::Instance>()
      .field("spd", &o_bird::spd)
      .field("standing", &o_bird::standing)
      .field("is_flying", &o_bird::is_flying)
      .field("dir", &o_bird::dir)
      .on_collision(&o_bird::on_bullet)
      .on_collision(&o_bird::on_blast)
      .on_collision(&o_bird::on_boss);
}
