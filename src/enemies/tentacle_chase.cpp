/*
 * Hidden spawners send out tentacles on a timer that re-arms itself, first against the player in
 * the chase and later, as allies, against the enemies near him. Each stage is closed by a large
 * creature: touching the creator removes the chase's spawners and makes one that rises out of the
 * room, while the allied one removes its own spawners on creation and sweeps across, destroying
 * enemies and locked doors. Rooms tune both spawners through fields of their shared base.
 */
#include "enemies/tentacle_chase.hpp"

#include <array>
#include <cmath>

#include "bosses/quessa/quessa_birds.hpp"
#include "bosses/skelvin/skelvin_tentacles.hpp"
#include "core/screen_effects.hpp"
#include "core/shared_helpers.hpp"
#include "enemies/enemy_parent.hpp"
#include "player/player.hpp"
#include "world/locks.hpp"

namespace {

constexpr std::array<std::string_view, 3> hurt_sounds = {"a_enemy_hurt", "a_enemy_hurt1", "a_enemy_hurt2"};
constexpr double hanging_angle = 180;

constexpr int roar_priority = 8;
constexpr double roar_pitch = 0.7;

// The creature coming out in force: a low blast, the ground shaking, its attack cry.
void roar(rt::Instance& self, double shake, double shake_seconds) {
  self.world().audio.play("a_lady_explode", roar_priority, false, 1, roar_pitch);
  screenshake(self, shake, shake_seconds);
  self.world().audio.play("a_skelvin_quiblet_attack", roar_priority);
}

}  // namespace

void TentacleSpawner::on_create() {
  sprite = world().sprites.find("s_skelvin_quiblet_spawner");
  visible = false;
  // Armed once here; from then on each derived on_timer() has to set it again, or the spawning
  // stops.
  timer[timer_spawn] = first_spawn;
}

// --- The chase -----------------------------------------------------------------------------

void o_skelvin_quiblet_chapadlo_spawner::on_create() {
  TentacleSpawner::on_create();
  const o_player* player = game().first<o_player>();
  // A player already beyond this point when the spawner is made has the chase behind him, so it
  // goes at once.
  if (player && player->x > past_chase_x) destroy();
}

void o_skelvin_quiblet_chapadlo_spawner::on_timer(int n) {
  if (n != timer_spawn) return;
  rt::Random& random = world().random;
  const o_player* player = game().first<o_player>();
  // A player who has not come far enough gets no tentacle, but the timer below is still set, so
  // the check repeats.
  if (player && player->x > target_player_x) {
    auto& tentacle =
        game().create<o_skelvin_quiblet_chapadlo_move_side>(world().view.x + world().view.width + edge_margin, 0, "Enemies");
    if (random.int_range(0, 1) == 0) {
      // The two sides use their random numbers differently: from below it is a factor on `y_down`,
      // from above an offset in pixels added to `y_up`.
      tentacle.y = y_down * random.range(below_low, below_high);
    } else {
      tentacle.y = y_up + random.range(above_low, above_high);
      tentacle.angle = hanging_angle;
    }
    tentacle.target_x = target_x;
  }
  // With no player the gap counts as the far one, giving the far interval.
  const double gap = player ? std::hypot(player->x - x, player->y - y) : far_gap;
  const double near = near_seconds * random.range(jitter_low, jitter_high);
  const double far = far_seconds * random.range(jitter_low, jitter_high);
  // The wait is worked out in seconds from the gap and turned into frames, so 1.5 becomes 90. Near
  // and far waits are jittered separately, so two tentacles at the same gap need not be equally
  // spaced.
  timer[timer_spawn] = 60 * map_range(gap, near_gap, far_gap, near, far);
}

void o_skelvin_quiblet_creator::on_create() {
  sprite = world().sprites.find("s_skelvin_quiblet_creator");
  visible = false;
  // The creature appears at the trigger's own place unless a room sets these fields to another
  // point.
  xx = x;
  yy = y;
}

void o_skelvin_quiblet_creator::on_player(o_player& /*player*/) {
  destroy();
  // Only the spawners go, which stops new tentacles; those already out are left to finish.
  game().each<o_skelvin_quiblet_chapadlo_spawner>([](o_skelvin_quiblet_chapadlo_spawner& s) { s.destroy(); });
  game().create<o_enemy_skelvin_quiblet_move>(xx, yy, "Enemies");
  screenshake(*this, shake, shake_seconds);
}

void o_enemy_skelvin_quiblet_move::on_create() {
  sprite = world().sprites.find("s_enemy_skelvin_quiblet_move");
  roar(*this, shake, shake_seconds);
}

void o_enemy_skelvin_quiblet_move::on_frame() {
  y -= rise;
  // y shrinks upward, so this waits until it is two sprite heights above the room's top.
  if (y < -2 * sprite_height()) destroy();
}

// --- The allies ----------------------------------------------------------------------------

void o_skelvin_quiblet_chapadlo_spawner_final::on_timer(int n) {
  if (n != timer_spawn) return;
  // Set before the early returns: a tick without a player or an enemy would otherwise end the
  // spawning for good.
  timer[timer_spawn] = spawn_every;
  const o_player* player = game().first<o_player>();
  if (!player || player->x <= target_player_x) return;
  // Nearest to the player, not to this spawner, and with no limit on distance.
  const o_enemy_parent* enemy = game().nearest<o_enemy_parent>(player->x, player->y);
  if (!enemy) return;
  const bool low = enemy->y > low_enemy_y;
  auto& tentacle = game().create<o_skelvin_quiblet_chapadlo_final>(enemy->x, low ? y_down : y_up, "Enemies");
  // Read after create(), which gives the tentacle its sprite. The goal lies half a sprite beyond
  // the enemy on the side the tentacle comes from: for an enemy at y 300 and a height of 200, that
  // is 400 from below and 200 from above.
  const double half = tentacle.sprite_height() / 2.0;
  if (low) {
    tentacle.target_y = enemy->y + half;
  } else {
    tentacle.angle = hanging_angle;
    tentacle.target_y = enemy->y - half;
  }
}

void o_skelvin_quiblet_chapadlo_final::on_create() {
  sprite = world().sprites.find("s_skelvin_quiblet_chapadlo");
  damage = touch_damage;
  invincible = true;
  hit_metal = false;
  // Only a starting value: the spawner writes the real goal after create() returns, so setting it
  // earlier would be lost here.
  target_y = 0;
  destroy = false;
  timer[timer_withdraw] = reach_frames;
}

void o_skelvin_quiblet_chapadlo_final::on_timer(int n) {
  // The timer only switches the phase; on_frame() does the pulling back and the removal.
  if (n == timer_withdraw) destroy = true;
}

void o_skelvin_quiblet_chapadlo_final::on_frame() {
  o_bullet_player_parent::on_frame();
  rt::Random& random = world().random;
  if (!destroy) {
    const double quiver = from_below() ? random.range(below_quiver_low, below_quiver_high)
                                       : random.range(above_quiver_low, above_quiver_high);
    // A fresh random offset on each frame keeps the goal trembling, so the tentacle never settles
    // while it reaches out.
    y += (target_y + quiver - y) * ease;
  } else {
    y += from_below() ? withdraw_speed : -withdraw_speed;
  }
  // The `destroy` flag hides the method of that name, hence the call through the class. The test
  // runs in both phases, so a starting y far outside these margins would remove the tentacle
  // before it reached anything.
  if (y < gone_above || y > world().room_height() + gone_below) Instance::destroy();
}

// It withdraws without a burst: it has no effect, colour or light of its own.
void o_skelvin_quiblet_chapadlo_final::on_destroy() {}

void o_skelvin_quiblet_chapadlo_final::on_enemy_touch(o_enemy_parent& enemy) {
  if (enemy.is_a<o_boss_quessa_bird_big>()) return;
  rt::Audio& audio = world().audio;
  const rt::SoundId sound = audio.find(world().random.choose(
      {hurt_sounds[0], hurt_sounds[1], hurt_sounds[2]}));
  // Contact can repeat on each frame, so a sound that is still playing is not started again; a
  // different pick may still overlap it.
  if (!audio.sound_playing(sound)) audio.play(sound, hurt_priority);
}

void o_skelvin_quiblet_final::on_create() {
  sprite = world().sprites.find("s_skelvin_quiblet_final");
  // The creature takes over from the allied tentacles, so no new ones are sent once it is here.
  game().each<o_skelvin_quiblet_chapadlo_spawner_final>(
      [](o_skelvin_quiblet_chapadlo_spawner_final& s) { s.destroy(); });
  roar(*this, shake, shake_seconds);
  angle = facing_angle;
}

void o_skelvin_quiblet_final::on_frame() {
  x += sweep_speed;
  if (x > world().room_width() + 2 * sprite_width()) destroy();
}

// Destroyed outright, whatever HP is left.
void o_skelvin_quiblet_final::on_enemy(o_enemy_parent& enemy) { enemy.destroy(); }

void o_skelvin_quiblet_final::on_lock(o_door_locked& lock) { lock.destroy(); }

namespace {

// The fields are declared in TentacleSpawner, so each pointer is cast to the concrete spawner's
// type, which that kind's builder works with.
template <typename Spawner>
void add_spawner(Game& game) {
  using Field = double Spawner::*;
  game.types.add<Spawner, rt::Instance>()
      .field("target_player_x", static_cast<Field>(&TentacleSpawner::target_player_x))
      .field("y_down", static_cast<Field>(&TentacleSpawner::y_down))
      .field("y_up", static_cast<Field>(&TentacleSpawner::y_up))
      .field("target_x", static_cast<Field>(&TentacleSpawner::target_x));
}

}  // namespace

void register_tentacle_chase(Game& game) {
  add_spawner<o_skelvin_quiblet_chapadlo_spawner>(game);
  add_spawner<o_skelvin_quiblet_chapadlo_spawner_final>(game);
  game.types.add<o_skelvin_quiblet_creator, rt::Instance>()
      .field("xx", &o_skelvin_quiblet_creator::xx)
      .field("yy", &o_skelvin_quiblet_creator::yy)
      .on_collision(&o_skelvin_quiblet_creator::on_player);
  game.types.add<o_enemy_skelvin_quiblet_move, rt::Instance>();
  game.types.add<o_skelvin_quiblet_chapadlo_final, o_bullet_player_parent>()
      .field("target_y", &o_skelvin_quiblet_chapadlo_final::target_y)
      .field("destroy", &o_skelvin_quiblet_chapadlo_final::destroy)
      .on_collision(&o_skelvin_quiblet_chapadlo_final::on_enemy_touch);
  game.types.add<o_skelvin_quiblet_final, rt::Instance>()
      .on_collision(&o_skelvin_quiblet_final::on_enemy)
      .on_collision(&o_skelvin_quiblet_final::on_lock);
}
