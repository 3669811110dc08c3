/*
 * Takes the player from a touch to a hit, and from zero HP through death to the respawn. Most
 * contact handlers check whether the player is open to harm and then call player_take_hit, which
 * starts the recovery state and its knock-back. Deadly hazards just set hp to 0 and leave the rest
 * to check_for_death, which starts the dying once. From then on player_dead_state runs a frame
 * count: the burst and the coin loss wait for the wipe to close, the respawn for a fixed frame,
 * and the respawn resets what the next death relies on.
 */
#include "player/player_damage.hpp"

#include <cmath>

#include "bosses/boss_parent.hpp"
#include "core/camera.hpp"
#include "core/generic_controller.hpp"
#include "core/music.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "core/screen_effects.hpp"
#include "enemies/chase_giant.hpp"
#include "enemies/death_effects.hpp"
#include "enemies/enemy_bullets.hpp"
#include "enemies/enemy_parent.hpp"
#include "enemies/spike_blocks.hpp"
#include "player/player_animation.hpp"
#include "player/player_states.hpp"
#include "ui/hud.hpp"
#include "world/coins.hpp"
#include "world/fire_hazards.hpp"
#include "world/sparks_lights.hpp"
#include "world/terrain.hpp"
#include "world/water.hpp"

namespace {

constexpr int hurt_priority = 6;
constexpr double press_inset = 5;  // the crush lines start this far inside the box's sides
constexpr double hurt_shake_strength = 7;
constexpr double hurt_shake_seconds = 0.4;
constexpr double knock_back_frames = 15;
constexpr double knock_back_rise_share = 1.5;  // the throw up is jump_spd / 1.5
constexpr int hit_sparks_min = 12, hit_sparks_max = 18;
constexpr int hit_spark_colour = 255;  // red
constexpr double hit_spark_width = 4;
constexpr double hit_spark_decay_low = 0.85, hit_spark_decay_high = 0.94;
constexpr double hit_rumble_seconds = 0.2;
constexpr double heat_hurts_above = 80;
constexpr const char* giant_harmless_room = "rm_lvl1_7";

// Death and respawn.
constexpr double respawn_frame = 4 * 60;
constexpr double dead_music_fade_ms = 5;
constexpr double coin_loss_share_percent = 5;
constexpr double coin_loss_step = 5;
constexpr int death_coins_min = 4, death_coins_max = 6;
constexpr int death_sound_priority = 8;
constexpr double bananas_pitch = 1.2;
constexpr int death_explosions = 3;
constexpr double corpse_throw = -12;
constexpr BloodSpray death_blood{20, 26, -9, -5, -8, 8, false, "Bullets"};
constexpr int death_sparks_min = 15, death_sparks_max = 20;
constexpr double death_spark_decay_low = 0.93, death_spark_decay_high = 0.97;

void play_hurt_sound(o_player& p) {
  p.play(p.world().random.choose({"a_player_hurt0", "a_player_hurt1", "a_player_hurt2"}), hurt_priority, 0.9, 1.1);
  p.play("a_player_punch", hurt_priority, 0.8, 1);
}

// The run now counts as hit for the no-hit trophy; no save is made here.
void mark_damage_taken(o_player& p) {
  if (const o_player_stats* stats = p.world().first<o_player_stats>()) {
    main_save_map(p.game()).set(stats->key_damage, true);
  }
}

// Besides making sparks this marks the run as hit, so it is not a purely visual call.
void player_create_hit_particles(o_player& p) {
  mark_damage_taken(p);
  rt::Random& random = p.world().random;
  const int count = random.int_range(hit_sparks_min, hit_sparks_max);
  for (int i = 0; i < count; ++i) {
    auto& spark = p.world().create<o_spark>(p.x, p.y, p.layer());
    spark.depth = 0;
    spark.col_head = spark.col_tail = hit_spark_colour;
    spark.line_width = hit_spark_width;
    spark.speed_decay = random.range(hit_spark_decay_low, hit_spark_decay_high);
  }
}

}  // namespace

double player_contact_damage(const Game& game) {
  return game.global.runs_on_mobile ? mobile_contact_damage : contact_damage;
}

// Does not test whether the player may be hit; callers do that first. It sets two guards: recovery
// lasts until the knock-back ends, and hurt goes with a timer of invis_amount. hp may drop below
// zero here, which check_for_death picks up.
void player_take_hit(o_player& p, double amount) {
  // A hit cuts the arrival short: its bookkeeping must still happen.
  if (p.state == o_player::state_fall || p.state == o_player::state_fall_down) player_arrival(p);
  play_hurt_sound(p);
  p.hurt = true;
  player_create_hit_particles(p);
  screenshake(p, hurt_shake_strength, hurt_shake_seconds);
  p.hp -= amount;
  p.state = o_player::state_recovery;
  p.recovery = true;
  p.timer[o_player::timer_hurt] = p.invis_amount;
  if (o_generic_controller* pad = p.world().first<o_generic_controller>()) pad->set_vibration_left_rigth(hit_rumble_seconds);
}

// recovery covers the knock-back, and hurt the time after it as well as the invincible ability.
// Dead and immovable players are left out by their state.
bool player_open_to_contact(const o_player& p) {
  return !p.recovery && !p.hurt && p.state != o_player::state_dead && p.state != o_player::state_immovable;
}

void o_player::on_spike(o_spike& /*spike*/) {
  // Tests less than player_open_to_contact does: a player in state_immovable is still hurt by
  // spikes.
  if (!recovery && !hurt && state != state_dead) player_take_hit(*this, player_contact_damage(game()));
}

void o_player::on_hole(o_hole& /*hole*/) {
  // Lifts the player by half its height and takes HP without setting hurt or recovery, so touching
  // the hole again costs again at once.
  y -= h() / 2;
  hp -= hole_damage;
}

void o_player::on_enemy(o_enemy_parent& enemy) {
  if (player_open_to_contact(*this) && enemy.can_hit) player_take_hit(*this, player_contact_damage(game()));
}

void o_player::on_boss(o_boss_parent& boss) {
  if (player_open_to_contact(*this) && boss.can_hit) player_take_hit(*this, player_contact_damage(game()));
}

// A bullet that touches the player is spent whether it hurt or not.
void o_player::on_enemy_bullet(o_bullet_enemy_parent& bullet) {
  if (player_open_to_contact(*this) && bullet.can_damage_player) player_take_hit(*this, player_contact_damage(game()));
  bullet.destroy();
}

// A blast arms itself a moment after it is made.
void o_player::on_barrel_blast(o_fire_barrel_explosion& blast) {
  if (player_open_to_contact(*this) && blast.timer_idle(o_fire_barrel_explosion::age_timer)) {
    // Blasts and hot blocks take contact_damage itself, without the separate mobile amount.
    player_take_hit(*this, contact_damage);
  }
}

void o_player::on_heat_zone(o_metal_block_collision& zone) {
  // The zone only points to its block, so the heat is read from there. If the block is not found
  // the zone does no harm, and a heat of exactly 80 does not hurt yet.
  const o_metal_block* block = world().find_as<o_metal_block>(zone.creator);
  if (block && player_open_to_contact(*this) && block->hot > heat_hurts_above) player_take_hit(*this, contact_damage);
}

void o_player::on_chase_giant(o_enemy_barro& /*giant*/) {
  // Skips the hurt and recovery guards, so even an invincible player dies.
  if (world().room_name() != giant_harmless_room) hp = 0;
}

// Pressed between a spike block's core and other ground, head or feet.
bool player_crushed(const o_player& p) {
  // Needs a spike block's core at one end and solid ground at the other; two ordinary solids are
  // the business of player_pressed_by_solids.
  const rt::World& world = p.world();
  const rt::Box b = p.mask_box();
  const rt::Point head{p.x, b.top}, feet{p.x, b.bottom};
  return (world.any_covers<o_enemy_spiker_collider>(head, &p) && world.any_covers<o_solid>(feet, &p)) ||
         (world.any_covers<o_solid>(head, &p) && world.any_covers<o_enemy_spiker_collider>(feet, &p));
}

bool player_pressed_by_solids(const o_player& p) {
  const rt::World& world = p.world();
  const rt::Box b = p.mask_box();
  // For a box from 100 to 120 across and 50 to 90 down, the lines run from 105 to 114 at heights
  // 51 and 88. Both must meet a solid. The inset keeps a wall that merely touches the player's
  // side from counting as a crush.
  const double left = b.left + press_inset, right = b.right - 1 - press_inset;
  const double top = b.top + 1, bottom = b.bottom - 1 - 1;
  return world.any_at<o_solid>(rt::Segment{left, top, right, top}, &p) &&
         world.any_at<o_solid>(rt::Segment{left, bottom, right, bottom}, &p);
}

void crush_pressed_player(Game& game) {
  o_player* p = game.first<o_player>();
  if (p && player_pressed_by_solids(*p)) p->hp = 0;
}

void check_for_death(o_player& p) {
  // Comes before the HP test, so a crush kills in the same call. The state test below keeps a
  // dying player from starting over with a new wipe.
  if (player_crushed(p)) p.hp = 0;
  if (p.hp <= 0 && p.state != o_player::state_dead) player_start_death(p);
}

void player_start_death(o_player& p, bool hide_boss_bars) {
  Game& game = p.game();
  if (o_ui* ui = game.first<o_ui>()) ui->can_draw_ui = false;
  game.global.camera_cener_player = false;
  // The camera stops following and is aimed at the place of death.
  if (o_camera* cam = game.first<o_camera>()) {
    cam->target_x = p.x;
    cam->target_y = p.y;
  }
  // Every boss bar goes with the HUD, the pool's too; before the layers stop, so that a boss
  // on "Enemies" is reached as well.
  if (hide_boss_bars) game.each<o_boss_parent>([](o_boss_parent& boss) { boss.can_draw_health = false; });
  for (const char* layer : {"Bullets", "Effects", "Enemies"}) game.deactivate_layer(layer);
  p.scale_x = p.scale_y = 1;
  // The wipe goes on a layer that was not stopped above. Its id is kept because wipe_closed looks
  // it up to time the burst.
  p.death_wipe = game.create<o_transition_effect>(game.view.x, game.view.y, "Instances").id();
  p.state = o_player::state_dead;
}

// Takes 5%, rounded down, then up to the next multiple of 5: 250 coins give 12 and so a loss of
// 15, 100 give exactly 5. Below 20 coins the share rounds down to 0 and nothing is lost.
double death_coin_loss(double coins) {
  double loss = std::floor(coins * coin_loss_share_percent / 100);
  const double over = std::fmod(loss, coin_loss_step);
  if (over != 0) loss += coin_loss_step - over;
  return loss;
}

namespace {

void lose_coins(o_player& p) {
  o_player_stats* stats = p.world().first<o_player_stats>();
  if (!stats) return;
  stats->coins -= death_coin_loss(stats->coins);
  // The new total goes into the save map first, so that save_game writes the reduced amount.
  main_save_map(p.game()).set(stats->key_coins, stats->coins);
  save_game(p.game());
}

void play_death_sounds(o_player& p) {
  rt::Audio& audio = p.world().audio;
  audio.play("a_enemy_death_bg", death_sound_priority);
  audio.play("a_bananas_fall", death_sound_priority, false, 1, bananas_pitch);
  const char* cry = p.world().random.choose({"a_player_dead0", "a_player_dead1"});
  // A cry that is still sounding is not started a second time over itself.
  if (!audio.sound_playing(audio.find(cry))) audio.play(cry, death_sound_priority);
}

void throw_corpse(o_player& p) {
  if (p.world().exists<o_enemy_dead_corpse>()) return;  // one still in flight is enough
  auto& corpse = p.game().create<o_enemy_dead_corpse>(p.x, p.y, "Effects");
  // The corpse takes over the player's last pose, while the player itself is hidden by the burst.
  corpse.sprite = p.sprite;
  corpse.frame = 0;
  corpse.frame_speed = 0;
  corpse.xscale = p.xscale;
  corpse.set_vspeed(corpse_throw);
}

// Once the wipe has closed: the coins are lost and saved, and the player bursts apart.
void player_death_burst(o_player& p) {
  Game& game = p.game();
  lose_coins(p);
  const int coins = game.random.int_range(death_coins_min, death_coins_max);
  for (int i = 0; i < coins; ++i) game.create<o_coin_death>(p.x, p.y, "Effects");
  play_death_sounds(p);
  // Hidden but not removed: the dead state must go on counting on this player until the respawn.
  p.alpha = 0;
  p.scale_x = p.scale_y = 0;
  burst_explosions(game, p.x, p.y, p.w(), p.h(), death_explosions, "Effects");
  throw_corpse(p);
  burst_blood(game, p.x, p.y, p.w(), p.h(), death_blood);
  burst_sparks(game, p.x, p.y, p.depth - 1, game.random.int_range(death_sparks_min, death_sparks_max),
               death_spark_decay_low, death_spark_decay_high, p.layer());
  // Keeps the burst from running again on the next frame, which would take the coins a second
  // time.
  p.death_burst_done = true;
}

void player_respawn(o_player& p) {
  Game& game = p.game();
  if (o_ui* ui = game.first<o_ui>()) ui->can_draw_ui = true;
  p.scale_x = p.scale_y = 0;  // grows back in the idle state
  save_game(game);
  request_music(game, game.global.music_level, dead_music_fade_ms);
  // Undoes the effects of water, so a player who drowned or died there starts with land movement.
  p.in_water = false;
  p.restore_land_tuning();
  game.global.camera_cener_player = true;
  p.x = p.respawn_x;
  p.y = p.respawn_y;
  // Also the current room, which then starts again.
  game.goto_room(p.respawn_room != rt::no_room ? p.respawn_room : game.room());
  p.state = o_player::state_idle;
  p.alpha = 1;
  p.hp = p.max_hp;
  p.hsp = 0;
  p.frame_speed = 0;
  p.vsp = 0;
  // The respawn waits for an exact count, so without this reset the next death would count on past
  // it and not end.
  p.death_count = 0;
  p.is_dead = true;
  p.death_wipe = rt::noone;
  // Left true, the next death would have neither burst nor coin loss.
  p.death_burst_done = false;
}

bool wipe_closed(const o_player& p) {
  const auto* wipe = p.world().find_as<o_transition_effect>(p.death_wipe);
  // A wipe that is missing counts as not closed, so no burst starts without one.
  return wipe && wipe->closed();
}

}  // namespace

void player_dead_state(o_player& p) {
  request_music(p.game(), rt::no_sound, dead_music_fade_ms);
  p.death_count += 1;
  p.set_speed(0);
  // Equality makes this happen once, on frame 240. It also clears death_burst_done, but death_wipe
  // is cleared with it, so the burst test below does not fire in the same frame.
  if (p.death_count == respawn_frame) player_respawn(p);
  if (!p.death_burst_done && wipe_closed(p)) player_death_burst(p);
}

void player_recovery_state(o_player& p) {
  apply_anim(p);
  p.recovery_counter += 1;
  // Counted before the test, so the knock-back lasts 15 frames at most and ends on the 16th, or
  // sooner when either probe meets a solid.
  if (!p.solid_at(p.hsp + 1, p.vsp) && !p.solid_at(-p.hsp - 1, -p.vsp - 1) && p.recovery_counter <= knock_back_frames) {
    // Set anew on each frame, so the rise is steady: a jump_spd of 6 lifts the player 4 px a
    // frame. Sideways it goes against the facing direction by hsp, so a standing player goes
    // straight up.
    p.vsp = p.jump_spd / knock_back_rise_share;
    p.timer[o_player::timer_coyote] = -1;
    p.x -= p.hsp * p.facing;
    p.y -= p.vsp;
  } else {
    // In water the multiplier is left as it is. hurt is not cleared with recovery, so the player
    // stays protected after the knock-back.
    if (!p.overlaps_at<o_water>(0, 0)) p.grav_multiplier = p.default_grav_multiplier;
    p.vsp = 0;
    p.recovery_counter = 0;
    p.state = o_player::state_idle;
    p.recovery = false;
  }
  if (o_player_stats* stats = p.world().first<o_player_stats>()) stats->taken_damage = true;
  mark_damage_taken(p);
  // Pushes the player a pixel down from a ceiling the knock-back has reached.
  if (p.solid_at(0, -1)) p.y += 1;
}
