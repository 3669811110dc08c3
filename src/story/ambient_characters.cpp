/*
 * Moves small background characters with per-frame steps and random timers. Timers that repeat are
 * armed again in their own handler, which keeps the squirrel peeking and the spawner checking for
 * as long as they exist. Flyers and walkers remove themselves once they are far enough outside the
 * room.
 */
#include "story/ambient_characters.hpp"

#include "player/player.hpp"
#include "world/small_effects.hpp"

namespace {

constexpr const char* walker_layer = "Objects";
constexpr const char* trail_layer = "Objects";

}  // namespace

void o_minnarette_flying::on_create() {
  sprite = game().sprites.find("s_minnarette_flying");
  world().audio.play("a_pellow_laugh", laugh_priority);
  count = 0;
}

void o_minnarette_flying::on_frame() {
  count += 1;
  if (count >= trail_every) {
    count = 0;
    // create runs the shade's creation event at once, so the look copied here replaces what that
    // event set. Frame speed 0 freezes the picture at this moment of the flight.
    auto& shade = world().create<o_player_shade_effect>(x, y, trail_layer);
    shade.sprite = sprite;
    shade.frame = frame;
    shade.frame_speed = 0;
  }
  if (x > world().room_width() + sprite_width()) destroy();
}

void o_squirrel::on_create() {
  sprite = game().sprites.find("s_squirrel");
  target_y_before = y;
  target_y_after = yscale == 1 ? y - peek_distance : y + peek_distance;
  target_y = target_y_before;
  timer[peek_timer] = world().random.range(wait_low, wait_high);
}

void o_squirrel::on_timer(int n) {
  if (n != peek_timer) return;
  // The exact comparison holds because target_y is only ever a copy of one of the two values.
  target_y = target_y == target_y_before ? target_y_after : target_y_before;
  timer[peek_timer] = world().random.range(wait_low, wait_high);
}

// Covers 5% of the remaining way each frame: of 32 px, first 1.6, then 1.52. The shortest wait,
// 180 frames, leaves far less than a pixel to go.
void o_squirrel::on_frame() { y += (target_y - y) * ease; }

void o_village_npc_spawner::on_create() {
  timer[spawn_timer] = world().random.range(first_wait_low, first_wait_high);
}

void o_village_npc_spawner::on_timer(int n) {
  if (n != spawn_timer) return;
  const o_player* player = world().first<o_player>();
  if (player && player->x > target_x) {
    const rt::View& view = world().view;
    const double from_left = view.x - outside_view;
    const double from_right = view.x + view.width + outside_view;
    world().create<o_village_npc>(world().random.choose({from_left, from_right}), yy, walker_layer);
  }
  // Armed even when no walker came, so the player's position is checked again 54 to 96 frames
  // later.
  timer[spawn_timer] = world().random.range(wait_low, wait_high);
}

void o_village_npc::on_create() {
  rt::Random& random = world().random;
  const rt::SpriteId snail = game().sprites.find("s_enemy_snail_village");
  const rt::SpriteId hider = game().sprites.find("s_enemy_hider_walk");
  spr = random.choose({snail, hider});
  sprite = spr;
  // Needs the sprite set above, because the lift from the ground line is half that sprite's
  // height.
  y -= sprite_height() / 2.0;
  spd = random.range(speed_low, speed_high) * random.choose({1.0, -1.0});
  // The hider's picture faces the other way.
  xscale = (spd > 0 ? 1 : -1) * (spr == hider ? -1 : 1);
}

void o_village_npc::on_frame() {
  x += spd;
  // The 96 px margin is wider than the spawner's 64, so a walker created beside a view at the
  // room's edge, at x = -64, is not removed at once.
  if (x < -outside_room || x > world().room_width() + outside_room) destroy();
}

void register_ambient_characters(Game& game) {
  game.types.add<o_minnarette_flying, rt::Instance>()
      .field("count", &o_minnarette_flying::count)
      .field("target_x", &o_minnarette_flying::target_x);
  game.types.add<o_squirrel, rt::Instance>()
      .field("target_y_before", &o_squirrel::target_y_before)
      .field("target_y_after", &o_squirrel::target_y_after)
      .field("target_y", &o_squirrel::target_y);
  game.types.add<o_village_npc_spawner, rt::Instance>()
      .field("target_x", &o_village_npc_spawner::target_x)
      .field("yy", &o_village_npc_spawner::yy);
  game.types.add<o_village_npc, rt::Instance>().field("spd", &o_village_npc::spd);
}
