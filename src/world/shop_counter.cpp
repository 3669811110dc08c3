/*
 * Shared steps of a sale at a counter: the interact key, the sounds and the burst that marks a
 * purchase.
 */
#include "world/shop_counter.hpp"

#include "world/sparks_lights.hpp"

namespace shop {

bool interact_pressed(const Game& game, const InputVariables& input) {
  return game.global.runs_on_mobile ? input.key_jump : input.key_up_pressed;
}

void play_unless_playing(Game& game, std::string_view sound) {
  const rt::SoundId id = game.audio.find(sound);
  if (!game.audio.sound_playing(id)) game.audio.play(id, sound_priority);
}

void refuse(Game& game) { play_unless_playing(game, "a_change_skin_dissaproved"); }

void purchase_flourish(GameObject& counter, SparkAim aim) {
  counter.game().audio.play("a_chest_collect", sound_priority, false, 1, bought_pitch);
  counter.xscale = counter.yscale = bought_scale;
  for (int n = 0; n < spark_count; ++n) {
    // The aim runs after the spark has its colour, decay and width, so it may override them; it is
    // called unchecked and must not be null.
    aim(straight_spark(counter, counter.layer(), spark_col, spark_decay, spark_width), n);
  }
}

}  // namespace shop
