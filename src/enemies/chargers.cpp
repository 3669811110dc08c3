/*
 * Drives the chargers and the two things that release them, the blob and the invisible spawner. A
 * charger drifts, gathers itself by shrinking, dashes at where the player stood, then rests on a
 * timer before it may gather again. A blob with the player near releases chargers on a repeating
 * timer and marks them as its own, while the spawner releases unmarked ones when it is near the
 * view. Their limits differ: a blob counts just its own chargers, the spawner counts a blob's as
 * well.
 */
#include "enemies/chargers.hpp"

#include <cmath>

#include "core/shared_helpers.hpp"
#include "enemies/chase_giant.hpp"
#include "enemies/walking.hpp"
#include "player/player.hpp"
#include "world/small_effects.hpp"
#include "world/sparks_lights.hpp"
#include "world/water.hpp"

namespace {

using Charger = o_enemy_charger;
using Blob = o_enemy_blob;

constexpr double second = 60;

// Charger.
constexpr double drift_slowdown = 0.05;
constexpr int trail_max = 2;
constexpr double trail_spread = 2, trail_rise = 2, trail_drop = 6;
constexpr double trail_speed_low = 0.2, trail_speed_high = 1;
constexpr double gather_slowdown = 0.5;
constexpr double shrink_from = 0.4, shrink_step = 0.03;
// Has to stay above shrink_from: the gathering stops shrinking at that size, and a smaller value
// here could leave the charger waiting without a dash.
constexpr double gathered = 0.5;
constexpr int splash_min = 6, splash_max = 10;
constexpr double splash_spread = 4;
constexpr double splash_speed_low = 1.4, splash_speed_high = 3;
constexpr int dash_priority = 3;
constexpr double dash_pitch_low = 0.8, dash_pitch_high = 1.2;
constexpr double dash_ease = 0.2;
constexpr double dash_length = 10;
constexpr double rest_low = 1, rest_high = 1.8;  // seconds
constexpr double light_margin = 2;

// Blob.
constexpr double shoot_spd_low = 1.5, shoot_spd_high = 3;
constexpr double mouth_side = 6;
constexpr double release_spread = 12;
constexpr double release_speed_low = 3, release_speed_high = 3.5;
constexpr double right_low = 50, right_high = 80, left_low = 100, left_high = 130;

// Spawner.
constexpr double interval_low = 5, interval_high = 8;  // seconds
constexpr double jitter_low = 0.8, jitter_high = 1.2;
constexpr double spawn_spread = 12;

// Slows the motion by `amount` while it is above 0, else stops it.
void slow_down(rt::Instance& in, double amount) { in.set_speed(in.speed() > 0 ? in.speed() - amount : 0); }

o_goo& goo_at(Game& game, double px, double py) { return game.create<o_goo>(px, py, "objects"); }

// 0 to 2 drops from its body, sent off at a random speed when `flung`, else left where they fall.
void leave_trail(Charger& self, bool flung) {
  Game& game = self.game();
  rt::Random& random = game.random;
  const int drops = random.int_range(0, trail_max);
  for (int i = 0; i < drops; ++i) {
    o_goo& goo = goo_at(game, self.x + random.range(-trail_spread, trail_spread),
                        self.y + random.range(-trail_rise, trail_drop * self.yscale));
    if (!flung) continue;
    goo.set_direction(random.range(0, 360));
    goo.set_speed(random.range(trail_speed_low, trail_speed_high));
  }
}

void charger_patrol_state(Charger& self) {
  slow_down(self, drift_slowdown);
  leave_trail(self, true);
  // A timer at -1 is not running, so a charger still resting from its last dash ignores a near
  // player.
  if (player_within(self, self.player_dis) && self.timer[Charger::timer_rest] == -1) self.state = Charger::prepare;
}

void start_dash(Charger& self) {
  Game& game = self.game();
  rt::Random& random = game.random;
  const int splash = random.int_range(splash_min, splash_max);
  for (int i = 0; i < splash; ++i) {
    o_goo& goo = goo_at(game, self.x + random.range(-splash_spread, splash_spread),
                        self.y + random.range(-splash_spread, splash_spread));
    goo.set_speed(random.range(splash_speed_low, splash_speed_high));
    goo.set_direction(random.range(0, 360));
  }
  self.xscale = self.yscale = 1;
  self.start_x = self.x;
  self.start_y = self.y;
  // Aimed once: the charge state does not correct the direction, and with no player the charger
  // keeps the one it had.
  if (const o_player* player = game.first<o_player>()) {
    self.set_direction(point_direction(self.x, self.y, player->x, player->y));
  }
  self.sprite = self.dash_look;
  play_pitched(self, "a_enemy_charger_charge", dash_priority, dash_pitch_low, dash_pitch_high);
  self.state = Charger::charge;
}

void charger_prepare_state(Charger& self) {
  slow_down(self, gather_slowdown);
  // From full size it takes 17 steps: 1 - 17 * 0.03 = 0.49, the first size at or under 0.5.
  if (self.xscale > shrink_from && self.timer[Charger::timer_rest] == -1) {
    self.xscale -= shrink_step;
    self.yscale -= shrink_step;
  }
  if (self.xscale <= gathered) start_dash(self);
}

void charger_charge_state(Charger& self) {
  // Closes a fifth of the gap each frame: from rest it reaches 0.2, 0.36, then 0.488 of hsp.
  self.set_speed(self.speed() + (self.hsp - self.speed()) * dash_ease);
  leave_trail(self, false);
  const rt::Box start{self.start_x, self.start_y, self.start_x, self.start_y};
  // The gap runs from the edge of its box, not from its centre, so the dash lasts until the whole
  // body has cleared the start by more than 10.
  if (box_gap(self.box(), start) <= dash_length) return;
  // That is 60 to 108 frames. The speed is not cut here; patrol wears it down by 0.05 a frame, so
  // the charger glides out of its dash.
  self.timer[Charger::timer_rest] = second * self.game().random.range(rest_low, rest_high);
  self.xscale = self.yscale = 1;
  self.state = Charger::patrol;
}

void blob_idle_state(Blob& self) {
  self.sprite = self.looks.idle;
  if (!player_within(self, self.player_dis)) return;
  // An even counter sends the first charger to the right, and the timer of 1 makes it come almost
  // at once.
  self.counter = 0;
  self.state = Blob::shoot;
  self.timer[Blob::timer_release] = 1;
}

void blob_shoot_state(Blob& self) {
  self.sprite = self.looks.shoot;
  if (player_farther(self, self.player_dis)) self.state = Blob::idle;
}

}  // namespace

void Charger::on_kind_create() {
  dash_look = game().sprites.find("s_enemy_charger");
  sprite = dash_look;
  max_hp = hp = start_hp;
  damage = 0;
  creator = rt::noone;
  player_dis = near_gap;
  hsp = dash_speed;
  light = light_on(*this, -1, light_col, light_intensity, false, std::abs(sprite_width() * xscale) + light_margin);
  start_x = x;
  start_y = y;
  state_array = {"charger_patrol_state", "charger_prepare_state", "charger_charge_state"};
  state = patrol;
}

void Charger::on_frame() {
  o_enemy_parent::on_frame();
  // Dead in the base's frame event, it has taken its light with it.
  if (destroyed()) return;
  if (auto* lamp = game().find(light)) {
    lamp->x = x;
    lamp->y = y;
  }
  // While there is water, hsp is set anew each frame by whether the charger touches it; with none,
  // a value set elsewhere stays.
  if (game().exists<o_water>()) hsp = overlaps_at<o_water>(0, 0) ? water_dash_speed : dash_speed;
}

void Charger::on_destroy() {
  o_enemy_parent::on_destroy();
  if (rt::Instance* lamp = game().find(light)) lamp->destroy();
  light = rt::noone;
}

void Blob::on_kind_create() {
  const rt::SpriteCatalogue& sprites = game().sprites;
  looks = {sprites.find("s_enemy_blob"), sprites.find("s_enemy_blob_shoot")};
  sprite = looks.idle;
  max_hp = hp = start_hp;
  damage = 0;
  max_enemy = 5;
  player_dis = 210;
  shoot_spd = game().random.range(shoot_spd_low, shoot_spd_high);
  counter = 0;
  state_array = {"blob_idle_state", "blob_shoot_state"};
  state = idle;
}

// Counted afresh from the existing chargers, so one that is gone frees its place without telling
// the blob.
int Blob::own_chargers() {
  int n = 0;
  game().each<Charger>([&](const Charger& c) { n += c.creator == id() ? 1 : 0; });
  return n;
}

void Blob::on_kind_timer(int n) {
  if (n != timer_release) return;
  // At the limit the release is skipped, but the counter and the timer go on, so the blob tries
  // again after the same wait.
  if (own_chargers() < max_enemy) {
    Game& g = game();
    rt::Random& random = g.random;
    const double w = sprite_width() * xscale;
    // For a width of 40 the mouth lies at -14, or at 26 when the blob is upside down.
    const double dx = yscale == -1 ? w / 2 + mouth_side : -w / 2 + mouth_side;
    auto& charger = g.create<Charger>(x + dx, y + random.range(-release_spread, release_spread), "Enemies");
    charger.set_speed(random.range(release_speed_low, release_speed_high));
    const bool right = std::fmod(counter, 2) == 0;
    charger.set_direction(right ? random.range(right_low, right_high) : random.range(left_low, left_high));
    // own_chargers goes by this mark, which on_kind_create leaves at noone.
    charger.creator = id();
  }
  counter += 1;
  // The state matters here and not above: a release already timed when the player leaves still
  // comes, and the chain ends with it.
  if (state == shoot) timer[timer_release] = second * shoot_spd;
}

void o_charger_spawner::on_create() {
  sprite = world().sprites.find("s_charger_spawner");
  visible = false;
  // 300 to 480 frames, drawn once; each later wait is this times 0.8 to 1.2, so 240 to 576.
  time = second * game().random.range(interval_low, interval_high);
  dis = 48;
  timer[timer_release] = time;
}

bool o_charger_spawner::near_view() const {
  const rt::View& view = world().view;
  return x > view.x - dis && x < view.x + view.width + dis && y > view.y - dis && y < view.y + view.height + dis;
}

void o_charger_spawner::on_timer(int n) {
  if (n != timer_release) return;
  Game& g = game();
  const int limit = g.exists<o_enemy_barro_final>() ? cap_with_giant : cap;
  if (g.count<o_enemy_charger>() < limit && near_view()) {
    rt::Random& random = g.random;
    auto& charger = g.create<o_enemy_charger>(x + random.range(-spawn_spread, spawn_spread),
                                              y + random.range(-spawn_spread, spawn_spread), "Enemies");
    // Replaces the near_gap that on_kind_create has put there, so it must follow the creation.
    charger.player_dis = charger_gap;
  }
  timer[timer_release] = time * g.random.range(jitter_low, jitter_high);
}

void register_chargers(Game& game) {
  game.types.add<Charger, o_enemy_parent>()
      .field("player_dis", &Charger::player_dis)
      .field("hsp", &Charger::hsp)
      .field("start_x", &Charger::start_x)
      .field("start_y", &Charger::start_y);
  game.types.add<Blob, o_enemy_parent>()
      .field("max_enemy", &Blob::max_enemy)
      .field("player_dis", &Blob::player_dis)
      .field("shoot_spd", &Blob::shoot_spd)
      .field("counter", &Blob::counter);
  game.types.add<o_charger_spawner, rt::Instance>()
      .field("time", &o_charger_spawner::time)
      .field("dis", &o_charger_spawner::dis);
  // These are the names the on_kind_create methods put in state_array; a change in one place needs
  // the other.
  game.scripts.add("charger_patrol_state", charger_patrol_state);
  game.scripts.add("charger_prepare_state", charger_prepare_state);
  game.scripts.add("charger_charge_state", charger_charge_state);
  game.scripts.add("blob_idle_state", blob_idle_state);
  game.scripts.add("blob_shoot_state", blob_shoot_state);
}
