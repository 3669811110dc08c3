#include "story/hospital_flight.hpp"

#include <algorithm>

#include "core/camera.hpp"
#include "core/music.hpp"
#include "core/screen_effects.hpp"
#include "core/shared_helpers.hpp"
#include "enemies/death_effects.hpp"
#include "player/player.hpp"
#include "story/final_drive.hpp"
#include "story/scene_idioms.hpp"
#include "story/talk_npc.hpp"
#include "ui/credits.hpp"
#include "world/small_effects.hpp"

namespace {

constexpr const char* effects_layer = "Effects";
constexpr const char* bullets_layer = "Bullets";
constexpr const char* system_layer = "System";
constexpr const char* chime = "a_chest_collect";
constexpr const char* rocket = "a_rocket";
constexpr const char* smash_sound = "a_enemy_death_md";
// The one leg whose goal lies beyond the room's right edge.
constexpr int rightward_leg = 2;
constexpr BloodSpray smash_blood{12, 16, -7, -4, -6, 6, true, bullets_layer};

}  // namespace

void o_npc_pobbel_jetpack::on_create() {
  sprite = game().sprites.find("s_npc_pobbel_jetpack");
  world().audio.play(chime, sound_priority, false, 1, chime_pitch);
  timer[leg_timer] = still_frames;
  count = 0;
  build_route();
  set_speed(0);
}

void o_npc_pobbel_jetpack::build_route() {
  rt::Random& random = game().random;
  const double w = world().room_width(), h = world().room_height();
  stat[0] = {base_speed, up, x, climb_goal_y, row0_next_x, low_jump_y};
  stat[1] = {base_speed, up, x, climb_goal_y, row1_next_x, low_jump_y};
  stat[2] = {base_speed, right, w + beyond_right, y, row2_next_x, -enter_beyond};
  for (int r = first_height_leg; r < rows; ++r) {
    const bool climbs = r % 2 == 1;
    Row& row = stat[static_cast<std::size_t>(r)];
    row.speed = base_speed + speed_per_row * r;
    row.direction = (climbs ? up : down) + random.range(-swerve, swerve);
    row.next_x = lane_x + random.range(-lane_spread, lane_spread);
    row.next_y = climbs ? -enter_beyond : h + enter_beyond;
  }
}

void o_npc_pobbel_jetpack::on_timer(int n) {
  if (n == leg_timer) start_leg();
}

void o_npc_pobbel_jetpack::start_leg() {
  if (count < rocket_loops) rockets_.push_back(world().audio.play(rocket, sound_priority, true));
  screenshake(*this, leg_shake, leg_shake_seconds);
  if (count >= last_leg) return;
  xscale *= growth;
  yscale = xscale;
  ++count;
  const Row& row = stat[static_cast<std::size_t>(count)];
  set_speed(row.speed);
  set_direction(row.direction);
}

void o_npc_pobbel_jetpack::on_frame() {
  // Timer 0 at rest: between two leg starts, so in flight (or still before the first).
  if (timer[leg_timer] < 0) {
    angle = direction() - sprite_turn;
    screenshake(*this, trail_shake, trail_shake_seconds);
    leave_after_image(*this, bullets_layer);
  }
  pull_camera(game(), x, y);
  if (count >= last_leg) {
    end_flight();
    return;
  }
  if (!leg_done()) return;
  const Row& row = stat[static_cast<std::size_t>(count)];
  x = row.next_x;
  y = row.next_y;
  timer[leg_timer] = next_leg_frames;
}

bool o_npc_pobbel_jetpack::leg_done() const {
  const Row& row = stat[static_cast<std::size_t>(count)];
  if (count < first_height_leg) {
    const rt::Box goal{row.goal_x, row.goal_y, row.goal_x, row.goal_y};
    if (has_box() && box_distance(box(), goal) < arrive_within) return true;
    // A box that passes above or below that goal still ends its leg at the right edge.
    return count == rightward_leg && x > row.goal_x;
  }
  return y > world().room_height() + leave_beyond || y < -leave_beyond;
}

void o_npc_pobbel_jetpack::end_flight() {
  for (rt::VoiceId voice : rockets_) world().audio.stop(voice);
  rockets_.clear();
  destroy();
  world().create<o_pobbel_blink>(0, world().room_height() * card_below_rooms, effects_layer);
}

bool o_npc_pobbel_jetpack::smash(GameObject& victim) {
  if (std::find(smashed_.begin(), smashed_.end(), victim.id()) != smashed_.end()) return false;
  smashed_.push_back(victim.id());
  Game& g = game();
  rt::Random& random = g.random;
  const double w = victim.sprite_width(), h = victim.sprite_height();
  play_pitched(g, smash_sound, burst_priority, burst_pitch_low, burst_pitch_high);
  leave_corpse(victim, effects_layer);
  burst_explosions(g, victim.x, victim.y, w, h, random.int_range(explosions_min, explosions_max), bullets_layer);
  burst_blood(g, victim.x, victim.y, w, h, smash_blood);
  burst_sparks(g, victim.x, victim.y, victim.depth - 1, random.int_range(sparks_min, sparks_max), spark_decay_low,
               spark_decay_high, victim.layer());
  return true;
}

void o_npc_pobbel_jetpack::on_npc(o_npc_parent& npc) {
  if (smash(npc)) npc.destroy();
}

void o_npc_pobbel_jetpack::on_walker(o_npc_parent_final& walker) {
  if (smash(walker)) walker.destroy();
}

void o_npc_pobbel_jetpack::on_player(o_player& player) {
  if (!smash(player)) return;
  player.y = out_of_sight_y;
  player.state = o_player::state_immovable;
}

void o_pobbel_blink::on_create() { sprite = game().sprites.find("s_pobbel_blink"); }

void o_pobbel_blink::on_frame() {
  if (y > top_within) {
    y -= y * rise_rate;
  } else if (timer[credits_timer] < 0) {
    world().audio.play(chime, chime_priority, false, 1, chime_pitch);
    frame = blink_frame;
    frame_speed = 0;
    timer[credits_timer] = credits_after;
  }
}

void o_pobbel_blink::on_timer(int n) {
  if (n != credits_timer) return;
  Game& g = game();
  destroy();
  request_music(g, g.audio.find(menu_music), music_change_ms);
  g.create<o_credits>(0, 0, system_layer);
  if (o_camera* camera = g.first<o_camera>()) camera->override = false;
}

void o_pobbel_blink::on_draw_screen() { game().draw.sprite(sprite, frame, x, y); }

void register_hospital_flight(Game& game) {
  game.types.add<o_npc_pobbel_jetpack, rt::Instance>()
      .field("count", &o_npc_pobbel_jetpack::count)
      .on_collision(&o_npc_pobbel_jetpack::on_npc)
      .on_collision(&o_npc_pobbel_jetpack::on_walker)
      .on_collision(&o_npc_pobbel_jetpack::on_player);
  game.types.add<o_pobbel_blink, rt::Instance>();
}
