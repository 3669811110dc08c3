/*
 * Moves crawlers along floors, ceilings and walls with two state functions that both kinds share.
 * A nonzero angle means a wall, yscale tells which of the two facing surfaces it clings to, and
 * xscale is its direction along that surface. Walking keeps it in contact and turns it at
 * obstacles and edges. When the player enters the strip it watches, it hisses and shifts: it leaps
 * straight across, flips yscale on reaching the far surface and walks on there, with a lock before
 * the next leap.
 */
#include "enemies/crawlers.hpp"

#include <array>
#include <cmath>

#include "enemies/walking.hpp"
#include "player/player.hpp"
#include "world/terrain.hpp"

namespace {

using Crawler = o_enemy_grelm;

constexpr double plain_hp = 8, final_hp = 12;
constexpr double plain_speed = 2.5, final_speed = 4.5;
constexpr double plain_sight = 128, final_sight = 218;
constexpr double hearing_margin = 48;
constexpr int step_every = 7;
constexpr int step_priority = 4;
constexpr double step_pitch_low = 0.8, step_pitch_high = 1.2;
constexpr std::array<std::string_view, 3> step_sounds = {"a_grelm_step0", "a_grelm_step1", "a_grelm_step2"};
constexpr int hiss_priority = 6;
constexpr double hiss_pitch_low = 0.8, hiss_pitch_high = 1.3;
constexpr double fall_add = 0.1, fall_cap = 3;
constexpr double strip_half = 12, strip_wall_half = 8, strip_gap = 8;
constexpr double wall_look_ahead = 4, wall_look_off = 8;
constexpr double edge_ahead = 12, edge_drop = 4;
constexpr double leap_speed = 6, leap_look = 3;
constexpr double leap_lock_frames = 180;

bool on_wall(const Crawler& self) { return self.angle != 0; }
// The last pixel row or column of its box on each side, as whole pixels: a crawler sunk a
// fraction into its surface still finds it there.
double bottom_row(const Crawler& self) { return std::ceil(self.box().bottom) - 1; }
double top_row(const Crawler& self) { return std::floor(self.box().top); }
double left_column(const Crawler& self) { return std::floor(self.box().left); }
// A right edge of 64.25 gives column 64, while one of exactly 64 gives 63, as the edge itself lies
// outside the box.
double right_column(const Crawler& self) { return std::ceil(self.box().right) - 1; }
bool on_floor(const Crawler& self) { return !on_wall(self) && self.yscale == 1; }
// Zero counts as positive, so w_of and h_of do not lose their size to a zero sign.
double sign_of(double v) { return v < 0 ? -1 : 1; }
// The sprite's width and height, negative with a negative scale.
double w_of(const Crawler& self) { return self.sprite_width() * sign_of(self.xscale); }
double h_of(const Crawler& self) { return self.sprite_height() * sign_of(self.yscale); }

// Counts frames only within 48 px of the view and plays one of the sounds on every seventh.
// Outside, the count is kept rather than cleared.
void footsteps(Crawler& self) {
  Game& game = self.game();
  const rt::View& view = game.view;
  const bool heard = self.x > view.x - hearing_margin && self.x < view.x + view.width + hearing_margin &&
                     self.y > view.y - hearing_margin && self.y < view.y + view.height + hearing_margin;
  if (!heard) return;
  self.step_count += 1;
  if (self.step_count < step_every) return;
  self.step_count = 0;
  const auto pick = static_cast<std::size_t>(game.random.int_range(0, static_cast<int>(step_sounds.size()) - 1));
  play_pitched(self, step_sounds[pick], step_priority, step_pitch_low, step_pitch_high);
}

bool player_in_strip(const Crawler& self) {
  const o_player* player = self.game().first<o_player>();
  if (!player) return false;
  const rt::Box strip = self.look_out(), p = player->box();
  // The comparisons are strict, so boxes that only share an edge do not count as overlapping.
  return p.left < strip.right && strip.left < p.right && p.top < strip.bottom && strip.top < p.bottom;
}

// A leap needs the player in the strip, the lock run out and no solid on the given line. The line
// runs along the surface, so a crawler tight against an obstacle stays put.
void hiss_if_seen(Crawler& self, const rt::Segment& room_to_leap) {
  if (!player_in_strip(self) || self.timer[Crawler::timer_leap_lock] != -1) return;
  if (self.world().any_at<o_solid>(room_to_leap)) return;
  play_pitched(self, "a_grelm_hiss", hiss_priority, hiss_pitch_low, hiss_pitch_high);
  self.state = Crawler::shift;
}

void crawl_floor_or_ceiling(Crawler& self) {
  // Only a crawler on the floor can fall; one on a ceiling holds on. The test uses the speed from
  // before this frame's gain.
  if (on_floor(self) && !self.overlaps_at<o_solid>(0, self.vsp)) {
    if (self.vsp < fall_cap) self.vsp += fall_add;
    self.y += self.vsp;
  } else if (on_floor(self) && self.overlaps_at<o_solid>(0, -1)) {
    // Still touching a solid one pixel higher means it has sunk in too far, so it is lifted by one
    // pixel a frame.
    self.y -= 1;
  }
  const double surface = self.yscale == 1 ? bottom_row(self) : top_row(self);
  // Moves one pixel toward its surface, down on a floor and up on a ceiling, so that it stays in
  // touch with it.
  if (!self.overlaps_at<o_solid>(0, 0)) self.y += self.yscale;
  // The obstacle probe is held 8 px off the surface, or the ground it crawls on would count as a
  // wall. The edge probe looks 12 px ahead: at x 200 heading right, it turns if there is no ground
  // at 212.
  if (self.overlaps_at<o_solid>(wall_look_ahead * self.xscale, -wall_look_off * self.yscale) ||
      !floor_at(self.world(), self.x + edge_ahead * self.xscale, surface)) {
    self.xscale = -self.xscale;
  }
  const double w = std::abs(w_of(self));
  hiss_if_seen(self, {self.x - w - self.hsp, self.y, self.x + w + self.hsp, self.y});
  self.x += self.hsp * self.xscale;
}

// The same crawl with the axes swapped: xscale now drives y, and yscale 1 means the wall is on its
// right. The edge probe reaches 4 px into the wall and half a sprite width ahead, so a 32 px
// crawler heading up looks 16 px above y.
void crawl_wall(Crawler& self) {
  const double surface = self.yscale == 1 ? right_column(self) : left_column(self);
  if (!self.overlaps_at<o_solid>(0, 0)) self.y += self.xscale;
  if (self.overlaps_at<o_solid>(-wall_look_off * self.yscale, wall_look_ahead * self.xscale) ||
      !floor_at(self.world(), surface + edge_drop * self.yscale, self.y + w_of(self) / 2)) {
    self.xscale = -self.xscale;
  }
  const double h = h_of(self);
  hiss_if_seen(self, {self.x, self.y - h - self.hsp, self.x, self.y + h - self.hsp});
  self.y += self.hsp * self.xscale;
}

void grelm_walk_state(Crawler& self) {
  footsteps(self);
  if (on_wall(self)) {
    crawl_wall(self);
  } else {
    crawl_floor_or_ceiling(self);
  }
}

void grelm_shift_state(Crawler& self) {
  // Looks 3 px away from the surface it left before each 6 px step, and keeps moving until that
  // spot is solid. On a floor this means up, on a ceiling down.
  const double offset = self.yscale == 1 ? leap_look : -leap_look;
  const bool wall = on_wall(self);
  const bool open = wall ? !self.overlaps_at<o_solid>(-offset, 0) : !self.overlaps_at<o_solid>(0, -offset);
  if (open) {
    (wall ? self.x : self.y) -= leap_speed * self.yscale;
    return;
  }
  // The lock starts on landing, not on takeoff, so it crawls for at least 180 frames before
  // another leap, however long the flight was.
  self.timer[Crawler::timer_leap_lock] = leap_lock_frames;
  self.yscale = -self.yscale;
  self.state = Crawler::walk;
}

}  // namespace

// The strip starts 8 px off the body and reaches as far as its sight, away from the surface. For a
// floor crawler with its top at 200 and a sight of 128, it covers y 72 to 192. Walls use
// wall_sight instead, which start_as does not set.
rt::Box Crawler::look_out() const {
  const rt::Box b = box();
  if (angle != 0) {
    const double near = yscale == 1 ? bbox_left(*this) - strip_gap : bbox_right(*this) + strip_gap;
    const double far = yscale == 1 ? bbox_left(*this) - wall_sight : bbox_right(*this) + wall_sight;
    return rt::Box::spanning(near, y - strip_wall_half, far, y + strip_wall_half);
  }
  const double near = yscale == 1 ? b.top - strip_gap : bbox_bottom(*this) + strip_gap;
  const double far = yscale == 1 ? b.top - sight : bbox_bottom(*this) + sight;
  return rt::Box::spanning(x - strip_half, near, x + strip_half, far);
}

void Crawler::start_as(std::string_view look, double start_hp, double crawl_speed, double reach) {
  sprite = world().sprites.find(look);
  max_hp = hp = start_hp;
  hsp = crawl_speed;
  sight = reach;
  vsp = step_count = 0;
  // These names must match the scripts added in register_crawlers.
  state_array = {"grelm_walk_state", "grelm_shift_state"};
  state = walk;
}

void Crawler::on_kind_create() { start_as("s_enemy_grelm", plain_hp, plain_speed, plain_sight); }

// Does not run the plain kind's setup but calls start_as with its own numbers: 12 hp instead of 8,
// speed 4.5 instead of 2.5 and a sight of 218 instead of 128.
void o_enemy_grelm_final::on_kind_create() { start_as("s_enemy_grelm_final", final_hp, final_speed, final_sight); }

void register_crawlers(Game& game) {
  game.types.add<o_enemy_grelm, o_enemy_parent>()
      .field("hsp", &Crawler::hsp)
      .field("vsp", &Crawler::vsp)
      .field("step_count", &Crawler::step_count);
  game.types.add<o_enemy_grelm_final, o_enemy_grelm>();
  game.scripts.add("grelm_walk_state", grelm_walk_state);
  game.scripts.add("grelm_shift_state", grelm_shift_state);
}
