/*
 * Drives the player through a table of script names: the table is filled when the player is
 * created, registration ties names to functions, and each run looks up the entry for the current
 * state number. The states written out here are those that mostly move the player by themselves,
 * such as the scene hold, the fall from the sky and the rocket flight. The fall passes to the
 * lying state, which counts frames in recovery_counter, calls the arrival and returns to idle. The
 * fall hides the HUD and the arrival shows it again, so that chain has to run to its end.
 */
#include "player/player_states.hpp"

#include <string_view>

#include "core/language.hpp"
#include "core/music.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "core/screen_effects.hpp"
#include "player/player_animation.hpp"
#include "player/player_damage.hpp"
#include "player/player_dash_climb.hpp"
#include "player/player_movement.hpp"
#include "ui/title_cards.hpp"
#include "world/doors.hpp"

namespace {

constexpr double settle_step = 2;

// The fall from the sky and the lying after it.
constexpr double sky_fall_step = 7;
constexpr double sky_fall_free_above = 32;  // above this y the fall passes through everything
constexpr double sky_fall_sink = 8;         // it lands once this deep in the ground
constexpr int landing_priority = 7;
constexpr double landing_shake_strength = 8;
constexpr double landing_shake_seconds = 0.4;
// 240 frames. The counter steps by 1 and is compared with ==, so this must stay a whole number or
// the lying would not end.
constexpr double lying_frames = 4 * 60;
constexpr double arrival_music_fade_ms = 2;

// The fly state.
constexpr int rocket_priority = 6;
constexpr double fly_shake_seconds = 0.1;

// What the arrival in a level plays and shows, by chapter.
struct Arrival {
  const char* music;          // requested track; nullptr: no request
  const char* level_music;    // set as the level's music first; nullptr: none
  const char* card_zone;      // title card's zone text key; nullptr: no card
  double card_index, card_level;
  const char* quiet_rooms[2];  // rooms where the request is silence and no card shows
  const char* cardless_room;   // a further room without the card
};

// Indexed by g.level, so the order of the rows matters: level 1 takes the second row. The range
// check uses the array's size, so a row added at the end is picked up without further change.
constexpr Arrival arrivals[] = {
    {"a_music_lvl1", nullptr, "zone_plains", 0, 1, {nullptr, nullptr}, nullptr},
    {"a_music_beach", nullptr, "zone_beach", 3, 2, {"rm_lvl2_8", "rm_village"}, nullptr},
    {"a_music_beach", nullptr, "zone_surgeon", 6, 3, {nullptr, nullptr}, "rm_village"},
    {nullptr, "a_music_city", nullptr, 0, 0, {nullptr, nullptr}, nullptr},
};
constexpr const char* village_room = "rm_village";
constexpr const char* city_arrival_room = "rm_lvl4_0";

// The null test must come first: unused room slots are nullptr, and comparing a std::string with a
// null pointer is undefined.
bool named(const char* room, const std::string& current) { return room && current == room; }

// The script each state names when the player is created; entry 11 follows the equipped ability.
constexpr std::array<std::string_view, player_state_count> state_scripts = {
    "player_idle_state",      "player_walk_state",   "player_jump_state",       "player_recovery_state",
    "player_ladder_climb_state", "player_dead_state", "player_immovable_state", "player_victory_state",
    "player_dash_state",      "player_wall_climb_state", "player_wall_jump_state", "player_ability_shoot_state",
    "player_fall_state",      "player_fall_down_state", "player_fly_state",
};

}  // namespace

std::array<rt::ScriptRef, player_state_count> player_default_state_array(const rt::World& world) {
  std::array<rt::ScriptRef, player_state_count> table;
  for (std::size_t n = 0; n < table.size(); ++n) table[n] = std::string(state_scripts[n]);
  if (const o_player_stats* stats = world.first<o_player_stats>()) {
    const std::string& ability = stats->ability_state.at(static_cast<std::size_t>(stats->ability_order));
    // An empty ability name leaves the default entry in place, as does a world without stats.
    if (!ability.empty()) table[o_player::state_ability] = ability;
  }
  return table;
}

void run_player_state(o_player& p) {
  // Runs nothing for a state outside the table. Without the check a state of -1 would turn into a
  // huge index in the cast below.
  if (p.state < 0 || p.state >= player_state_count) return;
  // The name comes from the player's own array, not from state_scripts, so replacing an entry
  // there changes what the state runs.
  p.world().scripts.run(p.state_array[static_cast<std::size_t>(p.state)], p, p.state);
}

// Scripts are found by name, so each string here must match the spelling in state_scripts.
void register_player_states(Game& game) {
  game.scripts.add("player_idle_state", player_idle_state);
  game.scripts.add("player_walk_state", player_walk_state);
  game.scripts.add("player_jump_state", player_jump_state);
  game.scripts.add("player_recovery_state", player_recovery_state);
  game.scripts.add("player_ladder_climb_state", player_ladder_climb_state);
  game.scripts.add("player_dead_state", player_dead_state);
  game.scripts.add("player_immovable_state", player_immovable_state);
  game.scripts.add("player_victory_state", player_victory_state);
  game.scripts.add("player_dash_state", player_dash_state);
  game.scripts.add("player_wall_climb_state", player_wall_climb_state);
  game.scripts.add("player_fall_state", player_fall_state);
  game.scripts.add("player_fall_down_state", player_fall_down_state);
  game.scripts.add("player_fly_state", player_fly_state);
}

void player_immovable_state(o_player& p) {
  p.get_input();
  p.scale_x = p.scale_y = 1;
  p.frame_speed = 1;
  p.vsp = p.hsp = 0;
  // On a door the hold stops here: the sprite stays as it was and the player does not settle.
  if (p.overlaps_at<o_door>(0, 0)) return;
  p.sprite = skin_sprite(p, slot_idle);
  // Moves down only when the place 2 px lower is free, so the player does not sink into the
  // ground; a gap of less than 2 px is left as it is.
  if (p.can_fall && !p.solid_at(0, settle_step)) p.y += settle_step;
}

void player_victory_state(o_player& p) { apply_anim(p); }

void player_fall_state(o_player& p) {
  apply_anim(p);
  p.global().ui_off = true;
  p.y += sky_fall_step;
  // Tests the place 8 px above the current one, so a solid counts once the player is more than 8
  // px into it. With steps of 7 px the final depth lies between 8 and about 15 px.
  if (p.y > sky_fall_free_above && p.solid_at(0, -sky_fall_sink)) {
    p.world().audio.play("a_hunter_fall", landing_priority);
    screenshake(p, landing_shake_strength, landing_shake_seconds);
    // Widest and flattest at the impact; ease_squash in the lying state brings both scales back
    // toward 1.
    p.scale_x = p.scale_max;
    p.scale_y = p.scale_min;
    p.state = o_player::state_fall_down;
  }
}

void player_arrival(o_player& p) {
  Game& game = p.game();
  Globals& g = game.global;
  const std::string& room = game.room_name();
  // A level outside the table skips the table's music and card, but the room rules, the continue
  // point and the save below still apply.
  if (g.level >= 0 && g.level < static_cast<double>(std::size(arrivals))) {
    const Arrival& a = arrivals[static_cast<std::size_t>(g.level)];
    // For example, level 1 in rm_lvl2_8 asks for silence and shows no card, while level 2 in
    // rm_village loses just the card through cardless_room.
    const bool quiet = named(a.quiet_rooms[0], room) || named(a.quiet_rooms[1], room);
    if (a.level_music) g.music_level = game.audio.find(a.level_music);
    if (a.music) g.music_to_play = quiet ? rt::no_sound : game.audio.find(a.music);
    if (a.card_zone && !quiet && !named(a.cardless_room, room)) {
      make_title_card(game, a.card_index, a.card_level, text(game, a.card_zone));
    }
  }
  // Comes after the table so that the village's track replaces the chapter's request, even the
  // silence that level 1 asks for there.
  if (room == village_room) g.music_to_play = game.audio.find("a_music_village");
  // The level's music follows the request except in rm_lvl4_0. There the a_music_city set by level
  // 3 must survive, since that row makes no request and music_to_play may still hold an earlier
  // track.
  if (room != city_arrival_room) g.music_level = g.music_to_play;
  store_level_music(game, g.music_level);
  g.music_time_to_change = arrival_music_fade_ms;
  // A later Continue starts in this room, at its first entry marker.
  if (const o_player_stats* stats = game.first<o_player_stats>()) {
    rt::ValueMap& map = main_save_map(game);
    map.set(stats->key_x, 0);
    map.set(stats->key_y, 0);
    map.set(stats->key_room, game.room());
  }
  // Comes after the music and the continue point are stored, so that they are in place when the
  // game is saved.
  save_game(game);
  g.ui_off = false;
}

void player_fall_down_state(o_player& p) {
  p.recovery_counter += 1;
  apply_anim(p);
  ease_squash(p);
  // Counts from 0, which the fall does not set itself; the reset below gives the next fall its
  // full 240 frames.
  if (p.recovery_counter == lying_frames) {
    player_arrival(p);
    p.state = o_player::state_idle;
    p.recovery_counter = 0;
  }
}

void player_fly_state(o_player& p) {
  apply_anim(p);
  // Holds the first frame of whatever sprite apply_anim has chosen.
  p.frame = 0;
  rt::Audio& audio = p.world().audio;
  // The stored handle keeps this to one rocket sound at a time: a new one starts when the last is
  // no longer playing.
  if (!audio.playing(p.rocket)) p.rocket = audio.play("a_rocket", rocket_priority, true);
  // Asked for anew each frame, so the shaking lasts no more than about 0.1 s after the flight
  // ends.
  screenshake(p, p.scr_fly_amount, fly_shake_seconds);
  p.y -= p.fly_spd;
}
