/*
 * Sets up and runs the sun boss's projectiles and the arena pieces that change during its final
 * fight. The projectiles build on the shared enemy bullet and add their own damage, hp, lifetime
 * and light in on_create; a fire column is a hidden emitter that first sheds warning effects, then
 * spawns flames along its own direction. Spikes and platform do nothing special until other code
 * starts their timer 0, and they blink while it runs. A platform whose timer ends starts to sink
 * and brings in the arrows.
 */
#include "bosses/final_fight_arena.hpp"

#include <cmath>

#include "core/screen_effects.hpp"
#include "core/shared_helpers.hpp"
#include "world/fire_effects.hpp"
#include "world/sparks_lights.hpp"

namespace {

// Shared by orb, bubble and flame, so a change here moves all three.
constexpr double shot_damage = 18;
constexpr double pitch_low = 0.8, pitch_high = 1.2;
constexpr const char* flame_sprite = "s_wobblethorn_fire";

// Fire orb.
constexpr double orb_hp = 6;
constexpr double orb_lifetime = 240;
constexpr int orb_col = 255;
constexpr double orb_light = 0.4;
constexpr int orb_priority = 8;

// Bubble.
constexpr double bubble_hp = 2;
constexpr double bubble_life_low = 6, bubble_life_high = 8;  // seconds
constexpr double mobile_bubble_life_low = 3, mobile_bubble_life_high = 5;
constexpr int bubble_col = 255;
constexpr double bubble_light = 0.4;
constexpr int plop_priority = 7;

// Flame.
constexpr double flame_hp = 4;
constexpr double flame_life_low = 1, flame_life_high = 2;  // seconds
constexpr int flame_col = 32768;
constexpr double flame_light = 0.4;

// Fire column.
constexpr int column_priority = 6;
constexpr double column_shake = 4, column_shake_seconds = 0.1;
constexpr int column_col = 32768;
constexpr double column_light = 0.7, column_light_radius = 48;
constexpr double column_spread = 8;

// The blink of armed pieces.
constexpr double blink_cycle = 30, blink_from = 16;

// The sinking platform.
constexpr double sink_shake = 2, sink_shake_seconds = 0.05;

constexpr double arrow_angle = 180;

}  // namespace

// The callers add one to their count before asking, so a newly armed piece is hidden for 15
// frames, then shown for 14. Count 46 leaves 16 and is shown; count 30 or 60 leaves 0 and is
// hidden.
bool blink_shown(double count) { return std::fmod(count, blink_cycle) >= blink_from; }

// --- Fire orb -------------------------------------------------------------------------------

void o_enemy_blob_bullet::on_create() {
  o_bullet_enemy_parent::on_create();
  sprite = world().sprites.find("s_enemy_blob_bullet");
  flame_look = world().sprites.find(flame_sprite);
  damage = shot_damage;
  hp = orb_hp;
  // The name speed means this class's constant here, not the speed() that the bubble calls.
  max_spd = global().runs_on_mobile ? mobile_speed : speed;
  set_lifetime(orb_lifetime);
  my_col = orb_col;
  light_up(orb_light);
  frames_alive = 0;
  play_pitched(world(), "a_wobblethorn_bullet", orb_priority, pitch_low, pitch_high);
}

void o_enemy_blob_bullet::on_frame() {
  o_bullet_enemy_parent::on_frame();
  // The parent's frame may already have destroyed the orb, and a destroyed orb must not shed
  // another flame.
  if (!destroyed()) leave_flame(frames_alive);
}

// --- Bubble ---------------------------------------------------------------------------------

void o_enemy_wobblethorn_bullet_bubble::on_create() {
  o_bullet_enemy_parent::on_create();
  rt::Random& random = world().random;
  sprite = world().sprites.find("s_enemy_wobblethorn_bullet_bubble");
  flame_look = world().sprites.find(flame_sprite);
  damage = shot_damage;
  hp = bubble_hp;
  const bool mobile = global().runs_on_mobile;
  // The ranges are in seconds and the lifetime in frames: 6 to 8 s become 360 to 480 frames, and
  // on mobile 3 to 5 s become 180 to 300.
  set_lifetime(60 * (mobile ? random.range(mobile_bubble_life_low, mobile_bubble_life_high)
                            : random.range(bubble_life_low, bubble_life_high)));
  my_col = bubble_col;
  light_up(bubble_light);
  frames_alive = 0;
}

void o_enemy_wobblethorn_bullet_bubble::on_frame() {
  // The parent's on_frame is not called, so the hp check and the moving of the light have to be
  // done here.
  if (hp <= 0) {
    destroy();
    return;
  }
  move_light();
  // The speed drops by 0.1 a frame: a bubble launched at 2 stands still after about 20 frames and
  // then hangs there until its hp or lifetime runs out.
  if (speed() > 0) set_speed(Approach(speed(), 0, slowing));
  leave_flame(frames_alive);
}

void o_enemy_wobblethorn_bullet_bubble::on_destroy() {
  o_bullet_enemy_parent::on_destroy();
  play_pitched(world(), "a_fish_plop", plop_priority, pitch_low, pitch_high);
}

// --- Flame ----------------------------------------------------------------------------------

void o_enemy_wobblethorn_bullet_fire::on_create() {
  o_bullet_enemy_parent::on_create();
  sprite = world().sprites.find("s_enemy_wobblethorn_bullet_fire");
  damage = shot_damage;
  hp = flame_hp;
  max_spd = speed;
  set_lifetime(60 * world().random.range(flame_life_low, flame_life_high));
  my_col = flame_col;
  light_up(flame_light);
}

// --- Fire column ----------------------------------------------------------------------------

void o_enemy_wobblethorn_bullet_fire_creator::on_create() {
  // The column is never drawn, but the sprite is still needed: its width centres the flames in
  // on_frame.
  sprite = world().sprites.find("s_enemy_wobblethorn_bullet_fire_creator");
  warning_sprite_ = world().sprites.find(flame_sprite);
  visible = false;
  count = 0;
  // A column at or beyond the room's side edges makes no sound, though it still shakes the screen
  // and lights up.
  if (x > 0 && x < world().room_width()) {
    play_pitched(world(), "a_wobblethorn_shoot", column_priority, pitch_low, pitch_high);
  }
  screenshake(*this, column_shake, column_shake_seconds);
  // Both timers start now, so end_frames includes the warning: 66 - 42 leaves about 24 frames for
  // flames, one every 5.
  timer[timer_warning] = warning_frames;
  timer[timer_end] = end_frames;
  auto& lamp = world().create<o_light_bullet>(x, y, layer());
  lamp.depth = depth - 1;
  lamp.col = column_col;
  lamp.intensity = column_light;
  lamp.flickering = true;
  lamp.radius = column_light_radius;
  light = lamp.id();
}

void o_enemy_wobblethorn_bullet_fire_creator::on_timer(int n) {
  if (n == timer_end) destroy();
}

void o_enemy_wobblethorn_bullet_fire_creator::on_frame() {
  rt::Random& random = world().random;
  count += 1;
  if (timer[timer_warning] > 0) {
    // The same count paces warnings and flames. What is left of it when the warning ends carries
    // over, so the first flame can come in fewer than flame_every frames.
    if (std::fmod(count, warning_every) != 0) return;
    auto& warning = world().create<o_surgeon_fire>(x, y, "Effects");
    warning.dir = random.range(0, 360);
    warning.sprite = warning_sprite_;
    count = 0;
    return;
  }
  if (std::fmod(count, flame_every) != 0) return;
  auto& flame = world().create<o_enemy_wobblethorn_bullet_fire>(
      x + sprite_width() / 2.0 + random.range(-column_spread, column_spread), y, "Effects");
  // The direction is read anew for each flame, so a column can be given its direction after it is
  // created.
  flame.set_direction(direction());
  count = 0;
}

void o_enemy_wobblethorn_bullet_fire_creator::on_destroy() {
  // The lamp is a separate instance and would outlive the column. It is looked up by id, so one
  // that is already gone is simply skipped.
  if (rt::Instance* lamp = world().find(light)) lamp->destroy();
  light = rt::noone;
}

// --- Hidden spikes --------------------------------------------------------------------------

void o_spike_hidden::on_create() {
  o_spike::on_create();
  count = 0;
  // Only x is moved away; xstart keeps the home position that on_timer and on_draw rely on.
  x = parked_x;
}

void o_spike_hidden::on_timer(int n) {
  if (n == timer_return) x = xstart;
}

void o_spike_hidden::on_draw() {
  // With no timer running the spike is drawn wherever it stands: at parked_x before it is armed,
  // at home once it has returned.
  if (timer[timer_return] <= 0) {
    o_spike::on_draw();
    return;
  }
  count += 1;
  if (!blink_shown(count)) return;
  // The warning stands where the spikes belong while they are still away.
  const double parked = x;
  x = xstart;
  o_spike::on_draw();
  // x must go back before anything else reads it, or the spike would stand in the arena during its
  // own warning.
  x = parked;
}

// --- The sinking platform -------------------------------------------------------------------

void o_platform_final::on_create() {
  o_moving_platform::on_create();
  sprite = game().sprites.find("s_platform_final");
  type = type_vertical;
  hsp = vsp = 0;
  // It never turns: it only stands, then sinks.
  radius = INFINITY;
  sinking = false;
  count = 0;
}

void o_platform_final::on_timer(int n) {
  if (n != timer_sink) return;
  sinking = true;
  vsp = sink_speed;
  Game& g = game();
  // Several platforms may sink at once, but they share one column of arrows.
  if (!g.exists<o_arrow_wobblethorn_final>()) {
    g.create<o_arrow_wobblethorn_final>(g.room_width() * arrow_x_share, arrow_y, "Objects");
  }
}

void o_platform_final::on_frame() {
  o_moving_platform::on_frame();
  if (!sinking || destroyed()) return;
  // Repeated each frame, this short shake lasts as long as the sinking does.
  screenshake(*this, sink_shake, sink_shake_seconds);
  // The 16 px margin lets the platform pass the room's lower edge first; at 0.5 px a frame it adds
  // 32 frames.
  if (y > world().room_height() + gone_below) destroy();
}

void o_platform_final::on_draw() {
  // An unarmed platform and a sinking one are both drawn steadily; it blinks only while the timer
  // runs.
  if (timer[timer_sink] > 0) {
    count += 1;
    if (!blink_shown(count)) return;
  }
  draw_self();
}

// --- Arrows ---------------------------------------------------------------------------------

void o_arrow_wobblethorn_final::on_create() {
  sprite = game().sprites.find("s_arrow_wobblethorn_final");
  angle = arrow_angle;
  timer[timer_end] = shown_frames;
}

void o_arrow_wobblethorn_final::on_timer(int n) {
  if (n == timer_end) destroy();
}

void o_arrow_wobblethorn_final::on_draw() {
  rt::DrawList& draw = game().draw;
  // The arrows run down from y: placed at 64, they stand at 64, 96 and so on to 352.
  for (int i = 0; i < arrows; ++i) draw.sprite(sprite, frame, x, y + arrow_gap * i, xscale, yscale, angle, tint, alpha);
}

void register_final_fight_arena(Game& game) {
  game.types.add<o_enemy_blob_bullet, o_bullet_enemy_parent>();
  game.types.add<o_enemy_wobblethorn_bullet_bubble, o_bullet_enemy_parent>();
  game.types.add<o_enemy_wobblethorn_bullet_fire, o_bullet_enemy_parent>();
  game.types.add<o_enemy_wobblethorn_bullet_fire_creator, rt::Instance>();
  game.types.add<o_spike_hidden, o_spike>();
  game.types.add<o_platform_final, o_moving_platform>();
  game.types.add<o_arrow_wobblethorn_final, rt::Instance>();
}
