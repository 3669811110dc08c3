/*
 * Plays two linked scenes through speech bubbles. The last row of a talk can name a script, the
 * script looks up a character by type, and that character's method sets up what follows: a fade,
 * the next talk on a timer, or a scream from the bird. Citizen and villain each keep a destroy
 * flag that starts false and, once raised, makes on_frame advance the fade to the next room.
 */
#include "story/abduction_scene.hpp"

#include <array>

#include "core/camera.hpp"
#include "core/game_manager.hpp"
#include "core/music.hpp"
#include "player/player.hpp"
#include "player/player_animation.hpp"
#include "story/scene_idioms.hpp"
#include "story/speech_bubble.hpp"

namespace {

constexpr const char* citizen_voice = "o_sign";
constexpr const char* villain_voice = "o_boss_wobblethorn";
constexpr const char* player_voice = "o_player";

constexpr PageRow citizen_first_rows[] = {
    {"grelm_citizen0", self_speaker, citizen_voice, ""},
    {"grelm_citizen1", self_speaker, citizen_voice, ""},
    {"grelm_citizen2", self_speaker, citizen_voice, "scr_grelm_citizen"},
};
// These rows name no script, so a citizen that loads them does not reach start_scene and its talk
// starts no fade.
constexpr PageRow citizen_after_rows[] = {
    {"grelm_citizen3", "o_player", player_voice, ""},
    {"grelm_citizen4", self_speaker, citizen_voice, ""},
    {"grelm_citizen5", self_speaker, citizen_voice, ""},
};
constexpr PageRow villain_first_rows[] = {
    {"wobblethorn_city0", self_speaker, villain_voice, ""},
    {"wobblethorn_city1", self_speaker, villain_voice, ""},
    {"wobblethorn_city2", self_speaker, villain_voice, "scr_wobblethorn_city0"},
};
constexpr PageRow villain_second_rows[] = {
    {"wobblethorn_city3", self_speaker, villain_voice, ""},
    {"wobblethorn_city4", self_speaker, villain_voice, ""},
    {"wobblethorn_city5", self_speaker, villain_voice, "scr_wobblethorn_city1"},
};
constexpr PageRow villain_third_rows[] = {
    {"wobblethorn_city6", self_speaker, villain_voice, ""},
    {"wobblethorn_city7", self_speaker, villain_voice, "scr_wobblethorn_city2"},
};

}  // namespace

const PageTable citizen_first_pages{o_npc_grelm_citizen::type_name, citizen_first_rows};
const PageTable citizen_after_pages{o_npc_grelm_citizen::type_name, citizen_after_rows};
const PageTable villain_first_pages{o_npc_wobblethorn_city::type_name, villain_first_rows};
const PageTable villain_second_pages{o_npc_wobblethorn_city::type_name, villain_second_rows};
const PageTable villain_third_pages{o_npc_wobblethorn_city::type_name, villain_third_rows};

// The array is static because the returned span only points into it and must stay valid after the
// call.
std::span<const PageTable* const> abduction_pages() {
  static const std::array<const PageTable*, 5> tables = {&citizen_first_pages, &citizen_after_pages,
                                                         &villain_first_pages, &villain_second_pages,
                                                         &villain_third_pages};
  return tables;
}

void o_npc_grelm_citizen::on_create() {
  o_npc_parent::on_create();
  sprite = game().sprites.find("s_npc_grelm_citizen");
  destroy = false;
  save_data = run_flag(*this, key);
  take_pages(save_data ? citizen_after_pages : citizen_first_pages, *this);
}

void o_npc_grelm_citizen::on_frame() {
  TalkNpc::on_frame();
  // Written anew each frame, so the interface returns when the talk ends; during the fade the line
  // below overrides it, whatever speaking says.
  global().ui_off = speaking;
  if (!destroy) return;
  global().ui_off = true;
  o_player* p = player();
  if (!p) return;
  // Held through the fade: the base lets a player go once the bubble is gone.
  p->state = o_player::state_immovable;
  fade_player_to_room(game(), *p, fade_step, scene_room);
}

// Raising destroy hands the work to on_frame, which fades one step a frame. The run flag is stored
// before the room changes, so a citizen created later in the run picks the other talk.
void o_npc_grelm_citizen::start_scene() {
  Game& g = game();
  request_music(g, rt::no_sound, music_fade_ms);
  destroy = true;
  if (!save_data) store_run_flag(g, key);
  if (o_player* p = player()) p->state = o_player::state_immovable;
}

void scr_grelm_citizen(o_textbox_bubble& bubble) {
  if (auto* citizen = bubble.game().first<o_npc_grelm_citizen>()) citizen->start_scene();
}

void o_npc_wobblethorn_city::on_create() {
  o_npc_parent::on_create();
  sprite = game().sprites.find("s_npc_wobblethorn_city");
  global().ui_off = true;
  o_player* p = player();
  // Picked once, for the skin worn at creation; on_end_frame puts it on again each frame. Without
  // a player it stays no_sprite and the talks still run on their timer.
  player_spr = p ? skin_sprite(*p, slot_fall_down) : rt::no_sprite;
  player_face = lying_face;
  destroy = false;
  take_pages(villain_first_pages, *this);
  if (p) {
    p->state = o_player::state_immovable;
    p->can_fall = false;
  }
  timer[talk_timer] = first_talk_after;
}

void o_npc_wobblethorn_city::on_timer(int n) {
  if (n == talk_timer) my_textbox = open_scene_bubble(*this, *this).id();
  if (n == leave_timer) destroy = true;
}

// Idle until leave_timer raises destroy. The fade call returns false while under way, so the
// interface and the city music come back only once it reports the end.
void o_npc_wobblethorn_city::on_frame() {
  if (!destroy) return;
  o_player* p = player();
  if (!p || !fade_player_to_room(game(), *p, fade_step, back_room)) return;
  global().ui_off = false;
  request_music(game(), game().audio.find("a_music_city"), music_change_ms);
}

// Runs after the frame, motion and collision events and before drawing, so the lying pose wins
// over what those events gave the player.
void o_npc_wobblethorn_city::on_end_frame() {
  if (o_player* p = player()) lock_pose(*p, player_spr, player_face);
}

// on_timer opens a bubble on the pages loaded at that moment, so they are swapped before the same
// timer is armed again: 180 frames after the first talk, 240 after the second.
void o_npc_wobblethorn_city::next_talk(const PageTable& pages, double after) {
  take_pages(pages, *this);
  timer[talk_timer] = after;
}

// Arms leave_timer and leaves talk_timer alone, so no further bubble follows. With 120 frames of
// waiting and 100 of fading, the room is black about 220 frames after the laugh.
void o_npc_wobblethorn_city::laugh() {
  world().audio.play("a_wobblethorn_laugh4", laugh_priority);
  sprite = game().sprites.find("s_wobblethorn_laugh");
  timer[leave_timer] = leave_after;
}

void o_npc_quessa_wobblethorn::on_create() {
  o_npc_parent::on_create();
  sprite = game().sprites.find("s_npc_quessa_wobblethorn");
  spd = 0;
}

// The timers run side by side: with leaves set, the flying sprite comes after 60 frames and the
// flight after 120. Otherwise leave_timer is untouched and the bird stays in place.
void o_npc_quessa_wobblethorn::scream(bool leaves) {
  sprite = game().sprites.find("s_boss_quessa_bird_fly_scream");
  world().audio.play("a_quessa_bird_scream", scream_priority);
  timer[fly_timer] = fly_after;
  if (leaves) timer[leave_timer] = leave_after;
}

void o_npc_quessa_wobblethorn::on_timer(int n) {
  if (n == fly_timer) sprite = game().sprites.find("s_boss_quessa_bird_fly");
  if (n == leave_timer) {
    xscale = -1;
    spd = leave_speed;
  }
}

void o_npc_quessa_wobblethorn::on_frame() { x -= spd; }

void scr_wobblethorn_city0(o_textbox_bubble& bubble) {
  Game& g = bubble.game();
  if (auto* villain = g.first<o_npc_wobblethorn_city>()) {
    villain->next_talk(villain_second_pages, o_npc_wobblethorn_city::second_talk_after);
  }
  // Looked up apart from the villain, so either one reacts even when the other is absent.
  if (auto* bird = g.first<o_npc_quessa_wobblethorn>()) bird->scream(false);
}

void scr_wobblethorn_city1(o_textbox_bubble& bubble) {
  Game& g = bubble.game();
  if (auto* villain = g.first<o_npc_wobblethorn_city>()) {
    villain->next_talk(villain_third_pages, o_npc_wobblethorn_city::third_talk_after);
  }
  if (auto* bird = g.first<o_npc_quessa_wobblethorn>()) bird->scream(true);
}

void scr_wobblethorn_city2(o_textbox_bubble& bubble) {
  if (auto* villain = bubble.game().first<o_npc_wobblethorn_city>()) villain->laugh();
}

// The script names must match the strings in the page rows exactly, since the rows refer to these
// functions by name.
void register_abduction_scene(Game& game) {
  game.types.add<o_npc_grelm_citizen, o_npc_parent>()
      .field("destroy", &o_npc_grelm_citizen::destroy)
      .field("key", &o_npc_grelm_citizen::key)
      .field("save_data", &o_npc_grelm_citizen::save_data);
  game.types.add<o_npc_wobblethorn_city, o_npc_parent>()
      .field("player_face", &o_npc_wobblethorn_city::player_face)
      .field("destroy", &o_npc_wobblethorn_city::destroy);
  game.types.add<o_npc_quessa_wobblethorn, o_npc_parent>().field("spd", &o_npc_quessa_wobblethorn::spd);
  game.scripts.add("scr_grelm_citizen", scr_grelm_citizen);
  game.scripts.add("scr_wobblethorn_city0", scr_wobblethorn_city0);
  game.scripts.add("scr_wobblethorn_city1", scr_wobblethorn_city1);
  game.scripts.add("scr_wobblethorn_city2", scr_wobblethorn_city2);
}
