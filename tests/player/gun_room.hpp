#pragma once
#include <set>
#include <string>
#include <vector>

#include "core/player_stats.hpp"
#include "player/bullets.hpp"
#include "player_room.hpp"

namespace test {

constexpr int key_action = 'J';
constexpr int key_next_gun = 'E';
constexpr int key_previous_gun = 'Q';

// Owns the given guns (the pistol always) and puts the player on one of them.
inline void arm_player(Game& game, const std::vector<int>& owned, int gun) {
  o_player_stats& stats = *game.first<o_player_stats>();
  for (std::size_t i = 1; i < stats.gun.size(); ++i) stats.gun[i].owned = false;
  for (int g : owned) stats.gun[static_cast<std::size_t>(g)].owned = true;
  o_player& p = *game.first<o_player>();
  p.gun_check = gun;
  p.my_bullet = stats.gun[static_cast<std::size_t>(gun)].bullet;
}

// The player bullets that appeared since the last call.
class NewBullets {
 public:
  std::vector<o_bullet_player_parent*> take(Game& game) {
    std::vector<o_bullet_player_parent*> fresh;
    game.each<o_bullet_player_parent>([&](o_bullet_player_parent& b) {
      if (seen_.insert(b.id()).second) fresh.push_back(&b);
    });
    return fresh;
  }

 private:
  std::set<rt::InstanceId> seen_;
};

// How many times the sound started since the record held `from` entries.
inline int plays_of(const Game& game, const std::string& name, std::size_t from = 0) {
  int n = 0;
  const auto& started = game.audio.started();
  for (std::size_t i = from; i < started.size(); ++i) n += started[i].name == name ? 1 : 0;
  return n;
}

}  // namespace test
