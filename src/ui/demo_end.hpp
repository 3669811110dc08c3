#pragma once
#include <string_view>

#include "core/game.hpp"
#include "core/input.hpp"

class o_bullet_player_parent;

// The store page the demo's end links to: a build setting (MURVELLINE_STORE_PAGE in CMake).
inline constexpr const char* store_page = MURVELLINE_STORE_PAGE;

// The demo's last screen: its texts under a black veil that lifts after 2 s; action or jump
// opens the store page, once per press; 10 s after it starts the main save is deleted and the
// game starts over from its first room.
class o_demo_end : public GameObject, public InputVariables {
 public:
  static constexpr std::string_view type_name = "o_demo_end";
  static constexpr int veil_timer = 0;
  static constexpr int end_timer = 1;
  static constexpr double veil_frames = 2 * 60;
  static constexpr double end_frames = 10 * 60;
  static constexpr double veil_step = 0.025;
  static constexpr double wishlist_dy = 32;
  static constexpr int shadow_col = 8421504;  // grey
  static constexpr const char* coming_line = "More coming soon... In the full game!";
  static constexpr const char* wishlist_line = "Wishlist on Steam!";

  double veil_alpha = 1;
  bool reported = false;  // action or jump was reported in the last frame

  void on_create() override;
  void on_frame() override;
  void on_timer(int n) override;
  void on_draw() override;

 private:
  rt::FontId font_ = rt::no_font;
};

// A sign in a demo room: every player bullet that touches it turns it to its next frame and is
// spent.
class o_steam_wishlist : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_steam_wishlist";

  void on_create() override;
  void on_bullet(o_bullet_player_parent& bullet);
};

void register_demo_end(Game& game);
