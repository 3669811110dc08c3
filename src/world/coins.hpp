#pragma once
#include <string>
#include <string_view>

#include "core/game.hpp"

class o_player;
class o_spike;

// What sets one coin kind apart: its worth, its picture, the sparks of its collection and
// whether it adds the heavier jingles.
struct CoinKind {
  double value = 0;
  std::string_view sprite;
  int sparks_min = 0, sparks_max = 0;
  int spark_col = rt::c_white;
  double decay_low = 0, decay_high = 0;
  bool second_jingle = false;  // a_coin_collect2
  bool gold_jingle = false;    // a_gold_coin_pickup
};

// The base of the three coins; never placed itself. A placed coin bobs where it stands and is
// taken once per run; a dropped one flies, lands and bobs. Touching the player or a spike
// collects it: its destruction pays, unless its run flag was already set at creation.
class o_coin_parent : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_coin_parent";
  static constexpr int coin_placed = 0;
  static constexpr int coin_dropped = 1;
  static constexpr int timer_flight = 0;  // a dropped coin neither lands nor lightens while it runs
  static constexpr double flight_frames = 30;
  static constexpr double flight_gravity = 0.2;
  static constexpr double fall_gravity = 0.1;
  static constexpr double phase_span = 6;  // the bob phase starts from -6 (left edge) to 6 (right edge)
  static constexpr double phase_step = 0.05;
  static constexpr double bob_height = 6;
  static constexpr int collect_priority = 3;

  double my_value = 50;
  int type = coin_placed;
  std::string key;
  bool save_data = false;  // its run flag was set when it was made: it vanishes and pays nothing
  double val = 0;
  double side = 1;
  double y_pos = 0;
  bool can_sin = false;

  explicit o_coin_parent(const CoinKind* kind = nullptr) : kind_(kind) {}
  void on_create() override;
  void on_frame() override;
  void on_destroy() override;
  void on_player(o_player& player);
  void on_spike(o_spike& spike);

 private:
  void fly();
  void bob();
  void collect();
  const CoinKind* kind_;
};

class o_coin_sm : public o_coin_parent {
 public:
  static constexpr std::string_view type_name = "o_coin_sm";
  o_coin_sm();
};

class o_coin_md : public o_coin_parent {
 public:
  static constexpr std::string_view type_name = "o_coin_md";
  o_coin_md();
};

class o_coin_big : public o_coin_parent {
 public:
  static constexpr std::string_view type_name = "o_coin_big";
  o_coin_big();
};

// One coin of a burst at (x, y): a puff, then the coin thrown up by `vspeed` and sideways at
// random, flying for half a second before it may land.
void drop_coin(Game& game, rt::TypeId kind, double x, double y, double vspeed);

// How many coins a defeated foe throws and of which kinds: before each coin a bound of
// max_hp / hp_per_coin times a fresh factor is drawn; a whole number 0 to 100 then picks the
// kind, from medium_from a medium coin and from big_from a big one.
struct CoinBurst {
  double hp_per_coin = 2;
  double bound_low = 1, bound_high = 1;
  int medium_from = 90, big_from = 99;
  double vspeed_low = -6, vspeed_high = -4;
  bool one_draw = false;  // the count is drawn once, not before each coin
};
void drop_coin_burst(Game& game, double x, double y, double max_hp, const CoinBurst& burst);

// The worth of a taken coin, rising over it and fading.
class o_coins_value : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_coins_value";
  static constexpr double rise = 0.7;
  static constexpr double fade_after_heights = 1.5;
  static constexpr double fade = 0.05;

  double value = 0;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
};

// A coin image thrown off the dying player: it is worth nothing, falls out of sight and ends
// with the room.
class o_coin_death : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_coin_death";
  static constexpr double fall = 0.15;

  void on_create() override;
};

void register_coins(Game& game);
