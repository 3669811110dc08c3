#pragma once
#include <string_view>

#include "core/game.hpp"
#include "enemies/enemy_parent.hpp"

class o_rocket;

// Past this many px beyond any side of the room a stream creature is gone.
constexpr double screen_creature_reach = 200;
bool screen_creature_gone(const GameObject& creature);

// A creature that rushes across the screen in a stream: an enemy of 8 HP that bullets wear
// but never kill; it leaves only by running 200 px past the room or into the rocket, and every
// such leaving is an enemy's death.
class o_enemy_grelm_screen : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_enemy_grelm_screen";
  static constexpr double start_hp = 8;

  double hsp = 2.5;  // px a frame; its maker overwrites it

  void on_frame() override;
  void on_rocket(o_rocket& rocket);

 protected:
  void on_kind_create() override;
};

// The allied stream creature of the last level: not an enemy itself, harmless to the player, it
// wears down every enemy it runs through and leaves past the room without a trace.
class o_enemy_grelm_screen_final : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_enemy_grelm_screen_final";

  double hsp = 2.5;
  double damage = 0.5;  // the HP an enemy touching it loses per frame

  void on_create() override;
  void on_frame() override;
};

void register_screen_creatures(Game& game);
