/*
 * Chooses the player's sprite, frame and frame speed from the current state, the held keys and
 * what stands nearby. player_skins first fills a table of sprites by skin and slot from the name
 * patterns; the poses then read it through skin_sprite, so a newly equipped skin shows at the next
 * lookup. apply_anim refreshes the input and hands over to the pose of the state. Within a pose
 * later steps overwrite earlier ones, so their order decides what is seen.
 */
#include "player/player_animation.hpp"

#include <algorithm>

#include "core/player_stats.hpp"
#include "core/shared_helpers.hpp"
#include "world/moving_platforms.hpp"

namespace {

// The sprite name pattern of each slot, K standing for the skin's name part.
constexpr std::array<std::string_view, skin_slot_count> slot_patterns = {
    "s_player_walk_K",        "s_player_victory_K",        "",
    "s_player_hurt_K",        "s_player_climb_K",          "s_player_K",
    "s_player_jump_K",        "s_player_shoot_walk_K",     "s_player_shoot_walk_down_K",
    "s_player_shoot_walk_up_K", "s_player_shoot_jump_K",   "s_player_shoot_jump_up_K",
    "s_player_shoot_jump_down_K", "s_player_shoot_climb_K", "s_player_shoot_climb_down_K",
    "s_player_shoot_climb_up_K", "s_player_shoot_K",       "s_player_shoot_up_K",
    "s_player_shoot_down_K",  "",                          "",
    "s_player_dash_K",        "s_player_sleep_K",          "s_player_fall_K",
    "s_player_fall_down_K",   "s_player_K_push",
};

constexpr double ground_range = 8;
constexpr double platform_range = 4;
constexpr double walk_wall_range = 4;
constexpr double barrel_range = 12;
// Wall-climb frame speed: the climb speed mapped from -3 .. 2 onto 0 .. 1, unclamped.
constexpr double climb_low = -3, climb_high = 2;

void show(o_player& p, int slot) { p.sprite = skin_sprite(p, slot); }

// The firing animation speed of the current gun.
double gun_speed(const o_player& p) {
  const o_player_stats* stats = p.world().first<o_player_stats>();
  if (!stats) return 1;
  // A negative gun_check reads the first row and one past the end reads the last, so the index
  // stays inside the table.
  const std::size_t row = std::min(static_cast<std::size_t>(std::max(0.0, p.gun_check)), stats->gun.size() - 1);
  return stats->gun[row].animation_speed;
}

// In the air and on the wall a straight shot comes before the aim.
int straight_shot_first(const o_player& p, int straight, int down, int up, int plain) {
  // Firing matters for the straight pose alone: down or up shows its aiming pose even without the
  // action key, and down wins when both are held.
  if (p.key_action_held && !p.key_up && !p.key_down) return straight;
  if (p.key_down) return down;
  if (p.key_up) return up;
  return plain;
}

void airborne_pose(o_player& p) {
  show(p, straight_shot_first(p, slot_shoot_jump, slot_shoot_jump_down, slot_shoot_jump_up, slot_jump));
}

void idle_pose(o_player& p) {
  // The idle state can still carry speed; on the ground it then borrows the walk poses.
  if (p.hsp > 0 && !p.falling) {
    p.frame_speed = 1;
    show(p, p.key_down ? slot_shoot_walk_down : p.key_up ? slot_shoot_walk_up : p.key_action_held ? slot_shoot_walk
                                                                                                  : slot_walk);
  } else if (p.solid_at(0, ground_range) || p.overlaps_at<o_moving_platform>(0, platform_range)) {
    // Aiming without firing holds the picture still, and firing runs it at the gun's speed.
    const double aim_speed = p.key_action_held ? gun_speed(p) : 0;
    if (p.key_down) {
      show(p, slot_shoot_down);
      p.frame_speed = aim_speed;
    } else if (p.key_up) {
      show(p, slot_shoot_up);
      p.frame_speed = aim_speed;
    } else if (p.key_action_held) {
      show(p, slot_shoot);
      p.frame_speed = gun_speed(p);
    } else {
      p.frame_speed = 1;
      show(p, p.sleep ? slot_sleep : slot_idle);
    }
  } else {
    airborne_pose(p);
    p.frame = 1;
    p.frame_speed = 0;
  }
  // Comes last, so a held direction puts frame 1 on whichever pose was picked above.
  if (p.key_left || p.key_right) p.frame = 1;
}

void walk_pose(o_player& p) {
  // A wall within 4 px freezes the walk on frame 0. The sprite tested is the one left from the
  // previous call, as show has not run yet. Pushing is exempt, or its animation would be thrown
  // back to frame 0 on every call beside a solid barrel.
  if (!p.solid_at(walk_wall_range * p.facing, 0)) {
    p.frame_speed = 1;
  } else if (p.sprite != skin_sprite(p, slot_push)) {
    p.frame_speed = 0;
    p.frame = 0;
  }
  if (p.solid_at(0, platform_range) || p.overlaps_at<o_moving_platform>(0, platform_range)) {
    // The plain walk is the base that the aiming poses replace. Up is tested before down here, the
    // reverse of straight_shot_first.
    show(p, slot_walk);
    if (p.key_action_held && !p.key_up && !p.key_down) {
      show(p, slot_shoot_walk);
    } else if (p.key_up) {
      show(p, slot_shoot_walk_up);
    } else if (p.key_down) {
      show(p, slot_shoot_walk_down);
    }
  } else {
    airborne_pose(p);
    p.frame = 1;
    p.frame_speed = 0;
  }
  // Overrides the poses above, and sets the frame speed again because the wall test may have
  // stopped it.
  if (p.kind_at("o_fire_barrel", barrel_range * p.facing, 0)) {
    show(p, slot_push);
    p.frame_speed = 1;
  }
}

void wall_climb_pose(o_player& p) {
  show(p, straight_shot_first(p, slot_shoot_climb, slot_shoot_climb_down, slot_shoot_climb_up, slot_climb));
  // The range is 5 wide, so a climb speed of 0 gives (0 + 3) / 5 = 0.6, and 4.5 gives 1.5.
  p.frame_speed = map_range(p.climb_spd, climb_low, climb_high, 0, 1);
}

}  // namespace

// Replaces the first capital K, so slot_push for skin 0 becomes "s_player_sheriff_push"; the small
// k in "walk" is left alone. An empty pattern stays empty, and an index outside either table
// throws.
std::string skin_sprite_name(int skin, int slot) {
  std::string name(slot_patterns.at(static_cast<std::size_t>(slot)));
  const std::size_t k = name.find('K');
  if (k != std::string::npos) name.replace(k, 1, skin_names.at(static_cast<std::size_t>(skin)));
  return name;
}

void player_skins(o_player& p) {
  for (int skin = 0; skin < skin_count; ++skin) {
    for (int slot = 0; slot < skin_slot_count; ++slot) {
      const std::string name = skin_sprite_name(skin, slot);
      p.skin[static_cast<std::size_t>(skin)][static_cast<std::size_t>(slot)] =
          name.empty() ? rt::no_sprite : p.world().sprites.find(name);
    }
  }
}

int equipped_skin(const o_player& p) {
  const o_player_stats* stats = p.world().first<o_player_stats>();
  const int skin = stats ? static_cast<int>(stats->skin_order) : 0;
  return std::clamp(skin, 0, skin_count - 1);
}

// The slot is not checked here, so it must be a valid column.
rt::SpriteId skin_sprite(const o_player& p, int slot) {
  return p.skin[static_cast<std::size_t>(equipped_skin(p))][static_cast<std::size_t>(slot)];
}

void apply_anim(o_player& p) {
  // The poses read the key fields, so these must be fresh before the switch.
  p.get_input();
  switch (p.state) {
    case o_player::state_idle: idle_pose(p); break;
    case o_player::state_walk: walk_pose(p); break;
    case o_player::state_jump:
      p.frame_speed = 0;
      airborne_pose(p);
      // airborne_pose changes the sprite alone, so the jump can hold frame 0 where idle and walk
      // in the air hold frame 1.
      p.frame = 0;
      break;
    case o_player::state_recovery:
      p.frame_speed = 0;
      show(p, slot_hurt);
      break;
    case o_player::state_ladder:
      // The ladder's sprites come from fields on the player, not from the skin table.
      p.sprite = p.key_action_held ? p.ladder_shoot_sprite : p.ladder_sprite;
      p.frame_speed = p.climb_spd != 0 ? 1 : 0;
      break;
    case o_player::state_dead:
      p.frame_speed = 0;
      p.frame = 0;
      break;
    case o_player::state_victory: show(p, slot_victory); break;
    case o_player::state_dash: show(p, slot_dash); break;
    case o_player::state_wall_climb: wall_climb_pose(p); break;
    case o_player::state_fall: show(p, slot_fall); break;
    case o_player::state_fall_down: show(p, slot_fall_down); break;
    case o_player::state_fly: show(p, slot_jump); break;
    // state_ability ends up here too: the hover sets its own sprite and frame.
    default: break;
  }
}
