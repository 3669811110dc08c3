/*
 * Runs the parts of a fight that bosses share: taking bullets, drawing the body and HP bar, dying
 * and paying out. Each frame on_frame() runs the script that `state` picks from state_array.
 * Bullets lower the boss's hp or that of a shared o_boss_twin pool, and a state script that finds
 * it used up calls boss_death_entry(). From then on the dying state calls run_dying() each frame,
 * with blasts coming ever faster until the run's end function destroys the boss and on_destroy()
 * pays the reward. The player's state follows along: immovable, victory, then walk.
 */
#include "bosses/boss_parent.hpp"

#include <algorithm>
#include <cmath>

#include "bosses/boss_twin.hpp"
#include "core/game_manager.hpp"
#include "core/language.hpp"
#include "core/save_keys.hpp"
#include "core/shared_helpers.hpp"
#include "enemies/death_effects.hpp"
#include "player/bullets.hpp"
#include "player/player.hpp"
#include "world/coins.hpp"

namespace {

// Layers from back to front, drawn in this order. The values index bar_sprite_names and
// bar_sprites_; the asset names read as levels, but here they are layers.
enum BarSprite { bar_back, bar_trailing, bar_current, bar_front };
constexpr const char* bar_sprite_names[] = {"s_boss_health_very_low", "s_boss_health_low", "s_boss_health_middle",
                                            "s_boss_health_high"};
constexpr double bar_inset_x = 5, bar_inset_y = 11, edge_inset_y = 4;
constexpr const char* name_font_name = "fnt_base";

// Destruction: explosions, coins (max_hp / 3 a fresh factor of 0.75 to 1.5 before each coin;
// 0-89 small, 90-93 medium, 94-100 big) and sparks.
constexpr int destruction_explosions = 6;
constexpr CoinBurst boss_coins{3, 0.75, 1.5, 90, 94, -6, -4};
constexpr int destruction_sparks = 40;
constexpr double spark_decay_low = 0.86, spark_decay_high = 0.94;
constexpr double spark_width = 2;

// The dying run.
constexpr double shortest_interval = 10;
constexpr double interval_step = 5;
constexpr double pitch_base = 0.5, pitch_span = 400;  // 0.5 at count 0, 1.5 at 400
constexpr int death_bg_priority = 6;
constexpr double end_shake = 20, end_shake_seconds = 0.5;

// An exact match: a shot at 89 degrees counts as horizontal.
bool vertical(double direction) { return direction == 90 || direction == 270; }

// A max_hp of 0 gives an empty bar instead of a division by zero.
double share_of(double hp, double max_hp) { return max_hp > 0 ? hp / max_hp : 0; }

void set_player_state(Game& game, int state) {
  if (o_player* player = game.first<o_player>()) player->state = state;
}

}  // namespace

void o_boss_parent::on_create() {
  my_name.clear();
  can_draw_health = false;
  can_hit = true;
  hp_color = 1;
  increment_hp_color = false;
  count_color = 0;
  scale_x = scale_y = 1;
  scale_min = 0.7;
  scale_max = 1.35;
  scale_decay = 0.1;
  facing = 1;
  explosion_counter = 0;
  explosion_speed = 60;
  // The delay lets a derived on_create() set max_hp before scale_hp() multiplies it.
  timer[timer_scaling] = 1;
  for (int i = bar_back; i <= bar_front; ++i) bar_sprites_[i] = game().sprites.find(bar_sprite_names[i]);
}

void o_boss_parent::on_timer(int n) {
  if (n == timer_scaling) scale_hp();
}

// Refills as well as scales: a max_hp of 60 becomes 75, and hp is set to 75 too.
void o_boss_parent::scale_hp() {
  if (!global().new_game_plus) return;
  max_hp *= new_game_plus_hp;
  hp = max_hp;
}

// Eases the squash back to 1 by a share of what is left: with a decay of 0.1, 1.35 goes to 1.315,
// then to 1.2835.
void o_boss_parent::on_begin_frame() {
  scale_x += (1 - scale_x) * scale_decay;
  scale_y += (1 - scale_y) * scale_decay;
}

void o_boss_parent::on_frame() { run_state(); }

void o_boss_parent::run_state() {
  // Negative states such as `waiting`, and those past the end of the list, run nothing, so an
  // empty state_array is allowed.
  if (state < 0 || state >= static_cast<int>(state_array.size())) return;
  world().scripts.run(state_array[static_cast<std::size_t>(state)], *this, state);
}

// Nothing stops at 0 here, so a death check has to test for hp <= 0 rather than for equality.
void o_boss_parent::lose_hp(double amount) {
  if (!hits_go_to_pool()) {
    hp -= amount;
  } else if (o_boss_twin* pool = game().first<o_boss_twin>()) {
    pool->hp -= amount;
  }
}

rt::Box o_boss_parent::box_widened(double margin) const {
  const rt::Box b = box();
  return rt::Box{b.left - margin, b.top - margin, b.right + margin, b.bottom + margin};
}

void o_boss_parent::on_player_bullet(o_bullet_player_parent& bullet) {
  // Collisions run in creation order: a younger bullet meets the boss (its hurt sound) first.
  if (bullet.id() > id()) bullet.on_boss(*this);
  Game& g = game();
  rt::Random& random = g.random;
  const double w = sprite_width(), h = sprite_height();
  // A boss closed to bullets pays no stamina and shows no flash or shake, but the squash and blood
  // below still happen and the bullet is still used up.
  if (open_to_bullets()) {
    refill_stamina(g, bullet.damage * stamina_share);
    lose_hp(bullet.damage);
    timer[timer_flash] = hit_flash_frames;
    g.create<o_enemy_hit_effect>(x + random.range(-w / 3, w / 3), y + random.range(-h / 3, h / 3), "Effects");
    screenshake(*this, hit_shake, hit_shake_seconds);
  }
  const bool up_or_down = vertical(bullet.direction());
  // With the default scales, a vertical shot flattens the boss to 1.35 wide and 0.7 high; any
  // other makes it narrow and tall.
  scale_x = up_or_down ? scale_max : scale_min;
  scale_y = up_or_down ? scale_min : scale_max;
  burst_blood(g, x, y, w, h, hit_blood_spray);
  bullet.destroyed_by_wall = true;
  bullet.destroy();
  after_bullet_hit();
}

void o_boss_parent::on_draw() {
  rt::DrawList& draw = game().draw;
  const double sx = scale_x * draw_mirror();
  if (timer[timer_flash] > 0) {
    // Two half-opaque draws, the untinted one under the red one, so the sprite's own colours still
    // show during the flash.
    draw.sprite(sprite, frame, x, y, sx, scale_y, angle, rt::c_white, 0.5);
    draw.sprite(sprite, frame, x, y, sx, scale_y, angle, flash_col, 0.5);
  } else {
    draw.sprite(sprite, frame, x, y, sx, scale_y, angle, rt::c_white, 1);
  }
}

rt::FontId o_boss_parent::name_font() const { return set_language_fonts(game(), game().fonts.find(name_font_name)); }

// Counts draws, so it stands still while the bar is hidden. The beat runs free of hits: a drain
// starts up to 60 draws after the hp drops, then goes on every draw until it meets the real share.
// A fall from full to half takes 0.5 / 0.0035, about 143 draws. The trailing bar never grows back
// here.
void o_boss_parent::drain_trailing_bar() {
  count_color += 1;
  if (count_color >= drain_beat) {
    count_color = 0;
    increment_hp_color = true;
  }
  if (!increment_hp_color) return;
  if (hp_color > share_of(hp, max_hp) + compare_tolerance) {
    hp_color -= drain_step;
  } else {
    increment_hp_color = false;
  }
}

void o_boss_parent::on_draw_screen() {
  if (!can_draw_health) return;
  drain_trailing_bar();
  Game& g = game();
  rt::DrawList& draw = g.draw;
  const BarPlace at = bar_place();
  // Below 0 (a pool hit on after the end) the bar stays empty rather than mirrored.
  const double share = std::clamp(share_of(hp, max_hp), 0.0, 1.0);
  const double trailing = std::clamp(hp_color, 0.0, 1.0);
  const rt::Sprite* middle = g.sprites.get(bar_sprites_[bar_current]);
  const double bar_w = middle ? middle->width : 0, bar_h = middle ? middle->height : 0;
  draw.sprite(bar_sprites_[bar_back], 0, at.x, at.y);
  draw.sprite(bar_sprites_[bar_trailing], 0, at.x + bar_inset_x, at.y + bar_inset_y, trailing, 1);
  draw.sprite(bar_sprites_[bar_current], 0, at.x + bar_inset_x, at.y + bar_inset_y, share, 1);
  // The right end of the current bar: with at.x 60, a bar 100 px wide and half the hp left, 60 + 5
  // + 50 - 1 = 114.
  const double edge = at.x + bar_inset_x + bar_w * share - 1;
  draw.line(edge, at.y + edge_inset_y, edge, at.y + edge_inset_y + bar_h, 1, rt::c_black);
  draw.sprite(bar_sprites_[bar_front], 0, at.x, at.y);
  // Kept once found; only a lookup that gave no font is tried again at the next draw.
  if (name_font_ == rt::no_font) name_font_ = name_font();
  draw.set_font(name_font_);
  draw.set_halign(rt::Align::start);
  draw_text_shadow(draw, at.name_x, at.name_y, my_name, rt::c_black, rt::c_white, 1);
}

void o_boss_parent::on_destroy() { destruction(DestructionSteps{}); }

void o_boss_parent::destruction(const DestructionSteps& steps) {
  Game& g = game();
  const double w = sprite_width(), h = sprite_height();
  burst_explosions(g, x, y, w, h, destruction_explosions, "Bullets");
  if (steps.removes_wipes) {
    g.each<o_transition_boss_dead_effect>([](o_transition_boss_dead_effect& wipe) { wipe.destroy(); });
  }
  if (steps.drops_coins) drop_reward_coins();
  set_player_state(g, o_player::state_victory);
  global().ui_off = false;
  burst_sparks(g, x, y, depth - 1, destruction_sparks, spark_decay_low, spark_decay_high, layer(), death_spark_colour,
               spark_width);
  if (steps.leaves_corpse) leave_boss_corpse();
  global().camera_cener_player = true;
}

void o_boss_parent::drop_reward_coins() { drop_coin_burst(game(), x, y, max_hp, boss_coins); }

void o_boss_parent::leave_boss_corpse() { leave_corpse(*this, layer()); }

// Has to run before finish_intro(), which stores under the key found here. With no game manager
// the flag reads false, so the intro counts as unseen.
void o_boss_parent::take_done_flag() {
  key = save_data_get_key(*this);
  const o_game_manager* manager = game().first<o_game_manager>();
  save_data = manager && manager->room_save_data.get_bool(key, false);
  finished_intro = save_data;
}

void o_boss_parent::finish_intro() {
  finished_intro = true;
  if (save_data) return;
  if (o_game_manager* manager = game().first<o_game_manager>()) manager->room_save_data.set(key, true);
}

void o_transition_boss_dead_effect::on_create() { cover_with("s_transition_boss_Dead_1", cover_scale); }

// run_dying() repeats this every frame, because bullets can still squash a dying boss.
void stop_boss(o_boss_parent& boss) {
  boss.set_speed(0);
  boss.set_motion(0, 0);
  boss.gravity = 0;
  boss.frame_speed = 0;
  boss.scale_x = boss.scale_y = 1;
}

void boss_death_entry(o_boss_parent& boss, int dying_state, double wipe_x, double wipe_y, bool make_wipe) {
  Game& g = boss.game();
  g.global.ui_off = true;
  boss.can_hit = false;
  boss.can_draw_health = false;
  if (make_wipe) g.create<o_transition_boss_dead_effect>(wipe_x, wipe_y, "Objects");
  // Leaving the calling state keeps its script from entering the death again on the next frame.
  boss.state = dying_state;
  set_player_state(g, o_player::state_immovable);
  stop_boss(boss);
}

void end_dying_run(o_boss_parent& boss) {
  boss.global().ui_off = false;
  end_dying_run_keeping_hud(boss);
}

void end_dying_run_keeping_hud(o_boss_parent& boss) {
  screenshake(boss, end_shake, end_shake_seconds);
  // Destroyed before the walk state is set, because destruction() puts the player in
  // state_victory.
  boss.destroy();
  set_player_state(boss.game(), o_player::state_walk);
}

void run_dying(o_boss_parent& boss, const DyingRun& run) {
  Game& g = boss.game();
  stop_boss(boss);
  // Ahead of the wipe wait, so silence is requested from the first dying frame.
  if (run.silences) {
    g.global.music_to_play = rt::no_sound;
    g.global.music_time_to_change = 1;
  }
  if (run.wipe_frame != DyingRun::no_wipe_wait) {
    // With no wipe in the room the count starts at once.
    const auto* wipe = g.nearest<o_transition_boss_dead_effect>(boss.x, boss.y);
    if (wipe && wipe->frame < run.wipe_frame - compare_tolerance) return;
  }
  boss.explosion_counter += 1;
  // A tick falls where the count is a multiple of the current interval, which then shrinks by 5.
  // From 60 the ticks come at 60, 110, 150, 180, 200, 210, 240, 250, 260, 270 and 280. After that
  // each tick lifts the interval to 10 and takes 5 off, so they settle at every 5 frames. An
  // interval of 0 or less gives no ticks, and so no end.
  if (boss.explosion_speed <= 0 || std::fmod(boss.explosion_counter, boss.explosion_speed) != 0) return;
  if (boss.explosion_speed <= shortest_interval) boss.explosion_speed = shortest_interval;
  // Tested on ticks only: an end_count of 205 would end at 210. The lines below still read the
  // boss after `end` returns, and the last tick plays its sound and blast too.
  if (boss.explosion_counter >= run.end_count) run.end(boss);
  g.audio.play("a_enemy_death_bg", death_bg_priority, false, 1, pitch_base + boss.explosion_counter / pitch_span);
  rt::Random& random = g.random;
  const double w = boss.sprite_width() / 3.0, h = boss.sprite_height() / 3.0;
  auto& blast = g.create<o_enemy_explosion>(boss.x + random.range(-w, w), boss.y + random.range(-h, h), boss.layer());
  blast.depth = boss.depth - 1;
  boss.explosion_speed -= interval_step;
  // The pool goes at the first tick; later ticks find none.
  if (run.removes_pool) {
    if (o_boss_twin* pool = g.first<o_boss_twin>()) pool->destroy();
  }
}

void pellow_dead_state(o_boss_parent& boss) { run_dying(boss, DyingRun{}); }

void register_boss_parent(Game& game) {
  game.types.add<o_boss_parent, rt::Instance>()
      .field("hp", &o_boss_parent::hp)
      .field("max_hp", &o_boss_parent::max_hp)
      .field("my_name", &o_boss_parent::my_name)
      .field("can_draw_health", &o_boss_parent::can_draw_health)
      .field("can_hit", &o_boss_parent::can_hit)
      .field("hp_color", &o_boss_parent::hp_color)
      .field("scale_x", &o_boss_parent::scale_x)
      .field("scale_y", &o_boss_parent::scale_y)
      .field("scale_min", &o_boss_parent::scale_min)
      .field("scale_max", &o_boss_parent::scale_max)
      .field("scale_decay", &o_boss_parent::scale_decay)
      .field("facing", &o_boss_parent::facing)
      .field("explosion_speed", &o_boss_parent::explosion_speed)
      .field("state", &o_boss_parent::state)
      .field("next_state", &o_boss_parent::next_state)
      .on_collision(&o_boss_parent::on_player_bullet);
  game.types.add<o_transition_boss_dead_effect, rt::Instance>();
  // Entries of state_array find their script by this name, so the strings have to match.
  game.scripts.add("pellow_dead_state", pellow_dead_state);
}
