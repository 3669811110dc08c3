/*
 * The surgeon's scenes: a door that holds the player and bursts open, the chaser it releases, and
 * a later ally with its own shots. Control passes from the door's animation to the chaser, then
 * through a talk, whose last page calls back into this code, to a timer that starts the chase. The
 * player stays held from the door until the chaser frees him, so each way into the chase has to do
 * that. Chaser and ally share one steering routine and differ in its settings.
 */
#include "enemies/surgeon_chase.hpp"

#include <cmath>

#include "core/game_manager.hpp"
#include "core/music.hpp"
#include "core/screen_effects.hpp"
#include "core/shared_helpers.hpp"
#include "enemies/walking.hpp"
#include "player/player.hpp"
#include "story/speech_bubble.hpp"
#include "world/fire_effects.hpp"
#include "world/water.hpp"

namespace {

constexpr double near_gap = 64, far_gap = 500;
constexpr double turn_share = 0.1;
constexpr double pitch_low = 0.8, pitch_high = 1.2;

constexpr const char* surgeon_voice = "o_boss_surgeon";
constexpr const char* player_voice = "o_player";
// The script named in the last row has to match the name registered at the bottom. When the chaser
// talks, nothing else here arms the chase timer, so a mismatch would leave the player held.
constexpr PageRow chase_rows[] = {
    {"surgeon_beach0", self_speaker, surgeon_voice, ""},
    {"surgeon_beach1", "o_player", player_voice, ""},
    {"surgeon_beach1_1", "o_player", player_voice, ""},
    {"surgeon_beach2", "o_player", player_voice, ""},
    {"surgeon_beach3", self_speaker, surgeon_voice, ""},
    {"surgeon_beach4", self_speaker, surgeon_voice, ""},
    {"surgeon_beach5", self_speaker, surgeon_voice, "scr_kestrom_clinic"},
};
const PageTable chase_pages{o_enemy_surgeon_follow::type_name, chase_rows};

// Null when there is no manager: reading then counts as not yet met, and writing is skipped. The
// map lives inside the manager, so use the pointer at once and do not keep it.
rt::ValueMap* run_flags(Game& game) {
  o_game_manager* manager = game.first<o_game_manager>();
  return manager ? &manager->room_save_data : nullptr;
}

void free_player(Game& game) {
  if (o_player* player = game.first<o_player>()) player->state = o_player::state_idle;
}

// The signed turn from one direction to another, within half a circle.
double angle_difference(double from, double to) { return std::remainder(to - from, 360.0); }

}  // namespace

void fly_after_player(rt::Instance& self, const FollowFlight& flight) {
  const o_player* player = self.world().first<o_player>();
  if (!player) return;
  const double tx = player->x, ty = player->y + flight.offset_y;
  const double toward = point_direction(self.x, self.y, tx, ty);
  // The difference is wrapped to within 180 degrees so the flyer turns the short way: heading 350
  // with the player at 10 gives 20, not -340, and the new heading is 352.
  self.set_direction(self.direction() + angle_difference(self.direction(), toward) * turn_share);
  const double gap = std::hypot(tx - self.x, ty - self.y);
  // For the chaser, a gap of 282 px, midway between 64 and 500, gives 1.65, midway between 0.8 and
  // 2.5.
  self.set_speed(map_range(gap, near_gap, far_gap, flight.slow, flight.fast));
}

// --- The door ------------------------------------------------------------------------------

void o_surgeon_door::on_create() {
  sprite = world().sprites.find("s_surgeon_door");
  // Holding the animation still keeps on_animation_end() from coming before the player has passed.
  frame_speed = 0;
}

void o_surgeon_door::on_frame() {
  o_player* player = game().first<o_player>();
  if (!player || player->x <= open_from_x) return;
  // Set again on each frame of the opening, so a state change made elsewhere does not free the
  // player early. Nothing in the door undoes it; the chaser does.
  player->state = o_player::state_immovable;
  frame_speed = 1;
}

void o_surgeon_door::on_animation_end() {
  screenshake(*this, shake, shake_seconds);
  game().create<o_enemy_surgeon_follow>(x, y, "Enemies");
  destroy();
}

// --- The chaser ----------------------------------------------------------------------------

void o_enemy_surgeon_follow::on_kind_create() {
  sprite = world().sprites.find("s_enemy_surgeon_follow");
  max_hp = hp = start_hp;
  damage = 0;
  can_fly = false;
  key = done_key;
  const rt::ValueMap* flags = run_flags(game());
  save_data = flags && flags->get_bool(key, false);
  pages.take_pages(chase_pages, *this);
  my_textbox = rt::noone;
  text_dis = 0;
  world().audio.play("a_lady_explode", appear_priority);
  // A chaser already met this run, or one made outside the first room, frees the player now and
  // chases after 180 frames. Only an unmet one in the first room talks, and it keeps the player
  // held until start_chase().
  if (save_data) {
    free_player(game());
    timer[timer_chase] = chase_after;
  } else if (world().room_name() == first_room) {
    request_music(game(), rt::no_sound, music_change_ms);
    // start_chase() turns the interface back on.
    global().ui_off = true;  // the door keeps the player held
    timer[timer_talk] = talk_after;
  } else {
    free_player(game());
    timer[timer_chase] = chase_after;
  }
}

void o_enemy_surgeon_follow::on_kind_timer(int n) {
  if (n == timer_talk) {
    auto& bubble = open_bubble(*this, pages, bubble_heights);
    bubble.y += text_dis;
    my_textbox = bubble.id();
  } else if (n == timer_chase) {
    start_chase();
  }
}

void o_enemy_surgeon_follow::start_chase() {
  // Needed after the talk; on the other paths the player was already freed at creation and is
  // merely set to idle again.
  free_player(game());
  set_speed(1);
  can_fly = true;
  request_music(game(), world().audio.find(chase_music), music_change_ms);
  global().ui_off = false;
  // The flag is written when the chase starts, not at creation, so a talk that is cut short does
  // not count as held. `save_data` keeps its old value for this instance.
  if (!save_data) {
    if (rt::ValueMap* flags = run_flags(game())) flags->set(key, true);
  }
}

// Its own frame event: the base's HP test never removes it.
void o_enemy_surgeon_follow::on_frame() {
  if (can_fly) fly_after_player(*this, flight);
  // This has to follow the steering, which would otherwise overwrite the heading and speed on
  // every frame.
  if (hp <= 0) {
    set_direction(fly_away_direction);
    set_speed(fly_away_speed);
  }
  ease_squash();
}

void o_enemy_surgeon_follow::on_end_frame() {
  // The player's facing is fixed during the talk and also during the wait in another room when the
  // run's flag was not yet set. Doing it at the end of the frame overrides a turn made earlier in
  // it.
  if (can_fly || save_data) return;
  if (o_player* player = game().first<o_player>()) player->facing = -1;
}

void o_enemy_surgeon_follow::on_plink(o_bullet_player_parent& bullet) {
  // No handler acts on this timer; on_draw() reads what is left of it, and each new hit starts the
  // flash over.
  timer[timer_plink] = plink_frames;
  play_pitched(*this, "a_bullet_shot_spiker", plink_priority, pitch_low, pitch_high);
  bullet.destroy();
}

void o_enemy_surgeon_follow::on_draw() {
  rt::DrawList& draw = game().draw;
  // Sprite and circle fade on different scales: with 2.5 frames left the sprite is drawn at alpha
  // 0.5 and the circle at about 0.26. Once the timer has run out the sprite returns to its own
  // alpha.
  const double plink = timer[timer_plink];
  if (plink > 0) {
    draw.sprite(sprite, frame, x, y, xscale * scale_x, yscale * scale_y, angle, rt::c_white,
                map_range(plink, 0, plink_fade_frames, 0, 1));
    draw.circle(x, y, sprite_height(), plink_col, map_range(plink, 0, plink_frames, 0, plink_circle_alpha));
  } else {
    draw.sprite(sprite, frame, x, y, xscale * scale_x, yscale * scale_y, angle, rt::c_white, alpha);
  }
}

void scr_kestrom_clinic(o_textbox_bubble& bubble) {
  bubble.game().each<o_enemy_surgeon_follow>([](o_enemy_surgeon_follow& chaser) {
    chaser.timer[o_enemy_surgeon_follow::timer_chase] = o_enemy_surgeon_follow::chase_after_talk;
  });
}

// --- The ally ------------------------------------------------------------------------------

void o_enemy_surgeon_final::on_create() {
  sprite = world().sprites.find("s_enemy_surgeon_final");
  world().audio.play("a_lady_explode", appear_priority);
  timer[timer_release] = release_after;
  timer[timer_fire] = first_fire;
}

void o_enemy_surgeon_final::on_timer(int n) {
  if (n == timer_release) {
    free_player(game());
    set_speed(1);
  } else if (n == timer_fire) {
    // The firing timer keeps ticking while the release timer runs, but those ticks shoot nothing:
    // 30, 90 and 150 pass idle, and 210 is the first that can fire.
    if (timer_idle(timer_release)) {
      // The enemy nearest to the ally is the only one tested, which is enough: if it is out of
      // reach, so are the others.
      if (const o_enemy_parent* enemy = game().nearest<o_enemy_parent>(x, y);
          enemy && std::hypot(enemy->x - x, enemy->y - y) < reach) {
        auto& shot = game().create<o_bullet_surgeon_final>(x, y, "Bullets");
        shot.set_direction(point_direction(x, y, enemy->x, enemy->y));
        // Replaces the speed the shot's own on_create() chose for air or water.
        shot.set_speed(shot_speed);
      }
    }
    timer[timer_fire] = fire_every;
  }
}

void o_enemy_surgeon_final::on_frame() { fly_after_player(*this, flight); }

// --- The ally's shot -----------------------------------------------------------------------

void o_bullet_surgeon_final::on_create() {
  sprite = world().sprites.find("s_bullet_surgeon_final");
  play_pitched(*this, "a_enemy_shoot", shoot_priority, pitch_low, pitch_high);
  // The parent's creation is not called, so the parent's fields this shot depends on are filled in
  // here.
  damage = shot_damage;
  invincible = false;
  hit_metal = false;
  time_to_destroy = lifetime;
  my_col = light_col;
  my_destroy_effect = "o_bullet_destroy_effect";
  set_speed(in_water_at(x, y) ? water_speed : air_speed);
  // On mobile no light is made and this stays `noone`, which is what move_light() and
  // remove_light() then find.
  light = rt::noone;
  if (!global().runs_on_mobile) make_light(light_col, light_intensity);
  // About 43 frames, in which a shot at speed 8 covers roughly 343 px.
  timer[timer_lifetime] = time_to_destroy;
}

void o_bullet_surgeon_final::on_frame() {
  move_light();
  // The count is tested before it grows, so the first flame comes on the first frame, then one
  // every fifth.
  if (frames_alive++ % flame_every == 0) {
    auto& flame = world().create<o_surgeon_fire>(x, y, "Objects");
    flame.dir = world().random.range(0, 360);
  }
}

void o_bullet_surgeon_final::on_destroy() {
  make_destroy_effect(my_destroy_effect, layer());
  remove_light();
}

void register_surgeon_chase(Game& game) {
  game.types.add<o_surgeon_door, rt::Instance>();
  game.types.add<o_enemy_surgeon_follow, o_enemy_parent>()
      .field("can_fly", &o_enemy_surgeon_follow::can_fly)
      .field("key", &o_enemy_surgeon_follow::key)
      .field("save_data", &o_enemy_surgeon_follow::save_data)
      .field("text_dis", &o_enemy_surgeon_follow::text_dis)
      .on_collision(&o_enemy_surgeon_follow::on_plink);
  game.types.add<o_enemy_surgeon_final, rt::Instance>();
  game.types.add<o_bullet_surgeon_final, o_bullet_player_parent>();
  game.scripts.add("scr_kestrom_clinic", scr_kestrom_clinic);
}
