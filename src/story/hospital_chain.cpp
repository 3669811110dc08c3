/*
 * Plays the hospital scene as a relay in which each object starts the next. A timer opens the bed
 * talk, whose last script sets the blast's flag; the blast hides the wall and starts the friend's
 * talk timer. The friend's last script starts the grave's talk, and the grave's last script a
 * timer that sends the friend off. The links are timers and public flags, found with first<>() and
 * passed over when the target is absent, so an object missing from the room stops the relay there.
 * The camera changes hands along the same path.
 */
#include "story/hospital_chain.hpp"

#include <array>

#include "core/camera.hpp"
#include "core/music.hpp"
#include "core/screen_effects.hpp"
#include "player/player.hpp"
#include "player/player_animation.hpp"
#include "story/hospital_flight.hpp"
#include "story/speech_bubble.hpp"
#include "world/terrain.hpp"

namespace {

constexpr const char* effects_layer = "Effects";
constexpr const char* player_voice = "o_player";
constexpr const char* surgeon_voice = "o_boss_surgeon";
constexpr const char* pellow_voice = "o_boss_pellow";
constexpr const char* pobbel_voice = "o_npc_pobbel_static";
constexpr const char* rattlebee = "o_npc_rattlebee_final";
constexpr const char* surgeon = "o_npc_surgeon_final";
constexpr const char* minnarette = "o_npc_minnarette_static";

// The last column holds names that register_hospital_chain adds as scripts, so renaming one means
// changing both places.
constexpr PageRow bed_rows[] = {
    {"hospital0", rattlebee, "o_sign", ""},
    {"hospital1", surgeon, surgeon_voice, ""},
    {"hospital2", surgeon, surgeon_voice, ""},
    {"hospital3", minnarette, pellow_voice, "scr_skelvin_hospital0"},
    {"hospital4", minnarette, pellow_voice, "scr_skelvin_hospital1"},
    {"hospital5", "o_player", player_voice, ""},
    {"hospital6", "o_player", player_voice, ""},
    {"hospital7", "o_player", player_voice, ""},
    {"hospital8", surgeon, surgeon_voice, "scr_skelvin_hospital2"},
};
constexpr PageRow friend_rows[] = {
    {"hospital9", self_speaker, pobbel_voice, ""},
    {"hospital10", self_speaker, pobbel_voice, ""},
    {"hospital11", "o_player", player_voice, ""},
    {"hospital12", surgeon, surgeon_voice, ""},
    {"hospital13", surgeon, surgeon_voice, ""},
    {"hospital14", surgeon, surgeon_voice, "scr_pobbel_hospital0"},
};
// The grave owns this table, so the friend's lines name him by type instead of using self_speaker.
constexpr PageRow grave_rows[] = {
    {"hospital15", minnarette, pellow_voice, "scr_pobbel_music"},
    {"hospital16", o_npc_pobbel_hospital::type_name, pobbel_voice, ""},
    {"hospital17", o_npc_pobbel_hospital::type_name, pobbel_voice, ""},
    {"hospital18", surgeon, surgeon_voice, ""},
    {"hospital19", surgeon, surgeon_voice, "scr_pobbel_hospital1"},
};

constexpr int grief_priority = 8;
constexpr double silence_ms = 1;

// Every talk NPC turned to face right: the speakers standing by would face the player again.
void face_talkers_right(Game& game) {
  // Writes the whole horizontal scale, so a stretched NPC would also return to its normal width.
  game.each<o_npc_parent>([](o_npc_parent& npc) { npc.xscale = 1; });
}

}  // namespace

const PageTable hospital_bed_pages{o_npc_skelvin_quiblet_hospital::type_name, bed_rows};
const PageTable hospital_friend_pages{o_npc_pobbel_hospital::type_name, friend_rows};
const PageTable hospital_grave_pages{o_pobbel_grave::type_name, grave_rows};

std::span<const PageTable* const> hospital_pages() {
  // Static because the returned span only points at the array; a plain local would be gone when
  // the caller reads it.
  static const std::array<const PageTable*, 3> tables = {&hospital_bed_pages, &hospital_friend_pages,
                                                         &hospital_grave_pages};
  return tables;
}

// Without a player to hold, player_spr keeps no_sprite and the talk still opens, 4 * 60 = 240
// frames later.
void o_npc_skelvin_quiblet_hospital::on_create() {
  o_npc_parent::on_create();
  sprite = game().sprites.find("s_npc_skelvin_quiblet");
  take_scene_pages(hospital_bed_pages);
  player_face = -1;
  if (o_player* p = hold_player()) player_spr = skin_sprite(*p, slot_fall_down);
  timer[talk_timer] = talk_after;
}

void o_npc_skelvin_quiblet_hospital::on_timer(int n) {
  if (n == talk_timer) open_talk();
}

void o_npc_skelvin_quiblet_hospital::on_frame() { follow_speakers_while_talking(); }

// The pose is set again at the end of each frame, after the frame steps, so that what they did to
// the player's picture does not show. It does not depend on the talk, so the player stays posed
// after the last page too.
void o_npc_skelvin_quiblet_hospital::on_end_frame() {
  if (o_player* p = player()) lock_pose(*p, player_spr, player_face);
}

// Changes only the stored pose; on_end_frame puts it on the player. The bubble becomes skippable
// again and gets 300 frames a page, replacing the 180 unskippable ones set by
// scr_skelvin_hospital0, so those two scripts belong together.
void o_npc_skelvin_quiblet_hospital::wake(o_textbox_bubble& bubble) {
  Game& g = game();
  g.audio.play("a_chest_collect", chime_priority, false, 1, chime_pitch);
  request_music(g, g.audio.find("a_music_end"), music_change_ms);
  player_face = 1;
  if (o_player* p = player()) player_spr = skin_sprite(*p, slot_idle);
  bubble.time_on_page = page_time;
  bubble.can_be_skipped = true;
}

void scr_skelvin_hospital0(o_textbox_bubble& bubble) {
  bubble.time_on_page = o_npc_skelvin_quiblet_hospital::countdown_page_time;
  bubble.can_be_skipped = false;
}

void scr_skelvin_hospital1(o_textbox_bubble& bubble) {
  if (auto* opener = bubble.game().first<o_npc_skelvin_quiblet_hospital>()) opener->wake(bubble);
}

// Lets go of the camera override; from here the blast's own on_frame pulls the camera, since
// explode is now set.
void scr_skelvin_hospital2(o_textbox_bubble& bubble) {
  Game& g = bubble.game();
  if (auto* blast = g.first<o_explosion_hospital>()) blast->explode = true;
  face_talkers_right(g);
  if (o_camera* camera = g.first<o_camera>()) camera->override = false;
}

void o_explosion_hospital::on_create() {
  explode = false;
  wall_ = world().find_layer(wall_layer);
}

// The wall's visibility doubles as the "not blown yet" mark: the first armed frame finds it
// visible and blow_wall hides it, so later frames only turn the talkers and pull the camera.
// Showing the layer again while explode is set would set off a second blast.
void o_explosion_hospital::on_frame() {
  if (!explode) return;
  face_talkers_right(game());
  pull_camera(game(), x, y);
  rt::Layer* wall = world().layer_at(wall_);
  if (wall && wall->visible) blow_wall(*wall);
}

void o_explosion_hospital::blow_wall(rt::Layer& wall) {
  Game& g = game();
  if (auto* pobbel = g.first<o_npc_pobbel_hospital>()) pobbel->timer[o_npc_pobbel_hospital::talk_timer] = friend_after;
  g.audio.play("a_explosion", sound_priority);
  wall.visible = false;
  screenshake(*this, shake, shake_seconds);
  rt::Random& random = g.random;
  // Pieces start anywhere in a square reaching 32 to each side of the blast's position.
  for (int i = 0; i < debris_count; ++i) {
    g.create<o_hospital_debree>(x + random.range(-debris_spread, debris_spread),
                                y + random.range(-debris_spread, debris_spread), effects_layer);
  }
}

// The picture is drawn at random and frozen by frame_speed 0, then mirrored at random on both axes
// for variety. Spin takes its size, 3 to 6, and its sign separately, so no piece hangs almost
// still. A piece leaving at -5 under a gravity of 0.1 climbs for about 50 frames.
void o_hospital_debree::on_create() {
  rt::Random& random = game().random;
  sprite = game().sprites.find("s_hospital_debree");
  frame = random.int_range(0, sprite_frames() - 1);
  frame_speed = 0;
  xscale = random.choose({-1.0, 1.0});
  yscale = random.choose({-1.0, 1.0});
  set_motion(random.range(-hspeed_spread, hspeed_spread), random.range(vspeed_low, vspeed_high));
  gravity = fall;
  ang = random.range(spin_low, spin_high) * random.choose({-1.0, 1.0});
}

// Landing is tested at one point, the middle of the box's lower edge when x is its centre line.
// Fading runs on frames where that point meets a solid: at 0.05 a frame an opaque piece lasts
// about 20, still turning.
void o_hospital_debree::on_frame() {
  angle += ang;
  if (has_box() && world().any_at<o_solid>(rt::Point{x, box().bottom}, this)) {
    set_speed(0);
    gravity = 0;
    alpha -= fade_step;
  }
  if (alpha <= 0) destroy();
}

void o_npc_pobbel_hospital::on_create() {
  o_npc_parent::on_create();
  sprite = game().sprites.find("s_npc_pobbel_static");
  take_scene_pages(hospital_friend_pages);
  can_talk = false;
  can_fly = false;
}

void o_npc_pobbel_hospital::on_timer(int n) {
  if (n == talk_timer) {
    can_talk = true;
    // The blast pulls the camera every frame while it exists, so it must go before the talk starts
    // to steer the camera.
    world().each<o_explosion_hospital>([](o_explosion_hospital& blast) { blast.destroy(); });
    open_talk();
  } else if (n == fly_timer) {
    world().create<o_npc_pobbel_jetpack>(x, y - flier_rise, effects_layer);
    destroy();
  }
}

// The camera has three phases here: the speakers during the talk, then the target in after_talk,
// and the friend himself once can_fly is set. Until scr_pobbel_hospital0 fills after_talk the
// lookup is expected to find nothing, hence the null test.
void o_npc_pobbel_hospital::on_frame() {
  if (can_talk && !follow_speakers_while_talking()) {
    if (const rt::Instance* target = after_talk.find(world())) pull_camera(game(), target->x, target->y);
  }
  if (can_fly) pull_camera(game(), x, y);
}

void scr_pobbel_hospital0(o_textbox_bubble& bubble) {
  Game& g = bubble.game();
  g.audio.play("a_enemy_death_bg", grief_priority);
  auto* grave = g.first<o_pobbel_grave>();
  if (grave) grave->timer[o_pobbel_grave::talk_timer] = o_pobbel_grave::after_talk;
  if (auto* pobbel = g.first<o_npc_pobbel_hospital>(); pobbel && grave) pobbel->after_talk = Speaker::of(*grave);
}

void scr_pobbel_music(o_textbox_bubble& bubble) { request_music(bubble.game(), rt::no_sound, silence_ms); }

// The flight takes two timers in a row: 180 frames on the grave, then 120 on the friend, 300 in
// all.
void scr_pobbel_hospital1(o_textbox_bubble& bubble) {
  if (auto* grave = bubble.game().first<o_pobbel_grave>()) {
    grave->timer[o_pobbel_grave::fly_timer] = o_pobbel_grave::after_talk;
  }
}

void o_pobbel_grave::on_create() {
  sprite = game().sprites.find("s_pobbel_grave");
  can_talk = false;
  my_textbox = rt::noone;
  take_pages(hospital_grave_pages, *this);
}

// Clearing the friend's can_talk stops his on_frame from pulling the camera, which would otherwise
// compete with speaker_camera during the grave's talk. The bubble's id is kept because on_frame
// needs it to follow the speakers. If the friend is gone, the fly timer does nothing.
void o_pobbel_grave::on_timer(int n) {
  auto* pobbel = game().first<o_npc_pobbel_hospital>();
  if (n == talk_timer) {
    if (pobbel) pobbel->can_talk = false;
    can_talk = true;
    PagePlacement placement{page_heights};
    placement.by_speaker = true;
    placement.top_edge = true;
    my_textbox = open_bubble(*this, *this, placement).id();
  } else if (n == fly_timer && pobbel) {
    pobbel->can_fly = true;
    pobbel->timer[o_npc_pobbel_hospital::fly_timer] = o_npc_pobbel_hospital::fly_after;
  }
}

void o_pobbel_grave::on_frame() {
  if (!can_talk) return;
  // The id is looked up anew each frame, so a closed bubble gives null and the grave leaves the
  // camera alone.
  if (const auto* bubble = world().find_as<o_textbox_bubble>(my_textbox)) speaker_camera(game(), *bubble, *this);
}

void register_hospital_chain(Game& game) {
  game.types.add<o_npc_skelvin_quiblet_hospital, o_npc_parent>().field(
      "player_face", &o_npc_skelvin_quiblet_hospital::player_face);
  game.types.add<o_explosion_hospital, rt::Instance>().field("explode", &o_explosion_hospital::explode);
  game.types.add<o_hospital_debree, rt::Instance>().field("ang", &o_hospital_debree::ang);
  game.types.add<o_npc_pobbel_hospital, o_npc_parent>()
      .field("can_talk", &o_npc_pobbel_hospital::can_talk)
      .field("can_fly", &o_npc_pobbel_hospital::can_fly);
  game.types.add<o_pobbel_grave, rt::Instance>().field("can_talk", &o_pobbel_grave::can_talk);
  game.scripts.add("scr_skelvin_hospital0", scr_skelvin_hospital0);
  game.scripts.add("scr_skelvin_hospital1", scr_skelvin_hospital1);
  game.scripts.add("scr_skelvin_hospital2", scr_skelvin_hospital2);
  game.scripts.add("scr_pobbel_hospital0", scr_pobbel_hospital0);
  game.scripts.add("scr_pobbel_music", scr_pobbel_music);
  game.scripts.add("scr_pobbel_hospital1", scr_pobbel_hospital1);
}
