/*
 * Moves, pays out and spawns the coins. The three kinds differ only in their CoinKind record;
 * o_coin_parent does the rest, flying a dropped coin until it lands and then bobbing it like a
 * placed one. A pickup is a destroy(), whose on_destroy() calls collect() to raise the player's
 * coins and set the run flag, so destroying an unflagged coin for another reason pays as well.
 * drop_coin() and drop_coin_burst() throw new coins, and o_coins_value shows the worth of a taken
 * one.
 */
#include "world/coins.hpp"

#include <cmath>

#include "core/game_manager.hpp"
#include "core/player_stats.hpp"
#include "core/save_keys.hpp"
#include "core/shared_helpers.hpp"
#include "player/player.hpp"
#include "world/small_effects.hpp"
#include "world/sparks_lights.hpp"
#include "world/terrain.hpp"

namespace {

constexpr CoinKind small_coin{5, "s_coin_small", 8, 10, 4235519, 0.71, 0.73, false, false};
constexpr CoinKind medium_coin{10, "s_coin_md", 12, 14, 16776960, 0.77, 0.8, true, false};
constexpr CoinKind big_coin{50, "s_coin_bg", 15, 20, 65535, 0.87, 0.91, true, true};

constexpr double collect_pitch_low = 1.5, collect_pitch_high = 1.8;
constexpr double jingle_pitch_low = 1.2, jingle_pitch_high = 1.3;
constexpr double gold_pitch_low = 1.6, gold_pitch_high = 1.7;
constexpr double spark_width = 6;
constexpr double drop_hspeed = 2;


// The game manager stands in the first room; a room started on its own (the room checker) has
// none, and then no coin has been taken yet.
o_game_manager* manager_of(Game& game) { return game.first<o_game_manager>(); }

void play(Game& game, std::string_view sound, double pitch_low, double pitch_high) {
  game.audio.play(sound, o_coin_parent::collect_priority, false, 1, game.random.range(pitch_low, pitch_high));
}

}  // namespace

o_coin_sm::o_coin_sm() : o_coin_parent(&small_coin) {}
o_coin_md::o_coin_md() : o_coin_parent(&medium_coin) {}
o_coin_big::o_coin_big() : o_coin_parent(&big_coin) {}

void o_coin_parent::on_create() {
  my_value = 50;
  type = coin_placed;
  // Phase follows position, so a row of coins bobs as a wave: the room's centre gives 0, three
  // quarters across gives 3.
  val = map_range(x, 0, game().room_width(), -1, 1) * phase_span;
  side = 1;
  y_pos = y;
  can_sin = false;
  if (!kind_) return;
  sprite = game().sprites.find(kind_->sprite);
  if (const int frames = sprite_frames(); frames > 0) {
    // fmod() keeps the sign of val, so a negative result gets the frame count added: val -1.3 with
    // 8 frames gives -10.4, then -2.4, then 5.6.
    frame = std::fmod(val * frames, frames);
    if (frame < 0) frame += frames;
  }
  my_value = kind_->value;
  key = save_data_get_key(*this);
  const o_game_manager* manager = manager_of(game());
  save_data = manager && manager->room_save_data.get_bool(key, false);
  if (save_data) destroy();
}

void o_coin_parent::on_frame() {
  if (type == coin_dropped && !can_sin) {
    fly();
  } else {
    bob();
  }
}

void o_coin_parent::fly() {
  if (!has_box()) return;
  const rt::Box b = box();
  if (game().any_at<o_solid>(rt::Point{x, b.bottom}) && timer_idle(timer_flight)) {
    can_sin = true;
    gravity = 0;
    set_motion(0, 0);
    // The landing height becomes the centre of the bob.
    y_pos = y;
    return;
  }
  if (timer_idle(timer_flight)) gravity = fall_gravity;
  // Pushes the coin down out of a ceiling one unit at a time; box() is asked again on each pass
  // because y has moved.
  while (game().any_at<o_solid>(rt::Point{x, box().top - 1})) {
    set_vspeed(0);
    y += 1;
  }
  // The probe looks one sprite width ahead; on a hit the coin is set back by one step before it
  // turns, which keeps it off the wall.
  if (game().any_at<o_solid>(rt::Point{x + sign(hspeed()) * sprite_width(), y})) {
    x -= hspeed();
    set_hspeed(-hspeed());
  }
}

void o_coin_parent::bob() {
  if (type == coin_dropped) gravity = 0;
  val += phase_step * side;
  // Testing side along with val brings in a phase that starts outside -1 to 1: from 6 it turns at
  // once and sinks to -1, from -6 it climbs to 1. After that a crossing takes about 2 / 0.05 = 40
  // frames, and y swings some 5 to either side, 6 x sin(1).
  if ((val <= -1 && side == -1) || (val >= 1 && side == 1)) side = -side;
  y = y_pos + bob_height * std::sin(val);
}

void o_coin_parent::on_destroy() {
  if (save_data) return;
  collect();
}

void o_coin_parent::collect() {
  Game& g = game();
  play(g, "a_coin_collect", collect_pitch_low, collect_pitch_high);
  g.create<o_gear_collected>(x, y, "Effects");
  if (!g.global.runs_on_mobile && kind_) {
    const int count = g.random.int_range(kind_->sparks_min, kind_->sparks_max);
    const double decay = g.random.range(kind_->decay_low, kind_->decay_high);
    for (int i = 0; i < count; ++i) {
      o_spark& spark = g.create<o_spark>(x, y, layer());
      spark.depth = depth - 1;
      spark.col_head = spark.col_tail = kind_->spark_col;
      spark.speed_decay = decay;
      spark.set_direction(g.random.range(0, 360));
      spark.dir_change = 0;
      spark.line_width = spark_width;
    }
  }
  g.create<o_coins_value>(x, y - sprite_height() / 2.0, "Effects").value = my_value;
  o_game_manager* manager = manager_of(g);
  o_player_stats* stats = g.first<o_player_stats>();
  if (stats) stats->coins += my_value;
  if (manager) manager->room_save_data.set(key, true);
  if (manager && stats) manager->main_map().set(stats->key_coins, stats->coins);
  // A dropped coin taken while its 30 frames of flight still run skips the extra jingles.
  if (kind_ && timer_idle(timer_flight)) {
    if (kind_->second_jingle) play(g, "a_coin_collect2", jingle_pitch_low, jingle_pitch_high);
    if (kind_->gold_jingle) play(g, "a_gold_coin_pickup", gold_pitch_low, gold_pitch_high);
  }
}

void o_coin_parent::on_player(o_player& /*player*/) { destroy(); }

void o_coin_parent::on_spike(o_spike& /*spike*/) {
  destroy();
  game().create<o_puff_effect>(x, y, layer());
}

void drop_coin(Game& game, rt::TypeId kind, double x, double y, double vspeed) {
  game.create<o_puff_effect>(x, y, "Effects");
  auto& coin = static_cast<o_coin_parent&>(game.create(kind, x, y, "Enemies"));
  // on_create() sets the type to coin_placed, so the flight settings and coin_dropped have to
  // follow create().
  coin.timer[o_coin_parent::timer_flight] = o_coin_parent::flight_frames;
  coin.gravity = o_coin_parent::flight_gravity;
  coin.set_motion(game.random.range(-drop_hspeed, drop_hspeed), vspeed);
  coin.type = o_coin_parent::coin_dropped;
}

void drop_coin_burst(Game& game, double x, double y, double max_hp, const CoinBurst& burst) {
  constexpr int roll_max = 100;
  rt::Random& random = game.random;
  const rt::TypeId small = game.types.id_of<o_coin_sm>();
  const rt::TypeId medium = game.types.id_of<o_coin_md>();
  const rt::TypeId big = game.types.id_of<o_coin_big>();
  auto bound = [&] { return std::floor(max_hp / burst.hp_per_coin * random.range(burst.bound_low, burst.bound_high)); };
  const double once = burst.one_draw ? bound() : 0;
  // Unless one_draw is set, the bound is drawn again at each test, and the burst ends at the first
  // one not above i. With max_hp 20, hp_per_coin 2 and factors from 0.5 to 1 the bounds lie from 5
  // to 10, so at least 5 and at most 10 coins fall.
  for (int i = 0; i < (burst.one_draw ? once : bound()); ++i) {
    const int roll = random.int_range(0, roll_max);
    // big_from is tested first, as such a roll passes medium_from too. By default 0 to 89 is
    // small, 90 to 98 medium, 99 and 100 big.
    const rt::TypeId kind = roll >= burst.big_from ? big : roll >= burst.medium_from ? medium : small;
    drop_coin(game, kind, x, y, random.range(burst.vspeed_low, burst.vspeed_high));
  }
}

void o_coins_value::on_create() {
  sprite = game().sprites.find("s_coin_small_value");
  // collect() assigns value only after creation, so the picture is picked by this short timer; a
  // worth that matches no kind keeps the small one.
  timer[0] = 1;
  set_vspeed(-rise);
}

void o_coins_value::on_timer(int n) {
  if (n != 0) return;
  if (value == small_coin.value) sprite = game().sprites.find("s_coin_small_value");
  if (value == medium_coin.value) sprite = game().sprites.find("s_coin_medium_value");
  if (value == big_coin.value) sprite = game().sprites.find("s_coin_big_value");
}

void o_coins_value::on_frame() {
  if (ystart - y <= fade_after_heights * sprite_height()) return;
  alpha -= fade;
  if (faded_out(alpha)) destroy();
}

void o_coin_death::on_create() {
  rt::Random& random = game().random;
  sprite = game().sprites.find(random.choose({"s_coin_small", "s_coin_md", "s_coin_bg"}));
  gravity = fall;
  // Thrown up at 5 to 8 against a fall of 0.15, the image rises for some 33 to 53 frames before it
  // drops.
  set_motion(random.range(-4, 4), random.range(-8, -5));
}

void register_coins(Game& game) {
  game.types.add<o_coin_parent, rt::Instance>()
      .field("my_value", &o_coin_parent::my_value)
      .field("type", &o_coin_parent::type)
      .field("key", &o_coin_parent::key)
      .field("save_data", &o_coin_parent::save_data)
      .field("val", &o_coin_parent::val)
      .field("side", &o_coin_parent::side)
      .field("y_pos", &o_coin_parent::y_pos)
      .field("can_sin", &o_coin_parent::can_sin)
      .on_collision(&o_coin_parent::on_player)
      .on_collision(&o_coin_parent::on_spike);
  game.types.add<o_coin_sm, o_coin_parent>();
  game.types.add<o_coin_md, o_coin_parent>();
  game.types.add<o_coin_big, o_coin_parent>();
  game.types.add<o_coins_value, rt::Instance>().field("value", &o_coins_value::value);
  game.types.add<o_coin_death, rt::Instance>();
}
