#include "player/player_states.hpp"

#include <string_view>

#include "core/player_stats.hpp"
#include "player/player_animation.hpp"
#include "player/player_damage.hpp"
#include "player/player_dash_climb.hpp"
#include "player/player_movement.hpp"
#include "world/doors.hpp"

namespace {

constexpr double settle_step = 2;

// The script each state names when the player is created; entry 11 follows the equipped ability.
constexpr std::array<std::string_view, player_state_count> state_scripts = {
    "player_idle_state",      "player_walk_state",   "player_jump_state",       "player_recovery_state",
    "player_ladder_climb_state", "player_dead_state", "player_immovable_state", "player_victory_state",
    "player_dash_state",      "player_wall_climb_state", "player_wall_jump_state", "player_ability_shoot_state",
    "player_fall_state",      "player_fall_down_state", "player_fly_state",
};

}  // namespace

std::array<rt::ScriptRef, player_state_count> player_default_state_array(const rt::World& world) {
  std::array<rt::ScriptRef, player_state_count> table;
  for (std::size_t n = 0; n < table.size(); ++n) table[n] = std::string(state_scripts[n]);
  if (const o_player_stats* stats = world.first<o_player_stats>()) {
    const std::string& ability = stats->ability_state.at(static_cast<std::size_t>(stats->ability_order));
    if (!ability.empty()) table[o_player::state_ability] = ability;
  }
  return table;
}

void run_player_state(o_player& p) {
  if (p.state < 0 || p.state >= player_state_count) return;
  p.world().scripts.run(p.state_array[static_cast<std::size_t>(p.state)], p, p.state);
}

void register_player_states(Game& game) {
  game.scripts.add("player_idle_state", player_idle_state);
  game.scripts.add("player_walk_state", player_walk_state);
  game.scripts.add("player_jump_state", player_jump_state);
  game.scripts.add("player_recovery_state", player_recovery_state);
  game.scripts.add("player_ladder_climb_state", player_ladder_climb_state);
  game.scripts.add("player_immovable_state", player_immovable_state);
  game.scripts.add("player_dash_state", player_dash_state);
  game.scripts.add("player_wall_climb_state", player_wall_climb_state);
}

void player_immovable_state(o_player& p) {
  p.get_input();
  p.scale_x = p.scale_y = 1;
  p.frame_speed = 1;
  p.vsp = p.hsp = 0;
  if (p.overlaps_at<o_door>(0, 0)) return;
  p.sprite = skin_sprite(p, slot_idle);
  if (p.can_fall && !p.solid_at(0, settle_step)) p.y += settle_step;
}
