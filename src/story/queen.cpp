/*
 * Runs two talks of the queen. In the first, creation holds the player and hides the HUD, the
 * frame step drops her to the floor, and two timers lead from the scream to the bubble, whose last
 * page names the script that lets the player go. On the throne she is a talk NPC whose pages
 * depend on the chapter. Both write the shared ui_off flag, so the end of either talk has to bring
 * the HUD back.
 */
#include "story/queen.hpp"

#include <array>

#include "core/music.hpp"
#include "core/screen_effects.hpp"
#include "player/player.hpp"
#include "story/speech_bubble.hpp"
#include "world/terrain.hpp"

namespace {

// The script on the last row is what frees the player, so it must stay on whichever page comes
// last and match the name given in register_queen.
constexpr PageRow first_encounter_rows[] = {
    {"orvanna_first0", self_speaker, "o_npc_orvanna_sequence", ""},
    {"orvanna_first1", "o_player", "o_player", ""},
    {"orvanna_first2", self_speaker, "o_npc_orvanna_sequence", ""},
    {"orvanna_first3", "o_player", "o_player", ""},
    {"orvanna_first4", self_speaker, "o_npc_orvanna_sequence", ""},
    {"orvanna_first5", "o_player", "o_player", ""},
    {"orvanna_first6", self_speaker, "o_npc_orvanna_sequence", ""},
    {"orvanna_first7", self_speaker, "o_npc_orvanna_sequence", ""},
    {"orvanna_first8", "o_player", "o_player", ""},
    {"orvanna_first9", self_speaker, "o_npc_orvanna_sequence", ""},
    {"orvanna_first10", self_speaker, "o_npc_orvanna_sequence", ""},
    {"orvanna_first11", "o_player", "o_player", "scr_orvanna_first_encounter"},
};
constexpr PageRow throne_first_rows[] = {
    {"orvanna_throne_first0", self_speaker, "o_npc_orvanna_sequence", ""},
    {"orvanna_throne_first1", self_speaker, "o_npc_orvanna_sequence", ""},
    {"orvanna_throne_first2", self_speaker, "o_npc_orvanna_sequence", ""},
    {"orvanna_throne_first3", self_speaker, "o_npc_orvanna_sequence", ""},
    {"orvanna_throne_first4", self_speaker, "o_npc_orvanna_sequence", ""},
    {"orvanna_throne_first5", self_speaker, "o_npc_orvanna_sequence", ""},
};
constexpr PageRow throne_second_rows[] = {
    {"orvanna_throne_second0", self_speaker, "o_npc_orvanna_sequence", ""},
    {"orvanna_throne_second1", self_speaker, "o_npc_orvanna_sequence", ""},
    {"orvanna_throne_second2", self_speaker, "o_npc_orvanna_sequence", ""},
    {"orvanna_throne_second3", self_speaker, "o_npc_orvanna_sequence", ""},
    {"orvanna_throne_second4", self_speaker, "o_npc_orvanna_sequence", ""},
};

constexpr PageTable throne_first_pages{o_npc_orvanna_throne::type_name, throne_first_rows};
constexpr PageTable throne_second_pages{o_npc_orvanna_throne::type_name, throne_second_rows};
// No talk at chapters 4 and 5, when she is away, nor from 6, when she has none left to give.
constexpr ChapterPages throne_gates[] = {{2, 2, &throne_first_pages}, {3, 3, &throne_second_pages}};

}  // namespace

const PageTable first_encounter_pages{o_npc_queen_orvanna::type_name, first_encounter_rows};

std::span<const PageTable* const> queen_pages() {
  static const std::array<const PageTable*, 2> tables = {&throne_first_pages, &throne_second_pages};
  return tables;
}

void o_npc_queen_orvanna::on_create() {
  sprite = game().sprites.find("s_queen_orvanna");
  global().ui_off = true;
  request_music(game(), rt::no_sound, music_change_ms);
  if (o_player* p = game().first<o_player>()) p->state = o_player::state_immovable;
  take_pages(first_encounter_pages, *this);
}

// The 6 px look-ahead is longer than the 5 px step, so she stops before sinking into the floor.
// on_ground is never cleared here; without it she would scream again once the scream timer had run
// out.
void o_npc_queen_orvanna::on_frame() {
  if (!overlaps_at<o_solid_baby>(0, ground_below)) {
    y += fall_step;
  } else if (timer_idle(scream_timer) && !on_ground) {
    sprite = game().sprites.find("s_queen_orvanna_scream");
    y -= scream_rise;
    screenshake(*this, shake_strength, shake_seconds);
    world().audio.play("a_hunter_fall", scream_priority);
    world().audio.play("a_orvanna_scream", scream_priority);
    timer[scream_timer] = scream_frames;
    on_ground = true;
  }
  // With the player at exactly her x she keeps her last facing.
  if (const o_player* p = game().first<o_player>(); p && p->x != x) xscale = p->x > x ? 1 : -1;
}

// The scream timer runs out after 204 frames and starts the talk timer, which opens the bubble 120
// frames later. Of the 48 px she rose for the scream, 22 are taken back in between.
void o_npc_queen_orvanna::on_timer(int n) {
  if (n == scream_timer) {
    sprite = game().sprites.find("s_queen_orvanna");
    y += settle_drop;
    timer[talk_timer] = talk_after;
  } else if (n == talk_timer) {
    my_textbox = open_bubble(*this, *this, PagePlacement{page_heights, true, true}).id();
  }
}

// Undoes the hold and the hidden HUD set in on_create; the HUD returns even when there is no
// player to release.
void scr_orvanna_first_encounter(o_textbox_bubble& bubble) {
  Game& game = bubble.game();
  if (o_player* p = game.first<o_player>()) release_held_player(*p);
  game.global.ui_off = false;
}

void o_npc_orvanna_throne::on_create() {
  o_npc_parent::on_create();
  sprite = game().sprites.find("s_queen_orvanna_throne");
  frame_speed = frame_rate;
  variant.tests_player_state = false;
  variant.opening_at = variant.anchor_at;
  variant.opening_clamped = false;
  take_chapter_pages(throne_gates);
}

// Written every frame, so the HUD follows speaking in both directions and a value set elsewhere
// lasts only until her next frame.
void o_npc_orvanna_throne::on_frame() {
  TalkNpc::on_frame();
  global().ui_off = speaking;
}

void register_queen(Game& game) {
  game.types.add<o_npc_queen_orvanna, rt::Instance>().field("on_ground", &o_npc_queen_orvanna::on_ground);
  game.types.add<o_npc_orvanna_throne, o_npc_parent>();
  game.scripts.add("scr_orvanna_first_encounter", scr_orvanna_first_encounter);
}
