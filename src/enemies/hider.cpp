/*
 * Drives an enemy that waits in hiding, leaps out, then walks and leaps after the player. The
 * state table picks one of three methods: hide_state leaves through spring_out, jump_state turns
 * to walking on landing, and walk_state jumps again at a wall, at a ledge or close to the player.
 * Nothing returns it to hiding. hsp is the speed of the moment and hsp_jump the one kept through a
 * leap, so a leap from walking has to copy the first into the second.
 */
#include "enemies/hider.hpp"

#include "core/shared_helpers.hpp"
#include "enemies/walking.hpp"
#include "player/bullets.hpp"
#include "player/player.hpp"
#include "world/debris.hpp"
#include "world/small_effects.hpp"
#include "world/terrain.hpp"

namespace {

using Hider = o_enemy_hider;

constexpr double start_hp = 6;
constexpr double squash_min = 0.6, squash_max = 1.4, squash_decay = 0.2;
constexpr double start_sight = 128;
constexpr double leap_rise = 6;
constexpr double ground_look = 2;
constexpr int grass_pieces = 4;
constexpr double grass_spread_x = 4, grass_spread_y = 3;
constexpr int jump_priority = 3;
constexpr double jump_pitch_low = 0.8, jump_pitch_high = 1.2;
constexpr int smoke_low = 2, smoke_high = 6;
constexpr double wall_probe_rise = 2;
constexpr double wall_look = 16, ledge_look = 4;
constexpr double player_close = 48;
constexpr double walk_leap_extra = 0.5;  // half the leaps from walking are this much lower
constexpr double walk_leap_grav = 0.05;
constexpr double chase_pull = 1.5;
constexpr double chase_ease = 0.03;


// The side of the player seen from the hider, 0 straight above or with no player.
double toward_player(const Hider& self) {
  const o_player* player = self.game().first<o_player>();
  return player ? sign(player->x - self.x) : 0;
}

void hider_hide_state(Hider& self) { self.hide_state(); }
void hider_walk_state(Hider& self) { self.walk_state(); }
void hider_jump_state(Hider& self) { self.jump_state(); }

}  // namespace

void Hider::on_kind_create() {
  sprite = world().sprites.find("s_enemy_hider");
  walk_look_ = world().sprites.find("s_enemy_hider_walk");
  jump_look_ = world().sprites.find("s_enemy_hider_jump");
  max_hp = hp = start_hp;
  scale_min = squash_min;
  scale_max = squash_max;
  scale_decay = squash_decay;
  sight = start_sight;
  hsp = toward_player(*this);
  spr_wdt = sprite_width() / 2.0;
  state_array = {"hider_hide_state", "hider_walk_state", "hider_jump_state"};
  state = hide;
}

void Hider::face_by(double value) {
  // Zero keeps the old side; sign(0) would give a scale of 0 and flatten the sprite to nothing.
  if (value != 0) xscale = sign(value);
}

void Hider::spring_out() {
  tall_squash(*this);
  game().create<o_puff_effect>(x, y, "Effects");
  // Lifts it off the floor it sat on, which the landing test in jump_state could otherwise find at
  // once.
  y -= leap_rise;
  set_vspeed(jump_spd);
  gravity = grav;
  angle = 0;
  state = jump;
}

void Hider::kick_up_smoke(double at_y) {
  Game& game = this->game();
  const int puffs = game.random.int_range(smoke_low, smoke_high);
  const double half = sprite_width() / 2.0;
  for (int i = 0; i < puffs; ++i) game.create<o_smoke_effect>(x + game.random.range(-half, half), at_y, "Effects");
}

void Hider::hide_state() {
  // Footing counts only for an upright hider; one placed at another angle waits for the player or
  // a bullet.
  const bool lost_footing = !overlaps_at<o_solid>(0, ground_look) && angle == 0;
  if (!player_within(*this, sight) && !lost_footing) return;
  play_pitched(*this, "a_hider_jump", jump_priority, jump_pitch_low, jump_pitch_high);
  Game& game = this->game();
  for (int i = 0; i < grass_pieces; ++i) {
    game.create<o_grass_destroy>(x + game.random.range(-grass_spread_x, grass_spread_x),
                                 y + game.random.range(-grass_spread_y, grass_spread_y), "Effects");
  }
  spring_out();
}

void Hider::on_player_bullet(o_bullet_player_parent& bullet) {
  o_enemy_parent::on_player_bullet(bullet);
  // A hit flushes it out at any distance, without the grass and the sound of hide_state.
  if (state == hide) spring_out();
}

void Hider::jump_state() {
  sprite = jump_look_;
  ease_squash();
  if (floor_at(world(), x, box().top - 1)) {
    set_vspeed(0);
    y += 1;
  }
  if (vspeed() > 0) frame = 1;
  facing = xscale == 1 ? -1 : 1;
  for (const double s : {-1.0, 1.0}) {
    if (floor_at(world(), x + (spr_wdt + hsp) * s, y - wall_probe_rise)) {
      x -= s;
      // Clearing hsp_jump too stops the leap for good: the pass for the other side, and each later
      // frame, copies it back into hsp.
      hsp_jump = 0;
      hsp = 0;
    } else {
      hsp = hsp_jump;
    }
  }
  set_hspeed(hsp);
  if (floor_at(world(), x, bbox_bottom(*this))) {
    kick_up_smoke(bbox_bottom(*this));
    flat_squash(*this);
    sprite = walk_look_;
    state = walk;
    hsp = toward_player(*this);
  }
}

void Hider::snap_to_floor() {
  const double start_y = y;
  // Follows the floor down, however far it lies. With none before the bottom of the room, y is
  // restored and the hider falls in the jump state, keeping its walking speed.
  while (!floor_at(world(), x, bbox_bottom(*this) + 1)) {
    if (box().bottom >= world().room_height()) {
      y = start_y;
      hsp_jump = hsp;
      gravity = grav;
      sprite = jump_look_;
      state = jump;
      return;
    }
    y += 1;
  }
  const double limit = world().room_height();
  // The limit ends the climb even in a column that is solid all the way up.
  for (double lifted = 0; lifted < limit && floor_at(world(), x, bbox_bottom(*this) - 1); ++lifted) y -= 1;
}

void Hider::walk_state() {
  ease_squash();
  snap_to_floor();
  // snap_to_floor may have started a fall, and the next lines would cancel its gravity.
  if (state != walk) return;
  gravity = 0;
  set_vspeed(0);
  // facing is the way it walks, opposite to xscale: hsp 1 sets xscale to -1, which gives facing 1
  // on the next frame.
  facing = xscale == 1 ? -1 : 1;
  face_by(-hsp);
  if (floor_at(world(), x + (spr_wdt + wall_look) * facing, y) ||
      !floor_at(world(), x + (spr_wdt + ledge_look) * facing, bbox_bottom(*this) + 1) ||
      player_within(*this, player_close)) {
    play_pitched(*this, "a_hider_jump", jump_priority, jump_pitch_low, jump_pitch_high);
    kick_up_smoke(bbox_bottom(*this));
    tall_squash(*this);
    frame = 0;
    state = jump;
    hsp_jump = hsp;
    set_vspeed(jump_spd + game().random.choose({0.0, walk_leap_extra}));
    gravity = grav + walk_leap_grav;
  }
  if (floor_at(world(), x + (spr_wdt + hsp) * facing, y - wall_probe_rise)) {
    x -= facing;
    hsp = 0;
  } else {
    // With the player ahead on the right the target is 1 + 1 / 1.5, about 1.67. With the player
    // behind it is -1 + 0.67 = -0.33, so the hider slows, turns, and then speeds up the other way.
    const double target = toward_player(*this) + facing / chase_pull;
    hsp += (target - hsp) * chase_ease;
  }
  set_hspeed(hsp);
}

void register_hider(Game& game) {
  // The base's bullet handler is not virtual, so registering the hider's own is what makes it run.
  game.types.add<o_enemy_hider, o_enemy_parent>()
      .field("jump_spd", &Hider::jump_spd)
      .field("grav", &Hider::grav)
      .field("hsp", &Hider::hsp)
      .field("hsp_jump", &Hider::hsp_jump)
      .field("facing", &Hider::facing)
      .field("spr_wdt", &Hider::spr_wdt)
      .on_collision(&Hider::on_player_bullet);
  game.scripts.add("hider_hide_state", hider_hide_state);
  game.scripts.add("hider_walk_state", hider_walk_state);
  game.scripts.add("hider_jump_state", hider_jump_state);
}
