/*
 * Moves two kinds of tentacle and makes their touch hurt the player. The boss steers them from
 * outside through target_x, angle, yscale and destroy, which their frames read. The shared base
 * sets its defaults first; each kind's on_create then replaces some.
 */
#include "bosses/skelvin/skelvin_tentacles.hpp"

#include <cmath>

#include "core/shared_helpers.hpp"
#include "player/player.hpp"
#include "player/player_damage.hpp"

namespace {

// The base is no registered type, so its members are cast to the concrete kind before they are
// added.
template <typename Kind>
void add_tentacle(rt::TypeBuilder<Kind> kind) {
  kind.field("spd", static_cast<double Kind::*>(&SkelvinTentacle::spd))
      .field("destroy", static_cast<bool Kind::*>(&SkelvinTentacle::destroy))
      .on_collision(static_cast<void (Kind::*)(o_player&)>(&SkelvinTentacle::on_player));
}

}  // namespace

void SkelvinTentacle::on_create() {
  sprite = world().sprites.find("s_skelvin_quiblet_chapadlo");
  spd = 0;
  spd_increase = acceleration;
  destroy = false;
}

void SkelvinTentacle::on_player(o_player& player) {
  if (player_open_to_contact(player)) player_take_hit(player, player_contact_damage(game()));
}

void o_skelvin_quiblet_chapadlo_move_side::on_create() {
  SkelvinTentacle::on_create();
  // Both ends are negative, so adding spd to x slides the tentacle left.
  spd = world().random.range(slide_low, slide_high);
  target_x = 0;
}

void o_skelvin_quiblet_chapadlo_move_side::on_frame() {
  if (x > target_x && !destroy) {
    x += spd;
  } else {
    y += angle == 0 ? leave_speed : -leave_speed;
  }
  // Instance:: is needed because the bool destroy hides the method of that name.
  if (y < gone_above || y > world().room_height() + gone_below) Instance::destroy();
}

void o_skelvin_quiblet_chapadlo_boss::on_create() {
  SkelvinTentacle::on_create();
  sprite = world().sprites.find("s_skelvin_quiblet_chapadlo_long");
  pick_patrol_speed();
}

void o_skelvin_quiblet_chapadlo_boss::pick_patrol_speed() {
  rt::Random& random = world().random;
  const double pace = random.range(patrol_low, patrol_high);
  target_spd_innit = random.int_range(0, 1) == 0 ? -pace : pace;
  target_spd = target_spd_innit;
}

void o_skelvin_quiblet_chapadlo_boss::on_frame() {
  // Taking abs of the first pick sets the direction outright, so a tentacle still inside the
  // margin next frame does not flip back.
  if (x < turn_margin) target_spd = std::abs(target_spd_innit);
  if (x > world().room_width() - turn_margin) target_spd = -std::abs(target_spd_innit);
  // yscale gives the way out: down at 1, up at -1.
  if (destroy) y += withdraw_speed * yscale;
  spd = Approach(spd, target_spd, spd_increase);
  x += spd;
}

void register_skelvin_tentacles(Game& game) {
  add_tentacle(game.types.add<o_skelvin_quiblet_chapadlo_move_side, rt::Instance>().field(
      "target_x", &o_skelvin_quiblet_chapadlo_move_side::target_x));
  add_tentacle(game.types.add<o_skelvin_quiblet_chapadlo_boss, rt::Instance>()
                   .field("target_spd_innit", &o_skelvin_quiblet_chapadlo_boss::target_spd_innit)
                   .field("target_spd", &o_skelvin_quiblet_chapadlo_boss::target_spd));
}
