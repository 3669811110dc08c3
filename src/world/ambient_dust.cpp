/*
 * Fills the view with drifting motes. An emitter makes a first batch at room start and then one
 * mote at a steady interval, both through `make_mote`, which asks the emitter's virtual methods
 * for colour and direction. After that a mote depends on its emitter for nothing: its own timer
 * and alpha take it from fading in to its destruction.
 */
#include "world/ambient_dust.hpp"

#include <algorithm>

#include "world/small_effects.hpp"

namespace {

constexpr double frames_per_second = 60;
constexpr double zone_first_margin = 8;

template <typename T>
void add_emitter(Game& game) {
  // `count` and `val` belong to the base class, so `&T::count` is a pointer to a base member; the
  // cast makes it one of T, the type being registered.
  game.types.add<T, rt::Instance>()
      .field("count", static_cast<int T::*>(&T::count))
      .field("val", static_cast<int T::*>(&T::val));
}

}  // namespace

void o_dust_particle::on_create() {
  rt::Random& random = game().random;
  sprite = game().sprites.find("s_dust_particle");
  col = mint;
  // The size also picks the layer, whatever layer the mote was created on: 0.5 goes to "Dust_far",
  // 0.65 to "Decoration" and 0.9 to "Effects".
  xscale = yscale = random.range(0.3, 1);
  if (xscale < far_below) {
    game().move_to_layer(*this, "Dust_far");
  } else if (xscale < middle_below) {
    game().move_to_layer(*this, "Decoration");
  } else {
    game().move_to_layer(*this, "Effects");
  }
  set_speed(random.range(0.2, 1));
  set_direction(180);
  alpha = 0;
  // 0.3 to 3 seconds, so 18 to 180 frames.
  timer[life_timer] = random.range(0.3, 3) * frames_per_second;
}

void o_dust_particle::on_frame() {
  // The timer reads 0 for the one frame it runs out in, and that frame still fades in.
  if (timer[life_timer] >= 0) {
    // Full alpha takes 20 frames, so the shortest lives start fading out just before they reach
    // it.
    alpha = std::min(1.0, alpha + fade_in);
    return;
  }
  alpha -= fade_away;
  if (faded_out(alpha)) destroy();
}

void o_dust_particle::on_draw() {
  if (sprite == rt::no_sprite) return;
  game().draw.sprite(sprite, frame, x, y, xscale, yscale, angle, col, alpha);
}

AmbientDustEmitter::Area AmbientDustEmitter::first_area() const {
  const rt::View& v = game().view;
  return Area{v.x - zone_first_margin, v.y - zone_first_margin, v.x + v.width + zone_first_margin,
              v.y + v.height + zone_first_margin};
}

void AmbientDustEmitter::make_mote(const Area& area) {
  rt::Random& random = game().random;
  const double mx = random.range(area.left, area.right);
  const double my = random.range(area.top, area.bottom);
  auto& mote = game().create<o_dust_particle>(mx, my, "Effects");
  // Set after `create`, since the mote's `on_create` has already given it mint and a leftward
  // course.
  mote.col = mote_color();
  mote.set_direction(mote_direction());
}

void AmbientDustEmitter::on_frame() {
  ++count;
  // With `val` at 2, every second frame makes a mote. `val` is a divisor here and must not be 0.
  if (count % val != 0) return;
  const rt::View& v = game().view;
  // The area reaches 96 pixels past each edge, so many motes start unseen and drift in.
  make_mote(Area{v.x - around_view, v.y - around_view, v.x + v.width + around_view, v.y + v.height + around_view});
}

void AmbientDustEmitter::on_room_start() {
  const int n = game().random.int_range(first_min, first_max);
  const Area area = first_area();
  for (int i = 0; i < n; ++i) make_mote(area);
}

void o_dust_particle_emmiter::on_create() {
  if (global().runs_on_mobile) destroy();
}

AmbientDustEmitter::Area o_dust_particle_emmiter::first_area() const {
  const rt::View& v = game().view;
  constexpr double inset = 8, past_right = 32;
  // For a view of 640 by 360 at (0, 0) this is 8 to 672 across and 8 to 352 down.
  return Area{v.x + inset, v.y + inset, v.x + v.width + past_right, v.y + v.height - inset};
}

void register_ambient_dust(Game& game) {
  game.types.add<o_dust_particle, rt::Instance>().field("col", &o_dust_particle::col);
  add_emitter<o_dust_particle_emmiter>(game);
  add_emitter<o_dust_particle_emmiter_second_world>(game);
  add_emitter<o_dust_particle_emmiter_third_world>(game);
}
