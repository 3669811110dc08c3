#pragma once
#include <string>

#include "core/player_stats.hpp"
#include "player/player_abilities.hpp"
#include "player_room.hpp"

namespace test {

constexpr int key_ability = 'K';  // the default ability binding

// A flat room whose player has an ability equipped, past its first refill.
struct AbilityRoom : FlatRoom {
  o_player& start_with(int ability, double px = 300, double py = stand_y) {
    o_player& p = start(px, py);
    step(3);
    equip(ability);
    return p;
  }
  o_player_stats& stats() { return *game.first<o_player_stats>(); }
  void equip(int ability) {
    stats().ability_order = ability;
    player().state_array[o_player::state_ability] = stats().ability_state[static_cast<std::size_t>(ability)];
    set_player_stamina_ability_add(player());
  }
  // A press of the ability key in one frame, let go after it.
  void use() {
    press(key_ability);
    release(key_ability);
  }
};

}  // namespace test
