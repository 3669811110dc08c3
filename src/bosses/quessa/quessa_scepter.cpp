/*
 * Flies a thief rightwards through the scepter's ceremony, silencing the jingle and ending the
 * zoom on contact. Once far enough past the view it opens the player's speech and removes both the
 * scepter and itself. The script on the last page then hands control back to the player.
 */
#include "bosses/quessa/quessa_scepter.hpp"

#include "core/music.hpp"
#include "player/player.hpp"
#include "story/speech_bubble.hpp"
#include "story/talk_pages.hpp"
#include "world/scepter_pickups.hpp"

namespace {

// The script name in the last row must match the one registered below.
constexpr PageRow stolen_rows[] = {
    {"player_quessa_scepter_text0", "o_player", "o_player", ""},
    {"player_quessa_scepter_text1", "o_player", "o_player", ""},
    {"player_quessa_scepter_text2", "o_player", "o_player", "text_player_got_to_idle"},
};
constexpr PageTable stolen_pages{"o_quessa_scepter", stolen_rows};

constexpr std::string_view arrival_room = "rm_lvl4_0";
constexpr double city_music_change_ms = 1;

}  // namespace

void o_quessa_scepter::on_create() { sprite = game().sprites.find("s_quessa_scepter"); }

void o_quessa_scepter::on_frame() {
  Game& g = game();
  // Looked up anew each frame, since the scepter may be gone; the thief then flies on at its last
  // height and still opens the speech.
  auto* scepter = g.find_as<o_scepter_pickup_quessa>(inst);
  x += fly_speed;
  if (scepter) y = scepter->y;
  if (scepter && box().overlaps(scepter->box())) {
    g.global.music_to_play = rt::no_sound;
    g.audio.stop_sound(g.audio.find("a_music_jingle"));
    // The scream once, though the overlap lasts several frames.
    if (!screamed_) g.audio.play("a_quessa_bird_scream", scream_priority);
    screamed_ = true;
    frame = 1;
    ceremony_zoom_over(g, *scepter);
  }
  if (x <= g.view.x + gone_views * g.view.width) return;
  TalkPages pages;
  pages.take_pages(stolen_pages, *this);
  // The pages and bubble take this object, so they come before `destroy`.
  open_bubble(*this, pages, PagePlacement{});
  if (scepter) g.destroy(*scepter);
  destroy();
}

void text_player_got_to_idle(o_textbox_bubble& bubble) {
  Game& g = bubble.game();
  if (o_player* player = g.first<o_player>()) player->state = o_player::state_idle;
  // The player is freed in any room; only the music depends on this one.
  if (g.room_name() != arrival_room) return;
  const rt::SoundId city = g.audio.find("a_music_city");
  request_music(g, city, city_music_change_ms);
  g.global.music_level = city;
  store_level_music(g, city);
}

void register_quessa_scepter(Game& game) {
  game.types.add<o_quessa_scepter, rt::Instance>().field("inst", &o_quessa_scepter::inst);
  game.scripts.add("text_player_got_to_idle", text_player_got_to_idle);
}
