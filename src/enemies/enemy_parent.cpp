/*
 * Gives all enemies their common life: set-up, frame step, hits, death and drawing. on_create
 * fills in defaults, arms the timer that scales the hit points and then lets the kind set its own
 * values; after that, on_frame checks for death, eases the squash and runs the script of the
 * current state. Hits by bullets, blasts and stream creatures meet in take_hit, which lowers hp
 * without destroying, so death comes with a later on_frame. on_destroy then counts the enemy for
 * locked doors, pays the rewards and shows the burst. The burst functions at the end work on any
 * game object, not just on enemies.
 */
#include "enemies/enemy_parent.hpp"

#include <cmath>

#include "bosses/screen_creatures.hpp"
#include "core/shared_helpers.hpp"
#include "enemies/death_effects.hpp"
#include "player/bullets.hpp"
#include "player/player.hpp"
#include "world/coins.hpp"
#include "world/fire_hazards.hpp"
#include "world/locks.hpp"
#include "world/terrain.hpp"

namespace {

constexpr int death_priority = 6;
constexpr double death_pitch_low = 0.8, death_pitch_high = 1.2;
constexpr double spark_decay_low = 0.91, spark_decay_high = 0.94;
constexpr std::array<std::string_view, 3> hurt_sounds = {"a_enemy_hurt", "a_enemy_hurt1", "a_enemy_hurt2"};

// The coin count: before each coin a bound of max_hp / 2 times a fresh factor is drawn;
// 0-89 small, 90-98 medium, 99-100 big.
constexpr CoinBurst enemy_coins{2, 0.7, 1.6, 90, 99, -6, -4};

constexpr DeathBurst enemy_burst{{"a_enemy_death_sm", "a_enemy_death_md"}, 2, 3, 12, 16, 9, 14};
constexpr DeathBurst enemy_burst_mobile{{"a_enemy_death_sm", "a_enemy_death_md"}, 2, 3, 4, 6, 0, 0};

// The two zeros are the drop counts, which death_burst_spray fills in on a copy. The drops fly up
// at 4 to 7 and up to 6 to either side.
constexpr BloodSpray death_blood_template{0, 0, -7, -4, -6, 6, true, "Bullets"};

// An exact comparison: a shot at 89 degrees counts as sideways.
bool vertical(double direction) { return direction == 90 || direction == 270; }

}  // namespace

void o_enemy_parent::on_create() {
  can_hit = true;
  can_spawn_coins = true;
  c_size = 1;
  damage = 0;
  scale_x = scale_y = 1;
  scale_min = 0.8;
  scale_max = 1.2;
  scale_decay = 0.165;
  destroy_door = false;
  door_number = 0;
  // After the room settings: the scaling then has the last word on the HP.
  timer[timer_scaling] = 1;
  // Looked up once here so that on_stream_creature can ask whether a given sound is still playing.
  for (std::size_t i = 0; i < hurt_sounds.size(); ++i) hurt_sounds_[i] = game().audio.find(hurt_sounds[i]);
  // Comes last so that the kind can replace any default above.
  on_kind_create();
}

// The scaling timer is handled here and never passed on, so a kind puts its own timers in
// on_kind_timer and cannot lose the scaling by accident.
void o_enemy_parent::on_timer(int n) {
  if (n == timer_scaling) {
    scale_hp();
  } else {
    on_kind_timer(n);
  }
}

// Must run once per enemy, since each run multiplies again. When both conditions hold, both
// factors apply, and hp is filled to the new maximum.
void o_enemy_parent::scale_hp() {
  if (global().new_game_plus) {
    max_hp *= new_game_plus_hp;
    hp = max_hp;
  }
  if (global().runs_on_mobile) {
    max_hp *= mobile_hp;
    hp = max_hp;
  }
}

void o_enemy_parent::on_frame() {
  // Without a player the enemies stand frozen, and none dies.
  if (!game().exists<o_player>()) return;
  destroy_if_dead();
  ease_squash();
  run_state();
}

void o_enemy_parent::destroy_if_dead() {
  if (hp <= 0) destroy();
}

void o_enemy_parent::ease_squash() {
  // Closes a share of the gap to 1 each frame: with a decay of 0.165, a scale of 1.2 becomes
  // 1.167.
  scale_x += (1 - scale_x) * scale_decay;
  scale_y += (1 - scale_y) * scale_decay;
}

void o_enemy_parent::run_state() {
  // A state outside the array runs nothing, so a kind with an empty state_array simply has no
  // behaviour.
  if (state < 0 || state >= static_cast<int>(state_array.size())) return;
  world().scripts.run(state_array[static_cast<std::size_t>(state)], *this, state);
}

void o_enemy_parent::take_hit(double amount, double source_direction) {
  hp -= amount;
  if (vertical(source_direction)) {
    scale_x = scale_max;
    scale_y = scale_min;
  } else {
    scale_x = scale_min;
    scale_y = scale_max;
  }
  timer[timer_flash] = flash_frames;
  timer[timer_hurt] = hurt_frames;
  rt::Random& random = game().random;
  const double w = sprite_width(), h = sprite_height();
  // The spark appears within the middle two thirds of the sprite: with a width of 30, at most 10
  // from x.
  game().create<o_enemy_hit_effect>(x + random.range(-w / 3, w / 3), y + random.range(-h / 3, h / 3), "Effects");
  col_to_hit = hit_col;
}

void o_enemy_parent::bleed() { burst_blood(game(), x, y, sprite_width(), sprite_height(), hit_blood_spray); }

// Kills at once, whatever hp is left; on_destroy still runs, so locks, rewards and burst work as
// for any other death.
void o_enemy_parent::on_spike(o_spike& /*spike*/) { destroy(); }

template <typename Shot>
void o_enemy_parent::struck_by(Shot& shot) {
  // The shot's damage and direction are read before it can be destroyed below. An invincible shot
  // stays alive and flies on.
  take_hit(shot.damage, shot.direction());
  damage += shot.damage;
  shot.destroyed_by_wall = true;  // its sparks fly back
  if (!shot.invincible) shot.destroy();
}

// Called before struck_by destroys the bullet. A bullet with a higher id was created after the
// enemy, so its own contact is still to come and is run here by hand.
void o_enemy_parent::meet_before_spending(o_bullet_player_parent& bullet) {
  // Collisions run in creation order: spending a younger bullet now would take its own
  // contact away.
  if (bullet.id() > id()) bullet.on_enemy(*this);
}

void o_enemy_parent::on_player_bullet(o_bullet_player_parent& bullet) {
  if (!bullet.invincible) meet_before_spending(bullet);
  // Saved before the hit because pierced needs the hit points the enemy had when the bullet
  // reached it.
  const double hp_before = hp;
  struck_by(bullet);
  if (bullet.invincible) bullet.pierced(*this, hp_before);
  if (!global().runs_on_mobile) bleed();
}

void o_enemy_parent::on_barrel_blast(o_fire_barrel_explosion& blast) {
  // The rest time is kept on the blast, not on the enemy: after one strike the blast hurts no
  // enemy until its timer is idle again.
  if (!blast.timer_idle(o_fire_barrel_explosion::age_timer)) return;
  blast.timer[o_fire_barrel_explosion::age_timer] = blast_rest_frames;
  struck_by(blast);
  bleed();
}

void o_enemy_parent::on_stream_creature(o_enemy_grelm_screen_final& creature) {
  take_hit(creature.damage, creature.direction());
  rt::Audio& audio = game().audio;
  // int_range includes both ends, hence the size minus 1. One of the three sounds is picked, and
  // it is left out if that same one is still playing.
  const rt::SoundId sound =
      hurt_sounds_[static_cast<std::size_t>(game().random.int_range(0, static_cast<int>(hurt_sounds_.size()) - 1))];
  if (!audio.sound_playing(sound)) audio.play(sound, hurt_priority);
  bleed();
}

// The order sets what is created first: explosions and corpse, then coins, then sparks and blood.
// The burst is split in two to let the coins in between.
void o_enemy_parent::on_destroy() {
  count_for_locks();
  give_stamina();
  const DeathBurst& burst = enemy_burst_numbers(global());
  death_burst_start(*this, burst);
  if (can_spawn_coins) drop_coins();
  death_burst_spray(*this, burst);
}

void o_enemy_parent::count_for_locks() {
  if (!destroy_door) return;
  // Every lock with the matching number counts this death, so several doors can wait for the same
  // enemies.
  game().each<o_door_locked_enemy>([this](o_door_locked_enemy& lock) {
    if (lock.number == door_number) lock.enemies_needed -= 1;
  });
}

void o_enemy_parent::give_stamina() { refill_stamina(game(), max_hp); }

// The amount follows max_hp as it stands after scaling, not the hp left, so the manner of death
// does not change the reward.
void o_enemy_parent::drop_coins() { drop_coin_burst(game(), x, y, max_hp, enemy_coins); }

void o_enemy_parent::on_draw() { draw_flashing(1, flash_col); }

// side multiplies the width, so -1 mirrors the sprite without touching xscale.
void o_enemy_parent::draw_flashing(double side, int flash_tint) {
  rt::DrawList& draw = game().draw;
  const double flash = timer[timer_flash];
  const double sx = xscale * scale_x * side, sy = yscale * scale_y;
  if (flash > 0) {
    const double flash_alpha = map_range(flash, 0, flash_frames, 0, 1);
    // While the flash runs, the tinted sprite replaces the normal one. Drawing it twice makes it
    // denser: at half alpha the two passes together cover about three quarters.
    for (int i = 0; i < 2; ++i) draw.sprite(sprite, frame, x, y, sx, sy, angle, flash_tint, flash_alpha);
  } else {
    draw.sprite(sprite, frame, x, y, sx, sy, angle, rt::c_white, alpha);
  }
}

o_enemy_dead_corpse& death_burst_start(const GameObject& dead, const DeathBurst& numbers) {
  Game& g = dead.game();
  rt::Random& random = g.random;
  g.audio.play(numbers.sounds[static_cast<std::size_t>(random.int_range(0, 1))], death_priority, false, 1,
               random.range(death_pitch_low, death_pitch_high));
  burst_explosions(g, dead.x, dead.y, dead.sprite_width(), dead.sprite_height(),
                   random.int_range(numbers.explosions_min, numbers.explosions_max), "Bullets");
  // The corpse is returned so that a caller can change it further.
  return leave_corpse(dead, dead.layer());
}

void death_burst_spray(const GameObject& dead, const DeathBurst& numbers) {
  Game& g = dead.game();
  // A burst whose sparks_max is 0 skips the sparks altogether.
  if (numbers.sparks_max > 0) {
    burst_sparks(g, dead.x, dead.y, dead.depth - 1, g.random.int_range(numbers.sparks_min, numbers.sparks_max),
                 spark_decay_low, spark_decay_high, dead.layer());
  }
  BloodSpray blood = death_blood_template;
  blood.count_min = numbers.blood_min;
  blood.count_max = numbers.blood_max;
  burst_blood(g, dead.x, dead.y, dead.sprite_width(), dead.sprite_height(), blood);
}

// For objects with nothing to do between the two halves; an enemy calls them separately from
// on_destroy.
void death_burst(const GameObject& dead, const DeathBurst& numbers) {
  death_burst_start(dead, numbers);
  death_burst_spray(dead, numbers);
}

// Both results are constants that last as long as the program, so the reference can be kept.
const DeathBurst& enemy_burst_numbers(const Globals& global) {
  return global.runs_on_mobile ? enemy_burst_mobile : enemy_burst;
}

const DeathBurst& enemy_burst_full() { return enemy_burst; }

void enemy_death_burst(const GameObject& dead) { death_burst(dead, enemy_burst_numbers(dead.global())); }

void register_enemy_parent(Game& game) {
  // The four handlers at the end tie enemies to spikes, bullets, barrel blasts and stream
  // creatures; each one's parameter type names the other side of the contact.
  game.types.add<o_enemy_parent, rt::Instance>()
      .field("max_hp", &o_enemy_parent::max_hp)
      .field("hp", &o_enemy_parent::hp)
      .field("damage", &o_enemy_parent::damage)
      .field("can_hit", &o_enemy_parent::can_hit)
      .field("can_spawn_coins", &o_enemy_parent::can_spawn_coins)
      .field("destroy_door", &o_enemy_parent::destroy_door)
      .field("door_number", &o_enemy_parent::door_number)
      .field("state", &o_enemy_parent::state)
      .field("scale_x", &o_enemy_parent::scale_x)
      .field("scale_y", &o_enemy_parent::scale_y)
      .field("scale_min", &o_enemy_parent::scale_min)
      .field("scale_max", &o_enemy_parent::scale_max)
      .field("scale_decay", &o_enemy_parent::scale_decay)
      .field("c_size", &o_enemy_parent::c_size)
      .field("col_to_hit", &o_enemy_parent::col_to_hit)
      .field("seen_player", &o_enemy_parent::seen_player)
      .field("sight", &o_enemy_parent::sight)
      .on_collision(&o_enemy_parent::on_spike)
      .on_collision(&o_enemy_parent::on_player_bullet)
      .on_collision(&o_enemy_parent::on_barrel_blast)
      .on_collision(&o_enemy_parent::on_stream_creature);
}
