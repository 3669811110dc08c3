#pragma once
#include <string>
#include <string_view>

#include "core/game.hpp"

// Two placed set pieces that stand apart from the story; nothing in the game creates them.

// The scare: a caption, a glitching figure, a checkpoint in the first level, then the main save
// is deleted and the game quits. `alpha` is the caption's opacity; the figure stays opaque.
class o_secret_kid : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_secret_kid";
  static constexpr int caption_timer = 0;
  static constexpr int glitch_timer = 1;
  static constexpr int eyes_timer = 2;
  static constexpr int delete_timer = 3;
  static constexpr double caption_frames = 6 * 60;
  static constexpr double glitch_frames = 10 * 60;
  static constexpr double eyes_frames = 6 * 60;
  static constexpr double delete_frames = 18 * 60;
  static constexpr double shake_strength = 6;
  static constexpr double shake_seconds = 5;
  static constexpr double caption_drop = 92;  // below its y
  static constexpr double saved_x = 192;
  static constexpr double saved_y = 128;
  static constexpr const char* saved_room = "rm_lvl1_0";

  std::string txt;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_draw() override;

 private:
  rt::SpriteId kid_ = rt::no_sprite;
  rt::SpriteId glitch_ = rt::no_sprite;
  rt::FontId font_ = rt::no_font;
};

// The trailer's figure: it waves and talks until the falling logo crushes it.
class o_pobbel_trailer : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_pobbel_trailer";
  static constexpr int wave_timer = 0;
  static constexpr int logo_timer = 1;
  static constexpr double wave_frames = 2 * 60;
  static constexpr double logo_frames = 60;
  static constexpr double logo_start_y = -64;
  static constexpr int talk_priority = 6;
  static constexpr int explosions_min = 2, explosions_max = 3;

  bool waving = false;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_destroy() override;
};

// The logo: it falls until it lands, shakes the screen, and a second later the room goes black
// while the logo grows and rises to the room's middle. `alpha` is the black's opacity; the
// logo itself is drawn opaque.
class o_pobbel_logo : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_pobbel_logo";
  static constexpr int black_timer = 0;
  static constexpr double fall_step = 9;
  static constexpr double black_frames = 60;
  static constexpr double shake_strength = 10;
  static constexpr double shake_seconds = 0.5;
  static constexpr int land_priority = 8;
  static constexpr double black_step = 0.1;
  static constexpr double grow_step = 0.05;
  static constexpr double grown_scale = 2;
  static constexpr double rise_step = 4;
  static constexpr double settle_distance = 5;

  bool destroy = false;  // landed

  void on_create() override;
  void on_frame() override;
  void on_draw() override;
};

void register_set_pieces(Game& game);
