/*
 * Steps the game's chapter when the player uses the lever, and restarts the room so that it is
 * built for the new chapter. The level lives in the globals, with a copy in the manager's
 * room_save_data under the lever's key; the re-created lever reads that copy back. Without a
 * stored value the current level stays.
 */
#include "story/chapter_lever.hpp"

#include <string>

#include "core/game_manager.hpp"
#include "core/language.hpp"
#include "core/save_keys.hpp"
#include "core/shared_helpers.hpp"
#include "player/player.hpp"
#include "story/speech_bubble.hpp"

void o_chapter_lever::on_create() {
  sprite = game().sprites.find("s_chapter_lever");
  frame_speed = 0;
  font_ = game().fonts.find(o_textbox_bubble::dialogue_font);
  key_ = save_data_get_key(*this);
  // Before the room's gated characters are created, so that they follow the chapter too.
  put_back_chapter();
}

// Again after the progress record has put back the saved chapter.
void o_chapter_lever::on_room_start() { put_back_chapter(); }

void o_chapter_lever::put_back_chapter() {
  if (const o_game_manager* manager = game().first<o_game_manager>(); manager && manager->room_save_data.has(key_)) {
    global().level = manager->room_save_data.get_number(key_, global().level);
  }
}

void o_chapter_lever::on_player(o_player& /*player*/) {
  get_input(game());
  if (!key_up_pressed && !key_action) return;
  Globals& g = global();
  // Wraps to 0 from last_chapter, and from any level above it.
  g.level = g.level >= last_chapter ? 0 : g.level + 1;
  if (o_game_manager* manager = game().first<o_game_manager>()) manager->room_save_data.set(key_, g.level);
  world().restart_room();
}

void o_chapter_lever::on_draw() {
  // The level picks the picture's frame, which holds because on_create set the frame speed to 0.
  frame = global().level;
  draw_self();
  rt::DrawList& draw = world().draw;
  draw.set_halign(rt::Align::middle);
  draw.set_font(set_language_fonts(game(), font_));
  draw_text_shadow(draw, x, y - label_rise, "LEVEL " + std::to_string(static_cast<int>(global().level)), rt::c_black,
                   rt::c_white, 1);
  // Alignment stays set on the shared draw list, so it is put back for whatever draws next.
  draw.set_halign(rt::Align::start);
}

void register_chapter_lever(Game& game) {
  game.types.add<o_chapter_lever, rt::Instance>().on_collision<o_player>(&o_chapter_lever::on_player);
}
