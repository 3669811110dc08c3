/*
 * Turns the player's touch into a stored respawn point. on_create() reads the run flag under the
 * post's key and so decides whether it starts raised; the first touch of a lowered post goes
 * through raise(), which moves the point, sets that flag and then saves. set_respawn_point()
 * stands apart from the post: it sets no run flag and writes no save itself.
 */
#include "world/checkpoint.hpp"

#include <cmath>

#include "core/game_manager.hpp"
#include "core/player_stats.hpp"
#include "core/save_keys.hpp"
#include "core/save_system.hpp"
#include "player/player.hpp"
#include "world/sparks_lights.hpp"

void o_checkpoint::on_create() {
  Game& g = game();
  is_colliding = false;
  key = save_data_get_key(*this);
  // A room started on its own (the room checker) has no game manager and no run flags.
  const o_game_manager* manager = g.first<o_game_manager>();
  save_data = manager && manager->room_save_data.get_bool(key, false);
  sprite = g.sprites.find("s_checkpoint");
  if (save_data) {
    sprite = g.sprites.find("s_checkpoint_up");
    is_colliding = true;
  }
  // The sprite must be chosen by now, since sprite_height() measures it; abs() keeps the size
  // positive under a negative yscale.
  light = light_on(*this, 1, lamp_col, lamp_intensity, false, std::abs(sprite_height() * yscale) + lamp_margin);
}

void o_checkpoint::on_player(o_player&) {
  if (!is_colliding) raise();
}

void o_checkpoint::raise() {
  Game& g = game();
  for (int i = 0; i < ring_sparks; ++i) {
    o_spark& spark = g.create<o_spark>(x, y - ring_rise, layer());
    spark.depth = depth - 1;
    spark.col_head = spark.col_tail = spark_col;
    spark.speed_decay = spark_decay;
    spark.set_speed(spark_speed);
    // 16 steps of 22.5 degrees close the circle: 0, 22.5, 45 and on to 337.5.
    spark.set_direction(i * ring_step);
    spark.dir_change = 0;
    spark.line_width = spark_width;
  }
  g.audio.play("a_checkpoint", raise_priority);
  sprite = g.sprites.find("s_checkpoint_up");
  is_colliding = true;

  // Point and flag are set before save_game(), or the save would lack them.
  set_respawn_point(g, x, y, g.room());
  game_manager(g).room_save_data.set(key, true);
  save_game(g);
}

void set_respawn_point(Game& game, double x, double y, rt::RoomId room) {
  o_player_stats* stats = game.first<o_player_stats>();
  if (stats) stats->position = {x, y, room};
  if (o_player* player = game.first<o_player>()) {
    player->respawn_x = x;
    player->respawn_y = y;
    player->respawn_room = room;
  }
  // The map keys are held by the stats, so without them only the player's own copy moves.
  if (stats) {
    rt::ValueMap& map = main_save_map(game);
    map.set(stats->key_x, x);
    map.set(stats->key_y, y);
    map.set(stats->key_room, room);
  }
}

void register_checkpoint(Game& game) {
  game.types.add<o_checkpoint, rt::Instance>()
      .field("is_colliding", &o_checkpoint::is_colliding)
      .field("key", &o_checkpoint::key)
      .field("save_data", &o_checkpoint::save_data)
      .field("light", &o_checkpoint::light)
      .on_collision(&o_checkpoint::on_player);
}
