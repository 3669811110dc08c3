/*
 * Plays two closing scenes, each driven by countdowns and by scripts that run as pages are left.
 * At the card table a timer opens the talk, its last page starts a second timer, and that one
 * stores the trophies, saves and puts up the end card, which restarts the game. In the secret
 * ending the last caption hides the figure, a timer brings it back angry, and another unlocks the
 * achievements and ends the game. Both scenes judge the game played by the same player stats
 * object.
 */
#include "story/endings.hpp"

#include <algorithm>

#include "core/achievements.hpp"
#include "core/game_manager.hpp"
#include "core/language.hpp"
#include "core/music.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "core/screen_effects.hpp"
#include "core/shared_helpers.hpp"
#include "player/player.hpp"
#include "story/speech_bubble.hpp"

namespace {

constexpr const char* end_card_layer = "System";
constexpr const char* end_card_font = "fnt_base";

// The speaker and the voice are separate columns: the player's lines stand at the card figure but
// use the voice of o_player. The script of the fourth row changes the scene in time for the fifth.
constexpr PageRow after_credits_rows[] = {
    {"after_credits0", o_player_cards::type_name, "o_player", ""},
    {"after_credits1", self_speaker, "o_boss_wobblethorn", ""},
    {"after_credits2", o_player_cards::type_name, "o_player", ""},
    {"after_credits3", o_player_cards::type_name, "o_player", "scr_wobblethorn_cards"},
    {"after_credits4", self_speaker, "o_boss_wobblethorn", "scr_wobblethorn_cards1"},
};
constexpr PageTable after_credits_pages{o_npc_wobblethorn_cards::type_name, after_credits_rows};

constexpr PageRow secret_ending_rows[] = {
    {"blue_pobbel_ending0", self_speaker, "o_sign", ""}, {"blue_pobbel_ending1", self_speaker, "o_sign", ""},
    {"blue_pobbel_ending2", self_speaker, "o_sign", ""}, {"blue_pobbel_ending3", self_speaker, "o_sign", ""},
    {"blue_pobbel_ending4", self_speaker, "o_sign", ""}, {"blue_pobbel_ending5", self_speaker, "o_sign", ""},
    {"blue_pobbel_ending6", self_speaker, "o_sign", ""}, {"blue_pobbel_ending7", self_speaker, "o_sign", "scr_blue_pobbel"},
};
constexpr PageTable secret_ending_pages{o_npc_blue_pobbel_secret_ending::type_name, secret_ending_rows};

// "NO_ABILITY" for a game played without an ability, and "NO_HIT" where the ending grants it.
void unlock_earned(Game& game, bool grants_no_hit) {
  const o_player_stats* stats = game.first<o_player_stats>();
  // Without a stats object both stay false, so a game that cannot be judged earns neither.
  const bool no_ability = stats && !stats->ability_used;
  const bool no_hit = stats && !stats->taken_damage;
  if (no_ability) set_game_steam_achievement(game, "NO_ABILITY");
  if (grants_no_hit && no_hit) set_game_steam_achievement(game, "NO_HIT");
}

// The trophy flags the menu shows, each set as its condition holds.
void store_trophies(Game& game) {
  const o_player_stats* stats = game.first<o_player_stats>();
  const o_achievement_manager* keys = game.first<o_achievement_manager>();
  if (!keys) return;
  rt::ValueMap& map = game_manager(game).achievement_map();
  // The plain trophy needs only a finished game, so it is set before the stats are asked for.
  // Flags are only ever set to true here, so a trophy from an earlier game is not taken away by a
  // worse one.
  map.set(keys->key_trophy, true);
  if (!stats) return;
  if (!stats->ability_used) map.set(keys->key_trophy_no_ability, true);
  if (!stats->taken_damage) map.set(keys->key_trophy_no_hit, true);
  // Both levels must be 0: a single stamina upgrade with no hp upgrade already loses this one.
  if (stats->hp_level == 0 && stats->stamina_level == 0) map.set(keys->key_trophy_no_upgrades, true);
}

// Low wins when the limits cross, as with a bubble wider than its room: a value of 5 between 0 and
// -10 gives 0. std::clamp has no defined result for such limits.
double clamped(double value, double low, double high) { return std::max(low, std::min(value, high)); }

}  // namespace

void o_npc_wobblethorn_cards::on_create() {
  o_npc_parent::on_create();
  sprite = game().sprites.find("s_wobblethorn_cards");
  global().ui_off = true;
  take_pages(after_credits_pages, *this);
  timer[bubble_timer] = bubble_frames;
}

void o_npc_wobblethorn_cards::on_timer(int n) {
  if (n == bubble_timer) {
    my_textbox = open_bubble(*this, *this, PagePlacement{page_heights, true}).id();
  } else if (n == trophy_timer) {
    Game& g = game();
    // This ending does not grant "NO_HIT" as an achievement, though store_trophies() still sets
    // the trophy flag for it.
    unlock_earned(g, false);
    store_trophies(g);
    // The order matters: the flags are set before the save, and the save is made before the end
    // card starts the countdown to the restart.
    save_game(g);
    g.create<o_finish>(0, 0, end_card_layer);
  }
}

void scr_wobblethorn_cards(o_textbox_bubble& bubble) {
  Game& g = bubble.game();
  g.audio.play("a_enemy_death_bg", o_npc_wobblethorn_cards::sound_priority);
  if (auto* npc = g.first<o_npc_wobblethorn_cards>()) {
    npc->sprite = g.sprites.find("s_wobblethorn_approve");
    // Moves from the present y, as does the figure's lift below, so the script is meant to run
    // once; a second run would raise both again.
    npc->y -= o_npc_wobblethorn_cards::approve_rise;
  }
  bubble.can_be_skipped = false;
  if (auto* figure = g.first<o_player_cards>()) {
    figure->sprite = g.sprites.find("s_player_menu_play");
    figure->y -= o_npc_wobblethorn_cards::player_rise;
    // Stops the animation, so the figure holds a still image.
    figure->frame_speed = 0;
  }
}

// Only starts a countdown of 60 frames; the trophies and the save are done in on_timer().
void scr_wobblethorn_cards1(o_textbox_bubble& bubble) {
  if (auto* npc = bubble.game().first<o_npc_wobblethorn_cards>()) {
    npc->timer[o_npc_wobblethorn_cards::trophy_timer] = o_npc_wobblethorn_cards::trophy_frames;
  }
}

void o_player_cards::on_create() { sprite = game().sprites.find("s_player_cards"); }

void o_finish::on_create() {
  // Text and font are looked up once and kept, as the card is drawn every frame.
  txt = text(game(), "the_end");
  world().audio.play("a_the_end", sound_priority);
  timer[restart_timer] = restart_frames;
  font_ = set_language_fonts(game(), world().fonts.find(end_card_font));
}

void o_finish::on_timer(int n) {
  if (n == restart_timer) world().restart_game();
}

void o_finish::on_draw_screen() {
  rt::DrawList& draw = world().draw;
  const double w = world().view.width, h = world().view.height;
  draw.rect(0, 0, w, h, rt::c_black);
  draw.set_font(font_);
  draw.set_halign(rt::Align::middle);
  draw_text_shadow(draw, w / 2, h / 2, txt, shadow_col, text_col, 1);
  // Put back because the draw list is shared, and later text would otherwise be centred too.
  draw.set_halign(rt::Align::start);
}

void o_npc_blue_pobbel_secret_ending::on_create() {
  o_npc_parent::on_create();
  sprite = game().sprites.find("s_blue_pobbel_secret_ending");
  global().ui_off = true;
  request_music(game(), rt::no_sound, music_change_ms);
  // Nothing in this scene releases the player, since the scene closes with the end of the game.
  if (o_player* p = game().first<o_player>()) {
    p->state = o_player::state_immovable;
    p->x = world().room_width() / 2;
  }
  take_pages(secret_ending_pages, *this);
  timer[bubble_timer] = bubble_frames;
}

void o_npc_blue_pobbel_secret_ending::on_timer(int n) {
  Game& g = game();
  if (n == bubble_timer) {
    o_textbox_bubble& bubble = open_bubble(*this, *this, PagePlacement{});
    bubble.can_be_skipped = false;
    bubble.can_draw_textbox = false;
    bubble.my_halign = 1;
    const double w = o_textbox_bubble::width(g), h = o_textbox_bubble::height(g);
    // Every page gets the same place, replacing what open_bubble() chose. In a room 1000 px wide a
    // bubble of 400 gets x 500; one of 600 is pushed back to 400, the last x at which it still
    // fits.
    for (std::size_t i = 0; i < bubble.page_count(); ++i) {
      bubble.set_position(i, clamped(g.room_width() / 2, 0, g.room_width() - w),
                          clamped(y + caption_drop, 0, g.room_height() - h));
    }
    my_textbox = bubble.id();
  } else if (n == reveal_timer) {
    // Undoes the alpha of 0 that scr_blue_pobbel() set.
    alpha = 1;
    sprite = g.sprites.find("s_blue_pobbel_secret_ending_angry");
    angry = true;
    // Keeps the sign, and with it the side the figure faces: -1 becomes -2.7.
    xscale = (xscale < 0 ? -1 : 1) * angry_scale;
    yscale = angry_scale;
    // The shake is set for 12 s but the quit timer ends the game after 3, so it lasts to the end.
    screenshake(*this, shake_strength, shake_seconds);
    g.audio.play("a_pellow_scream", scream_priority, false, scream_gain, scream_pitch);
    timer[quit_timer] = quit_frames;
  } else if (n == quit_timer) {
    unlock_earned(g, true);
    set_game_steam_achievement(g, "SECRET_ENDING");
    g.end_game();
  }
}

void o_npc_blue_pobbel_secret_ending::on_frame() {
  o_npc_parent::on_frame();
  // The base turns it with a scale of 1 or -1; the reveal keeps its size as it turns.
  if (angry) xscale = (xscale < 0 ? -1 : 1) * angry_scale;
}

void scr_blue_pobbel(o_textbox_bubble& bubble) {
  if (auto* npc = bubble.game().first<o_npc_blue_pobbel_secret_ending>()) {
    // Hidden rather than destroyed, because the figure's own timer has to run on for 300 frames to
    // bring it back.
    npc->alpha = 0;
    npc->timer[o_npc_blue_pobbel_secret_ending::reveal_timer] = o_npc_blue_pobbel_secret_ending::reveal_frames;
  }
}

void register_endings(Game& game) {
  game.types.add<o_npc_wobblethorn_cards, o_npc_parent>();
  game.types.add<o_player_cards, rt::Instance>();
  game.types.add<o_finish, rt::Instance>().field("txt", &o_finish::txt);
  game.types.add<o_npc_blue_pobbel_secret_ending, o_npc_parent>().field("angry", &o_npc_blue_pobbel_secret_ending::angry);
  game.scripts.add("scr_wobblethorn_cards", scr_wobblethorn_cards);
  game.scripts.add("scr_wobblethorn_cards1", scr_wobblethorn_cards1);
  game.scripts.add("scr_blue_pobbel", scr_blue_pobbel);
}
