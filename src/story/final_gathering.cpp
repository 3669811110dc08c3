/*
 * Plays the gathering around the queen, from the talks with the group to the step into the next
 * chapter. The group's members share one setup, which removes them before the gathering's chapter,
 * and the bird rider has a second talk that it opens itself after a scream. The queen's last page
 * arms her timers: the player is held, the group and the player are replaced by ghosts that fly
 * into her, a column of laser pieces appears and the screen fades. When the fade is full, her
 * on_frame saves the progress and changes room. The talks reach this code through callbacks
 * registered by name at the end.
 */
#include "story/final_gathering.hpp"

#include <array>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/achievements.hpp"
#include "core/camera.hpp"
#include "core/music.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "core/screen_effects.hpp"
#include "player/player.hpp"
#include "story/speech_bubble.hpp"

namespace {

constexpr const char* effects_layer = "Effects";
constexpr const char* next_room = "rm_lvl6_0";
constexpr double next_x = 0;
constexpr double next_y = 0;
// Index into the stats' gun and key_gun arrays, which have to agree on it.
constexpr std::size_t minigun = 3;

constexpr PageRow queen_final_rows[] = {
    {"orvanna_final0", self_speaker, "o_npc_orvanna_sequence", ""},
    {"orvanna_final1", self_speaker, "o_npc_orvanna_sequence", ""},
    {"orvanna_final2", self_speaker, "o_npc_orvanna_sequence", ""},
    {"orvanna_final3", self_speaker, "o_npc_orvanna_sequence", ""},
    {"orvanna_final4", self_speaker, "o_npc_orvanna_sequence", ""},
    {"orvanna_final5", self_speaker, "o_npc_orvanna_sequence", ""},
    {"orvanna_final6", self_speaker, "o_npc_orvanna_sequence", ""},
    {"orvanna_final7", self_speaker, "o_npc_orvanna_sequence", ""},
    {"orvanna_final8", self_speaker, "o_npc_orvanna_sequence", "scr_orvanna_last_encounter"},
};
constexpr PageRow rattlebee_rows[] = {
    {"orvanna_final_rattlebee0", self_speaker, "o_sign", ""},
    {"orvanna_final_rattlebee1", self_speaker, "o_sign", ""},
    {"orvanna_final_rattlebee2", "o_player", "o_player", ""},
    {"orvanna_final_rattlebee3", "o_player", "o_player", ""},
    {"orvanna_final_rattlebee4", self_speaker, "o_sign", ""},
    {"orvanna_final_rattlebee5", "o_player", "o_player", ""},
    {"orvanna_final_rattlebee6", self_speaker, "o_sign", ""},
};
// The rider's talk is split in two: this last page's callback starts the scream, and the timer it
// sets brings in the second table.
constexpr PageRow grelm_first_rows[] = {
    {"orvanna_final_grelm0", self_speaker, "o_sign", ""},
    {"orvanna_final_grelm1", "o_player", "o_player", "scr_grelm_orvanna"},
};
constexpr PageRow grelm_second_rows[] = {
    {"orvanna_final_grelm2", "o_player", "o_player", ""},
    {"orvanna_final_grelm3", "o_player", "o_player", ""},
    {"orvanna_final_grelm4", self_speaker, "o_sign", ""},
    {"orvanna_final_grelm5", self_speaker, "o_sign", ""},
    {"orvanna_final_grelm6", self_speaker, "o_sign", ""},
    {"orvanna_final_grelm7", "o_player", "o_player", "scr_grelm_orvanna1"},
};
constexpr PageRow skelvin_rows[] = {
    {"orvanna_final_skelvin0", self_speaker, "o_boss_skelvin_quiblet", ""},
    {"orvanna_final_skelvin1", self_speaker, "o_boss_skelvin_quiblet", ""},
    {"orvanna_final_skelvin2", self_speaker, "o_boss_skelvin_quiblet", ""},
};
constexpr PageRow surgeon_rows[] = {
    {"orvanna_final_surgeon0", self_speaker, "o_boss_surgeon", ""},
    {"orvanna_final_surgeon1", self_speaker, "o_boss_surgeon", ""},
    {"orvanna_final_surgeon2", self_speaker, "o_boss_surgeon", ""},
    {"orvanna_final_surgeon3", "o_player", "o_player", ""},
};

constexpr PageTable queen_final_pages{o_npc_orvanna_sequence::type_name, queen_final_rows};
constexpr PageTable rattlebee_pages{o_npc_rattlebee_orvanna_sequence::type_name, rattlebee_rows};
constexpr PageTable skelvin_pages{o_npc_skelvin_quiblet_orvanna_sequence::type_name, skelvin_rows};
// The giant answers with a scream: no pages.
constexpr PageTable tollam_barro_pages{o_npc_tollam_barro_orvanna_sequence::type_name, {}};
constexpr PageTable surgeon_pages{o_npc_surgeon_orvanna_sequence::type_name, surgeon_rows};

// Lets the queen and the group remove themselves at creation when the saved level is still below
// the gathering's chapter.
bool before_gathering(const Game& game) { return game.global.level < o_npc_orvanna_sequence::from_chapter; }

}  // namespace

const PageTable grelm_first_pages{o_npc_grelm_orvanna_sequence::type_name, grelm_first_rows};
const PageTable grelm_second_pages{o_npc_grelm_orvanna_sequence::type_name, grelm_second_rows};

std::span<const PageTable* const> gathering_pages() {
  // The array is static because the returned span only points at it; a plain local would be gone
  // on return. The giant's empty table and the rider's two are not in this list.
  static const std::array<const PageTable*, 4> tables = {&queen_final_pages, &rattlebee_pages, &skelvin_pages,
                                                         &surgeon_pages};
  return tables;
}

void o_npc_orvanna_sequence::on_create() {
  sprite = game().sprites.find("s_queen_orvanna");
  frame_speed = frame_rate;
  // Leaves before any pages are taken, so a queen met too early has no talk to offer.
  if (before_gathering(game())) {
    destroy();
    return;
  }
  variant.hold_at = 0.4;
  take_pages(queen_final_pages, *this);
  can_transport = false;
}

void o_npc_orvanna_sequence::on_frame() {
  TalkNpc::on_frame();
  if (speaking) global().ui_off = true;
  const o_camera* camera = game().first<o_camera>();
  // A full fade alone is not enough, since the camera may fade for other reasons; can_transport
  // marks the one asked for by the queen's own timer.
  if (camera && camera->transport_alpha >= 1 && can_transport) step_to_next_chapter();
}

void o_npc_orvanna_sequence::on_timer(int n) {
  if (n == hold_timer) {
    // The last page arms this timer so that the player is held again after the talk, while the
    // ghosts are still to come.
    if (o_player* p = player()) p->state = o_player::state_immovable;
  } else if (n == ghosts_timer) {
    leave_ghosts();
  } else if (n == fade_timer) {
    // Raised together with the fade request; from here on_frame waits for transport_alpha to reach
    // 1.
    can_transport = true;
    if (o_camera* camera = game().first<o_camera>()) {
      camera->transport = true;
      camera->alpha_value = fade_step;
    }
  }
}

// Turns the gathering into its finale in one frame. The queen is registered under o_npc_parent and
// not under the group's parent, so the loop passes her over and she stays as the ghosts' goal.
void o_npc_orvanna_sequence::leave_ghosts() {
  screenshake(*this, shake_strength, shake_seconds);
  world().each<o_npc_orvanna_sequence_parent>([this](o_npc_orvanna_sequence_parent& npc) {
    auto& ghost = world().create<o_orvanna_sequence_ghost>(npc.x, npc.y, effects_layer);
    // The look is copied before the NPC is destroyed, the signed xscale included, so a ghost keeps
    // facing the way its NPC did.
    ghost.sprite = npc.sprite;
    ghost.xscale = npc.xscale;
    npc.destroy();
  });
  world().audio.play("a_explosion", scream_priority);
  world().audio.play("a_orvanna_scream", scream_priority);
  sprite = game().sprites.find("s_queen_orvanna_scream");
  if (o_player* p = player()) {
    p->state = o_player::state_immovable;
    // Made before the player is moved, because the ghost must start where the player was last
    // seen.
    auto& ghost = world().create<o_orvanna_sequence_ghost>(p->x, p->y, effects_layer);
    ghost.sprite = p->sprite;
    p->y = player_out_of_sight;
    // Without this the player would drop from the place out of sight that it has just been put in.
    p->can_fall = false;
  }
  const rt::SpriteId laser = game().sprites.find("s_orvanna_laser");
  const rt::Sprite* art = game().sprites.get(laser);
  // If the sprite is missing the height is 0, and all the pieces land on the same spot instead of
  // forming a column.
  const double segment = art ? art->height : 0;
  for (int i = 0; i < laser_count; ++i) {
    // The pieces are stacked upward: with a height of 64 they stand at y, y - 64, y - 128 and so
    // on, all shifted by laser_lift. The sideways offset is a fifth of the queen's drawn width,
    // measured after her sprite became the scream.
    world().create<o_orvanna_laser>(x + drawn_width(*this) / 5, y - i * segment + laser_lift, effects_layer);
  }
  timer[fade_timer] = fade_after;
}

// Runs once, at full fade. It saves twice: first with the gun, then again after the level, the
// music and the starting position are set. The stats object holds the names of the map's keys, so
// without it those entries are not written.
void o_npc_orvanna_sequence::step_to_next_chapter() {
  // Cleared first; otherwise on_frame could come back here next frame while the fade is still
  // full.
  can_transport = false;
  Game& g = game();
  rt::ValueMap& map = main_save_map(g);
  o_player_stats* stats = g.first<o_player_stats>();
  if (stats) {
    stats->gun[minigun].owned = true;
    map.set(stats->key_gun[minigun], true);
  }
  // At this point the level entry has not been moved on yet, so this save adds the gun to the old
  // chapter.
  save_game(g);
  set_game_steam_achievement(g, "GET_ALL_SCEPTERS");
  global().level = next_chapter;
  if (stats) map.set(stats->key_level, next_chapter);
  global().ui_off = false;
  const rt::SoundId void_music = g.audio.find("a_music_void");
  request_music(g, void_music, music_change_ms);
  global().music_level = void_music;
  store_level_music(g, void_music);
  const rt::RoomId room = g.rooms.find(next_room);
  if (stats) {
    stats->position = {next_x, next_y, room};
    map.set(stats->key_x, next_x);
    map.set(stats->key_y, next_y);
    map.set(stats->key_room, room);
  }
  // Comes after the position entries and before the room change, so the save already points to the
  // new room.
  save_game(g);
  g.goto_room(room);
  if (o_camera* camera = g.first<o_camera>()) {
    // The finished fade is withdrawn, or the next room would begin covered.
    camera->transport = false;
    camera->transport_alpha = 0;
  }
  if (o_player* p = player()) {
    p->hurt = false;
    p->recovery = false;
    p->state = o_player::state_idle;
    // Lifted out of sight for the column; the next chapter's room lets it fall again.
    p->can_fall = true;
  }
}

// Both timers are started from the queen's last page and count side by side, so the order of
// holding and ghosts depends on hold_after and ghosts_after alone.
void scr_orvanna_last_encounter(o_textbox_bubble& bubble) {
  if (auto* queen = bubble.game().first<o_npc_orvanna_sequence>()) {
    queen->timer[o_npc_orvanna_sequence::ghosts_timer] = o_npc_orvanna_sequence::ghosts_after;
    queen->timer[o_npc_orvanna_sequence::hold_timer] = o_npc_orvanna_sequence::hold_after;
  }
}

// Common setup for the group. False means the NPC is below the gathering's chapter and has already
// been destroyed without pages; true means that it is ready to talk.
bool GatheringNpc::take_gathering_pages(const PageTable& pages, const char* sprite_name) {
  sprite = game().sprites.find(sprite_name);
  frame_speed = o_npc_orvanna_sequence::frame_rate;
  my_textbox = rt::noone;
  speaking = false;
  if (before_gathering(game())) {
    destroy();
    return false;
  }
  take_pages(pages, *this);
  return true;
}

void o_npc_rattlebee_orvanna_sequence::on_create() {
  take_gathering_pages(rattlebee_pages, "s_npc_rattlebee_orvanna_sequence");
}

void o_npc_surgeon_orvanna_sequence::on_create() {
  take_gathering_pages(surgeon_pages, "s_npc_surgeon_jail");
}

void o_npc_skelvin_quiblet_orvanna_sequence::on_create() {
  take_gathering_pages(skelvin_pages, "s_npc_skelvin_quiblet");
  // Set after the shared setup so that the value from the call does not stand over it.
  variant.hold_at = 0.3;
}

void o_npc_grelm_orvanna_sequence::on_create() {
  take_gathering_pages(grelm_first_pages, "s_boss_quessa_bird_grelm");
}

void o_npc_grelm_orvanna_sequence::on_frame() {
  TalkNpc::on_frame();
  if (!player_standing) return;
  // Written after TalkNpc::on_frame, so that within this NPC's frame the hold has the last word
  // even if the base has just ended the first talk.
  if (o_player* p = player()) p->state = o_player::state_immovable;
}

void o_npc_grelm_orvanna_sequence::scream() {
  if (o_player* p = player()) p->state = o_player::state_immovable;
  world().audio.play("a_quessa_bird_scream", scream_priority);
  // Keeps the player held through the pause; on_timer drops it when the second bubble opens.
  player_standing = true;
  sprite = game().sprites.find("s_boss_quessa_bird_grelm_scream");
  timer[second_talk_timer] = second_talk_after;
}

void o_npc_grelm_orvanna_sequence::on_timer(int n) {
  if (n != second_talk_timer) return;
  sprite = game().sprites.find("s_boss_quessa_bird_grelm");
  // Replaces the first table, so the bubble opened next shows the second talk from its first page.
  take_pages(grelm_second_pages, *this);
  // Not speaking: the pages keep their first places and the last page lets the player go.
  my_textbox = open_bubble(*this, *this, PagePlacement{}).id();
  player_standing = false;
}

void scr_grelm_orvanna(o_textbox_bubble& bubble) {
  if (auto* rider = bubble.game().first<o_npc_grelm_orvanna_sequence>()) rider->scream();
}

// The second talk was opened without speaking set, so its end is not handled by the rider; this
// last page is what releases the player.
void scr_grelm_orvanna1(o_textbox_bubble& bubble) {
  if (o_player* p = bubble.game().first<o_player>()) release_held_player(*p);
}

void o_npc_tollam_barro_orvanna_sequence::on_create() {
  // The table is empty, but the call still sets the sprite and applies the chapter check.
  take_gathering_pages(tollam_barro_pages, "s_npc_tollam_jail");
}

void o_npc_tollam_barro_orvanna_sequence::on_frame() {
  // The base's frame step is left out: there is no talk to run, only the player to look at.
  if (o_player* p = player()) face_player(*p);
}

void o_orvanna_sequence_ghost::on_create() {
  timer[fly_timer] = fly_after;
  scale = false;
  sound = false;
  // Kept as an id, so a queen who has gone is noticed at the later lookups instead of leaving a
  // stale pointer.
  if (const auto* queen = world().first<o_npc_orvanna_sequence>()) queen_ = queen->id();
}

void o_orvanna_sequence_ghost::on_timer(int n) {
  if (n != fly_timer) return;
  const auto* queen = world().find_as<o_npc_orvanna_sequence>(queen_);
  if (!queen) return;
  set_speed(fly_speed);
  // Screen y grows downward while the angle is counted upward from the right, hence the swapped
  // order for y. A queen 100 px to the right and 100 px above gives atan2(100, 100), which is 45
  // degrees.
  set_direction(std::atan2(y - queen->y, queen->x - x) * 180 / std::numbers::pi);
  // Read here and not in on_create, because leave_ghosts copies xscale only after create has
  // returned.
  xscale_sign = xscale < 0 ? -1 : 1;
}

void o_orvanna_sequence_ghost::on_frame() {
  const auto* queen = world().find_as<o_npc_orvanna_sequence>(queen_);
  if (queen && !scale && has_box()) {
    const rt::Box b = box();
    // Distance from the queen's point to the ghost's box, 0 on an axis where the point lies within
    // it. With a box from 100 to 140 and the queen at x 170, dx is 30.
    const double dx = std::max({0.0, b.left - queen->x, queen->x - b.right});
    const double dy = std::max({0.0, b.top - queen->y, queen->y - b.bottom});
    // The limit grows with the ghost's drawn width, so large ghosts stop farther out than small
    // ones.
    if (std::hypot(dx, dy) <= arrived_within * std::abs(drawn_width(*this))) {
      set_speed(0);
      scale = true;
      if (!sound) {
        sound = true;
        world().audio.play("a_fish_plop", plop_priority, false, 1, world().random.range(0.8, 1.2));
      }
    }
  }
  if (!scale) return;
  // A mirrored ghost has a negative xscale and must count up toward 0 while yscale counts down.
  // The sign kept from the start stops the shrinking once xscale reaches or passes 0, where a
  // fresh sign would make it grow again.
  if (xscale_sign > 0 && xscale > 0) {
    xscale -= shrink_step;
    yscale -= shrink_step;
  } else if (xscale_sign < 0 && xscale < 0) {
    xscale += shrink_step;
    yscale -= shrink_step;
  }
}

void o_orvanna_laser::on_create() { sprite = game().sprites.find("s_orvanna_laser"); }

void register_final_gathering(Game& game) {
  // The parent given here decides who becomes a ghost: leave_ghosts walks over the types under
  // o_npc_orvanna_sequence_parent, and the queen is not one of them.
  game.types.add<o_npc_orvanna_sequence, o_npc_parent>().field("can_transport", &o_npc_orvanna_sequence::can_transport);
  game.types.add<o_npc_rattlebee_orvanna_sequence, o_npc_orvanna_sequence_parent>();
  game.types.add<o_npc_surgeon_orvanna_sequence, o_npc_orvanna_sequence_parent>();
  game.types.add<o_npc_skelvin_quiblet_orvanna_sequence, o_npc_orvanna_sequence_parent>();
  game.types.add<o_npc_grelm_orvanna_sequence, o_npc_orvanna_sequence_parent>().field(
      "player_standing", &o_npc_grelm_orvanna_sequence::player_standing);
  game.types.add<o_npc_tollam_barro_orvanna_sequence, o_npc_orvanna_sequence_parent>().on_collision<o_player>(
      &o_npc_tollam_barro_orvanna_sequence::on_player_scream);
  game.types.add<o_orvanna_sequence_ghost, rt::Instance>();
  game.types.add<o_orvanna_laser, rt::Instance>();
  // These strings are the ones the page rows carry as callbacks, so a change here needs the same
  // change there.
  game.scripts.add("scr_orvanna_last_encounter", scr_orvanna_last_encounter);
  game.scripts.add("scr_grelm_orvanna", scr_grelm_orvanna);
  game.scripts.add("scr_grelm_orvanna1", scr_grelm_orvanna1);
}
