#pragma once
#include <string>
#include <string_view>

#include "core/game.hpp"
#include "runtime/curve.hpp"

class o_player;

// The banner that names a level's zone: it slides in from the right along the "card" curve, each
// part at its own speed, stays, slides out, and is gone after about 8 s. Its creator sets the
// zone's icon, level and name right after making it.
class o_title_card : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_title_card";
  static constexpr const char* curve_name = "card";
  static constexpr double face_start_x = -196;
  static constexpr double start_title_x = 9999, start_title_y = 280;
  static constexpr double start_ac_spd = 0.0021;
  static constexpr double face_fall = 0.5;
  static constexpr double off_right = 360, in_from_right = 150;  // title_x at v = 0 and v = 1, from the view's right edge
  static constexpr double level_dx = -312, level_speed = 1.6, level_y = 252;
  static constexpr double zone_dx = -220, zone_speed = 1.4, zone_y = 276;
  static constexpr double logo_dx = 332, logo_speed = 0.6, logo_y = 60;
  static constexpr int level_col = 65535;  // yellow
  static constexpr int sound_priority = 6;
  static constexpr double sound_pitch = 0.7;
  static constexpr const char* default_zone = "zone_plains";

  double my_index = 0;  // the zone icon's frame
  double my_level = 1;  // the chapter number shown
  std::string my_zone;  // the zone's name, translated
  double ac_position = 0;
  double ac_spd = start_ac_spd;
  double face_x = face_start_x, face_y = 0;
  double title_x = start_title_x, title_y = start_title_y;

  void on_create() override;
  void on_frame() override;
  void on_draw() override {}
  void on_draw_screen() override;

  // Where the lines end and the logo stands, right-aligned from the anchor.
  double level_x() const { return (title_x + level_dx) * level_speed; }
  double zone_x() const { return (title_x + zone_dx) * zone_speed; }
  double logo_x() const { return (title_x + logo_dx) * logo_speed; }

 private:
  rt::CurveId curve_ = rt::no_curve;
  rt::SpriteId face_ = rt::no_sprite, plate_ = rt::no_sprite, icon_ = rt::no_sprite, logo_ = rt::no_sprite;
  rt::FontId level_font_ = rt::no_font, zone_font_ = rt::no_font;
  std::string level_word_, zone_word_;
};

// An invisible trigger in a level room: the first touch per visit makes a title card with its
// three settings and removes the trigger. Every placed one sets all three; the room checker
// names one that does not, and one without them shows the card's own start values.
class o_title_card_creator : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_title_card_creator";
  static constexpr const char* trigger_sprite = "s_title_card_creator";

  double my_index = 0;
  double my_level = 1;
  std::string my_zone;

  void on_create() override;
  void touch_player(o_player& player);
};

// A card as its creators make one: on layer "System" at (-196, 0), then given its settings.
o_title_card& make_title_card(Game& game, double index, double level, const std::string& zone);

void register_title_cards(Game& game);
