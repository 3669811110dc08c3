#include "player/guns.hpp"

#include <optional>
#include <string_view>

#include "core/generic_controller.hpp"
#include "player/bullets.hpp"
#include "player/player.hpp"

namespace {

constexpr double shot_drop = 6;  // the bullet leaves this far below the player's y
constexpr double rumble_seconds = 0.1;
constexpr double rumble_level = 0.1;
constexpr int select_priority = 6;

constexpr std::array<std::string_view, o_player_stats::gun_count> select_sounds = {
    "a_weapon_select_pistol", "a_weapon_select_bubble", "a_weapon_select_fire", "a_weapon_select_scepter"};

constexpr int last_gun = o_player_stats::gun_count - 1;

}  // namespace

void shoot_bullet(o_player& p) {
  if (!p.key_action_held || !p.can_shoot) return;
  rt::World& world = p.world();
  const rt::TypeId type = world.types.find(p.my_bullet);
  if (type == rt::no_type) return;
  rt::Instance& shot = world.create(type, p.x + p.w() / 2 * p.facing, p.y + shot_drop, "Bullets");
  const auto* bullet = shot.is_a<o_bullet_player_parent>() ? static_cast<o_bullet_player_parent*>(&shot) : nullptr;
  p.can_shoot = false;
  p.timer[o_player::timer_reload] = bullet ? bullet->reload_spd : 0;
  if (o_generic_controller* pad = world.first<o_generic_controller>()) pad->set_vibration_right(rumble_seconds, rumble_level);
  if (p.my_bullet == o_bullet_minigun::type_name) p.pushback = p.pushback_innit;
}

int next_gun(const OwnedGuns& owned, int gun) {
  if (gun < last_gun && owned[static_cast<std::size_t>(gun + 1)]) return gun + 1;
  return 0;
}

int previous_gun(const OwnedGuns& owned, int gun) {
  // Down to the nearest owned row, round from the top; the pistol is always owned.
  for (int step = 1; step <= last_gun; ++step) {
    const int row = (gun - step + o_player_stats::gun_count) % o_player_stats::gun_count;
    if (row == 0 || owned[static_cast<std::size_t>(row)]) return row;
  }
  return 0;
}

std::optional<int> change_gun(o_player& p, bool next) {
  const o_player_stats* stats = p.world().first<o_player_stats>();
  if (!stats) return std::nullopt;
  OwnedGuns owned{};
  for (std::size_t i = 0; i < owned.size(); ++i) owned[i] = stats->gun[i].owned;
  const int gun = static_cast<int>(p.gun_check);
  const int chosen = next ? next_gun(owned, gun) : previous_gun(owned, gun);
  p.gun_check = chosen;
  p.my_bullet = stats->gun[static_cast<std::size_t>(chosen)].bullet;
  return chosen;
}

void weapon_cycle(o_player& p) {
  if (!p.key_change_right && !p.key_change_left) return;
  const std::optional<int> chosen = change_gun(p, p.key_change_right);
  if (chosen) p.play(select_sounds[static_cast<std::size_t>(*chosen)], select_priority, 0.9, 1.1);
}
