/*
 * Runs the scepters: the real one, the one a thief steals, and a decoy a boss can knock away. A
 * player's touch on either of the first two plays the jingle and goes through the shared
 * start_ceremony; what follows differs, as one stores the target level and the other sends in the
 * thief. Creation builds on the health pickup's, then swaps the sprite and recolours the light.
 */
#include "world/scepter_pickups.hpp"

#include "bosses/boss_parent.hpp"
#include "bosses/quessa/quessa_scepter.hpp"
#include "core/achievements.hpp"
#include "player/player.hpp"
#include "player/player_animation.hpp"
#include "world/cars.hpp"
#include "world/sparks_lights.hpp"
#include "world/terrain.hpp"

namespace {

// The light is held by id, so it is looked up first and nothing happens if it no longer exists.
void recolour_light(o_health_pickup& item, int col) {
  if (auto* lamp = item.game().find_as<o_light_bullet>(item.light)) lamp->col = col;
}

}  // namespace

void o_scepter_pickup::on_create() {
  o_health_pickup::on_create();
  sprite = game().sprites.find("s_scepter_pickup");
  frame = 0;
  target_level = default_target_level;
  recolour_light(*this, light_col);
}

void o_scepter_pickup::start_ceremony(o_player& player) {
  Game& g = game();
  ceremony_hold_game(g, *this);
  ceremony_caption(g, player, "scepter_acquired");
  ceremony_halo(*this, *this);
  ceremony_backdrop(g, *this);
  ceremony_pose(*this, player);
  // Comes after ceremony_pose so that the victory sprite is the one left on the player.
  player.sprite = skin_sprite(player, slot_victory);
}

void o_scepter_pickup::on_player(o_player& player) {
  // A scepter already marked collected must not start a second ceremony or store the level again.
  if (collected) return;
  Game& g = game();
  g.audio.play("a_music_jingle", jingle_priority);
  if (o_car* car = g.first<o_car>()) car->can_move = true;
  start_ceremony(player);
  ceremony_store_level(g, target_level);
}

void o_scepter_pickup::scepter_destroy() {
  Game& g = game();
  set_game_steam_achievement(g, "GET_FIRST_SCEPTER");
  destroy_removable_solids(g);
  remove_light(g, light);
  g.audio.play("a_chest_collect", collect_priority, false, 1, collect_pitch);
}

void o_scepter_pickup::on_destroy() { scepter_destroy(); }

void o_scepter_pickup_quessa::on_create() {
  o_scepter_pickup::on_create();
  // The car check waits for this timer instead of running while the scepter is still being
  // created.
  timer[timer_car_check] = 1;
}

void o_scepter_pickup_quessa::on_timer(int n) {
  if (n == timer_car_check && !game().exists<o_car_intro>()) {
    world().destroy(*this);
    return;
  }
  // With the car present, timer_car_check is passed on too, like every other timer number.
  CeremonyItem::on_timer(n);
}

// Unlike the plain scepter's touch, this frees no o_car and stores no level. The thief gets this
// scepter's id; for a scepter at x 1200 it starts at x 300.
void o_scepter_pickup_quessa::on_player(o_player& player) {
  if (collected) return;
  Game& g = game();
  g.global.music_to_play = rt::no_sound;
  g.audio.play("a_music_jingle", jingle_priority);
  start_ceremony(player);
  g.create<o_quessa_scepter>(x - thief_start, y, "Enemies").inst = id();
}

void o_scepter_pickup_quessa::on_destroy() {
  scepter_destroy();
  destroy_removable_solids(game());
}

void o_scepter_pickup_fake::on_create() {
  o_health_pickup::on_create();
  sprite = game().sprites.find("s_scepter_pickup");
  frame = 0;
  recolour_light(*this, light_col);
}

void o_scepter_pickup_fake::on_frame() {
  // Once knocked away, the decoy stops running the health pickup's frame, so its light has to be
  // moved along here.
  if (!destroyed) {
    o_health_pickup::on_frame();
  } else {
    angle += spin;
    move_light(game(), light, x, y);
  }
  if (world().outside_room(*this)) destroy();
}

void o_scepter_pickup_fake::on_boss(o_boss_parent& /*boss*/) {
  // Only the first hit counts; a later one would replay the sound and throw the decoy upward
  // again.
  if (destroyed) return;
  Game& g = game();
  destroyed = true;
  g.audio.play("a_enemy_death_md", knock_priority);
  gravity = knock_gravity;
  set_hspeed(g.random.range(-knock_side, knock_side));
  set_vspeed(knock_rise);
}

void o_scepter_pickup_fake::on_draw() { draw_self(); }

void register_scepter_pickups(Game& game) {
  auto scepter = game.types.add<o_scepter_pickup, o_health_pickup>();
  ceremony_fields(scepter).on_collision(&o_scepter_pickup::on_player);
  // on_player is not virtual, so this type has to register its own handler.
  game.types.add<o_scepter_pickup_quessa, o_scepter_pickup>().on_collision(&o_scepter_pickup_quessa::on_player);
  game.types.add<o_scepter_pickup_fake, o_health_pickup>()
      .field("destroyed", &o_scepter_pickup_fake::destroyed)
      .on_collision(&o_scepter_pickup_fake::on_boss);
}
