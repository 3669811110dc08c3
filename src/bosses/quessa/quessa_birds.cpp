/*
 * Drives a large bird that repeats one cycle: it drifts small in the background, grows, rises in
 * front along a curve, attacks, and eases back to its starting height. No state variable is kept;
 * on_frame works out the stage from the drift timer, the scale, the curve position and the height.
 * Each stage therefore has to leave these values so that the next test holds.
 */
#include "bosses/quessa/quessa_birds.hpp"

#include <algorithm>
#include <cmath>

#include "core/screen_effects.hpp"
#include "core/shared_helpers.hpp"

namespace {

constexpr std::string_view rise_curve = "ac_quessa_rise";
constexpr std::string_view rise_channel = "quessa";
constexpr std::string_view back_layer = "Dust_far";
constexpr std::string_view front_layer = "Objects";
// The tint darkens from none at this scale and less ...
constexpr double dark_scale_low = 0.3, dark_scale_high = 1;
// ... to this share of black at these scales.
constexpr double dark_low = 1, dark_high = 0.3;

}  // namespace

// Packs one grey level into all three colour bytes, so byte order does not matter. Darkness 0
// gives white, 1 black, and 0.5 gives level 128; values outside 0 to 1 are clamped.
int quessa_shade(double darkness) {
  const int level = static_cast<int>(std::lround(255 * (1 - std::clamp(darkness, 0.0, 1.0))));
  return level | level << 8 | level << 16;
}

void o_boss_quessa_bird_big::on_kind_create() {
  calm_ = game().sprites.find("s_quessa_bird_bg");
  attack_ = game().sprites.find("s_quessa_bird_bg_attack");
  rise_curve_ = game().curves.find(rise_curve);
  sprite = calm_;
  max_hp = hp = start_hp;
  can_hit = false;
  c_size = 0;
  ac_position = 0;
  // Share of the curve covered per frame, so a whole rise takes about 143 frames.
  ac_spd = 0.007;
  y_before = y;
  vsp = spd = 0;
  timer[timer_drift] = 60 * game().random.range(drift_low, drift_high);
}

// Replaces the base's frame: no death at 0 HP, no squash, no state script.
void o_boss_quessa_bird_big::on_frame() {
  // The order of the tests is the order of the cycle. While the timer runs the bird drifts; once
  // grown, its scale stays put, so the later tests are reached.
  if (timer[timer_drift] >= 0) {
    drift();
  } else if (xscale < grown_scale) {
    grow();
  } else if (!at_least(ac_position, 1)) {
    rise();
  } else if (y > ystart + settled) {
    can_hit = false;
    sprite = calm_;
    y += (ystart - y) * ease_slow;
  } else {
    // Rewinds the curve for the next rise. The new drift then shrinks the bird, which makes it
    // grow again afterwards.
    ac_position = 0;
    y = ystart;
    timer[timer_drift] = 60 * game().random.range(drift_low, drift_high);
  }
}

void o_boss_quessa_bird_big::drift() {
  c_size += (0 - c_size) * ease_fast;
  to_layer(false);
  xscale = yscale = xscale + (back_scale - xscale) * ease_fast;
  // vsp and spd are not speeds here but frame counters that feed the two sway waves.
  vsp += 1;
  spd += 1;
  y += std::sin(vsp * sway_y_rate) * sway_y;
  x += std::cos(spd * sway_x_rate) * sway_x;
}

void o_boss_quessa_bird_big::grow() {
  c_size += (light_widths * sprite_width() - c_size) * ease_fast;
  // Stored on each frame of growing, so the rise starts from the height where growing ended.
  y_before = y;
  xscale = yscale = xscale + (risen_scale - xscale) * ease_slow;
}

void o_boss_quessa_bird_big::rise() {
  to_layer(true);
  const rt::Curve* curve = game().curves.get(rise_curve_);
  // Without the curve the sample is 0 and the bird stays at y_before, while the position still
  // advances and ends the stage.
  const double sample = curve ? curve->sample(ac_position, rise_channel) : 0;
  ac_position += ac_spd;
  if (!at_most(ac_position, attack_from)) {
    // The sprite changes right after this, so the scream plays once per rise.
    if (sprite != attack_) game().audio.play("a_quessa_big_scream", scream_priority);
    sprite = attack_;
    can_hit = true;
  }
  if (!at_most(ac_position, shake_from)) screenshake(*this, shake, shake_seconds);
  // Set from the stored height rather than added up, so the curve alone shapes the path.
  y = y_before + sample * rise_height;
}

void o_boss_quessa_bird_big::to_layer(bool front) {
  const std::string_view target = front ? front_layer : back_layer;
  // Moves only when the layer differs, since the stages call this every frame.
  if (layer() != target) game().move_to_layer(*this, target);
}

// No hit flash: the tint says only how far back it is.
void o_boss_quessa_bird_big::on_draw() {
  // Works out as 1.3 minus the scale: black at 0.3, 0.65 at 0.65, 0.3 at full size. From 1.3
  // upwards it is 0 or less and quessa_shade leaves the bird untinted.
  const double darkness = map_range(xscale, dark_scale_low, dark_scale_high, dark_low, dark_high);
  game().draw.sprite(sprite, frame, x, y, xscale, yscale, angle, quessa_shade(darkness), alpha);
}

void register_quessa_birds(Game& game) {
  register_quessa_fight(game);
  game.types.add<o_boss_quessa_bird_big, o_enemy_parent>()
      .field("ac_position", &o_boss_quessa_bird_big::ac_position)
      .field("ac_spd", &o_boss_quessa_bird_big::ac_spd)
      .field("y_before", &o_boss_quessa_bird_big::y_before)
      .field("vsp", &o_boss_quessa_bird_big::vsp)
      .field("spd", &o_boss_quessa_bird_big::spd);
}
