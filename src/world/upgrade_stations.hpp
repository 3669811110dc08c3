#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/game.hpp"
#include "core/input.hpp"
#include "core/player_stats.hpp"

class o_player;

// What sets one station apart: the level it sells, its prices, its title, where the level is
// saved, its achievement and its level figure.
struct StationKind {
  double o_player_stats::*level;
  std::string o_player_stats::*key;
  std::array<double, 3> prices;
  std::array<std::string_view, 3> price_texts;  // the thousands apart by a space
  std::string_view title;
  std::string_view achievement;
  std::string_view sprite;
  std::string_view figure_sprite;
};

// The two upgrade stations sell three levels each for coins: standing at one, the interact key
// buys the next level when the coins reach its price; the levels and the coins are saved at once.
class UpgradeStation : public GameObject, public InputVariables {
 public:
  static constexpr int timer_figure = 0;
  static constexpr int timer_lockout = 1;  // no second purchase meanwhile
  static constexpr double lockout_frames = 120;
  static constexpr double figure_drop = 2;  // the level figure stands this far below the station
  static constexpr double spring_share = 0.1;
  static constexpr double spark_ring_step = 30;
  static constexpr double title_rise = 80;
  static constexpr double price_rise = 60;
  static constexpr double price_shift = 8;
  static constexpr int title_col = rt::c_white;

  double coins_needed = 0;

  explicit UpgradeStation(const StationKind& kind) : kind_(kind) {}
  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_draw() override;
  void on_player(o_player& player);

 private:
  double level() const;
  void buy(o_player& player, o_player_stats& stats);
  const StationKind& kind_;
  // Looked up once: the dialogue font and the texts in the game's language.
  rt::FontId font_ = rt::no_font;
  std::string title_, buy_for_, coins_word_, max_level_;
};

// The health station: each level raises the player's maximum HP.
class o_hp_upgrade : public UpgradeStation {
 public:
  static constexpr std::string_view type_name = "o_hp_upgrade";
  o_hp_upgrade();
};

// The energy station: each level makes the special ability ready sooner.
class o_energy_upgrade : public UpgradeStation {
 public:
  static constexpr std::string_view type_name = "o_energy_upgrade";
  o_energy_upgrade();
};

// A station's level figure: it rises while the player stands at it and shows the health level
// with the health picture, the stamina level with any other.
class o_hp_show : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_hp_show";
  static constexpr double rise = 24;
  static constexpr double ease_share = 0.1;

  void on_create() override;
  void on_frame() override;

 private:
  rt::SpriteId health_sprite_ = rt::no_sprite;
};

void register_upgrade_stations(Game& game);
