/*
 * Runs the on-screen controls of mobile play: two sticks, three buttons, a dispatcher, and
 * invisible regions that act as keys in the intro and menus. At the start of a frame the
 * dispatcher writes a finger's number into the touch_id of the control under it, and the controls
 * read that finger through it. The sticks turn their offset into movement and aim at the end of
 * the frame. The ids in touch_controls connect the parts. Off mobile the controls destroy
 * themselves in on_create, so a subclass must check destroyed() before it registers itself.
 */
#include "core/touch_controls.hpp"

#include <algorithm>
#include <cmath>

#include "player/guns.hpp"
#include "player/player.hpp"
#include "player/player_abilities.hpp"
#include "world/terrain.hpp"

namespace {

// Art of the controls; the knobs are named for what they show.
constexpr std::string_view stick_base = "s_joystick";
constexpr std::string_view stick_knob = "s_joystick_stick";
constexpr std::string_view fire_base = "s_joystick_weapon";
constexpr std::string_view fire_knob = "s_joystick_stick_weapon";
constexpr std::string_view dash_art = "s_dash_button";
constexpr std::string_view ability_art = "s_special_ability_button";
constexpr std::string_view gun_art = "s_change_weapon_button";

constexpr double jump_share = 0.5;   // of the radius, pushed up
constexpr double walk_share = 1.0 / 3;  // of the radius, pushed sideways
constexpr double axis_share = 0.2;   // the fire stick pulls toward the nearer axis past this
constexpr double axis_keep = 0.125;  // ... down to this much off it

// The states in which the ability key works: idle, walking, jumping, on a wall.
bool takes_ability(const o_player& p) {
  return p.state == o_player::state_idle || p.state == o_player::state_walk || p.state == o_player::state_jump ||
         p.state == o_player::state_wall_climb;
}

void set_art(rt::Instance& in, std::string_view art) { in.sprite = in.world().sprites.find(art); }

}  // namespace

// The names are looked up once and kept as ids, so the checks made in every frame compare ids
// only.
TouchFreeRooms TouchFreeRooms::of(const rt::World& world) {
  return {world.rooms.find("rm_intro"), world.rooms.find("rm_menu"), world.rooms.find("rm_menu_final")};
}

// --- The parent ------------------------------------------------------------------------

void o_mobile_controls_button_parent::on_create() {
  persistent = true;
  if (!global().runs_on_mobile) {
    destroy();
    return;
  }
  alpha = look_alpha;
  free_rooms_ = TouchFreeRooms::of(world());
  // The dispatcher tests the buttons in this order, so where two overlap the one created first
  // gets the finger.
  game().touch_controls.buttons.push_back(id());
}

// Only the finger's number is kept. Its position is read again through that number, so a control
// can follow a finger that has left its box.
void o_mobile_controls_button_parent::input(int device, double /*touch_x*/, double /*touch_y*/) { touch_id = device; }

bool o_mobile_controls_button_parent::inside(double touch_x, double touch_y) const {
  // Measured with xscale and yscale, not the drawn scale_x and scale_y, so the press animation
  // does not shrink the touch area. With a half width of 20, an offset of -20 is inside and 20 is
  // outside.
  const double half_w = std::abs(sprite_width() * xscale) / 2;
  const double half_h = std::abs(sprite_height() * yscale) / 2;
  const double dx = touch_x - x, dy = touch_y - y;
  return dx >= -half_w && dx < half_w && dy >= -half_h && dy < half_h;
}

bool o_mobile_controls_button_parent::plays_here() const { return !free_rooms_.holds(world().room()); }

void o_mobile_controls_button_parent::press_look() { scale_x = scale_y = scale_min; }

void o_mobile_controls_button_parent::ease_back() {
  // Closes the same share of the remaining gap on each call, so the movement slows near
  // target_scale. While a button is pressed, press_look runs just before this, which holds the
  // look one step away from scale_min.
  scale_x += (target_scale - scale_x) * ease;
  scale_y = scale_x;
}

void o_mobile_controls_button_parent::follow_touch(double& joy_x, double& joy_y, double radius) const {
  joy_x = touch().x(touch_id) - x;
  joy_y = touch().y(touch_id) - y;
  const double length = std::hypot(joy_x, joy_y);
  // Scaling both parts keeps the direction: with radius 50, an offset of (60, 80) has length 100
  // and becomes (30, 40). The test also keeps a zero length out of the division.
  if (length > radius) {
    joy_x *= radius / length;
    joy_y *= radius / length;
  }
}

void o_mobile_controls_button_parent::on_draw_screen() { draw_button(1); }

void o_mobile_controls_button_parent::draw_button(double mirror) const {
  // ui_off removes only the picture; the touch handlers here do not look at it.
  if (!plays_here() || global().ui_off) return;
  world().draw.sprite(sprite, 0, x, y, scale_x * mirror, scale_y, 0, rt::c_white, alpha);
}

void o_mobile_controls_button_parent::draw_stick(double joy_x, double joy_y) const {
  if (!plays_here() || global().ui_off) return;
  rt::DrawList& draw = world().draw;
  draw.sprite(sprite, 0, x, y, 1, 1, 0, rt::c_white, alpha);
  // Drawn after the base so that the knob lies on top.
  draw.sprite(knob_, 0, x + joy_x, y + joy_y, 1, 1, 0, rt::c_white, alpha);
}

// --- Movement stick --------------------------------------------------------------------

void o_joystick::on_create() {
  set_art(*this, stick_base);
  knob_ = world().sprites.find(stick_knob);
  o_mobile_controls_button_parent::on_create();
  // The parent has destroyed this control off mobile, and returning here keeps its id out of
  // touch_controls.
  if (destroyed()) return;
  // Needs the sprite set above, since the radius is half its width.
  radius = sprite_width() / 2.0;
  game().touch_controls.joystick = id();
}

void o_joystick::on_begin_frame() {
  if (touch_id == -1) return;
  if (touch_held()) {
    follow_touch(joy_x, joy_y, radius);
  } else {
    touch_id = -1;
    // Centring the stick is how it lets go: on_end_frame then sees no push and clears the movement
    // flags.
    joy_x = joy_y = 0;
  }
}

int o_joystick::repeat_interval(const o_player& p) const {
  const double below = p.box().bottom + ground_probe;
  // Ground under the feet is tested first, so it decides the interval even in the wall climbing
  // state.
  if (world().any_at<o_solid>(rt::Point{p.x, below})) return repeat_ground;
  return p.state == o_player::state_wall_climb ? repeat_wall : repeat_air;
}

void o_joystick::on_end_frame() {
  if (!plays_here()) return;
  o_player* p = world().first<o_player>();
  if (!p) return;
  // Up is negative: with a radius of 40 the knob has to go above -20 to jump.
  if (joy_y < -radius * jump_share) {
    const auto* fire = game().find_as<o_joystick_weapon>(game().touch_controls.joystick_weapon);
    // With the minigun aimed down, pushing up gives the full recoil value, without the
    // minigun_lift factor. The fire stick writes the same field in its own on_end_frame, so the
    // value of whichever runs later stands.
    if (fire && fire->hold_down && p->my_bullet == o_bullet_minigun::type_name) p->pushback = p->pushback_innit;
    move_up = true;
    if (can_jump) {
      move_up_pressed = true;
      // The press flag lasts press_frames and is cleared by the timer, while move_up stays true as
      // long as the stick is up.
      timer[press_timer] = press_frames;
      can_jump = false;
    }
    count += 1;
    // Holding the stick up repeats the jump press: with an interval of 10, the tenth counted frame
    // arms can_jump again and the next frame presses.
    if (std::fmod(count, repeat_interval(*p)) == 0) {
      can_jump = true;
      count = 0;
    }
  } else {
    can_jump = true;
    move_up_pressed = false;
    move_up = false;
  }
  // The middle is a dead zone: with a radius of 30, the player walks only beyond 10 to either
  // side.
  move_right = joy_x > radius * walk_share;
  move_left = joy_x < -radius * walk_share;
}

void o_joystick::on_timer(int n) {
  if (n == press_timer) move_up_pressed = false;
}

void o_joystick::on_draw_screen() { draw_stick(joy_x, joy_y); }

// --- Fire stick ------------------------------------------------------------------------

void o_joystick_weapon::on_create() {
  set_art(*this, fire_base);
  knob_ = world().sprites.find(fire_knob);
  o_mobile_controls_button_parent::on_create();
  if (destroyed()) return;
  radius = sprite_width() / 2.0;
  const double r = radius - point_inset;
  // The order is right, up, left, down, with up negative. The direction constants index this
  // array, so both orders must agree.
  pos = {{{r, 0}, {0, -r}, {-r, 0}, {0, r}}};
  game().touch_controls.joystick_weapon = id();
}

bool o_joystick_weapon::near(int point, double reach) const {
  const auto& [px, py] = pos[static_cast<std::size_t>(point)];
  return std::hypot(joy_x - px, joy_y - py) < reach;
}

void o_joystick_weapon::on_begin_frame() {
  if (touch_id == -1) return;
  if (!touch_held()) {
    touch_id = -1;
    // A lifted finger does not always stop the fire: the stick may stay latched on an aim point.
    set_joystick_position();
    return;
  }
  follow_touch(joy_x, joy_y, radius);
  // Drawn toward the nearer axis, so a rough aim still finds its point.
  const double keep = radius * axis_keep;
  // With a radius of 80 the limit is 16 and the band is 10 wide on each side, so a push of (30,
  // -60) has its x drawn from 30 toward 10. follow_touch sets the offset afresh in every frame, so
  // the pull does not build up.
  if (std::abs(joy_y) > radius * axis_share) {
    joy_x += (std::clamp(joy_x, -keep, keep) - joy_x) * axis_pull;
  } else if (std::abs(joy_x) > radius * axis_share) {
    joy_y += (std::clamp(joy_y, -keep, keep) - joy_y) * axis_pull;
  }
}

void o_joystick_weapon::set_joystick_position() {
  for (int point : {right, up, left, down}) {
    // Within latch_reach the knob snaps onto the point and attack is left set, so the gun goes on
    // firing with no finger down. Anywhere else the stick is released.
    if (near(point, latch_reach)) {
      joy_x = pos[static_cast<std::size_t>(point)].first;
      joy_y = pos[static_cast<std::size_t>(point)].second;
      return;
    }
  }
  release();
}

void o_joystick_weapon::release() {
  // touch_id is kept, so a finger still on the stick moves the knob again in the next frame.
  // facing also keeps its last value.
  joy_x = joy_y = 0;
  attack = hold_up = hold_down = false;
}

void o_joystick_weapon::on_end_frame() {
  if (!plays_here()) return;
  o_player* p = world().first<o_player>();
  if (!p) return;
  // Nothing in this loop clears attack or the aim when no point is near, so a finger that drifts
  // between two points keeps the last aim.
  for (int point : {right, up, left, down}) {
    // The sideways recoil does not act on a phone: only aiming down with the minigun lifts.
    p->pushback = 0;
    if (!near(point, aim_reach)) continue;
    attack = true;
    switch (point) {
      case right:
        facing = 1;
        hold_up = hold_down = false;
        p->xscale = 1;
        break;
      case up:
        // Aiming up or down leaves facing and the player's xscale alone, so the player keeps
        // looking the same way.
        hold_up = true;
        hold_down = false;
        break;
      case left:
        facing = -1;
        hold_up = hold_down = false;
        p->xscale = -1;
        break;
      default:
        hold_down = true;
        hold_up = false;
        // Down is the last point in the loop, so no later pass sets this back to 0.
        if (p->my_bullet == o_bullet_minigun::type_name) p->pushback = p->pushback_innit * minigun_lift;
        break;
    }
  }
}

void o_joystick_weapon::on_draw_screen() { draw_stick(joy_x, joy_y); }

void release_fire_stick(Game& game) {
  // Does nothing when there is no fire stick, as is the case off mobile.
  if (auto* stick = game.find_as<o_joystick_weapon>(game.touch_controls.joystick_weapon)) stick->release();
}

// --- Buttons ---------------------------------------------------------------------------

void o_dash_button::on_create() {
  set_art(*this, dash_art);
  o_mobile_controls_button_parent::on_create();
  if (!destroyed()) game().touch_controls.dash_button = id();
}

void o_dash_button::on_begin_frame() {
  if (touch_held()) {
    // A touch that slid off keeps the dash held until it is lifted.
    if (touch_inside()) {
      press_look();
      dash = true;
      // One touch gives one press, because can_dash comes back only once the finger is lifted.
      if (can_dash) {
        dash_pressed = true;
        timer[press_timer] = press_frames;
        can_dash = false;
      }
    }
  } else {
    can_dash = true;
    dash = false;
  }
  ease_back();
}

void o_dash_button::on_timer(int n) {
  if (n == press_timer) dash_pressed = false;
}

void o_special_ability_button::on_create() {
  set_art(*this, ability_art);
  o_mobile_controls_button_parent::on_create();
}

void o_special_ability_button::on_begin_frame() {
  if (touch_held()) {
    if (touch_inside()) {
      press_look();
      if (can_dash) {
        // The touch is used up before the state is checked. A finger held down in a state that
        // refuses the ability does not trigger it later; it has to be lifted first.
        can_dash = false;
        o_player* p = world().first<o_player>();
        if (p && takes_ability(*p)) use_ability(*p);
      }
    }
  } else {
    can_dash = true;
  }
  ease_back();
}

void o_change_weapon_button::on_create() {
  set_art(*this, gun_art);
  o_mobile_controls_button_parent::on_create();
}

void o_change_weapon_button::on_begin_frame() {
  // Only the frame in which the finger goes down counts, so a finger that slides onto the button
  // does not change the gun. The test for -1 keeps an unset finger out of the lookup.
  const bool went_down = touch_id != -1 && touch().pressed(touch_id);
  if (went_down && touch_inside()) {
    press_look();
    if (can_press) {
      can_press = false;
      change_player_gun();
    }
  }
  if (!went_down) can_press = true;
  ease_back();
}

void o_change_weapon_button::change_player_gun() {
  if (o_player* p = world().first<o_player>()) change_gun(*p, right);
}

// The flag that sets the direction in change_gun also mirrors the picture, so one sprite shows
// both directions.
void o_change_weapon_button::on_draw_screen() { draw_button(right ? 1 : -1); }

// --- Dispatcher ------------------------------------------------------------------------

void o_mobile_controls::on_create() {
  persistent = true;
  if (!global().runs_on_mobile) {
    destroy();
    return;
  }
  world().log.debug("Mobile!");
  rooms_ = TouchFreeRooms::of(world());
  // Serves only until the first on_end_frame, which removes it and lays the regions that fit the
  // room.
  lay(0, 0, world().room_width(), world().room_height(), rt::vk::escape);
}

void o_mobile_controls::on_begin_frame() {
  const std::vector<rt::InstanceId>& buttons = game().touch_controls.buttons;
  rt::TouchScreen& touch = world().touch;
  for (int device = 0; device < rt::TouchScreen::device_count; ++device) {
    if (!touch.held(device)) continue;
    const double tx = touch.x(device), ty = touch.y(device);
    for (const rt::InstanceId id : buttons) {
      auto* button = game().find_as<o_mobile_controls_button_parent>(id);
      // The list holds ids, not pointers, so a button that no longer exists is skipped here.
      if (button && button->inside(tx, ty)) {
        button->input(device, tx, ty);
        // A finger goes to one button at most per frame.
        break;
      }
    }
  }
}

void o_mobile_controls::lay(double rx, double ry, double width, double height, int key) {
  const rt::View& view = world().view;
  // Takes room coordinates and registers them relative to the view: x 500 with the view at 480
  // becomes 20.
  const rt::TouchScreen::RegionId region = world().touch.add_region(rx - view.x, ry - view.y, width, height, key);
  if (region != -1) regions_.push_back(region);
}

void o_mobile_controls::on_end_frame() {
  // Only our own regions go: a speech bubble's skip region stays.
  for (const rt::TouchScreen::RegionId region : regions_) world().touch.remove_region(region);
  regions_.clear();
  const rt::RoomId room = world().room();
  const double w = world().room_width(), h = world().room_height();
  if (room == rooms_.intro) {
    lay(0, 0, w, h, rt::vk::escape);
  } else if (room == rooms_.menu || room == rooms_.menu_final) {
    const double vx = world().view.x, vy = world().view.y;
    // In the menus the bands stand for W, Enter and S from top to bottom, and the side strips for
    // D and A. The bands follow the view, while the strips take their x from the room's edges.
    lay(vx, vy, w, menu_band, 'W');
    lay(vx + confirm_inset, vy + menu_band, w - confirm_inset, confirm_band, rt::vk::enter);
    lay(vx, vy + lower_top, w, lower_band, 'S');
    lay(w - strip_width, vy + strip_top, w, strip_height, 'D');
    lay(0, vy + strip_top, strip_width, strip_height, 'A');
  }
}

void register_touch_controls(Game& game) {
  game.types.add<o_mobile_controls, rt::Instance>();
  // Fields registered here also appear in dump_state, which walks the registered fields.
  game.types.add<o_mobile_controls_button_parent, rt::Instance>()
      .field("scale_x", &o_mobile_controls_button_parent::scale_x)
      .field("scale_y", &o_mobile_controls_button_parent::scale_y)
      .field("target_scale", &o_mobile_controls_button_parent::target_scale)
      .field("scale_min", &o_mobile_controls_button_parent::scale_min)
      .field("touch_id", &o_mobile_controls_button_parent::touch_id);
  game.types.add<o_joystick, o_mobile_controls_button_parent>()
      .field("joy_x", &o_joystick::joy_x)
      .field("joy_y", &o_joystick::joy_y)
      .field("count", &o_joystick::count)
      .field("can_jump", &o_joystick::can_jump);
  game.types.add<o_joystick_weapon, o_mobile_controls_button_parent>()
      .field("joy_x", &o_joystick_weapon::joy_x)
      .field("joy_y", &o_joystick_weapon::joy_y);
  game.types.add<o_dash_button, o_mobile_controls_button_parent>().field("can_dash", &o_dash_button::can_dash);
  game.types.add<o_special_ability_button, o_mobile_controls_button_parent>()
      .field("can_dash", &o_special_ability_button::can_dash);
  game.types.add<o_change_weapon_button, o_mobile_controls_button_parent>()
      .field("right", &o_change_weapon_button::right)
      .field("can_press", &o_change_weapon_button::can_press);
}
