#pragma once
#include <array>
#include <string>
#include <string_view>

#include "player/player.hpp"

// Skin slots: column of the pose table.
enum SkinSlot : int {
  slot_walk = 0,
  slot_victory = 1,
  slot_hurt = 3,
  slot_climb = 4,
  slot_idle = 5,
  slot_jump = 6,
  slot_shoot_walk = 7,
  slot_shoot_walk_down = 8,
  slot_shoot_walk_up = 9,
  slot_shoot_jump = 10,
  slot_shoot_jump_up = 11,
  slot_shoot_jump_down = 12,
  slot_shoot_climb = 13,
  slot_shoot_climb_down = 14,
  slot_shoot_climb_up = 15,
  slot_shoot = 16,
  slot_shoot_up = 17,
  slot_shoot_down = 18,
  slot_dash = 21,
  slot_sleep = 22,
  slot_fall = 23,
  slot_fall_down = 24,
  slot_push = 25,
};

// The name part of each skin, in o_player_stats.skin_order order.
constexpr std::array<std::string_view, skin_count> skin_names = {"sheriff", "pobbel", "tollam", "surgeon",
                                                                 "minnarette"};

// The sprite name of a slot for a skin; empty for the three slots no skin fills.
std::string skin_sprite_name(int skin, int slot);
// Fills the pose table on the player.
void player_skins(o_player& p);
// The equipped skin, looked up at every call.
int equipped_skin(const o_player& p);
// The sprite of a slot of the equipped skin.
rt::SpriteId skin_sprite(const o_player& p, int slot);
// Reads the input, then picks the pose, its frame and the frame speed for the current state.
void apply_anim(o_player& p);
