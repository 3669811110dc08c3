#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/game.hpp"
#include "core/input.hpp"
#include "world/health_pickup.hpp"

class o_player;

// The caption of the pickup ceremonies: its creator fills the pages and removes it.
class o_gun_text : public GameObject, public InputVariables {
 public:
  static constexpr std::string_view type_name = "o_gun_text";
  static constexpr int font_timer = 0;
  static constexpr double type_step = 0.5;
  static constexpr double default_text_width = 124;
  static constexpr double default_sep = 20;

  std::vector<std::string> my_text;  // translated pages
  int page = 0;
  double char_count = 0;
  double text_width = default_text_width;
  double sep = default_sep;
  std::vector<rt::FontId> my_font;  // per page

  void on_create() override;
  void on_timer(int n) override;
  void on_begin_frame() override;
  void on_frame() override;
  void on_draw() override;

 private:
  double page_length() const;
};

// What the gun and scepter pickups share of the ceremony: the zoom on the player holding the
// item, the camera taken over and handed back.
struct PickupCeremony {
  static constexpr int timer_zoom = 0;
  static constexpr double zoom_frames = 240;  // 4 s
  static constexpr int jingle_priority = 8;
  static constexpr int light_col = 16711680;  // blue
  static constexpr double caption_above = 84;
  static constexpr double caption_width = 180;
  static constexpr double hold_above = 48;  // the item floats this far above the player
  static constexpr double follow_step = 0.1;
  static constexpr double zoom_in_width = 320, zoom_in_height = 180, zoom_in_step = 0.05;
  static constexpr double zoom_out_width = 640, zoom_out_height = 360, zoom_out_step = 0.2;
  static constexpr double zoom_out_done_width = 630;

  bool collected = false;
  bool destroy = false;  // the zoom-out has started
  rt::InstanceId sunshine = rt::noone;
  rt::InstanceId bg = rt::noone;
  double target_level = 1;
};

// The ceremony's fields in a pickup's field table.
template <typename T>
rt::TypeBuilder<T>& ceremony_fields(rt::TypeBuilder<T>& type) {
  return type.template field<double>("target_level", &PickupCeremony::target_level)
      .template field<bool>("collected", &PickupCeremony::collected)
      .template field<bool>("destroy", &PickupCeremony::destroy)
      .template field<int>("sunshine", &PickupCeremony::sunshine)
      .template field<int>("bg", &PickupCeremony::bg);
}

// The pause and the HUD off, the camera taken from the player and `collected` set.
void ceremony_hold_game(Game& game, PickupCeremony& ceremony);
// The caption with its first page translated from the key, above the player.
void ceremony_caption(Game& game, const o_player& player, std::string_view key);
void ceremony_halo(o_health_pickup& item, PickupCeremony& ceremony);
void ceremony_backdrop(Game& game, PickupCeremony& ceremony);
// The victory pose and the 4-s zoom armed on the item.
void ceremony_pose(o_health_pickup& item, o_player& player);
// Timer 0 of the item: the zoom-out begins and the backdrop fades.
void ceremony_zoom_over(Game& game, PickupCeremony& ceremony);
// One frame of the ceremony once collected. At the end of the zoom-out it hands everything
// back (the player's state too when hand_back_player) and removes the item.
void ceremony_frame(o_health_pickup& item, PickupCeremony& ceremony, bool hand_back_player);
// The chapter the item gives, written and saved; a pickup never lowers the chapter.
void ceremony_store_level(Game& game, double target_level);

// An item with the ceremony: it bobs as a health pickup until collected, then runs the
// ceremony's frames; drawn as its own picture.
class CeremonyItem : public o_health_pickup, public PickupCeremony {
 public:
  void on_timer(int n) override;
  void on_frame() override;
  void on_draw() override;

 protected:
  // False where another hands the player back at the end.
  virtual bool hands_back_player() const { return true; }
};

// The gun a boss leaves behind: the ceremony, and the gun owned and saved at the touch.
class o_gun_pickup : public CeremonyItem {
 public:
  static constexpr std::string_view type_name = "o_gun_pickup";
  static constexpr int collect_priority = 8;
  static constexpr double collect_pitch = 0.7;

  int my_gun = 1;

  void on_create() override;
  void on_destroy() override;
  void on_player(o_player& player);
};

void register_gun_pickup(Game& game);
