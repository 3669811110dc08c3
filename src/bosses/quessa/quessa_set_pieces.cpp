/*
 * Stages the scenes around the bird boss: a jumpscare that leads into the next level, a background
 * bird that grows until it kills the player, and an allied bird that calls up streams of creatures
 * under enemies. The jumpscare is a chain of timers and phases, where each step arms the next and
 * the last one changes room and saves. The background bird instead takes its cue from the final
 * darkness's spell timer, and the ally repeats its attack on a random timer of its own.
 */
#include "bosses/quessa/quessa_set_pieces.hpp"

#include <cmath>

#include "bosses/dark_lights.hpp"
#include "bosses/quessa/quessa_birds.hpp"
#include "bosses/quessa/quessa_hazards.hpp"
#include "core/music.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "core/screen_effects.hpp"
#include "core/shared_helpers.hpp"
#include "enemies/enemy_parent.hpp"
#include "player/player.hpp"
#include "player/player_damage.hpp"
#include "world/checkpoint.hpp"

namespace {

constexpr std::string_view bird_picture = "s_quessa_bird_bg";
constexpr std::string_view back_layer = "Dust_far";
constexpr double music_change_ms = 1;
constexpr int blast_priority = 8, face_scream_priority = 10;
constexpr double blast_shake = 10, blast_shake_seconds = 0.7;
constexpr double face_shake = 10, face_shake_seconds = 0.1;

// Parallax of the background bird: how much of the view's move it follows.
constexpr double anchor_base = 0.4, anchor_step = 0.025;
constexpr double follow_near = 0.7, follow_far = 0.1;
constexpr double shake_base = 4, shake_seconds_base = 0.3, shake_seconds_step = 0.03;
constexpr double shade_scale_high = 1.3, shade_low = 1, shade_high = 0.3;

constexpr double geyser_low = 1.2, geyser_high = 2, first_geyser_low = 1.8, first_geyser_high = 2.4;
constexpr double below_room = 32, geyser_up = 90;
constexpr double speed_near = 64, speed_far = 500, speed_low = 1.7, speed_high = 3;

// The signed turn from one direction to another, in -180..180 degrees.
double turn_between(double from, double to) { return std::remainder(to - from, 360.0); }

}  // namespace

// --- The jumpscare --------------------------------------------------------------------------

void o_quessa_bird_jumpscare::on_create() {
  Game& g = game();
  g.move_to_layer(*this, back_layer);
  g.global.ui_off = true;
  request_music(g, rt::no_sound, music_change_ms);
  // The player stays frozen and the interface hidden until `leave` undoes both.
  if (o_player* player = g.first<o_player>()) player->state = o_player::state_immovable;
  sprite = g.sprites.find(bird_picture);
  blast_ = g.audio.find("a_lady_explode");
  phase = 0;
  black_alpha = 0;
  alpha_inc = 0.05;
  growing = false;
  alpha = 0;
  xscale = yscale = 0;
  // Distance from the picture's centre to its origin, so that drawing at x plus this times the
  // scale keeps it centred at every size. A width of 100 with origin 0 gives -50.
  if (const rt::Sprite* picture = g.sprites.get(sprite)) {
    x_off = picture->origin_x - picture->width / 2.0;
    y_off = picture->origin_y - picture->height / 2.0;
  }
  timer[timer_phase] = phase_frames;
}

void o_quessa_bird_jumpscare::on_timer(int n) {
  if (n == timer_phase) {
    phase += 1;
  } else if (n == timer_face) {
    growing = true;
    game().audio.play("a_quessa_bird_scream", face_scream_priority);
  } else if (n == timer_leave) {
    leave();
  }
}

// A room without the held darkness is left as it is.
void o_quessa_bird_jumpscare::set_darkness(double fog) const {
  if (o_dark_light* dark = game().first<o_dark_light>()) dark->fog_alpha = fog;
}

void o_quessa_bird_jumpscare::on_frame() {
  Game& g = game();
  // A phase works only once its timer has run out. Setting the timer again ends that work, and
  // `on_timer` moves on to the next phase when it expires.
  if (timer[timer_phase] < 0) {
    if (phase == 1) {
      // Steps of 0.05 take about 20 frames to reach full black. The bird is placed and shown only
      // then, so its appearance is hidden until phase 2 clears the black.
      if (!at_least(black_alpha, 1)) {
        black_alpha += alpha_inc;
      } else {
        timer[timer_phase] = phase_frames;
        alpha = 1;
        xscale = yscale = 1;
        x = g.view.x + g.view.width / 2;
        y = g.view.y + g.view.height / 2;
      }
    } else if (phase == 2) {
      if (black_alpha > 0) {
        // Starts the blast again whenever the last one has ended, so it keeps sounding for the
        // whole fade.
        if (!g.audio.sound_playing(blast_)) g.audio.play(blast_, blast_priority);
        screenshake(*this, blast_shake, blast_shake_seconds);
        set_darkness(black_alpha);
        black_alpha -= alpha_inc;
      } else {
        timer[timer_phase] = phase_frames;
      }
    } else if (phase == 3) {
      if (!at_least(black_alpha, 1)) {
        black_alpha += alpha_inc;
        set_darkness(black_alpha);
      } else if (timer[timer_face] < 0) {
        // No branch handles phase 4, so the face timer is armed just once. The scale goes to 0
        // because the face grows from nothing when that timer ends.
        phase = 4;
        xscale = yscale = 0;
        timer[timer_face] = face_wait;
      }
    }
  }
  if (!growing) return;
  if (!at_least(xscale, face_full)) {
    screenshake(*this, face_shake, face_shake_seconds);
    xscale += face_grow;
    yscale += face_grow;
  } else if (timer[timer_leave] < 0) {
    timer[timer_leave] = leave_wait;
  }
}

void o_quessa_bird_jumpscare::leave() {
  Game& g = game();
  const rt::RoomId room = g.rooms.find(next_room);
  if (o_player* player = g.first<o_player>()) {
    player->hp = player->max_hp;
    player->state = o_player::state_idle;
  }
  // The player and the interface are restored before the room check, so play can go on even when
  // the next room is absent.
  g.global.ui_off = false;
  // Without the next level the run stays here and its save is left untouched: a checkpoint in
  // a room that is not in the game could not be continued.
  if (room == rt::no_room) {
    g.log.once(std::string(type_name) + ": the next level's room '" + std::string(next_room) + "' is not in the game");
    return;
  }
  g.goto_room(room);
  rt::ValueMap& map = main_save_map(g);
  g.global.level = chapter;
  if (const o_player_stats* stats = g.first<o_player_stats>()) map.set(stats->key_level, g.global.level);
  g.global.music_level = g.global.music_to_play;
  store_level_music(g, g.global.music_level);
  set_respawn_point(g, 0, 0, room);
  // Saving comes last, after the level, the music and the respawn point have been set for the new
  // room.
  save_game(g);
}

void o_quessa_bird_jumpscare::on_draw() {
  rt::DrawList& draw = game().draw;
  draw.sprite(sprite, frame, x + x_off * xscale, y + y_off * yscale, xscale, yscale, angle, rt::c_white, alpha);
  // The black covers the whole room and is drawn over the bird, so its alpha alone decides how
  // much of the bird shows.
  draw.rect(0, 0, game().room_width(), game().room_height(), rt::c_black, black_alpha);
}

void o_quessa_bird_jumpscare::on_draw_screen() {
  // At full black the room drawing hides the bird, so the growing face is drawn here instead,
  // centred in view coordinates without the view's position.
  if (!growing || !at_least(black_alpha, 1)) return;
  const double cx = game().view.width / 2, cy = game().view.height / 2;
  game().draw.sprite(sprite, frame, cx + x_off * xscale, cy + y_off * yscale, xscale, yscale, angle, rt::c_white, 1);
}

// --- The background bird --------------------------------------------------------------------

void o_quessa_bird_bg::on_create() {
  sprite = game().sprites.find(bird_picture);
  size = 0;
  size_increase = 0.06;
  xscale = yscale = start_scale;
  xx = x;
  yy = y;
}

void o_quessa_bird_bg::on_frame() {
  Game& g = game();
  const rt::View& view = g.view;
  const o_dark_light_final* dark = g.first<o_dark_light_final>();
  // Holds for the spell timer's zero only, so each spell adds one step of growth.
  if (dark && dark->timer[o_dark_light_final::timer_spell] == 0) {
    g.audio.play("a_quessa_big_scream", scream_priority);
    // Uses the size before this spell's growth: the first spell shakes at 4 for 0.3 s, the fourth
    // at 7 for 0.39 s.
    screenshake(*this, shake_base + size, shake_seconds_base + shake_seconds_step * size);
    size += 1;
    // Moves the anchor with the new size. At size 1 the share is 0.425, so a view at x 400 puts it
    // 170 px right of the start.
    xx = xstart + view.x * (anchor_base + anchor_step * size);
    yy = ystart + view.y * (anchor_base + anchor_step * size);
  }
  xscale = yscale = start_scale + size * size_increase;
  o_player* player = g.first<o_player>();
  // The bird stays at its deadly size, so without the state check the death would be started again
  // every frame.
  if (at_least(xscale, deadly_scale) && player && player->state != o_player::state_dead) {
    player_start_death(*player, false);
  }
  // The larger the bird, the less it follows the view: 0.7 of its movement at the starting scale,
  // down to 0.1 at the deadly one.
  const double follow = map_range(xscale, start_scale, deadly_scale, follow_near, follow_far);
  x = xx + view.x * follow;
  y = yy + view.y * follow;
}

void o_quessa_bird_bg::on_draw() {
  const double darkness = map_range(xscale, start_scale, shade_scale_high, shade_low, shade_high);
  game().draw.sprite(sprite, frame, x, y, xscale, yscale, angle, quessa_shade(darkness), alpha);
}

// --- The ally -------------------------------------------------------------------------------

void o_quessa_bird_final::on_create() {
  sprite = game().sprites.find("s_boss_quessa_bird_fly");
  // The first geyser comes after 108 to 144 frames, later ones after 72 to 120.
  timer[timer_geyser] = 60 * game().random.range(first_geyser_low, first_geyser_high);
}

void o_quessa_bird_final::on_frame() {
  const o_player* player = game().first<o_player>();
  if (!player) return;
  const double wanted = point_direction(x, y, player->x, player->y - above_player);
  // Turns by a share of the shorter way round: from 350 to 10 degrees the difference is 20, not
  // -340, so the bird does not swing right round when crossing 0.
  set_direction(direction() + turn_between(direction(), wanted) * turn_share);
  // Not clamped: nearer than 64 px it slows below 1.7, farther than 500 it passes 3.
  set_speed(map_range(box_distance(box(), player->box()), speed_near, speed_far, speed_low, speed_high));
}

void o_quessa_bird_final::on_timer(int n) {
  if (n != timer_geyser) return;
  Game& g = game();
  const o_player* player = g.first<o_player>();
  if (player) {
    // Picks the enemy nearest to the player, not to this bird.
    if (const auto* enemy = g.nearest<o_enemy_parent>(player->x, player->y)) {
      auto& warning = g.create<o_boss_quessa_warning_final>(enemy->x, g.room_height() + below_room, "Enemies");
      // Set after creation, which resets the angle to 0. Pointing up, the mark sits 32 px below
      // the room and its creatures start about 96 px lower still.
      warning.angle = geyser_up;
    }
  }
  // Set again even when there was no player or enemy, so the attempts go on.
  timer[timer_geyser] = 60 * g.random.range(geyser_low, geyser_high);
}

// The field exposed as `destroy` is `growing`, the flag that starts the face, and has nothing to
// do with the `destroy` method.
void register_quessa_set_pieces(Game& game) {
  game.types.add<o_quessa_bird_jumpscare, rt::Instance>()
      .field("phase", &o_quessa_bird_jumpscare::phase)
      .field("black_alpha", &o_quessa_bird_jumpscare::black_alpha)
      .field("alpha_inc", &o_quessa_bird_jumpscare::alpha_inc)
      .field("destroy", &o_quessa_bird_jumpscare::growing)
      .field("x_off", &o_quessa_bird_jumpscare::x_off)
      .field("y_off", &o_quessa_bird_jumpscare::y_off);
  game.types.add<o_quessa_bird_bg, rt::Instance>()
      .field("size", &o_quessa_bird_bg::size)
      .field("size_increase", &o_quessa_bird_bg::size_increase)
      .field("xx", &o_quessa_bird_bg::xx)
      .field("yy", &o_quessa_bird_bg::yy);
  game.types.add<o_quessa_bird_final, rt::Instance>();
}
