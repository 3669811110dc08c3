/*
 * Equips an ability on touch and shows its name above the stand. Touch and label both take their
 * index from row(), so the name shown is the ability given. Without player stats a touch changes
 * nothing.
 */
#include "levels/ability_stand_in.hpp"

#include <algorithm>
#include <array>

#include "core/language.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "core/shared_helpers.hpp"
#include "player/player.hpp"

namespace {

// Same order as the stats' ability_state, since row() indexes both.
constexpr std::array<std::string_view, o_player_stats::ability_count> ability_names = {
    "shop_shot_name", "shop_heal_name", "shop_invinc_name", "shop_shield_name", "shop_proppeler_name",
    "shop_vandrix_name"};

}  // namespace

void o_ability_stand_in::on_create() {
  sprite = game().sprites.find("s_ability_stand_in");
  frame_speed = 0;
  label_font_ = world().fonts.find("fnt_small_damage");
}

int o_ability_stand_in::row() const {
  // The cast drops fractions and the clamp keeps the index in the tables: 2.9 gives 2, -3 gives 0
  // and 9 gives 5.
  return std::clamp(static_cast<int>(ability), 0, o_player_stats::ability_count - 1);
}

void o_ability_stand_in::on_player(o_player& player) {
  o_player_stats* stats = game().first<o_player_stats>();
  if (!stats) return;
  const int chosen = row();
  stats->ability_order = chosen;
  main_save_map(game()).set(stats->key_ability, chosen);
  player.state_array[o_player::state_ability] = stats->ability_state[static_cast<std::size_t>(chosen)];
  set_player_stamina_ability_add(player);
  player.stamina = player.max_stamina;
}

void o_ability_stand_in::on_draw() {
  draw_self();
  rt::DrawList& draw = world().draw;
  draw.set_font(label_font_);
  draw.set_halign(rt::Align::middle);
  draw.set_valign(rt::Align::end);
  // With the box top at 100, ability 0 is labelled at 94 and ability 1 at 84; without a box, y
  // stands in.
  const double top = (has_box() ? box().top : y) - label_rise - label_row * (row() % 2);
  draw_text_shadow(draw, x, top, text(game(), ability_names[static_cast<std::size_t>(row())]), rt::c_black,
                   rt::c_white, 1);
}

void register_ability_stand_in(Game& game) {
  game.types.add<o_ability_stand_in, rt::Instance>()
      .field("ability", &o_ability_stand_in::ability)
      .on_collision(&o_ability_stand_in::on_player);
}
