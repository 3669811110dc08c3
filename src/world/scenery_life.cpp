/*
 * Fills the background with short-lived scenery: timed spawners create members, and each moving
 * member then works out its own position every frame. The repeating spawners share one cycle in
 * BackgroundSpawner, which calls down to each subclass for its intervals and for what to make.
 * Birds, jellyfish, shooting stars and spiral stars mix the view's corner into their position, so
 * they shift with the camera, while clouds and vertical stars move in room coordinates. The layer
 * given at creation carries through: birds take their size and parallax from it, and a shooting
 * star hands it to its light and motes.
 */
#include "world/scenery_life.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "bosses/boss_twin.hpp"
#include "core/shared_helpers.hpp"
#include "player/player.hpp"
#include "world/small_effects.hpp"
#include "world/sparks_lights.hpp"

namespace {

constexpr double frames_per_second = 60;
constexpr double to_radians = std::numbers::pi / 180;

// Per bird layer, nearest first: the bird's size and how far it follows the view.
struct BirdDepth {
  const char* layer;
  double scale;
  double cam_spd;
};
// The row order is free, but the count is tied to the 0 to 2 draw in o_bird_bg_spawner::spawn. On
// screen a bird shifts by (1 - cam_spd) of the view's movement, so 0.6 slides 40 px for a 100 px
// scroll and 0.68 only 32.
constexpr BirdDepth bird_depths[] = {{"bird0", 1, 0.6}, {"bird1", 0.75, 0.64}, {"bird2", 0.55, 0.68}};

void set_sprite(GameObject& in, const char* name) { in.sprite = in.game().sprites.find(name); }

// The floor of 1 keeps the range at 0 to 0 when the sprite has no frames.
int random_frame(GameObject& in) { return in.game().random.int_range(0, std::max(1, in.sprite_frames()) - 1); }

}  // namespace

double BackgroundSpawner::seconds(double low, double high) {
  // Timers count frames, so seconds(2, 6) gives 120 to 360.
  return game().random.range(low, high) * frames_per_second;
}

void BackgroundSpawner::on_create() {
  const double first = first_interval();
  if (first > 0) {
    timer[spawn_timer] = first;
    return;
  }
  spawn();
  timer[spawn_timer] = next_interval();
}

void BackgroundSpawner::on_timer(int n) {
  if (n != spawn_timer) return;
  spawn();
  timer[spawn_timer] = next_interval();
}

void o_bird_bg_spawner::spawn() {
  rt::Random& random = game().random;
  const rt::View& v = game().view;
  const int birds = random.int_range(flock_min, flock_max);
  for (int i = 0; i < birds; ++i) {
    const char* layer = bird_depths[random.int_range(0, 2)].layer;
    const bool from_left = random.int_range(0, 1) == 0;
    // These are values for `travel`, to which on_frame adds v.x * cam_spd. With the view at x 100
    // and cam_spd 0.6, a left start of -64 shows at -4, which is 104 px outside the view's left
    // edge.
    const double start = from_left ? -beyond_view : v.x + v.width + beyond_view;
    const double speed = random.range(o_bird_bg::speed_min, o_bird_bg::speed_max);
    auto& bird = game().create<o_bird_bg>(start, random.range(y_min, y_max), layer);
    // launch comes after on_create has set the layer's scale, because it only puts a sign on the
    // xscale it finds.
    bird.launch(start, from_left ? speed : -speed);
  }
}

void o_bird_bg::on_create() {
  set_sprite(*this, "s_bird_bg");
  for (const BirdDepth& d : bird_depths) {
    if (layer() == d.layer) {
      xscale = yscale = d.scale;
      cam_spd = d.cam_spd;
    }
  }
}

void o_bird_bg::launch(double start, double speed) {
  travel = start;
  spd = speed;
  // The sign of xscale turns the bird to face its flight and its size stays: scale 0.75 at speed
  // -1.5 gives xscale -0.75 and a frame speed of 0.75.
  xscale = std::copysign(std::abs(xscale), spd);
  frame_speed = frame_speed_per_speed * std::abs(spd);
}

// The view only ever sits inside the room, so a bird that has passed the view's far edge for
// every place the view can take never comes back into sight.
bool o_bird_bg::gone_for_good() const {
  const rt::View& v = game().view;
  const double reach = sprite_width() * std::abs(xscale) + o_bird_bg_spawner::beyond_view;
  // A room narrower than the view gives 0 here, not a negative reach.
  const double furthest_view = std::max(0.0, game().room_width() - v.width);
  if (spd < 0) return travel + reach < 0;
  // The right edge is hardest to pass with the view at its furthest. For a 400 px view in a 1000
  // px room and cam_spd 0.6, travel less reach must exceed 400 + 0.4 * 600 = 640. Flying left, the
  // hardest case is the view at 0, which leaves the plain test against 0.
  return travel - reach > v.width + (1 - cam_spd) * furthest_view;
}

void o_bird_bg::on_frame() {
  const rt::View& v = game().view;
  travel += spd;
  // Position is rebuilt from travel each frame, not added to x, so the view's share never
  // accumulates.
  x = travel + v.x * cam_spd;
  y = ystart + v.y * cam_spd;
  if (gone_for_good()) destroy();
}

void o_jellyfish_spawner::spawn() {
  const rt::View& v = game().view;
  game().create<o_jellyfish_bg>(v.x + game().random.range(x_min, x_max), y_base + view_y_share * v.y, layer());
}

void o_jellyfish_bg::on_create() {
  set_sprite(*this, "s_jellyfish_bg");
  frame_speed = 0;
  offset = 0;
}

void o_jellyfish_bg::on_frame() {
  const rt::View& v = game().view;
  x = xstart + view_x_share * v.x;
  y = ystart + offset + view_y_share * v.y;
  // An idle timer marks the rising phase. With the view's y at 0, offset falls 1 px a frame to
  // -36, and the next frame starts the animation and arms 300 frames. The last 60 of those add 1
  // px each to sink again.
  if (timer_idle(show_timer)) {
    if (y > ystart - rise) {
      offset -= 1;
    } else {
      frame_speed = 1;
      timer[show_timer] = show_s * frames_per_second;
    }
  } else if (timer[show_timer] <= sink_s * frames_per_second) {
    offset += 1;
  }
}

void o_jellyfish_bg::on_timer(int n) {
  // Destroying it here also keeps the idle timer from starting a second rise.
  if (n == show_timer) destroy();
}

void o_jellyfish_bg::on_animation_end() {
  // The animation plays once and then holds its last frame, or frame 0 for a sprite without
  // frames.
  frame = std::max(0, sprite_frames() - 1);
  frame_speed = 0;
}

void o_shooting_star_spawner::spawn() {
  game().create<o_shooting_star_bg>(game().view.x + game().random.range(x_min, x_max), above, "Stars");
}

void ScreenFixedMember::on_create() {
  anchor_x = x - game().view.x;
  anchor_y = y - game().view.y;
}

void ScreenFixedMember::ease_toward(double dx, double dy) {
  const rt::View& v = game().view;
  // Each frame leaves 12 % of the gap, so 100 px becomes 12 and then 1.44. The target includes the
  // view's current corner, so the member follows a scrolling view with a slight lag.
  x += (v.x + anchor_x + dx - x) * ease;
  y += (v.y + anchor_y + dy - y) * ease;
}

void o_shooting_star_bg::on_create() {
  // The base call records the anchor; without it the star would ease toward the view's corner.
  ScreenFixedMember::on_create();
  set_sprite(*this, "s_shooting_star_bg");
  spd = 0;
  acc = game().random.range(acc_min, acc_max);
  auto& glow = game().create<o_light_bullet>(x, y, layer());
  glow.depth = depth - 1;
  glow.col = yellow;
  glow.intensity = light_start;
  glow.flickering = false;
  glow.radius = sprite_width() + 2;
  light = glow.id();
}

void o_shooting_star_bg::on_frame() {
  ++age;
  angle += spin;
  xscale -= shrink;
  yscale -= shrink;
  spd += acc;
  // spd is a distance from the anchor, not a step: with acc 2 the target lies 200 px left and 200
  // px down after 100 frames.
  ease_toward(-spd, spd);
  // The light is looked up by id each frame, so one that has already gone is skipped.
  if (auto* glow = game().find_as<o_light_bullet>(light)) {
    glow->x = x;
    glow->y = y;
    glow->intensity = light_per_scale * xscale;
  }
  if (age % mote_every == 0) game().create<o_shooting_star_particle_bg>(x, y, layer());
  if (faded_out(xscale)) destroy();
}

void o_shooting_star_bg::on_destroy() {
  // The light is a separate object and would stay behind if the star did not take it along.
  if (auto* glow = game().find_as<o_light_bullet>(light)) glow->destroy();
}

void o_shooting_star_particle_bg::on_create() {
  ScreenFixedMember::on_create();
  rt::Random& random = game().random;
  set_sprite(*this, "s_shooting_star_particle_bg");
  frame = random_frame(*this);
  xscale = yscale = random.range(0.5, 1.5);
  angle = random.range(0, 360);
  a = random.choose({0.5, -0.1}) + random.range(-0.2, 0.2);
  b = random.range(0.1, 0.2);
  set_speed(random.range(0.2, 0.5));
  set_direction(random.choose({200.0, 250.0}) + random.range(-7, 7));
  timer[life_timer] = random.range(0.5, 1) * frames_per_second;
}

void o_shooting_star_particle_bg::on_frame() {
  drift_a += a;
  drift_b += b;
  ease_toward(-drift_a, -drift_b);
  // Full size lasts until the timer has run out, 30 to 60 frames. Then a mote of scale 0.5 to 1.5
  // shrinks away in roughly 5 to 15 frames.
  if (timer[life_timer] < 0) {
    xscale -= shrink;
    yscale -= shrink;
  }
  if (faded_out(xscale)) destroy();
}

void o_cloud_spawner::spawn() {
  rt::Random& random = game().random;
  // Clouds spread over the whole room, not the view, and the room must be wider than 64 px for the
  // range to keep its order.
  const double cx = random.range(edge, game().room_width() - edge);
  game().create<o_cloud>(cx, random.range(y_min, y_max), random.int_range(0, 1) == 0 ? "Effects" : "Dust_far");
}

void o_cloud::on_create() {
  spd = game().random.range(speed_min, speed_max);
}

void o_cloud::on_frame() {
  y += spd;
  if (y > game().room_height() + below) destroy();
}

void o_cloud::on_draw() {
  struct Puff {
    double dx, dy, r;
  };
  // The puffs reach 41 px to each side, 29 up and 24 down, so a cloud 128 px below the room is
  // fully out of it.
  constexpr Puff puffs[] = {{-26, 6, 15}, {26, 6, 15}, {-12, -6, 18}, {12, -9, 20}, {0, 6, 18}};
  for (const Puff& p : puffs) game().draw.circle(x + p.dx, y + p.dy, p.r, rt::c_white, 0.9 * alpha);
}

double o_bg_star_spawner::next_interval() {
  const o_boss_twin* twin = pool_.get(game(), type_name);
  // Without a twin, or with no maximum to divide by, the slow pace holds. Otherwise half the hp
  // takes 45 off 180, giving 135 frames.
  if (!twin || twin->max_hp <= 0) return slowest;
  return std::max(quickest, slowest - map_range(twin->hp, 0, twin->max_hp, quicker_when_empty, 0));
}

void o_bg_star_spawner::spawn() {
  const int n = game().random.int_range(batch_min, batch_max);
  for (int i = 0; i < n; ++i) {
    game().create<o_bg_star>(game().room_width() / 2, game().room_height() / 2, "Jellyfish");
  }
}

void o_bg_star::on_create() {
  rt::Random& random = game().random;
  set_sprite(*this, "s_bg_star");
  // The centre is an offset from the view's corner, which on_frame adds. In a room 400 px wide it
  // falls between 88 and 184, with a starting radius of 160.
  centre_x = game().room_width() / 2 - centre_shift + random.range(-centre_spread, centre_spread);
  centre_y = game().room_height() / 2 - centre_shift + random.range(-centre_spread, centre_spread);
  start_radius = radius = game().room_width() * radius_share;
  spiral_angle = 0;
  angle_speed = start_angle_speed;
  frame = random_frame(*this);
  frame_speed = 0;
  size = random.range(0.5, 1);
}

void o_bg_star::on_frame() {
  spiral_angle += angle_speed;
  if (spiral_angle >= 360) spiral_angle -= 360;
  angle_speed += angle_speed_growth;
  const rt::View& v = game().view;
  x = v.x + centre_x + radius * std::cos(spiral_angle * to_radians);
  y = v.y + centre_y - radius * std::sin(spiral_angle * to_radians);
  radius -= shrink;
  // The share of radius left drives both scale and colour, from white at 1 toward grey. From a
  // radius of 160, a star of size 1 goes after about 720 frames, and one of size 0.5 after about
  // 640, since it reaches the smallest scale sooner.
  const double left = std::max(0.0, radius / start_radius);
  xscale = yscale = left * size;
  tint = merge_colour(grey, rt::c_white, left);
  if (xscale <= smallest) destroy();
}

void o_bg_star_vertical::on_create() {
  rt::Random& random = game().random;
  set_sprite(*this, "s_bg_star");
  spd = random.range(speed_min, speed_max);
  xscale = yscale = random.range(scale_min, scale_max);
}

void o_bg_star_vertical::on_frame() { y += spd; }

void o_bg_star_spawner_vertical::on_create() { timer[start_timer] = 1; }

void o_bg_star_spawner_vertical::on_timer(int n) {
  if (n != start_timer) return;
  // The timer is not armed again, so if no player exists at this moment nothing happens and there
  // is no second try.
  if (o_player* player = game().first<o_player>()) {
    player->fly_spd = fly_speed;
    player->state = o_player::state_fly;
  }
}

// BackgroundSpawner and ScreenFixedMember are not registered; their subclasses are added directly
// over rt::Instance. Field names are plain strings, so renaming a member does not rename its
// field.
void register_scenery_life(Game& game) {
  game.types.add<o_bird_bg_spawner, rt::Instance>();
  game.types.add<o_bird_bg, rt::Instance>()
      .field("spd", &o_bird_bg::spd)
      .field("cam_spd", &o_bird_bg::cam_spd)
      .field("travel", &o_bird_bg::travel);
  game.types.add<o_jellyfish_spawner, rt::Instance>();
  game.types.add<o_jellyfish_bg, rt::Instance>().field("offset", &o_jellyfish_bg::offset);
  game.types.add<o_shooting_star_spawner, rt::Instance>();
  game.types.add<o_shooting_star_bg, rt::Instance>()
      .field("spd", &o_shooting_star_bg::spd)
      .field("acc", &o_shooting_star_bg::acc);
  game.types.add<o_shooting_star_particle_bg, rt::Instance>()
      .field("a", &o_shooting_star_particle_bg::a)
      .field("b", &o_shooting_star_particle_bg::b);
  game.types.add<o_cloud_spawner, rt::Instance>();
  game.types.add<o_cloud, rt::Instance>().field("spd", &o_cloud::spd);
  game.types.add<o_bg_star_spawner, rt::Instance>();
  game.types.add<o_bg_star, rt::Instance>();
  game.types.add<o_bg_star_vertical, rt::Instance>().field("spd", &o_bg_star_vertical::spd);
  game.types.add<o_bg_star_spawner_vertical, rt::Instance>();
}
