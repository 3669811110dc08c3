/*
 * Chooses a portrait from the player's state in on_frame and paints the bars, icons, portrait and
 * counts in on_draw_screen. The two meet in player_spr and image_count: the first sets the sprite
 * and its hold time, the second counts drawn frames against that time and flips the picture.
 * Player and stats are looked up anew each time, so without a player nothing is drawn, and without
 * stats the levels and counts read 0. The portrait's animation and the stamina flash advance while
 * drawing, so both pause while the HUD is hidden.
 */
#include "ui/hud.hpp"

#include <algorithm>
#include <string>

#include "core/player_stats.hpp"
#include "core/shared_helpers.hpp"
#include "player/player_animation.hpp"
#include "runtime/value_map.hpp"

// Indexed by PortraitSlot, so the words must keep that enum's order; a swapped pair would load
// without complaint and show the wrong pose.
const std::array<std::string_view, portrait_slot_count> portrait_words = {
    "walk", "walk_down", "walk_up", "idle", "idle_up", "idle_down",
    "sleep", "jump_up", "jump_down", "shoot", "shoot_up", "shoot_down"};

namespace {

// The HUD's points on the screen layer; the bars and plates hang from the anchor.
constexpr double anchor_x = 42, anchor_y = 24;
constexpr double portrait_x = 46, portrait_y = 26;
constexpr double ability_x = 104, ability_y = 60;
constexpr double gun_x = 84, gun_y = 60;
constexpr double hp_x = 96, hp_y = 44;
constexpr double stamina_x = 97, stamina_y = 54;
constexpr double counts_inset = 78;  // from the view's right edge to the counts' right end
constexpr double coins_y = 36, badges_y = 68;

// A saved level or order used as a frame: kept to the frames the sprite has.
int frame_in(const rt::World& world, rt::SpriteId id, double index) {
  // An unknown sprite counts as having one frame, and the max keeps the upper bound from dropping
  // below 0, which std::clamp does not allow. On a sprite of 5 frames an index of 7 gives 4, and
  // 2.9 is cut to 2.
  const rt::Sprite* s = world.sprites.get(id);
  const int last = s ? s->frames - 1 : 0;
  return std::clamp(static_cast<int>(index), 0, std::max(last, 0));
}

// A bar's share, 0 to 1: health far below 0 or a maximum of 0 must not mirror or blow up the fill.
double fill_share(double value, double maximum) {
  return maximum > 0 ? std::clamp(value / maximum, 0.0, 1.0) : 0;
}

// An unknown sprite gives 0, so callers can add the result to a position without a check of their
// own.
double half_width(const rt::World& world, rt::SpriteId id) {
  const rt::Sprite* s = world.sprites.get(id);
  return s ? s->width / 2.0 : 0;
}

double half_height(const rt::World& world, rt::SpriteId id) {
  const rt::Sprite* s = world.sprites.get(id);
  return s ? s->height / 2.0 : 0;
}

}  // namespace

void set_player_ui_sprites(o_ui& ui) {
  for (int s = 0; s < skin_count; ++s) {
    for (int slot = 0; slot < portrait_slot_count; ++slot) {
      // Slot word and skin name are joined here, so a new skin needs twelve sprites named after
      // this pattern.
      const std::string name = "s_player_ui_" + std::string(portrait_words[static_cast<std::size_t>(slot)]) + "_" +
                               std::string(skin_names[static_cast<std::size_t>(s)]);
      ui.skin[static_cast<std::size_t>(s)][static_cast<std::size_t>(slot)] = ui.world().sprites.find(name);
    }
  }
}

void o_ui::on_create() {
  const rt::SpriteCatalogue& sprites = world().sprites;
  // Filled by position, so the order must match the fields of Art. Nearly all of them are sprite
  // ids, and the compiler would not notice two that changed places.
  art_ = Art{sprites.find("s_ui_ability"),
             sprites.find("s_ui_gun_pistol"),
             sprites.find("s_ui_hp"),
             sprites.find("s_ui_mana"),
             sprites.find("s_ui_mana1"),
             sprites.find("s_ui_hp_bar"),
             sprites.find("s_ui_energy_bar"),
             sprites.find("s_ui_player_overlay_back"),
             sprites.find("s_ui_player_overlay_front"),
             sprites.find("s_coin_md"),
             sprites.find("s_badge_ui"),
             sprites.find("s_player_ui_ladder_climb"),
             sprites.find("s_player_ui_ladder_climb_shoot"),
             world().fonts.find("fnt_ui")};
  set_player_ui_sprites(*this);
  // Holds until on_frame meets the player in one of the states it handles; unlike the table's
  // portraits, this one carries no skin in its name.
  player_spr = sprites.find("s_player_ui_idle_up");
}

rt::SpriteId o_ui::portrait(const o_player& player, int slot) const {
  // The body's skin, so a saved order out of range shows the same skin on both.
  return skin[static_cast<std::size_t>(equipped_skin(player))][static_cast<std::size_t>(slot)];
}

void o_ui::set_player_ui_shooting_sprites(const o_player& player) {
  // Without the action key the portrait chosen before stays as it is. With it, up wins over down
  // when both are held.
  if (!player.key_action_held) return;
  image_count = hold_shoot;
  player_spr = portrait(player, player.key_up ? portrait_shoot_up : player.key_down ? portrait_shoot_down : portrait_shoot);
}

void o_ui::falling_override(const o_player& player) {
  if (!player.falling) return;
  player_spr = portrait(player, portrait_jump_down);
  image_count = hold_air;
}

void o_ui::on_frame() {
  const o_player* p = world().first<o_player>();
  if (!p) return;
  switch (p->state) {
    case o_player::state_idle:
      // 1.
      image_count = hold_idle;
      player_spr = portrait(*p, p->key_up     ? portrait_idle_up
                            : p->key_down ? portrait_idle_down
                            : p->sleep    ? portrait_sleep
                                          : portrait_idle);
      // The later call wins: a player who falls while shooting gets the shooting portrait and
      // hold_shoot, not the falling one. Swapping the two would hide the shooting pose in the air.
      falling_override(*p);
      set_player_ui_shooting_sprites(*p);
      break;
    case o_player::state_walk:
      // 2.
      image_count = hold_walk;
      player_spr = portrait(*p, p->key_up ? portrait_walk_up : p->key_down ? portrait_walk_down : portrait_walk);
      falling_override(*p);
      set_player_ui_shooting_sprites(*p);
      break;
    case o_player::state_jump:
      // 3.
      image_count = hold_air;
      player_spr = portrait(*p, portrait_jump_up);
      set_player_ui_shooting_sprites(*p);
      break;
    case o_player::state_wall_climb:
      // 4.
      image_count = hold_air;
      // A climb_spd of exactly 0 counts as going down.
      player_spr = portrait(*p, p->climb_spd < 0 ? portrait_jump_up : portrait_jump_down);
      set_player_ui_shooting_sprites(*p);
      break;
    case o_player::state_ladder:
      // 5.
      if (p->key_action_held) {
        // The ladder portraits come from art_ and not from the skin table, so they look the same
        // in all skins.
        player_spr = art_.ladder_shoot;
        image_count = hold_shoot;
      } else {
        player_spr = art_.ladder;
        // image_spd is not reset when the hold time changes. After a longer rest on the ladder it
        // already exceeds hold_air, so the first drawn frame of a new climb flips the picture at
        // once.
        image_count = p->key_up || p->key_down ? hold_air : hold_still;
      }
      break;
    default:
      // 6. The last pose and its hold time stay.
      break;
  }
}

void o_ui::on_draw_screen() {
  const o_player* p = world().first<o_player>();
  if (!p || !can_draw_ui || global().ui_off) return;
  const o_player_stats* stats = world().first<o_player_stats>();
  const double ability_order = stats ? stats->ability_order : 0;
  const double hp_level = stats ? stats->hp_level : 0;
  const double stamina_level = stats ? stats->stamina_level : 0;
  rt::DrawList& draw = world().draw;
  draw.sprite(art_.ability, frame_in(world(), art_.ability, ability_order), ability_x, ability_y);
  draw.sprite(art_.gun, frame_in(world(), art_.gun, p->gun_check), gun_x, gun_y);
  draw_bars(*p, hp_level, stamina_level);
  draw_portrait(*p);
  draw_counts(stats ? stats->coins : 0, stats ? stats->eyes : 0);
}

void o_ui::draw_bars(const o_player& p, double hp_level, double stamina_level) {
  rt::DrawList& draw = world().draw;
  draw.sprite(art_.hp, frame_in(world(), art_.hp, hp_level), hp_x, hp_y, fill_share(p.hp, p.max_hp), 1);
  // 8.
  rt::SpriteId fill = art_.mana;
  // The count runs from 1 to 12 while stamina is full: 1 to 5 show the plain fill, 6 to 12 the
  // bright one, then it starts over. Below full stamina it keeps its value, so the next flash goes
  // on from there.
  if (p.stamina >= p.max_stamina) {
    count += 1;
    if (count >= flash_bright_from) fill = art_.mana1;
    if (count >= flash_cycle) count = 0;
  }
  draw.sprite(fill, frame_in(world(), fill, stamina_level), stamina_x, stamina_y,
              fill_share(p.stamina, p.max_stamina), 1);
  // The plates hang from the anchor at full size and follow the fills in drawing order; only the
  // fills are scaled by the share.
  draw.sprite(art_.hp_bar, frame_in(world(), art_.hp_bar, hp_level), anchor_x, anchor_y);
  draw.sprite(art_.energy_bar, frame_in(world(), art_.energy_bar, stamina_level), anchor_x, anchor_y);
}

void o_ui::draw_portrait(const o_player& p) {
  rt::DrawList& draw = world().draw;
  const rt::World& w = world();
  // The order of the three draws is the layering: back plate, portrait, front plate.
  draw.sprite(art_.back, 0, anchor_x + half_width(w, art_.back), anchor_y + half_height(w, art_.back));
  // facing serves as the horizontal scale, so -1 mirrors the portrait.
  draw.sprite(player_spr, ui_image_index, portrait_x + half_width(w, player_spr),
              portrait_y + half_height(w, player_spr), p.facing, 1);
  draw.sprite(art_.front, 0, anchor_x + half_width(w, art_.front), anchor_y + half_height(w, art_.front));
  // 9.
  image_spd += 1;
  // The test is "greater than", so a hold of 3 flips at the fourth drawn frame and a hold of 7.2
  // at the eighth. The index swaps between 0 and 1, so a portrait uses two frames.
  if (image_spd > image_count) {
    ui_image_index = 1 - ui_image_index;
    image_spd = 0;
  }
}

void o_ui::draw_counts(double coins, double eyes) {
  rt::DrawList& draw = world().draw;
  const rt::World& w = world();
  // Taken from the view's width so the counts keep their distance from the right edge: a view 480
  // wide gives 402.
  const double right = w.view.width - counts_inset;
  // The counts grow leftward from their right end; the icons stand at fixed points beside them.
  const std::pair<double, double> counts[] = {{coins, coins_y}, {eyes, badges_y}};
  const rt::SpriteId icons[] = {art_.coin, art_.badge};
  draw.set_font(art_.font);
  for (std::size_t i = 0; i < 2; ++i) {
    const auto [value, top] = counts[i];
    // Set anew on each pass, because the first pass ends with the start alignment, which is also
    // what later drawing finds.
    draw.set_halign(rt::Align::end);
    draw.set_valign(rt::Align::start);
    draw_text_shadow(draw, right, top, rt::number_text(value), rt::c_black, rt::c_white, 1);
    draw.set_halign(rt::Align::start);
    // Twice the half width is one whole icon: a coin 16 wide is drawn at right + 16.
    draw.sprite(icons[i], 0, right + 2 * half_width(w, icons[i]), top + half_height(w, icons[i]));
  }
}

// can_draw_ui is the one field registered by name; the sprites and counters are set up again by
// on_create.
void register_hud(Game& game) { game.types.add<o_ui, rt::Instance>().field("can_draw_ui", &o_ui::can_draw_ui); }
