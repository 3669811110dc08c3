/*
 * Pushes the player along conveyors and carries it on travelling platforms. A conveyor piece adds
 * its speed to the player's x. A platform travels first, then tests whether the player rides, and
 * either carries it or parks its floor out of the way. The platform is no solid, so a separate
 * collider, kept by id, is laid over it during a ride and destroyed with it. A spawner makes
 * platforms and then replaces the values their creation gave them.
 */
#include "world/moving_platforms.hpp"

#include "player/player.hpp"

// --- Conveyor -------------------------------------------------------------------------------

void o_moving_ground::on_create() {
  sprite = game().sprites.find("s_moving_ground_to_right");
  frame_speed = 1;
  spd = 0.5;
  // After the room's settings, which give the direction.
  timer[timer_look] = 1;
}

// Probes one pixel to either side for a neighbouring piece to choose an end or middle picture. The
// left side is settled first, so a lone piece counts as a left end. A speed of 0 takes the
// left-going pictures.
void o_moving_ground::on_timer(int n) {
  if (n != timer_look) return;
  const bool left_end = !overlaps_at<o_moving_ground>(-neighbour_gap, 0);
  const bool right_end = !left_end && !overlaps_at<o_moving_ground>(neighbour_gap, 0);
  std::string_view look;
  if (spd > 0) {
    look = left_end ? "s_moving_ground_to_right_end2" : right_end ? "s_moving_ground_to_right_end1"
                                                                  : "s_moving_ground_to_right";
  } else {
    look = left_end ? "s_moving_ground_to_left_end1" : right_end ? "s_moving_ground_to_left_end2"
                                                                 : "s_moving_ground_to_left";
  }
  sprite = game().sprites.find(look);
}

void o_moving_ground::on_frame() {
  // Every piece under the player pushes, and nothing stops the push.
  o_player* player = instance_at<o_player>(0, -push_reach);
  if (player && player->state != o_player::state_dash && player->state != o_player::state_dead) {
    player->x += spd;
  }
}

// --- Moving platform ------------------------------------------------------------------------

void o_moving_platform::on_create() {
  sprite = game().sprites.find("s_moving_platform");
  player_sprite_ = game().sprites.find("s_player");
  type = type_horizontal;
  spd = 1;
  hsp = spd;
  vsp = spd;
  radius = 100;
  destroy_at_turn = false;
  collider = game().create<o_moving_platform_collision>(made_at, made_at, layer()).id();
}

bool o_moving_platform::overlaps_player(const o_player& player, double dy) const {
  return box_at(x, y + dy).overlaps(player.box());
}

// The bound is tested before the step: with a radius of 100 and a step of 1 the platform reaches
// 100, and the next frame turns it and leaves it at 99. A type that is neither horizontal nor
// vertical stays put and returns true.
bool o_moving_platform::travel(o_player* player) {
  if (type == type_horizontal) {
    if (x >= xstart + radius || x <= xstart - radius) {
      hsp = -hsp;
      if (destroy_at_turn) {
        destroy();
        return false;
      }
    }
    x += hsp;
  } else if (type == type_vertical) {
    const bool lower_end = y >= ystart + radius;
    if (lower_end || y <= ystart - radius) {
      // At the bottom the rider is lifted out before the turn.
      while (lower_end && player && overlaps_player(*player, 0)) player->y -= 1;
      vsp = -vsp;
      if (destroy_at_turn) {
        destroy();
        return false;
      }
    }
    y += vsp;
  }
  return true;
}

bool o_moving_platform::rides(const o_player& player) const {
  const rt::Box b = box();
  // About half a player above the platform's top, and higher for a larger vsp. With the top at
  // 200, a player sprite 32 high and vsp 0 the line lies at 200 - 16 - 2 = 182.
  const double line_y = b.top - player.sprite_height() / 2.0 - player.vsp - rider_line_margin;
  if (!rt::meets(player.box(), rt::Segment{b.left, line_y, b.right, line_y})) return false;
  // Room above the platform for a standing player.
  const rt::Sprite* standing = game().sprites.get(player_sprite_);
  const double head_room = (standing ? standing->height : 0) + b.height() / 2 + 1;
  return !game().any_at<o_solid>(box_at(x, y - head_room));
}

// Fits the player's height before the floor moves in, so the solid is laid under a player already
// lifted out of it. Lowering takes one pixel a frame, lifting as many as needed. The last step
// adds the platform's own hsp, which travel() may just have reversed, so both move alike.
void o_moving_platform::carry(o_player& player) {
  // a. Hovering above the top: down to it.
  if (!overlaps_player(player, -(player.vsp + 1))) player.y += 1;
  // b. Sunk into it: out again.
  while (overlaps_player(player, player.vsp + 1)) player.y -= 1;
  // c.
  if (rt::Instance* floor = game().find(collider)) {
    floor->x = x;
    floor->y = y;
    floor->xscale = xscale;
    floor->yscale = yscale;
  }
  // d.
  if (type == type_horizontal) player.x += hsp;
}

void o_moving_platform::on_frame() {
  o_player* player = game().first<o_player>();
  if (!travel(player)) return;
  if (player && rides(*player)) {
    carry(*player);
  } else if (rt::Instance* floor = game().find(collider)) {
    floor->x = parked_at;
    floor->y = parked_at;
  }
}

void o_moving_platform::on_destroy() {
  if (rt::Instance* floor = game().find(collider)) floor->destroy();
}

// --- Platform spawner -----------------------------------------------------------------------

void o_moving_platform_spawner::on_create() {
  sprite = game().sprites.find("s_moving_platform_spawner");
  visible = false;
  type = o_moving_platform::type_horizontal;
  dis = 1100;
  spd = 1;
  time = 3 * 60;
  // This first wait takes the default 180 frames; a `time` set afterwards counts from the second
  // wait.
  timer[timer_spawn] = time;
}

void o_moving_platform_spawner::on_timer(int n) {
  if (n != timer_spawn) return;
  o_moving_platform& made = game().create<o_moving_platform>(x, y, "Objects");
  // These follow create(), since on_create has filled in its own values by then. At 1 px a frame a
  // platform lasts about 1100 frames, so with one made every 180 about six are out together.
  made.type = type;
  made.radius = dis;
  made.destroy_at_turn = true;
  made.vsp = spd;
  made.hsp = spd;
  timer[timer_spawn] = time;
}

void register_moving_platforms(Game& game) {
  game.types.add<o_moving_ground, rt::Instance>().field("spd", &o_moving_ground::spd);
  game.types.add<o_moving_platform_collision, o_solid>();
  game.types.add<o_moving_platform, rt::Instance>()
      .field("type", &o_moving_platform::type)
      .field("spd", &o_moving_platform::spd)
      .field("hsp", &o_moving_platform::hsp)
      .field("vsp", &o_moving_platform::vsp)
      .field("radius", &o_moving_platform::radius)
      .field("destroy", &o_moving_platform::destroy_at_turn)
      .field("collider", &o_moving_platform::collider);
  game.types.add<o_moving_platform_spawner, rt::Instance>()
      .field("type", &o_moving_platform_spawner::type)
      .field("dis", &o_moving_platform_spawner::dis)
      .field("spd", &o_moving_platform_spawner::spd)
      .field("time", &o_moving_platform_spawner::time);
}
