#pragma once
#include <string_view>

#include "core/game.hpp"
#include "player/gun_pickup.hpp"
#include "world/health_pickup.hpp"

class o_boss_parent;
class o_player;

// The story item that moves the chapters forward: the pickup ceremony, the chapter saved and
// the level's car freed at the touch. It keeps no done flag: it stands again on every visit.
class o_scepter_pickup : public CeremonyItem {
 public:
  static constexpr std::string_view type_name = "o_scepter_pickup";
  static constexpr double default_target_level = 2;
  static constexpr int collect_priority = 8;
  static constexpr double collect_pitch = 1.4;

  void on_create() override;
  void on_destroy() override;
  void on_player(o_player& player);

 protected:
  // The ceremony's steps up to the pose, shared by every scepter.
  void start_ceremony(o_player& player);
  // The scepter's destruction without the health pickup's.
  void scepter_destroy();
};

// The scepter of the level-4 arrival room, stolen by a flying thief during its ceremony. It
// stands only while the arrival car still has to deliver the player.
class o_scepter_pickup_quessa : public o_scepter_pickup {
 public:
  static constexpr std::string_view type_name = "o_scepter_pickup_quessa";
  static constexpr int timer_car_check = 1;
  static constexpr double thief_start = 900;  // the thief starts this far left of it

  void on_create() override;
  void on_timer(int n) override;
  void on_destroy() override;
  void on_player(o_player& player);

 protected:
  bool hands_back_player() const override { return false; }  // the thief's bubble does
};

// A decoy that bobs like a scepter: a boss knocks it away; the player takes it as health.
class o_scepter_pickup_fake : public o_health_pickup {
 public:
  static constexpr std::string_view type_name = "o_scepter_pickup_fake";
  static constexpr int light_col = 65535;  // yellow
  static constexpr double spin = 3;
  static constexpr int knock_priority = 7;
  static constexpr double knock_gravity = 0.1;
  static constexpr double knock_side = 3;
  static constexpr double knock_rise = -5;

  bool destroyed = false;  // knocked away

  void on_create() override;
  void on_frame() override;
  void on_draw() override;
  void on_boss(o_boss_parent& boss);
};

void register_scepter_pickups(Game& game);
