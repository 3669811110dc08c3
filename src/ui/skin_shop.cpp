/*
 * Runs the skin stands and their figures around one shared state, the player's stats. A stand
 * makes its figure by timer, hands it the order, and from then on reacts to the player's touch: it
 * sells a skin, puts it on or refuses. Each change goes into the stats and the main save map
 * before `save_game` is called. The figure reads the worn skin from the stats itself, so the stand
 * need not tell it about a change.
 */
#include "ui/skin_shop.hpp"

#include <algorithm>
#include <array>

#include "core/achievements.hpp"
#include "core/language.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "core/shared_helpers.hpp"
#include "player/player.hpp"
#include "story/speech_bubble.hpp"
#include "world/shop_counter.hpp"

namespace {

constexpr int sheriff = 0;

struct SkinRow {
  std::string_view figure, name;
};

// The index is the stand's order. `bought_skin` has no entry for the sheriff, so skin n is row n
// here but entry n - 1 there.
constexpr std::array<SkinRow, o_player_stats::skin_count> skins = {{
    {"s_player_sheriff", "shop_wemmel"},
    {"s_player_pobbel", "shop_pobbel"},
    {"s_player_tollam", "shop_tollam"},
    {"s_player_surgeon", "shop_surgeon"},
    {"s_player_minnarette", "shop_minnarette"},
}};

constexpr const char* figure_mask = "s_player_pobbel";

// A stand's order as a skin; an order outside the table is no skin at all.
bool sells_a_skin(double order) { return order >= 0 && order < o_player_stats::skin_count; }

// An order outside the table falls back to the sheriff's row, which keeps the index in bounds;
// order 7 gives row 0.
const SkinRow& row_of(double order) {
  return skins[sells_a_skin(order) ? static_cast<std::size_t>(order) : sheriff];
}

bool all_bought(const o_player_stats& stats) {
  return std::all_of(stats.bought_skin.begin(), stats.bought_skin.end(), [](bool b) { return b; });
}

// Changes the stats and the save map together but does not save, so a purchase can add its own
// entries before the one `save_game`.
void wear(Game& game, o_player_stats& stats, double skin) {
  stats.skin_order = skin;
  main_save_map(game).set(stats.key_skin, skin);
}

}  // namespace

void o_skin_select::on_create() {
  sprite = game().sprites.find("s_skin_select");
  frame_speed = 0;
  font_ = game().fonts.find(o_textbox_bubble::dialogue_font);
  timer[timer_figure] = 1;  // once the room has given it its order
}

void o_skin_select::on_timer(int n) {
  if (n != timer_figure) return;
  Game& g = game();
  o_skin_show& figure = g.create<o_skin_show>(x, y + figure_drop, layer());
  figure.sprite = g.sprites.find(row_of(order).figure);
  figure.skin_check = order;
}

// Runs on contact with the player. The input is read first because `interact_pressed` is asked
// about this stand right after it.
void o_skin_select::on_player(o_player& /*player*/) {
  Game& g = game();
  o_player_stats* stats = g.first<o_player_stats>();
  if (!stats) return;
  get_input(g);
  if (!shop::interact_pressed(g, *this)) return;
  if (order == sheriff) {
    shop::play_unless_playing(g, "a_change_skin");
    if (stats->skin_order != sheriff) {
      wear(g, *stats, sheriff);
      save_game(g);
    }
  } else if (sells_a_skin(order)) {
    // Order 0 was taken by the branch above, so order 1 gives entry 0 and order 4 gives entry 3.
    const auto j = static_cast<std::size_t>(order) - 1;
    // With 5 badges a purchase leaves 2. A skin already bought fails this test and goes on to the
    // next branch, so it is not charged twice; too few badges, or a skin already worn, ends in the
    // refusal.
    if (stats->eyes >= skin_price && !stats->bought_skin[j]) {
      set_game_steam_achievement(g, "GET_FIRST_SKIN");
      shop::play_unless_playing(g, "a_change_skin");
      stats->eyes -= skin_price;
      stats->bought_skin[j] = true;
      wear(g, *stats, order);
      rt::ValueMap& map = main_save_map(g);
      map.set(stats->key_eyes, stats->eyes);
      map.set(stats->key_bought_skin[j], true);
      save_game(g);
    } else if (stats->bought_skin[j] && stats->skin_order != order) {
      shop::play_unless_playing(g, "a_change_skin");
      wear(g, *stats, order);
      save_game(g);
    } else {
      shop::refuse(g);
    }
  } else {
    shop::refuse(g);
  }
  // Asked after every accepted press, not just after a purchase, so a player who already owns all
  // the skins gets it at any stand.
  if (all_bought(*stats)) set_game_steam_achievement(g, "GET_ALL_SKINS");
}

void o_skin_select::on_draw() {
  Game& g = game();
  const o_player_stats* stats = g.first<o_player_stats>();
  // The lines show only while the player touches the stand and wears another skin.
  if (stats && stats->skin_order != order && overlaps_at<o_player>(0, 0)) {
    rt::DrawList& draw = g.draw;
    draw.set_font(set_language_fonts(g, font_));
    draw.set_halign(rt::Align::middle);
    const double top = y - sprite_height();
    draw_text_shadow(draw, x, top - buff, text(g, row_of(order).name), rt::c_black, name_col, 1);
    if (!sells_a_skin(order)) {
      // a stand of no skin has nothing to offer
    } else if (order == sheriff || stats->bought_skin[static_cast<std::size_t>(order) - 1]) {
      draw_text_shadow(draw, x, top, text(g, "shop_acquired"), rt::c_black, shop::had_col, 1);
    } else {
      const std::string line = text(g, "shop_buy_for") + "3 " + text(g, "shop_badges");
      const int col = stats->eyes >= skin_price ? affordable_col : shop::too_dear_col;
      draw_text_shadow(draw, x, top, line, rt::c_black, col, 1);
    }
    // The alignment stays set on the shared draw list, so it is put back for whatever draws next.
    draw.set_halign(rt::Align::start);
  }
  draw_self();
}

void o_skin_show::on_create() {
  // One mask for all the figures, so the area of touch does not change with the skin shown.
  mask = game().sprites.find(figure_mask);
  frame_speed = 0;
}

void o_skin_show::on_frame() {
  const o_player_stats* stats = game().first<o_player_stats>();
  if (stats && stats->skin_order == skin_check) {
    // Covers 7% of the remaining way each frame: in a room 180 high the goal is 250, so a figure
    // at 150 first moves 7 pixels, then less and less.
    y += (world().room_height() + sink_below_room - y) * sink_share;
    return;
  }
  // The same easing at 10%: a touched figure at rest rises 2.4 pixels in the first frame and 2.16
  // in the next. When the touch ends the goal is `ystart` again.
  const double target = overlaps_at<o_player>(0, 0) ? ystart - rise : ystart;
  y += (target - y) * ease_share;
}

void register_skin_shop(Game& game) {
  game.types.add<o_skin_select, rt::Instance>()
      .field("order", &o_skin_select::order)
      .field("buff", &o_skin_select::buff)
      .on_collision(&o_skin_select::on_player);
  game.types.add<o_skin_show, rt::Instance>().field("skin_check", &o_skin_show::skin_check);
}
