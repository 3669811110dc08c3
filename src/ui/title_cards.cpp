/*
 * Makes and animates the title card. A trigger's touch leads to `make_title_card`, which creates
 * the card with its start values and then puts the level's settings over them. Each frame one
 * position along the curve gives `face_x`, that gives `title_x`, and the drawing derives the
 * places of the text lines and the logo from `title_x`. At the end of the curve the card destroys
 * itself.
 */
#include "ui/title_cards.hpp"

#include "core/language.hpp"
#include "core/shared_helpers.hpp"
#include "player/player.hpp"
#include "runtime/value_map.hpp"

namespace {

constexpr const char* title_card_font = "fnt_title_card";
constexpr const char* menu_font = "fnt_menu";
constexpr double card_x = -196, card_y = 0;

}  // namespace

void o_title_card::on_create() {
  my_level = 1;
  my_zone = text(game(), default_zone);
  my_index = 0;
  ac_position = 0;
  ac_spd = start_ac_spd;
  face_x = face_start_x;
  face_y = 0;
  title_x = start_title_x;
  title_y = start_title_y;
  const rt::SpriteCatalogue& sprites = world().sprites;
  curve_ = world().curves.find(curve_name);
  face_ = sprites.find("s_title_card_pobbel_face");
  plate_ = sprites.find("s_title_card_level_icon");
  icon_ = sprites.find("s_title_card_level_forest_icon");
  logo_ = sprites.find("s_menu_logo2");
  level_font_ = set_language_fonts(game(), world().fonts.find(title_card_font));
  zone_font_ = set_language_fonts(game(), world().fonts.find(menu_font));
  // The fonts and words are looked up once, so a card keeps the language it was made in.
  level_word_ = text(game(), "level") + ": ";
  zone_word_ = text(game(), "zone") + ": ";
  world().audio.play("a_pellow_talk0", sound_priority, false, 1, sound_pitch);
}

void o_title_card::on_frame() {
  const rt::Curve* curve = world().curves.get(curve_);
  // Without the curve v stays 0: the parts keep their start x, but the position still counts up
  // and the card still ends.
  const double v = curve ? curve->sample(ac_position) : 0;
  // At 0.0021 a frame the position needs about 477 steps to reach 1.
  if (at_least(ac_position, 1)) {
    destroy();
    return;
  }
  ac_position += ac_spd;
  // v = 0 gives -196, v = 0.5 gives -98 and v = 1 gives 0.
  face_x = face_start_x - face_start_x * v;
  face_y += face_fall;
  const double view_width = world().view.width;
  // In a view 640 wide this runs from 1000 at v = 0 to 490 at v = 1, with 745 halfway.
  title_x = map_range(face_x, face_start_x, 0, view_width + off_right, view_width - in_from_right);
}

void o_title_card::on_draw_screen() {
  rt::DrawList& draw = world().draw;
  const double face_height = world().sprites.get(face_) ? world().sprites.get(face_)->height : 0;
  draw.sprite(face_, 0, face_x, face_y);
  // A second copy sits exactly one height above the first, so the falling face leaves no gap above
  // it.
  draw.sprite(face_, 0, face_x, face_y - face_height);
  draw.sprite(plate_, 0, title_x, title_y);
  draw.sprite(icon_, my_index, title_x, title_y);
  draw.set_halign(rt::Align::end);
  draw.set_font(level_font_);
  draw_text_shadow(draw, level_x(), level_y, level_word_ + rt::number_text(my_level), rt::c_black, level_col, 1);
  draw.text(zone_x(), zone_y, zone_word_ + my_zone, zone_font_, rt::c_black);
  // Puts the alignment back, since the draw list is shared.
  draw.set_halign(rt::Align::start);
  draw.sprite(logo_, 0, logo_x(), logo_y);
}

void o_title_card_creator::on_create() {
  sprite = world().sprites.find(trigger_sprite);
  visible = false;
  my_index = 0;
  my_level = 1;
  my_zone = text(game(), o_title_card::default_zone);
}

void o_title_card_creator::touch_player(o_player& /*player*/) {
  make_title_card(game(), my_index, my_level, my_zone);
  destroy();
}

o_title_card& make_title_card(Game& game, double index, double level, const std::string& zone) {
  // The settings must follow `create`, because `on_create` fills the same fields with its
  // defaults.
  auto& card = game.create<o_title_card>(card_x, card_y, "System");
  card.my_zone = zone;
  card.my_index = index;
  card.my_level = level;
  return card;
}

void register_title_cards(Game& game) {
  game.types.add<o_title_card, rt::Instance>()
      .field("my_index", &o_title_card::my_index)
      .field("my_level", &o_title_card::my_level)
      .field("my_zone", &o_title_card::my_zone)
      .field("ac_position", &o_title_card::ac_position)
      .field("ac_spd", &o_title_card::ac_spd)
      .field("face_x", &o_title_card::face_x)
      .field("face_y", &o_title_card::face_y)
      .field("title_x", &o_title_card::title_x)
      .field("title_y", &o_title_card::title_y);
  game.types.add<o_title_card_creator, rt::Instance>()
      .field("my_index", &o_title_card_creator::my_index)
      .field("my_level", &o_title_card_creator::my_level)
      .field("my_zone", &o_title_card_creator::my_zone)
      .on_collision(&o_title_card_creator::touch_player);
}
