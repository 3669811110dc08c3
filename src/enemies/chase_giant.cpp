/*
 * Runs three giants on countdown timers that share one stomp. The entrance giant walks in, is
 * stopped by its frame check, and then chains timers through a scream and two text pages. The
 * script on the second page, or the frame check itself when the run flag is already set, swaps it
 * for the chasing giant. The chasing giant walks until it is destroyed, which opens the way and,
 * right of x 0, stores its run flag. The allied giant has its own falling and steering and uses
 * frame_speed to tell the stomp timer whether it is on the move.
 */
#include "enemies/chase_giant.hpp"

#include <algorithm>

#include "core/game_manager.hpp"
#include "core/language.hpp"
#include "core/music.hpp"
#include "core/screen_effects.hpp"
#include "core/voice_sets.hpp"
#include "enemies/chase_set_pieces.hpp"
#include "enemies/death_effects.hpp"
#include "enemies/enemy_parent.hpp"
#include "player/player.hpp"
#include "story/speech_bubble.hpp"
#include "world/terrain.hpp"

namespace {

constexpr DeathBurst giant_burst{{"a_enemy_death_bg", "a_enemy_death_bg"}, 7, 10, 12, 16, 9, 14};
constexpr int chase_music_priority = 8;
constexpr double chase_music_fade_ms = 1000;

void set_sprite(GameObject& self, const char* name) { self.sprite = self.game().sprites.find(name); }

}  // namespace

// Both sounds are equally likely. The sound has no distance limit, but the shake does: in a room
// 1000 px wide it ends once x reaches 1500.
void giant_stomp::stomp(GameObject& giant) {
  Game& game = giant.game();
  game.audio.play(game.random.int_range(0, 1) == 0 ? "a_tollam_barro_stomp0" : "a_tollam_barro_stomp1", priority);
  if (giant.x < shakes_below_rooms * game.room_width()) screenshake(giant, shake_strength, shake_seconds);
}

void o_enemy_barro::on_create() {
  set_sprite(*this, "s_tollam_barro_scream");
  screenshake_time = giant_stomp::every;
  target_x = x;
  timer[giant_stomp::timer] = screenshake_time;
  save_data = run_flag(*this, key);
  // A giant already dead in this run still gets created and goes one frame later through
  // timer_dead, so its on_destroy opens the way again.
  if (save_data) timer[timer_dead] = 1;
  // In the entrance room it stands and screams for 180 frames before timer_walk sets it going. In
  // other rooms it walks from the start and timer_walk stays unset.
  if (world().room_name() == entrance_room) {
    game().audio.play("a_tollam_barro_scream", scream_priority);
    screenshake(*this, scream_shake, scream_shake_seconds);
    request_music(game(), game().audio.find("a_music_chase_tollam"), chase_music_ms);
    timer[timer_walk] = stand_frames;
  } else {
    set_speed(walk_speed);
    set_sprite(*this, "s_tollam_barro");
  }
}

void o_enemy_barro::on_timer(int n) {
  if (n == timer_walk) {
    set_speed(walk_speed);
    set_sprite(*this, "s_tollam_barro");
  } else if (n == giant_stomp::timer) {
    // While timer_walk still counts, the stomp timer is set to 1 and so asks again each frame. The
    // first stomp then comes as the walk starts, not up to 36 frames later.
    if (timer_idle(timer_walk)) {
      giant_stomp::stomp(*this);
      timer[giant_stomp::timer] = screenshake_time;
    } else {
      timer[giant_stomp::timer] = 1;
    }
  } else if (n == timer_dead) {
    destroy_removable_solids(world());
    destroy();
  }
}

void o_enemy_barro::on_anvil(o_tollam_barro_anvil& /*anvil*/) {
  game().audio.play("a_tollam_barro_scream_long", scream_priority);
  destroy();
}

// Even a giant that died before runs all of this again: the way ahead opens and, on screen,
// it bursts once more.
void o_enemy_barro::on_destroy() {
  destroy_removable_solids(world());
  // At x 0 or less only the solids go: there is no corpse, the music is left alone and the run
  // flag is not stored.
  if (x <= 0) return;
  request_music(game(), rt::no_sound, silence_ms);
  o_enemy_dead_corpse& corpse = death_burst_start(*this, giant_burst);
  corpse.gravity = corpse_gravity;
  // Thrown right and up. With -8 against a gravity of 0.1 a frame, the climb alone would last
  // about 80 frames.
  corpse.set_motion(corpse_hspeed, corpse_vspeed);
  death_burst_spray(*this, giant_burst);
  store_run_flag(game(), key);
}

// Stands for 120 frames with frame_speed 0, which also holds back the stomps. The run flag goes
// into finished_intro, so on a repeat visit the giant skips the stop and the pages once it is past
// target_x.
void o_enemy_barro_cutscene::on_create() {
  set_sprite(*this, "s_tollam_barro");
  idle_ = game().sprites.find("s_tollam_barro_idle");
  screenshake_time = giant_stomp::every;
  target_x = stop_x;
  seen = false;
  save_data = run_flag(*this, key);
  finished_intro = save_data;
  frame_speed = 0;
  screenshake(*this, enter_shake, enter_shake_seconds);
  timer[timer_walk] = wait_frames;
  timer[giant_stomp::timer] = screenshake_time;
}

void o_enemy_barro_cutscene::on_timer(int n) {
  switch (n) {
    case giant_stomp::timer:
      // Stomps only while it walks and is left of 336 (400 - 64). Otherwise the timer is set to 1
      // and asks again each frame, so the first stomp follows closely on the first step.
      if (frame_speed == 1 && x < target_x - quiet_before_stop) {
        giant_stomp::stomp(*this);
        timer[giant_stomp::timer] = screenshake_time;
      } else {
        timer[giant_stomp::timer] = 1;
      }
      break;
    case timer_walk:
      set_speed(walk_speed);
      // Direction 0 is to the right. From the bananas' start at x -148 it needs 183 steps of 3 px
      // to pass 400, ending at 401.
      set_direction(0);
      frame_speed = 1;
      break;
    case timer_scream:
      screenshake(*this, scream_shake, scream_shake_seconds);
      game().audio.play("a_tollam_barro_scream", scream_priority);
      set_sprite(*this, "s_tollam_barro_scream");
      frame_speed = 1;
      // The scream starts the countdown to the second page, so the two cannot come out of order.
      timer[timer_second_page] = second_page_after;
      break;
    case timer_second_page:
      // This page cannot be left without the script that starts the chase, which is why only this
      // one passes a callback.
      open_page("fenwhistle_cave6", true, "fenwhistle_text_advance_cutscene2");
      break;
    default:
      break;
  }
}

void o_enemy_barro_cutscene::on_frame() {
  // Both guards are needed because x stays past target_x after the stop: the timer covers the 300
  // frames before the scream, and seen covers all the time after it.
  if (x > target_x && timer_idle(timer_scream) && !seen) {
    if (finished_intro) {
      // The call destroys this giant, so the frame ends here and the page checks below are not run
      // on it.
      fenwhistle_text_advance_cutscene2(*this);
      return;
    }
    stop();
  }
  // Equality picks out a single frame, so one bubble is made. The timer counts down from 300, so
  // 180 is reached 120 frames after the stop.
  if (timer[timer_scream] == first_page_at) open_page("fenwhistle_cave5", false, nullptr);
  const double t = timer[timer_second_page];
  // Counting down from 240, the scream picture stays for about 120 frames and the idle one then
  // holds until the page opens.
  if (t >= idle_from && t <= idle_to) sprite = idle_;
}

void o_enemy_barro_cutscene::stop() {
  set_speed(0);
  set_sprite(*this, "s_tollam_barro_frown");
  frame_speed = 0;
  timer[timer_scream] = scream_after;
  seen = true;
}

// Centres the bubble on the player, or on the giant if there is no player. With the player at
// (300, 200) and a bubble of 100 by 40, its corner is at (250, 140). A null callback leaves the
// page without a script.
void o_enemy_barro_cutscene::open_page(std::string_view text_key, bool can_be_skipped, const char* callback) {
  Game& g = game();
  const o_player* player = g.first<o_player>();
  const double w = o_textbox_bubble::width(g), h = o_textbox_bubble::height(g);
  const double px = player ? player->x : x, py = player ? player->y : y;
  auto& bubble = g.create<o_textbox_bubble>(px - w / 2, py - page_above * h, "System");
  bubble.can_be_skipped = can_be_skipped;
  bubble.my_text = {text(g, text_key)};
  bubble.set_position(0, px - w / 2, py - page_above * h);
  bubble.my_audio = {audio_setup(g.audio, "o_player")};
  if (callback) bubble.my_script = {rt::ScriptRef(callback)};
}

// Reached from the second page's script or straight from the giant's own frame. Without an
// entrance giant no chaser is made, but the HUD, the music and the player are still set back.
void fenwhistle_text_advance_cutscene2(GameObject& caller) {
  Game& game = caller.game();
  game.global.ui_off = false;
  o_enemy_barro_cutscene* giant = game.nearest<o_enemy_barro_cutscene>(caller.x, caller.y);
  if (giant) {
    giant->finished_intro = true;
    if (!giant->save_data) store_run_flag(game, giant->key);
  }
  // The whole music group goes back to full gain over one second, so the chase track is not held
  // at a lowered level.
  game.audio.set_group_gain(rt::AudioGroup::music, 1, chase_music_fade_ms);
  game.audio.play("a_music_chase_tollam", chase_music_priority, true);
  if (giant) {
    // The new giant takes its place from the old one, so it is made before the old one is
    // destroyed.
    game.create<o_enemy_barro>(giant->x, giant->y, "Enemies");
    giant->destroy();
  }
  if (o_player* player = game.first<o_player>()) player->state = o_player::state_idle;
}

void o_enemy_barro_final::on_create() {
  set_sprite(*this, "s_tollam_barro_idle");
  // The mask is a sprite of its own, so changing the picture between idle, scream and walk leaves
  // the collision shape the same.
  mask = game().sprites.find("s_tollam_barro_collisio");
  screenshake_time = giant_stomp::every;
  vsp = 0;
  grav = 0.5;
  on_ground = false;
  spd = 0;
  max_spd = 3;
  screenshake(*this, arrive_shake, arrive_shake_seconds);
  timer[giant_stomp::timer] = screenshake_time;
}

void o_enemy_barro_final::on_frame() {
  // The ground test is one point half a sprite height below y, made every frame, so it also falls
  // when the ground under it goes. From rest, vsp gains 0.5 a frame and reaches its cap of 6 after
  // 12 frames.
  if (!world().any_at<o_solid>(rt::Point{x, y + sprite_height() / 2.0}, this)) {
    frame_speed = 0;
    vsp = std::clamp(vsp + grav, 0.0, top_vsp);
    y += vsp;
  } else if (!on_ground) {
    frame_speed = 1;
    set_sprite(*this, "s_tollam_barro_scream");
    game().audio.play("a_tollam_barro_scream", scream_priority);
    screenshake(*this, land_shake, land_shake_seconds);
    // Set once and not cleared here, so a later fall ends without a second scream, shake or wait.
    on_ground = true;
    timer[timer_walk] = scream_frames;
  } else if (timer_idle(timer_walk)) {
    walk();
  }
}

void o_enemy_barro_final::walk() {
  const o_player* player = game().first<o_player>();
  // Measured from the player, not from the giant, so it heads for whatever threatens the player
  // most closely. Without a player it takes the first enemy found.
  const o_enemy_parent* enemy =
      player ? game().nearest<o_enemy_parent>(player->x, player->y) : game().first<o_enemy_parent>();
  if (!enemy) {
    frame_speed = 0;
    return;
  }
  frame_speed = 1;
  // Speed changes by 0.3 a frame, so a turn first brakes through zero and it may slide past its
  // target. The limit is tested before the step, so the speed can end up to one step above
  // max_spd.
  if (enemy->x > x && spd < max_spd) spd += spd_step;
  if (enemy->x < x && spd > -max_spd) spd -= spd_step;
  // At a standstill it keeps the way it faced.
  if (spd != 0) xscale = spd > 0 ? 1 : -1;
  x += spd;
}

void o_enemy_barro_final::on_timer(int n) {
  if (n == timer_walk) {
    set_sprite(*this, "s_tollam_barro");
  } else if (n == giant_stomp::timer) {
    if (frame_speed == 1) giant_stomp::stomp(*this);
    // Set to the full 36 frames even when no stomp was made, so standing still skips beats instead
    // of delaying them.
    timer[giant_stomp::timer] = screenshake_time;
  }
}

// Destroys on touch without going through hp, so tough enemies fall as quickly as weak ones.
void o_enemy_barro_final::on_enemy(o_enemy_parent& enemy) { enemy.destroy(); }

void register_chase_giant(Game& game) {
  game.types.add<o_enemy_barro, rt::Instance>()
      .field("screenshake_time", &o_enemy_barro::screenshake_time)
      .field("key", &o_enemy_barro::key)
      .field("save_data", &o_enemy_barro::save_data)
      .field("target_x", &o_enemy_barro::target_x)
      .on_collision(&o_enemy_barro::on_anvil);
  game.types.add<o_enemy_barro_cutscene, rt::Instance>()
      .field("screenshake_time", &o_enemy_barro_cutscene::screenshake_time)
      .field("target_x", &o_enemy_barro_cutscene::target_x)
      .field("seen", &o_enemy_barro_cutscene::seen)
      .field("key", &o_enemy_barro_cutscene::key)
      .field("save_data", &o_enemy_barro_cutscene::save_data)
      .field("finished_intro", &o_enemy_barro_cutscene::finished_intro);
  game.types.add<o_enemy_barro_final, rt::Instance>()
      .field("screenshake_time", &o_enemy_barro_final::screenshake_time)
      .field("vsp", &o_enemy_barro_final::vsp)
      .field("grav", &o_enemy_barro_final::grav)
      .field("on_ground", &o_enemy_barro_final::on_ground)
      .field("spd", &o_enemy_barro_final::spd)
      .field("max_spd", &o_enemy_barro_final::max_spd)
      .on_collision(&o_enemy_barro_final::on_enemy);
  // The name must stay the same as the string given to the second page, since that page finds the
  // script by it.
  game.scripts.add("fenwhistle_text_advance_cutscene2", fenwhistle_text_advance_cutscene2);
}
