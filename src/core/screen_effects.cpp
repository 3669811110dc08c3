#include "core/screen_effects.hpp"

#include <algorithm>

namespace {

constexpr double frames_per_second = 60;

bool shake_exists(const rt::World& world) {
  // A shake that the pause holds still counts too: a second one would keep the moved port.
  const rt::TypeId shake = world.types.id_of<o_screen_shake>();
  return std::any_of(world.instances().begin(), world.instances().end(),
                     [&](const auto& in) { return !in->destroyed() && in->is_a(shake); });
}

}  // namespace

void o_screen_shake::on_create() {
  port_x_start_ = world().view.port_x;
  port_y_start_ = world().view.port_y;
}

void o_screen_shake::on_frame() {
  rt::Random& random = world().random;
  auto offset = [&] {
    return random.int_range(0, 1) == 0 ? random.range(0, -screen_shake_amount) : random.range(0, screen_shake_amount);
  };
  world().view.port_x = offset();
  world().view.port_y = offset();
}

void o_screen_shake::on_timer(int n) {
  if (n != life_timer) return;
  put_port_back();
  destroy();
}

// A shake ends with its room: the port is back where it was before the shake either way.
void o_screen_shake::on_room_end() { put_port_back(); }

// A frozen shake (a death stops its layer, the pause stops it too) must not hold the picture
// off centre while it waits.
void o_screen_shake::on_deactivate() { put_port_back(); }

void o_screen_shake::put_port_back() {
  world().view.port_x = port_x_start_;
  world().view.port_y = port_y_start_;
}

void screenshake(rt::Instance& caller, double strength, double seconds) {
  rt::World& world = caller.world();
  if (shake_exists(world)) return;
  o_screen_shake& shake = world.create<o_screen_shake>(caller.x, caller.y, caller.layer());
  shake.screen_shake_amount = strength;
  shake.timer[o_screen_shake::life_timer] = seconds * frames_per_second;
}

void HoldingWipe::cover_with(std::string_view sprite_name, double cover_scale) {
  sprite = game().sprites.find(sprite_name);
  closed_ = sprite == rt::no_sprite;  // without its picture there is nothing to wait for
  xscale *= cover_scale;
  yscale *= cover_scale;
}

void HoldingWipe::on_frame() {
  // Stop in the frame whose step would carry the animation past its end.
  const rt::Sprite* s = game().sprites.get(sprite);
  if (!s || closed_) return;
  if (frame >= s->frames - frame_speed * s->speed) hold_last_frame();
}

// Rounding of fractional steps can carry the last step over the end; the wipe still holds.
void HoldingWipe::on_animation_end() { hold_last_frame(); }

void HoldingWipe::hold_last_frame() {
  frame = sprite_frames() - 1;
  frame_speed = 0;
  closed_ = true;
}

void o_transition_effect::on_create() { cover_with("s_transition_effect", cover_scale); }

void o_transition_effect_gun::on_create() {
  sprite = game().sprites.find("s_transition_effect_gun");
  xscale *= cover_scale;
  yscale *= cover_scale;
  alpha = 0;
}

void o_transition_effect_gun::on_frame() {
  if (!ended) {
    if (alpha < 1) alpha += fade_step;
    return;
  }
  alpha -= fade_step;
  if (alpha <= 0) destroy();
}

void register_screen_effects(Game& game) {
  game.types.add<o_screen_shake, rt::Instance>().field("screen_shake_amount", &o_screen_shake::screen_shake_amount);
  game.types.add<o_transition_effect, rt::Instance>();
  game.types.add<o_transition_effect_gun, rt::Instance>().field("ended", &o_transition_effect_gun::ended);
}
