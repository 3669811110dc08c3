/*
 * Carries the player from the jail cell through the dream to the village as a chain in which each
 * link sets off the next. A talk that moves the story names a script in its last row; the script
 * finds the next figure by type and starts its timer or action, or does nothing if that figure is
 * absent. The jail fades out and changes the room, the opener starts the bird, the bird starts the
 * spawners, their birds wear down the rocket, and the explosion ends it all. The links share the
 * player and the camera, so wake() undoes what earlier ones set there.
 */
#include "story/dream_chain.hpp"

#include <array>
#include <cmath>

#include "core/camera.hpp"
#include "core/game_manager.hpp"
#include "core/music.hpp"
#include "core/screen_effects.hpp"
#include "core/shared_helpers.hpp"
#include "enemies/death_effects.hpp"
#include "player/player.hpp"
#include "story/speech_bubble.hpp"

namespace {

constexpr const char* effects_layer = "Effects";
constexpr const char* system_layer = "System";
constexpr const char* skelvin_voice = "o_boss_skelvin_quiblet";
constexpr const char* player_voice = "o_player";

// The order of the rows is the order of the talk, whatever the keys suggest: 09 is followed by 1.
// Only the last row names a script, and that script is the one way into start_dream().
constexpr PageRow jail_dream_rows[] = {
    {"skelvin_dream00", "o_player", player_voice, ""},
    {"skelvin_dream01", self_speaker, skelvin_voice, ""},
    {"skelvin_dream02", self_speaker, skelvin_voice, ""},
    {"skelvin_dream03", self_speaker, skelvin_voice, ""},
    {"skelvin_dream04", self_speaker, skelvin_voice, ""},
    {"skelvin_dream05", "o_player", player_voice, ""},
    {"skelvin_dream06", "o_player", player_voice, ""},
    {"skelvin_dream07", self_speaker, skelvin_voice, ""},
    {"skelvin_dream08", self_speaker, skelvin_voice, ""},
    {"skelvin_dream09", self_speaker, skelvin_voice, ""},
    {"skelvin_dream1", self_speaker, skelvin_voice, ""},
    {"skelvin_dream2", "o_player", player_voice, ""},
    {"skelvin_dream3", self_speaker, skelvin_voice, ""},
    {"skelvin_dream4", self_speaker, skelvin_voice, ""},
    {"skelvin_dream5", self_speaker, skelvin_voice, "scr_skelvin_quiblet_jail"},
};
constexpr PageRow jail_after_dream_rows[] = {
    {"skelvin_after_dream0", self_speaker, skelvin_voice, ""},
    {"skelvin_after_dream1", self_speaker, skelvin_voice, ""},
    {"skelvin_after_dream2", self_speaker, skelvin_voice, ""},
    {"skelvin_after_dream3", "o_player", player_voice, ""},
};
constexpr PageRow jail_second_rows[] = {
    {"skelvin_jail_second0", self_speaker, skelvin_voice, ""},
    {"skelvin_jail_second1", self_speaker, skelvin_voice, ""},
    {"skelvin_jail_second2", "o_player", player_voice, ""},
    {"skelvin_jail_second3", "o_player", player_voice, ""},
    {"skelvin_jail_second4", self_speaker, skelvin_voice, ""},
    {"skelvin_jail_second5", self_speaker, skelvin_voice, ""},
    {"skelvin_jail_second6", "o_player", player_voice, ""},
    {"skelvin_jail_second7", self_speaker, skelvin_voice, ""},
    {"skelvin_jail_second8", self_speaker, skelvin_voice, ""},
    {"skelvin_jail_second9", self_speaker, skelvin_voice, ""},
    {"skelvin_jail_second10", "o_player", player_voice, ""},
    {"skelvin_jail_second11", "o_player", player_voice, ""},
    {"skelvin_jail_second12", "o_player", player_voice, ""},
};
constexpr PageRow opener_rows[] = {
    {"dream0", "o_player", player_voice, ""},
    {"dream1", self_speaker, skelvin_voice, ""},
    {"dream2", self_speaker, skelvin_voice, ""},
    {"dream3", "o_npc_pobbel_static", "o_npc_pobbel_static", ""},
    {"dream4", "o_npc_minnarette_static", "o_boss_pellow", ""},
    {"dream5", "o_npc_surgeon_final", "o_boss_surgeon", ""},
    {"dream6", "o_npc_surgeon_final", "o_boss_surgeon", ""},
    {"dream7", self_speaker, skelvin_voice, "scr_skelvin_dream"},
};
// The table belongs to the bird, so self_speaker would mean the bird here; the skeleton's double
// has to be named by its type.
constexpr PageRow bird_rows[] = {
    {"dream8", "o_player", player_voice, ""},
    {"dream9", "o_npc_skelvin_quiblet_static", skelvin_voice, ""},
    {"dream10", "o_npc_grelm_static", "o_sign", ""},
    {"dream11", "o_npc_pobbel_static", "o_npc_pobbel_static", ""},
    {"dream12", "o_npc_minnarette_static", "o_boss_pellow", ""},
    {"dream13", "o_npc_surgeon_final", "o_boss_surgeon", ""},
    {"dream14", "o_npc_skelvin_quiblet_static", skelvin_voice, "scr_quessa_dream"},
};

// The jail's pages stand this many of its heights above their speakers, not kept in the room.
constexpr double jail_page_heights = 0.3;
constexpr BloodSpray kid_blood{3, 5, -7, -4, -6, 6, true, effects_layer};

}  // namespace

// A const at namespace scope is private to its file by default; the extern declarations in the
// header are what make these tables visible elsewhere.
const PageTable jail_dream_pages{o_npc_skelvin_quiblet_jail::type_name, jail_dream_rows};
const PageTable jail_after_dream_pages{o_npc_skelvin_quiblet_jail::type_name, jail_after_dream_rows};
const PageTable jail_second_pages{o_npc_skelvin_quiblet_jail::type_name, jail_second_rows};
const PageTable dream_opener_pages{o_npc_skelvin_quiblet_static::type_name, opener_rows};
const PageTable dream_bird_pages{o_npc_quessa_dream::type_name, bird_rows};

std::span<const PageTable* const> jail_pages() {
  // Static because the returned span only points at the array, which must outlive the call.
  static const std::array<const PageTable*, 3> tables = {&jail_dream_pages, &jail_after_dream_pages,
                                                         &jail_second_pages};
  return tables;
}

std::span<const PageTable* const> dream_scene_pages() {
  static const std::array<const PageTable*, 2> tables = {&dream_opener_pages, &dream_bird_pages};
  return tables;
}

void o_npc_skelvin_quiblet_jail::on_create() {
  // Read once, so the choice of pages holds for this visit. start_dream() stores the flag but
  // leaves save_data alone; the after-dream lines come when the jail is next created.
  save_data = run_flag(*this, key);
  can_teleport = false;
  o_npc_parent::on_create();
  sprite = game().sprites.find("s_npc_skelvin_quiblet_jail");
  frame_speed = frame_rate;
  variant.tests_player_state = false;
  variant.opening_at = jail_page_heights;
  variant.opening_clamped = false;
  // From chapter 6 the cell stays empty too: there is nothing left for it to say.
  const ChapterPages gates[] = {{dream_chapter, dream_chapter, save_data ? &jail_after_dream_pages : &jail_dream_pages},
                                {second_chapter, second_chapter, &jail_second_pages}};
  // Chapter 2 gives the dream talk, or the after-dream lines if the flag was set; chapter 3 gives
  // the second talk. In chapter 1 or 4 no gate fits and the method ends here.
  if (!take_chapter_pages(gates)) return;
  // Starts already sunk by its own height, which needs the sprite set above. ystart is left alone,
  // since rise() measures from it.
  y += sprite_height();
}

void o_npc_skelvin_quiblet_jail::on_frame() {
  // The base runs first because it may release the player; enter_dream_when_black() then takes
  // hold again in the same frame.
  TalkNpc::on_frame();
  if (o_player* p = player()) {
    rise(*p);
    if (can_teleport) enter_dream_when_black(*p);
  }
  // Written anew each frame, so while the jail exists the interface is hidden just as long as its
  // bubble lives, and another value set elsewhere does not last.
  global().ui_off = world().find_as<o_textbox_bubble>(my_textbox) != nullptr;
}

void o_npc_skelvin_quiblet_jail::rise(const o_player& p) {
  if (!p.has_box() || !has_box()) return;
  const double sunk = box_distance(box(), p.box()) < near_distance ? 0 : sprite_height();
  // Covers 5 percent of the remaining way, so it slows as it nears its goal: with 100 px to go it
  // moves 5, then 4.75. The same line sinks it again when the player walks off.
  y += (ystart + sunk - y) * rise_rate;
}

void o_npc_skelvin_quiblet_jail::enter_dream_when_black(o_player& p) {
  // Held through the fade: the base lets a player go once the bubble is gone.
  p.state = o_player::state_immovable;
  o_camera* camera = game().first<o_camera>();
  if (!camera || camera->transport_alpha < 1) return;
  // The lines below still use the camera and the player, so they count on both outliving this
  // call.
  game().goto_room(game().rooms.find(dream_room));
  camera->transport = false;
  camera->transport_alpha = 0;
  p.hurt = false;
  p.recovery = false;
  // Falling stays off for the whole dream; wake() turns it on again.
  p.can_fall = false;
}

void o_npc_skelvin_quiblet_jail::start_dream() {
  Game& g = game();
  request_music(g, rt::no_sound, music_fade_ms);
  if (!save_data) store_run_flag(g, key);
  // From here on_frame() calls enter_dream_when_black(), which waits for the camera's fade to
  // reach 1 before it changes the room.
  can_teleport = true;
  if (o_camera* camera = g.first<o_camera>()) {
    camera->transport = true;
    camera->alpha_value = fade_step;
  }
}

void scr_skelvin_quiblet_jail(o_textbox_bubble& bubble) {
  if (auto* jail = bubble.game().first<o_npc_skelvin_quiblet_jail>()) jail->start_dream();
}

void o_npc_skelvin_quiblet_static::on_create() {
  o_npc_parent::on_create();
  sprite = game().sprites.find("s_npc_skelvin_quiblet");
  take_scene_pages(dream_opener_pages);
  // The jail held the player during the fade; the double takes that over for the dream.
  hold_player();
  timer[talk_timer] = talk_after;
}

void o_npc_skelvin_quiblet_static::on_timer(int n) {
  if (n == talk_timer) open_talk();
}

// The result is dropped here; the bird's on_frame() uses it to choose between the speakers and the
// rocket.
void o_npc_skelvin_quiblet_static::on_frame() { follow_speakers_while_talking(); }

// Setting this timer is the whole hand-over: until it ends, 120 frames later, the bird's
// on_frame() returns at once.
void scr_skelvin_dream(o_textbox_bubble& bubble) {
  if (auto* bird = bubble.game().first<o_npc_quessa_dream>()) {
    bird->timer[o_npc_quessa_dream::fly_timer] = o_npc_quessa_dream::fly_after;
  }
}

void o_npc_quessa_dream::on_create() {
  o_npc_parent::on_create();
  sprite = game().sprites.find("s_npc_quessa_dream");
  take_pages(dream_bird_pages, *this);
  can_fly = false;
}

// The first two timers follow each other, but flock_timer is set by scream(), after the talk. From
// the scream it takes 180 frames to reach the flock branch and 120 more until the spawners start,
// 300 in all.
void o_npc_quessa_dream::on_timer(int n) {
  if (n == fly_timer) {
    can_fly = true;
    timer[talk_timer] = talk_after;
  } else if (n == talk_timer) {
    open_talk();
  } else if (n == flock_timer) {
    sprite = game().sprites.find("s_boss_quessa_bird_fly");
    world().each<o_npc_quessa_bird_spawner>([](o_npc_quessa_bird_spawner& spawner) {
      spawner.timer[o_npc_quessa_bird_spawner::start_timer] = spawners_after;
    });
  }
}

void o_npc_quessa_dream::on_frame() {
  if (!can_fly) return;
  // Moves in whole steps of spd, so it can stop a little above target_y: with the defaults, 289
  // steps to 287 and stays there.
  if (y > target_y) y -= spd;
  if (follow_speakers_while_talking()) return;
  // Before its talk and after it the view rests on the rocket; the override the opener took
  // still holds.
  if (world().find(rocket_) == nullptr) {
    // The rocket is kept by id and looked up again each frame, so no pointer is left over if it
    // goes; the search by type runs only when the id finds nothing.
    const o_rocket* rocket = game().first<o_rocket>();
    rocket_ = rocket ? rocket->id() : rt::noone;
  }
  if (const rt::Instance* rocket = world().find(rocket_)) ease_view_toward(game(), rocket->x, rocket->y, false);
}

void o_npc_quessa_dream::scream() {
  screenshake(*this, scream_shake, scream_shake_seconds);
  world().audio.play("a_quessa_bird_scream", scream_priority, false, 1, scream_pitch);
  // This sprite stays until the flock timer puts the flying one back.
  sprite = game().sprites.find("s_boss_quessa_bird_fly_scream");
  timer[flock_timer] = flock_after;
}

void scr_quessa_dream(o_textbox_bubble& bubble) {
  if (auto* bird = bubble.game().first<o_npc_quessa_dream>()) bird->scream();
}

void o_npc_quessa_bird_spawner::on_create() {
  can_spawn = false;
  count = 0;
  screenshake(*this, shake, shake_seconds);
}

void o_npc_quessa_bird_spawner::on_timer(int n) {
  if (n == start_timer) can_spawn = true;
}

void o_npc_quessa_bird_spawner::on_frame() {
  if (!can_spawn) return;
  ++count;
  // With count raised first, the first bird comes on the tenth frame after the start, not at once:
  // 9 leaves a remainder, 10 and 20 do not.
  if (std::fmod(count, spawn_every) != 0) return;
  rt::Random& random = game().random;
  auto& kid = world().create<o_quessa_bird_kid_dream>(x, y + random.range(-spread_y, spread_y), layer());
  // Gives each bird between 8.55 and 9.45 px a frame.
  kid.set_speed(bird_speed * random.range(1 - speed_spread, 1 + speed_spread));
  kid.set_direction(angle);
  // Any turn other than 0 mirrors the bird, so one sent left by a spawner at 180 degrees faces the
  // way it flies.
  if (angle != 0) kid.xscale = -1;
}

void o_quessa_bird_kid_dream::on_create() {
  sprite = game().sprites.find("s_quessa_bird_kid_dream");
  hsp = drift + game().random.range(-drift_spread, drift_spread);
}

void o_quessa_bird_kid_dream::on_frame() {
  // The drift points right whichever way the bird flies: at 9 px a frame a bird going right makes
  // about 11.5, one going left about 6.5.
  x += hsp;
  // The margin also lets a spawner stand up to 200 px outside the room without its birds dying as
  // they appear.
  const bool gone = x < -gone_beyond || x > world().room_width() + gone_beyond || y < -gone_beyond ||
                    y > world().room_height() + gone_beyond;
  if (gone) destroy();
}

void o_quessa_bird_kid_dream::on_rocket(o_rocket& rocket) {
  // One bird costs the rocket one hp at most, even if the collision is reported again after the
  // bird was destroyed.
  if (destroyed()) return;
  destroy();
  screenshake(*this, hit_shake, hit_shake_seconds);
  // Only counts the hit; the rocket's own on_frame() decides when it explodes.
  rocket.hp -= 1;
  rt::Random& random = game().random;
  const double w = rocket.sprite_width();
  const double h = rocket.sprite_height();
  game().create<o_enemy_explosion>(rocket.x + random.range(-w / 2, w / 2), rocket.y + random.range(-h / 2, h / 2),
                                   effects_layer);
}

// Runs for both ends, the hit and the flight out of the room, so a change here shows in both.
void o_quessa_bird_kid_dream::on_destroy() {
  Game& g = game();
  g.audio.play("a_enemy_death_sm", death_priority, false, 1, g.random.range(0.8, 1.2));
  leave_corpse(*this, effects_layer);
  burst_blood(g, x, y, sprite_width(), sprite_height(), kid_blood);
}

void o_rocket::on_create() {
  sprite = game().sprites.find("s_rocket");
  world().audio.play("a_rocket", engine_priority, true);
}

void o_rocket::on_frame() {
  // The rocket is not removed and its hp stays at or below 0, so without the exists test a new
  // explosion would start every frame. Birds still arriving can push hp below 0, hence the
  // comparison with <=.
  if (hp <= 0 && !world().exists<o_explosion_dream>()) world().create<o_explosion_dream>(x, y, system_layer);
}

void o_explosion_dream::on_create() {
  sprite = game().sprites.find("s_explosion_dream");
  xscale = yscale = start_scale;
  world().audio.play("a_explosion", blast_priority);
}

void o_explosion_dream::on_frame() {
  xscale += growth;
  yscale += growth;
  // Both scales start at 0.1 and grow alike: 19.9 after 66 frames, 20.2 after 67, when the test
  // first holds.
  if (xscale >= full_scale && yscale >= full_scale) wake();
}

void o_explosion_dream::wake() {
  Game& g = game();
  if (o_camera* camera = g.first<o_camera>()) camera->override = false;
  // Gives back what the dream took from the player: the hold and the falling. Only x is placed; y
  // stays as the dream left it.
  if (o_player* p = g.first<o_player>()) {
    p->x = wake_x;
    p->state = o_player::state_idle;
    p->can_fall = true;
  }
  global().ui_off = false;
  request_music(g, g.audio.find("a_music_village"), music_change_ms);
  g.goto_room(g.rooms.find(wake_room));
  // The rocket's engine among them: nothing else ends its loop.
  g.audio.stop_group(rt::AudioGroup::effects);
}

void register_dream_chain(Game& game) {
  game.types.add<o_npc_skelvin_quiblet_jail, o_npc_parent>()
      .field("key", &o_npc_skelvin_quiblet_jail::key)
      .field("save_data", &o_npc_skelvin_quiblet_jail::save_data)
      .field("can_teleport", &o_npc_skelvin_quiblet_jail::can_teleport);
  game.types.add<o_npc_skelvin_quiblet_static, o_npc_parent>();
  game.types.add<o_npc_quessa_dream, o_npc_parent>()
      .field("can_fly", &o_npc_quessa_dream::can_fly)
      .field("spd", &o_npc_quessa_dream::spd)
      .field("target_y", &o_npc_quessa_dream::target_y);
  game.types.add<o_npc_quessa_bird_spawner, rt::Instance>()
      .field("can_spawn", &o_npc_quessa_bird_spawner::can_spawn)
      .field("count", &o_npc_quessa_bird_spawner::count);
  // No other type is named for the collision: the handler's o_rocket parameter tells what the bird
  // reacts to.
  game.types.add<o_quessa_bird_kid_dream, rt::Instance>()
      .field("hsp", &o_quessa_bird_kid_dream::hsp)
      .on_collision(&o_quessa_bird_kid_dream::on_rocket);
  game.types.add<o_rocket, rt::Instance>().field("hp", &o_rocket::hp);
  game.types.add<o_explosion_dream, rt::Instance>();
  // These names must match the strings in the page rows letter for letter, as the rows know the
  // scripts by name only.
  game.scripts.add("scr_skelvin_quiblet_jail", scr_skelvin_quiblet_jail);
  game.scripts.add("scr_skelvin_dream", scr_skelvin_dream);
  game.scripts.add("scr_quessa_dream", scr_quessa_dream);
}
