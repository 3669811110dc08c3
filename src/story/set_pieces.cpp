/*
 * Plays two timed sequences in which each timer event arms the next. The kid's chain runs from
 * caption to deleted save on its own. The trailer's chain ends by creating the logo, and from
 * there the two objects meet by overlap: the falling logo touches the figure, which destroys
 * itself, and goes on to land on solid ground and black out the room.
 */
#include "story/set_pieces.hpp"

#include <cmath>

#include "core/language.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "core/screen_effects.hpp"
#include "enemies/death_effects.hpp"
#include "world/terrain.hpp"

namespace {

constexpr const char* caption_font = "fnt_dialogue";
constexpr const char* logo_layer = "Effects";
constexpr const char* explosion_layer = "Bullets";

}  // namespace

void o_secret_kid::on_create() {
  global().ui_off = true;
  kid_ = game().sprites.find("s_kid_secret");
  sprite = kid_;
  glitch_ = game().sprites.find("s_kid_secret_glitch");
  // The figure stands still until the glitch timer sets the speed to 1.
  frame_speed = 0;
  txt = text(game(), "secret_dialogue");
  alpha = 0;
  timer[caption_timer] = caption_frames;
  font_ = set_language_fonts(game(), world().fonts.find(caption_font));
}

// The delays add up from creation: caption at frame 360, glitch at 960, eyes and save at 1320,
// deletion and quit at 2400, which is 40 seconds at 60 frames a second.
void o_secret_kid::on_timer(int n) {
  Game& g = game();
  if (n == caption_timer) {
    alpha = 1;
    timer[glitch_timer] = glitch_frames;
  } else if (n == glitch_timer) {
    frame_speed = 1;
    alpha = 0;
    screenshake(*this, shake_strength, shake_seconds);
    timer[eyes_timer] = eyes_frames;
  } else if (n == eyes_timer) {
    sprite = g.sprites.find("s_kid_secret_eyes");
    const rt::RoomId room = g.rooms.find(saved_room);
    // The checkpoint goes into both the live stats and the save map, so the two agree when the
    // game is saved. Without a stats object the save still happens, with the map as it was.
    if (o_player_stats* stats = g.first<o_player_stats>()) {
      stats->position = {saved_x, saved_y, room};
      rt::ValueMap& map = main_save_map(g);
      map.set(stats->key_x, saved_x);
      map.set(stats->key_y, saved_y);
      map.set(stats->key_room, room);
    }
    save_game(g);
    timer[delete_timer] = delete_frames;
  } else if (n == delete_timer) {
    delete_main_save(g);
    g.end_game();
  }
}

void o_secret_kid::on_frame() {
  // Swaps only when the first animation reaches its last frame, so a sprite of 10 frames changes
  // at frame 9. Once the eyes are shown the test no longer matches, and they stay.
  if (sprite == kid_ && frame >= sprite_frames() - 1) sprite = glitch_;
}

void o_secret_kid::on_draw() {
  rt::DrawList& draw = world().draw;
  draw.sprite(sprite, frame, x, y, xscale, yscale, angle, rt::c_white, 1);
  draw.set_halign(rt::Align::middle);
  draw.text(x, y + caption_drop, txt, font_, rt::c_white, alpha);
  draw.set_halign(rt::Align::start);
}

void o_pobbel_trailer::on_create() {
  sprite = game().sprites.find("s_pobbel_character");
  timer[wave_timer] = wave_frames;
}

void o_pobbel_trailer::on_timer(int n) {
  if (n == wave_timer) {
    sprite = game().sprites.find("s_pobbel_character_wave");
    waving = true;
    timer[logo_timer] = logo_frames;
  } else if (n == logo_timer) {
    game().create<o_pobbel_logo>(x, logo_start_y, logo_layer);
  }
}

void o_pobbel_trailer::on_frame() {
  rt::Audio& audio = world().audio;
  if (waving) {
    const rt::SoundId talk = audio.find("a_pellow_talk0");
    // Started again only after it has ended, so the voice repeats without piling up on itself.
    if (!audio.sound_playing(talk)) audio.play(talk, talk_priority);
  }
  if (overlaps_at<o_pobbel_logo>(0, 0)) destroy();
}

void o_pobbel_trailer::on_destroy() {
  Game& g = game();
  if (has_box()) {
    const rt::Box b = box();
    burst_explosions(g, (b.left + b.right) / 2, (b.top + b.bottom) / 2, b.right - b.left, b.bottom - b.top,
                     g.random.int_range(explosions_min, explosions_max), explosion_layer);
  }
  leave_corpse(*this, layer());
}

void o_pobbel_logo::on_create() {
  sprite = game().sprites.find("s_pobbel_logo");
  alpha = 0;
}

void o_pobbel_logo::on_frame() {
  // Once landed it falls no more, so that it can rise to the room's middle.
  if (destroy) return;
  if (!overlaps_at<o_solid>(0, 0)) {
    y += fall_step;
  } else if (timer_idle(black_timer)) {
    // In this class the name means the landed flag and hides the inherited destroy(); the logo
    // stays alive to draw the blackout.
    destroy = true;
    timer[black_timer] = black_frames;
    screenshake(*this, shake_strength, shake_seconds);
    world().audio.play("a_enemy_death_bg", land_priority);
  }
}

void o_pobbel_logo::on_draw() {
  rt::DrawList& draw = world().draw;
  // The timer has no event here and serves as a delay. It is idle before landing and again once
  // its 60 frames are over, so the flag is needed to tell the two apart.
  if (destroy && timer_idle(black_timer)) {
    // Counted per draw: the black is full after about 10 draws, while growing from scale 1 to 2
    // takes about 20.
    alpha += black_step;
    draw.rect(0, 0, world().room_width(), world().room_height(), rt::c_black, alpha);
    if (xscale < grown_scale) {
      xscale += grow_step;
      yscale += grow_step;
    }
    const double target_y = world().room_height() / 2;
    // The step of 4 is smaller than the settle distance of 5, so the logo cannot swing around the
    // middle: from 6 away it moves to 2 away and stops.
    if (std::abs(target_y - y) > settle_distance) y += target_y > y ? rise_step : -rise_step;
  }
  // Drawn after the black rectangle, so the logo stays visible on top of it.
  draw.sprite(sprite, frame, x, y, xscale, yscale, angle, rt::c_white, 1);
}

void register_set_pieces(Game& game) {
  game.types.add<o_secret_kid, rt::Instance>().field("txt", &o_secret_kid::txt);
  game.types.add<o_pobbel_trailer, rt::Instance>().field("waving", &o_pobbel_trailer::waving);
  game.types.add<o_pobbel_logo, rt::Instance>().field("destroy", &o_pobbel_logo::destroy);
}
