#pragma once
#include <array>
#include <string_view>

#include "core/game.hpp"
#include "player/player.hpp"

// The portrait slots of each skin's row of portraits, numbered from 0 in this order.
enum PortraitSlot : int {
  portrait_walk, portrait_walk_down, portrait_walk_up,
  portrait_idle, portrait_idle_up, portrait_idle_down,
  portrait_sleep, portrait_jump_up, portrait_jump_down,
  portrait_shoot, portrait_shoot_up, portrait_shoot_down,
};
constexpr int portrait_slot_count = 12;
// The pose word of each slot in the portrait sprites' names.
extern const std::array<std::string_view, portrait_slot_count> portrait_words;

// The HUD placed in the play rooms: health and stamina bars, the gun and ability icons, a
// portrait that follows what the player does in the skin it wears, and the coin and badge
// counts. It only reads the player and the progression record.
class o_ui : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_ui";
  // Hold times of a portrait frame, in drawn frames.
  static constexpr double hold_idle = 18;    // 0.3 s
  static constexpr double hold_walk = 7.2;   // 0.12 s
  static constexpr double hold_air = 6;      // 0.1 s: jumping, falling, on a wall, moving on a ladder
  static constexpr double hold_shoot = 3;    // 0.05 s
  static constexpr double hold_still = 59940;  // 999 s: a ladder portrait stands still
  // The full-stamina flash: the plain fill up to this count, the bright one up to the cycle's end.
  static constexpr double flash_bright_from = 6;
  static constexpr double flash_cycle = 12;

  bool can_draw_ui = true;
  std::array<std::array<rt::SpriteId, portrait_slot_count>, skin_count> skin{};
  rt::SpriteId player_spr = rt::no_sprite;
  int ui_image_index = 0;
  double image_spd = 0;
  double image_count = hold_idle;
  double count = 0;

  void on_create() override;
  void on_frame() override;
  void on_draw_screen() override;

  // The shooting override of the portrait choice.
  void set_player_ui_shooting_sprites(const o_player& player);

 private:
  // The portrait of a slot in the equipped skin.
  rt::SpriteId portrait(const o_player& player, int slot) const;
  // Idle or walking in the air: the falling portrait.
  void falling_override(const o_player& player);
  void draw_bars(const o_player& player, double hp_level, double stamina_level);
  void draw_portrait(const o_player& player);
  void draw_counts(double coins, double eyes);

  struct Art {
    rt::SpriteId ability, gun, hp, mana, mana1, hp_bar, energy_bar, back, front, coin, badge;
    rt::SpriteId ladder, ladder_shoot;
    rt::FontId font;
  } art_{};
};

// Fills the portrait table of the HUD: one sprite per skin and slot.
void set_player_ui_sprites(o_ui& ui);

void register_hud(Game& game);
