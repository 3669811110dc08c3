/*
 * Starts the rain and runs the lightning. Rain only sets up a particle stream at creation and
 * needs no frame code of its own. Lightning uses one timer for the flash and another for its
 * sound, while the frame step raises and lowers the alpha that the drawing uses.
 */
#include "world/weather.hpp"

#include <algorithm>

#include "world/particle_emitter.hpp"
#include "world/small_effects.hpp"

namespace {

constexpr double frames_per_second = 60;
constexpr int streak_shape = 3;  // a line

}  // namespace

void o_rain::on_create() {
  auto& rain = game().create<o_particles>(0, 0, layer());
  // The emitter has no height: streaks start on a line along the top edge.
  rain.set_emitter_size(0, game().room_width() + beyond_right, 0, 0);
  rain.set_shape(streak_shape);
  rain.set_orientation(0, 0);  // relative: each streak points along its flight
  rain.set_direction(fall_direction);
  rain.set_speed(speed_min, speed_max);
  rain.set_color_mix(rt::c_white, light_grey);
  rain.set_alpha(streak_alpha);
  rain.set_life(game().room_height());  // long enough to cross the room
  rain.set_size(size_min, size_max);
  rain.stream(per_frame);
}

void o_thunder::on_create() {
  alpha = 0;
  thunder = false;
  timer[flash_timer] = game().random.range(first_min_s, first_max_s) * frames_per_second;
}

void o_thunder::on_timer(int n) {
  rt::Random& random = game().random;
  if (n == flash_timer) {
    thunder = true;
    timer[flash_timer] = random.range(next_min_s, next_max_s) * frames_per_second;
    // The sound comes after 2 s at most and the next flash after 4 s at least, so a new flash
    // never resets a sound still waiting.
    timer[sound_timer] = random.range(sound_min_s, sound_max_s) * frames_per_second;
  } else if (n == sound_timer) {
    game().audio.play("a_thunder", sound_priority, false, 1, random.range(pitch_min, pitch_max));
  }
}

void o_thunder::on_frame() {
  if (thunder) {
    alpha += rise;
    // Sums of tenths fall just short of 1; the flash still peaks on its tenth frame.
    if (alpha >= 1 - fade_tolerance) {
      // Set to exactly 1 so that the fade starts from full white.
      alpha = 1;
      thunder = false;
    }
  } else if (alpha > 0) {
    alpha -= fade;
    if (faded_out(alpha)) alpha = 0;
  }
}

void o_thunder::on_draw() {
  if (alpha <= 0) return;
  game().draw.rect(0, 0, game().room_width(), game().room_height(), rt::c_white, alpha);
}

void register_weather(Game& game) {
  game.types.add<o_rain, rt::Instance>();
  game.types.add<o_thunder, rt::Instance>().field("thunder", &o_thunder::thunder);
}
