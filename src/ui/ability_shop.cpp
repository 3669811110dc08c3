/*
 * Runs a shop icon from its throw to its sale. on_create throws it up, on_frame stops it on a
 * solid and then eases it as the player comes and goes, and on_player handles the interact key and
 * the player's stamina and state. set_ability changes o_player_stats first, then copies the new
 * values into the save map and saves. The icon's frame picks the price, the texts and the ability.
 */
#include "ui/ability_shop.hpp"

#include <algorithm>

#include "core/achievements.hpp"
#include "core/language.hpp"
#include "core/save_system.hpp"
#include "core/shared_helpers.hpp"
#include "player/player.hpp"
#include "story/speech_bubble.hpp"
#include "world/shop_counter.hpp"
#include "world/sparks_lights.hpp"
#include "world/terrain.hpp"

namespace {

// Index 0 needs no purchase and has no flag in bought_ability, so any other ability k has its flag
// at k - 1.
constexpr int big_shot = 0;
constexpr double full_turn = 360;

struct AbilityTexts {
  std::string_view name, description;
};

// Indexed by ability(), so the rows must stay in the order of the price array and the sprite's
// frames.
constexpr std::array<AbilityTexts, o_player_stats::ability_count> ability_texts = {{
    {"shop_shot_name", "shop_shot_desc"},
    {"shop_heal_name", "shop_heal_desc"},
    {"shop_invinc_name", "shop_invinc_desc"},
    {"shop_shield_name", "shop_shield_desc"},
    {"shop_proppeler_name", "shop_proppeler_desc"},
    {"shop_vandrix_name", "shop_vandrix_desc"},
}};

bool all_bought(const o_player_stats& stats) {
  return std::all_of(stats.bought_ability.begin(), stats.bought_ability.end(), [](bool b) { return b; });
}

// Spark n flies at 360 / n degrees; the first keeps the random direction it was made with.
void aim_spark(o_spark& spark, int n) {
  if (n > 0) spark.set_direction(full_turn / n);
}

}  // namespace

const std::string& equipped_ability_state(const o_player_stats& stats) {
  const double order = stats.ability_order;
  // Checked on the double before the cast: an order of -1 would otherwise index outside the array.
  const bool in_range = order >= 0 && order < o_player_stats::ability_count;
  return stats.ability_state[in_range ? static_cast<std::size_t>(order) : big_shot];
}

void o_ability_icon::on_create() {
  sprite = game().sprites.find("s_ability_icon");
  frame_speed = 0;
  font_ = game().fonts.find(o_textbox_bubble::dialogue_font);
  y_before = y;
  set_vspeed(throw_vspeed);
  gravity = fall_gravity;
}

int o_ability_icon::ability() const {
  return std::clamp(static_cast<int>(frame), 0, o_player_stats::ability_count - 1);
}

bool o_ability_icon::owned(const o_player_stats& stats) const {
  const int k = ability();
  return k == big_shot || stats.bought_ability[static_cast<std::size_t>(k - 1)];
}

void o_ability_icon::on_frame() {
  // Looks one step ahead and only while falling, so the icon stops before it enters the floor.
  // y_before then becomes the rest height that the easing works from.
  if (vspeed() > 0 && overlaps_at<o_solid>(0, vspeed())) {
    set_motion(0, 0);
    gravity = 0;
    y_before = y;
    landed_ = true;
  }
  if (!landed_) return;
  const bool touched = overlaps_at<o_player>(0, 0);
  if (!touched) collided = false;
  const double target_y = touched ? y_before - rise : y_before;
  const double target_scale = touched ? touched_scale : 1;
  // Each frame closes a tenth of the remaining gap: touched at a rest height of 200, the target is
  // 168 and y goes 200, 196.8, 193.92.
  y += (target_y - y) * ease_share;
  xscale += (target_scale - xscale) * ease_share;
  yscale += (target_scale - yscale) * ease_share;
}

void o_ability_icon::on_player(o_player& player) {
  Game& g = game();
  o_player_stats* stats = g.first<o_player_stats>();
  if (!stats) return;
  if (!collided) {
    collided = true;
    g.audio.play("a_pellow_talk1", touch_priority, false, 1, touch_pitch);
  }
  get_input(g);
  const bool interact = shop::interact_pressed(g, *this);
  if (interact && ability() == big_shot) {
    shop::purchase_flourish(*this, aim_spark);
    if (stats->ability_order != big_shot) {
      stats->ability_order = big_shot;
      main_save_map(g).set(stats->key_ability, stats->ability_order);
      save_game(g);
    }
  } else if (interact) {
    set_ability(ability() - 1);
  }
  // Comes after the purchase, so the state script set below is that of the ability just equipped.
  // It runs with or without the interact key.
  set_player_stamina_ability_add(player);
  player.stamina = player.max_stamina;
  player.state_array[o_player::state_ability] = equipped_ability_state(*stats);
  // Tested after set_ability, so the purchase that completes the set counts at once.
  if (interact && all_bought(*stats)) set_game_steam_achievement(g, "GET_ALL_ABILITIES");
}

// Works on ability k = j + 1: j = 2 means k = 3, price 2500 and flag 2. owned() reads the icon's
// frame and not j, so j must be ability() - 1 and at least 0.
void o_ability_icon::set_ability(int j) {
  Game& g = game();
  o_player_stats* stats = g.first<o_player_stats>();
  if (!stats) return;
  const int k = j + 1;
  const auto slot = static_cast<std::size_t>(j);
  const double cost = price[static_cast<std::size_t>(k)];
  rt::ValueMap& map = main_save_map(g);
  // Having exactly the price is enough. An owned ability falls to the next branch whatever the
  // coins are, so only one that is both unowned and too dear is refused.
  if (stats->coins >= cost && !owned(*stats)) {
    set_game_steam_achievement(g, "GET_FIRST_ABILITY");
    shop::purchase_flourish(*this, aim_spark);
    stats->coins -= cost;
    stats->bought_ability[slot] = true;
    stats->ability_order = k;
    map.set(stats->key_ability, stats->ability_order);
    map.set(stats->key_coins, stats->coins);
    map.set(stats->key_bought_ability[slot], true);
    save_game(g);
  } else if (owned(*stats)) {
    shop::purchase_flourish(*this, aim_spark);
    stats->ability_order = k;
    map.set(stats->key_ability, stats->ability_order);
    save_game(g);
  } else {
    shop::refuse(g);
  }
}

void o_ability_icon::on_draw() {
  Game& g = game();
  const o_player_stats* stats = g.first<o_player_stats>();
  if (stats && overlaps_at<o_player>(0, 0)) {
    rt::DrawList& draw = g.draw;
    const rt::FontId font = set_language_fonts(g, font_);
    draw.set_font(font);
    draw.set_halign(rt::Align::middle);
    const double top = y - sprite_height();
    const AbilityTexts& texts = ability_texts[static_cast<std::size_t>(ability())];
    draw_text_shadow(draw, x, top - buff, text(g, texts.name), rt::c_black, name_col, 1);
    const std::string description = text(g, texts.description);
    for (const auto& [dx, col] : {std::pair{1.0, rt::c_black}, std::pair{0.0, name_col}}) {
      rt::DrawCmd& line = draw.text(x + dx, top - description_rise + dx, description, font, col);
      line.wrap_width = description_width;
      line.line_sep = description_gap;
    }
    if (!owned(*stats)) {
      const double cost = price[static_cast<std::size_t>(ability())];
      // The price line is not translated.
      const std::string line = "Buy for: " + std::to_string(static_cast<long long>(cost)) + " Pobcoins";
      // Measured with the same font, width and line gap as the drawn text, so a longer description
      // pushes the price down: a height of 28 puts it at top + 6.
      const double below = g.fonts.layout(font, description, description_width, description_gap).height;
      draw_text_shadow(draw, x, top - price_rise + below, line, rt::c_black,
                       stats->coins >= cost ? shop::affordable_col : shop::too_dear_col, 1);
    } else {
      draw_text_shadow(draw, x, top + acquired_drop, text(g, "shop_acquired"), rt::c_black, shop::had_col, 1);
    }
    draw.set_halign(rt::Align::start);
  }
  draw_self();
}

void register_ability_shop(Game& game) {
  game.types.add<o_ability_icon, rt::Instance>()
      .field("y_before", &o_ability_icon::y_before)
      .field("buff", &o_ability_icon::buff)
      .field("collided", &o_ability_icon::collided)
      .on_collision(&o_ability_icon::on_player);
}
