/*
 * Runs both upgrade stations from one shared class, with a table of member pointers, prices and
 * names choosing which stat a station sells. The frame step copies the price of the next level
 * into coins_needed; the collision handler tests it, the purchase charges it and the drawing
 * colours the price by it. A purchase changes the player's stats first, then copies them to the
 * save map and writes the save. A separate level figure is created by timer and reads the same
 * stats.
 */
#include "world/upgrade_stations.hpp"

#include "core/achievements.hpp"
#include "core/language.hpp"
#include "core/save_system.hpp"
#include "core/shared_helpers.hpp"
#include "player/player.hpp"
#include "story/speech_bubble.hpp"
#include "world/shop_counter.hpp"
#include "world/sparks_lights.hpp"

namespace {

// The current level is the row of both lists, so a player at level 1 is charged 2000 and shown "2
// 000". One list is charged and the other drawn, so a price must be changed in both.
const StationKind health_station{&o_player_stats::hp_level,
                                 &o_player_stats::key_hp,
                                 {1500, 2000, 2500},
                                 {"1 500", "2 000", "2 500"},
                                 "shop_health",
                                 "GET_ALL_HEALTH",
                                 "s_hp_upgrade_station",
                                 "s_hp_upgrade"};
const StationKind energy_station{&o_player_stats::stamina_level,
                                 &o_player_stats::key_stamina,
                                 {1000, 1500, 2000},
                                 {"1 000", "1 500", "2 000"},
                                 "shop_energy",
                                 "GET_ALL_ENERGY",
                                 "s_energy_upgrade_station",
                                 "s_energy_upgrade"};

// Must name the same picture as health_station's figure_sprite: o_hp_show tells the two figures
// apart by comparing sprites.
constexpr const char* health_figure = "s_hp_upgrade";

bool at_max(double level) { return level >= o_player_stats::max_upgrade_level; }

// No range check here: callers rule out at_max first, and only rows 0 to 2 exist.
std::size_t price_row(double level) { return static_cast<std::size_t>(level); }

}  // namespace

o_hp_upgrade::o_hp_upgrade() : UpgradeStation(health_station) {}
o_energy_upgrade::o_energy_upgrade() : UpgradeStation(energy_station) {}

double UpgradeStation::level() const {
  const o_player_stats* stats = game().first<o_player_stats>();
  // Without player stats the level reads as 0, as if nothing had been bought.
  return stats ? (*stats).*kind_.level : 0;
}

void UpgradeStation::on_create() {
  Game& g = game();
  sprite = g.sprites.find(kind_.sprite);
  font_ = g.fonts.find(o_textbox_bubble::dialogue_font);
  title_ = text(g, kind_.title);
  buy_for_ = text(g, "shop_buy_for");
  coins_word_ = text(g, " Pobcoins");
  max_level_ = text(g, "max_level");
  frame_speed = 0;
  timer[timer_figure] = 1;
}

void UpgradeStation::on_timer(int n) {
  if (n != timer_figure) return;
  Game& g = game();
  o_hp_show& figure = g.create<o_hp_show>(x, y + figure_drop, layer());
  // Replaces the health picture the figure starts with, and so also decides which level the figure
  // will show.
  figure.sprite = g.sprites.find(kind_.figure_sprite);
  figure.frame = level();
}

void UpgradeStation::on_frame() {
  if (!game().first<o_player_stats>()) return;
  const double now = level();
  frame = now;
  // At the top level there is no further row to read, so the price becomes 0.
  coins_needed = at_max(now) ? 0 : kind_.prices[price_row(now)];
  // Closes a tenth of the gap to normal size each frame: 1.5 becomes 1.45, then 1.405.
  xscale += (1 - xscale) * spring_share;
  yscale = xscale;
}

void UpgradeStation::on_player(o_player& player) {
  Game& g = game();
  get_input(g);
  const bool interact = shop::interact_pressed(g, *this);
  o_player_stats* stats = g.first<o_player_stats>();
  // Having exactly the price is enough. At the top level coins_needed is 0 and the coin test
  // passes, so at_max is what stops the sale. A press that fails any of these tests, the lockout
  // included, is refused.
  if (stats && stats->coins >= coins_needed && !at_max(level()) && interact && timer_idle(timer_lockout)) {
    buy(player, *stats);
  } else if (interact) {
    shop::refuse(g);
  }
}

void UpgradeStation::buy(o_player& player, o_player_stats& stats) {
  Game& g = game();
  timer[timer_lockout] = lockout_frames;
  shop::purchase_flourish(*this, [](o_spark& spark, int n) { spark.set_direction(n * spark_ring_step); });
  // A reference into the stats, so raising it raises the player's real level. The price still
  // belongs to the old level: health level 1 with 2300 coins leaves level 2 and 300 coins.
  double& now = stats.*kind_.level;
  stats.coins -= coins_needed;
  now += 1;
  rt::ValueMap& map = main_save_map(g);
  map.set(stats.*kind_.key, now);
  map.set(stats.key_coins, stats.coins);
  // Tested after the rise, so the purchase that reaches the top level earns the achievement.
  if (at_max(now)) set_game_steam_achievement(g, std::string(kind_.achievement));
  player.timer[o_player::timer_refill] = 1;
  // Comes last, once the map holds both the new level and the new coin count.
  save_game(g);
}

void UpgradeStation::on_draw() {
  Game& g = game();
  rt::DrawList& draw = g.draw;
  if (overlaps_at<o_player>(0, 0)) {
    draw.set_font(set_language_fonts(g, font_));
    draw.set_halign(rt::Align::middle);
    draw_text_shadow(draw, x, y - title_rise, title_, rt::c_black, title_col, 1);
    const double now = level();
    if (!at_max(now)) {
      const std::string price = buy_for_ + std::string(kind_.price_texts[price_row(now)]) + coins_word_;
      const o_player_stats* stats = g.first<o_player_stats>();
      const bool affordable = stats && stats->coins >= coins_needed;
      draw_text_shadow(draw, x - price_shift, y - price_rise, price, rt::c_black,
                       affordable ? shop::affordable_col : shop::too_dear_col, 1);
    } else {
      draw_text_shadow(draw, x, y - price_rise, max_level_, rt::c_black, shop::had_col, 1);
    }
    // The draw list is shared, so the alignment is put back before other text is drawn.
    draw.set_halign(rt::Align::start);
  }
  draw_self();
}

void o_hp_show::on_create() {
  health_sprite_ = game().sprites.find(health_figure);
  sprite = health_sprite_;
  frame_speed = 0;
}

void o_hp_show::on_frame() {
  const double target = overlaps_at<o_player>(0, 0) ? ystart - rise : ystart;
  // From rest the gap is 24 px, so the figure rises 2.4 px, then 2.16, slowing as it nears the
  // target.
  y += (target - y) * ease_share;
  const o_player_stats* stats = game().first<o_player_stats>();
  if (!stats) return;
  frame = sprite == health_sprite_ ? stats->hp_level : stats->stamina_level;
}

template <typename Station>
void add_station(Game& game) {
  // Both members belong to the base class, so the casts turn them into pointers to members of the
  // station type being registered.
  game.types.add<Station, rt::Instance>()
      .field("coins_needed", static_cast<double Station::*>(&Station::coins_needed))
      .on_collision(static_cast<void (Station::*)(o_player&)>(&Station::on_player));
}

void register_upgrade_stations(Game& game) {
  add_station<o_hp_upgrade>(game);
  add_station<o_energy_upgrade>(game);
  game.types.add<o_hp_show, rt::Instance>();
}
