/*
 * Sets up three simple enemies and moves two of them. The dummy and the walker leave the frame
 * event to the base and only supply a state script, while the floater has no script and replaces
 * the frame event. All three take their sprite and hit points from stand_up.
 */
#include "enemies/gallery_enemies.hpp"

#include <cmath>

#include "world/terrain.hpp"

namespace {

// A kind's look and its full hit points.
void stand_up(o_enemy_parent& self, std::string_view sprite, double hp) {
  self.sprite = self.game().sprites.find(sprite);
  self.max_hp = self.hp = hp;
}

// Does nothing, but gives state 0 a script to run.
void enemy_test_dummy_state(o_enemy_test_dummy& /*self*/) {}

void enemy_test_walker_state(o_enemy_test_walker& self) {
  const double ahead = self.hsp > 0 ? self.box().right : self.box().left - 1;
  const bool wall = self.overlaps_at<o_solid>(self.hsp, 0);
  // The probe sits just outside the box on the leading side, level with its bottom, so the walker
  // turns before it steps off.
  const bool edge = !self.game().any_at<o_solid>(rt::Point{ahead, self.box().bottom});
  if (wall || edge) self.hsp = -self.hsp;
  self.x += self.hsp;
  self.xscale = self.hsp < 0 ? -1 : 1;
}

}  // namespace

void o_enemy_test_dummy::on_kind_create() {
  stand_up(*this, "s_enemy_test_dummy", start_hp);
  state_array = {"enemy_test_dummy_state"};
  state = 0;
}

void o_enemy_test_walker::on_kind_create() {
  stand_up(*this, "s_enemy_test_walker", start_hp);
  hsp = walk_speed;
  state_array = {"enemy_test_walker_state"};
  state = 0;
}

void o_enemy_test_floater::on_kind_create() { stand_up(*this, "s_enemy_test_floater", start_hp); }

void o_enemy_test_floater::on_frame() {
  destroy_if_dead();
  ease_squash();
  // One full wave takes 2π / 0.05, about 126 frames, and swings 8 to either side of ystart.
  val += hover_step;
  y = ystart + hover_height * std::sin(val);
}

void register_gallery_enemies(Game& game) {
  game.types.add<o_enemy_test_dummy, o_enemy_parent>();
  game.types.add<o_enemy_test_walker, o_enemy_parent>().field("hsp", &o_enemy_test_walker::hsp);
  game.types.add<o_enemy_test_floater, o_enemy_parent>().field("val", &o_enemy_test_floater::val);
  game.scripts.add("enemy_test_dummy_state", enemy_test_dummy_state);
  game.scripts.add("enemy_test_walker_state", enemy_test_walker_state);
}
