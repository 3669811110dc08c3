// The figure: a small person drawn from a skeleton. Each pose places the head, the torso and
// four limbs of two joints each; the gun follows the front hand. Everything is laid out on a
// 20 × 24 grid facing right, with the feet on the bottom row, and scaled to the frame.
#include <numbers>

#include "runtime/paint_kit.hpp"

namespace rt::paint {

namespace {

constexpr double ref_w = 20, ref_h = 24;
// These are radii in grid units, not pixels, so they scale with the frame; gun_len runs from the
// hand to the tip.
constexpr double head_r = 3.9, torso_r = 2.7, leg_r = 1.25, arm_r = 1.0, gun_r = 0.85, gun_len = 4.2;
constexpr double pi = std::numbers::pi;

// An arm from shoulder over elbow to hand, or a leg from hip over knee to foot. It is painted as
// two capsules that share the joint, so a pose may place the three points freely and the pieces
// still meet.
struct Limb {
  P root, joint, end;
};

enum class Eyes { open, closed, cross, up };

// The initial values are a standing figure, and the pose functions start from them: what a pose
// leaves alone stays as in standing. y grows downwards, so a smaller y is higher.
struct Body {
  P head{10.5, 6.6};
  P neck{10, 10.8}, hip{10, 15.2};
  Limb arm_back{{9.2, 11.5}, {8.6, 13.8}, {8.8, 16.0}};
  Limb arm_front{{10.8, 11.5}, {11.4, 13.8}, {11.8, 16.0}};
  Limb leg_back{{9, 16}, {8.8, 19}, {8.6, 21.8}};
  Limb leg_front{{11, 16}, {11.2, 19}, {11.4, 21.8}};
  double gun = 1.2;  // radians from straight ahead, downwards positive
  bool gun_shown = true;
  bool from_behind = false;
  // Read by take_aim alone, where it turns a downward aim from slanting forward to straight down.
  bool airborne = false;
  Eyes eyes = Eyes::open;
  bool mouth = false;
};

P add(P a, double dx, double dy) { return {a.x + dx, a.y + dy}; }
P mid(P a, P b, double dx = 0, double dy = 0) { return {(a.x + b.x) / 2 + dx, (a.y + b.y) / 2 + dy}; }

// Moves the upper body (head, torso top, shoulders) without the hips and legs.
void shift_upper(Body& b, double dx, double dy) {
  // The hip stays put, so the torso stretches or shortens with the shift: from standing, a dy of
  // 0.6 cuts the distance from neck to hip from 4.4 to 3.8.
  b.head = add(b.head, dx, dy);
  b.neck = add(b.neck, dx, dy);
  for (Limb* arm : {&b.arm_back, &b.arm_front}) {
    arm->root = add(arm->root, dx, dy);
    arm->joint = add(arm->joint, dx, dy);
    arm->end = add(arm->end, dx, dy);
  }
}

void shift_all(Body& b, double dx, double dy) {
  shift_upper(b, dx, dy);
  b.hip = add(b.hip, dx, dy);
  for (Limb* leg : {&b.leg_back, &b.leg_front}) {
    leg->root = add(leg->root, dx, dy);
    leg->joint = add(leg->joint, dx, dy);
    leg->end = add(leg->end, dx, dy);
  }
}

// A leg from its hip to a foot, the knee bent forward by `bend`.
Limb leg_to(P hip, P foot, double bend) { return {hip, mid(hip, foot, bend, -0.2), foot}; }
// The elbow lies halfway between shoulder and hand, plus the bend. Lengths are not kept: a more
// distant hand simply gives a longer arm.
Limb arm_to(P shoulder, P hand, double bend_x, double bend_y) { return {shoulder, mid(shoulder, hand, bend_x, bend_y), hand}; }

// One step of the walk cycle: feet apart at the contacts, together and raised between.
void stride(Body& b, double s, double c, double length, double centre) {
  // s and c are the sine and cosine of the cycle. s spreads the feet to either side of `centre`,
  // and the sign of c picks the foot that lifts. With s = 0 and c = 1 the front foot rises 1.7 to
  // y 20.1 while the back foot stays at 21.8.
  const double lift_front = std::max(0.0, c) * 1.7, lift_back = std::max(0.0, -c) * 1.7;
  b.leg_front = leg_to(b.leg_front.root, {centre + length * s, 21.8 - lift_front}, 1.0 + lift_front * 0.5);
  b.leg_back = leg_to(b.leg_back.root, {centre - length * s, 21.8 - lift_back}, 1.0 + lift_back * 0.5);
  // Highest while passing, lowest at the contacts.
  shift_all(b, 0, std::abs(s) > 0.6 ? 0.5 : -0.5);
  // The shift carries the feet along. At a contact a foot on the floor would sink from 21.8 to
  // 22.3, so both are held at the floor line.
  b.leg_front.end.y = std::min(b.leg_front.end.y, 21.8);
  b.leg_back.end.y = std::min(b.leg_back.end.y, 21.8);
}

Body walk(double s, double c) {
  Body b;
  stride(b, s, c, 3.6, 10);
  // Each hand swings against the foot of its own side: at s = 1 the back hand goes 2.2 forward
  // while the back foot goes 3.6 backward. Taking the height from the shoulder keeps the hands in
  // step with the bob.
  b.arm_back = arm_to(b.arm_back.root, {9 + 2.2 * s, b.arm_back.root.y + 4.4}, -0.3, 0);
  b.arm_front = arm_to(b.arm_front.root, {11 - 2.2 * s, b.arm_front.root.y + 4.4}, 0.3, 0);
  b.gun = 1.0;
  return b;
}

Body run(double s, double c) {
  Body b;
  stride(b, s, c, 4.3, 10);
  shift_upper(b, 1.6, 0.4);
  // Both hands are set from the shoulders, so they take over the lean. The negative bend_x puts
  // the elbows behind the line from shoulder to hand.
  b.arm_back = arm_to(b.arm_back.root, {b.arm_back.root.x - 2.4 * s, b.arm_back.root.y + 3.0}, -1.6, 0.6);
  b.arm_front = arm_to(b.arm_front.root, {b.arm_front.root.x + 2.4 * s + 1, b.arm_front.root.y + 2.8}, -1.4, 0.8);
  b.gun = 0.4;
  return b;
}

Body push(double s, double c) {
  Body b;
  stride(b, s, c, 3.0, 8.6);
  shift_upper(b, 3.0, 1.4);
  // The hands' x is absolute and set after the lean, so the palms stay in one column while the
  // feet step. Leaning afterwards would carry them 3 further forward.
  b.arm_back = arm_to(b.arm_back.root, {16.6, b.arm_back.root.y + 0.6}, 0, 1.0);
  b.arm_front = arm_to(b.arm_front.root, {17.2, b.arm_front.root.y + 1.6}, 0, 1.0);
  b.gun_shown = false;
  return b;
}

Body rise() {
  Body b;
  b.head = {10.8, 5.6};
  b.neck = {10.3, 9.8};
  b.hip = {10, 14.4};
  b.leg_front = {{11, 15}, {13.6, 15.6}, {13, 19.4}};
  b.leg_back = {{9, 15}, {8.6, 18.4}, {7.8, 21.6}};
  b.arm_back = {{9.4, 10.6}, {7.8, 10.2}, {6.8, 8.0}};
  b.arm_front = {{11, 10.6}, {12.6, 11.2}, {13.8, 9.4}};
  b.gun = -0.6;
  b.airborne = true;
  return b;
}

Body apex() {
  Body b;
  b.head = {10.5, 6.2};
  b.neck = {10, 10.4};
  b.hip = {10, 14.8};
  b.leg_front = {{11, 15.4}, {13.4, 16.8}, {12, 19.8}};
  b.leg_back = {{9, 15.4}, {10.8, 18.2}, {8.2, 19.6}};
  b.arm_back = {{9.2, 11}, {7.4, 11.4}, {5.6, 10.6}};
  b.arm_front = {{10.8, 11}, {12.6, 11.6}, {14.4, 11.2}};
  b.gun = 0.2;
  b.airborne = true;
  return b;
}

Body fall(bool flail) {
  Body b;
  b.head = {10.5, 6.8};
  b.neck = {10, 11};
  b.hip = {10, 15.4};
  b.leg_front = {{11, 16.2}, {12.4, 19}, {13.2, 22}};
  b.leg_back = {{9, 16.2}, {8.2, 19}, {7.4, 22}};
  b.arm_back = {{9.2, 11.4}, {7.2, 8.8}, {6.2, 6.2}};
  b.arm_front = {{10.8, 11.4}, {13.2, 9.2}, {14.6, 6.8}};
  if (flail) {  // arms and legs the other way round: a tumble
    b.arm_back = {{9.2, 11.4}, {7, 12.4}, {5.2, 11.2}};
    b.arm_front = {{10.8, 11.4}, {12.4, 8.8}, {12.8, 5.8}};
    b.leg_front = {{11, 16.2}, {13.2, 18}, {14.4, 20.4}};
    b.leg_back = {{9, 16.2}, {8.6, 19.2}, {9.4, 22}};
  }
  b.gun = -0.9;
  b.airborne = true;
  b.mouth = true;
  return b;
}

Body land() {
  Body b;
  // The upper body drops 2.8 and the hip 2.4, from 15.2 to 17.6, while the feet stay at 21.8 with
  // the knees pushed apart: a crouch.
  shift_upper(b, 0, 2.8);
  b.hip = {10, 17.6};
  b.leg_back = {{9, 18.2}, {6.6, 19.4}, {7.6, 21.8}};
  b.leg_front = {{11, 18.2}, {13.6, 19.4}, {12.6, 21.8}};
  b.arm_back = arm_to(b.arm_back.root, {5.4, 17.0}, -0.4, -0.6);
  b.arm_front = arm_to(b.arm_front.root, {14.8, 17.2}, 0.4, -0.6);
  b.gun = 0.9;
  return b;
}

Body dash(int index) {
  Body b;
  b.head = {14.4, 9.2};
  b.neck = {12.4, 11.6};
  b.hip = {8.6, 14.8};
  b.leg_front = {{9.4, 15.2}, {12.2, 17.4}, {12.8, 21.4}};
  // The trailing knee moves by 0.3 on odd frames, the one thing in this pose that depends on the
  // index.
  b.leg_back = {{8, 15.2}, {5.4, 18 + 0.3 * (index % 2)}, {2.6, 20.6}};
  b.arm_back = {{11.6, 12}, {8.8, 12.8}, {6.2, 12.2}};
  b.arm_front = {{12.6, 12}, {14.6, 13.2}, {16.4, 13.6}};
  b.gun = 0;
  return b;
}

// On a wall on the facing side, hands and feet taking turns up the wall.
Body cling(double s, double c) {
  Body b;
  b.head = {12.0, 6.4};
  b.neck = {12, 10.8};
  b.hip = {11.6, 15.2};
  // The front hand follows s and the back hand c, so they do not reach their highest points
  // together. The front hand travels between y 3.4 and y 9.4.
  b.arm_front = arm_to({12.8, 11.4}, {16.0, 6.4 - 3.0 * s}, -1.0, 0.8);
  b.arm_back = arm_to({11.4, 11.4}, {15.2, 7.4 + 3.0 * c}, -1.0, 0.8);
  b.leg_front = leg_to({12.4, 16}, {15.6, 20.0 + 1.6 * c}, 1.4);
  b.leg_back = leg_to({11, 16}, {12.2, 21.8 - 2.2 * std::max(0.0, s)}, 1.0);
  b.gun_shown = false;
  b.airborne = true;
  return b;
}

// From behind on a ladder: the arms reach up in turn.
Body ladder(double s, double c) {
  Body b;
  b.from_behind = true;
  b.head = {10, 6.6};
  b.neck = {10, 10.8};
  b.hip = {10, 15.2};
  // At s = 1 the back hand is at y 10.2 and the front hand at 5.0; at s = -1 they have changed
  // places.
  b.arm_back = arm_to({8, 11.2}, {5.2, 5.0 + 2.6 * (1 + s)}, -1.4, 0.4);
  b.arm_front = arm_to({12, 11.2}, {14.8, 5.0 + 2.6 * (1 - s)}, 1.4, 0.4);
  // One foot lifts at a time: the back foot while c is positive, the front foot while it is
  // negative. The other rests at 21.8.
  b.leg_back = leg_to({8.8, 16}, {8.2, 21.8 - 2.4 * std::max(0.0, c)}, -0.8);
  b.leg_front = leg_to({11.2, 16}, {11.8, 21.8 - 2.4 * std::max(0.0, -c)}, 0.8);
  b.gun_shown = false;
  b.eyes = Eyes::closed;
  return b;
}

Body swim(double s, double c) {
  Body b;
  b.head = {15.4, 10.4};
  b.neck = {12.6, 12};
  b.hip = {7.6, 12.6};
  // The legs kick in opposite directions, and the foot swings 2.2 against the knee's 1.2, so the
  // movement grows towards the toes.
  b.leg_front = {{7.6, 13.2}, {4.6, 13.2 + 1.2 * s}, {1.8, 12.6 + 2.2 * s}};
  b.leg_back = {{7.6, 12.2}, {4.6, 12.0 - 1.2 * s}, {1.8, 11.6 - 2.2 * s}};
  // The hands run round ellipses reaching 2.4 sideways and 1.4 up and down, half a turn apart from
  // each other.
  b.arm_front = arm_to({13, 12.6}, {15.2 + 2.4 * c, 15.0 + 1.4 * s}, 0.4, 0.6);
  b.arm_back = arm_to({12.2, 11.8}, {14.6 - 2.4 * c, 15.2 - 1.4 * s}, 0.4, 0.6);
  b.gun_shown = false;
  return b;
}

Body hurt() {
  Body b;
  b.head = {7.8, 7.6};
  b.neck = {8.8, 11.4};
  b.hip = {10.6, 15.4};
  b.arm_back = {{8.4, 11.8}, {6.6, 9.2}, {5, 7.2}};
  b.arm_front = {{9.6, 11.8}, {12, 9.6}, {13.8, 7.6}};
  b.leg_front = {{11.4, 16}, {13.8, 18}, {15.6, 20.2}};
  b.leg_back = {{10, 16}, {9.6, 19}, {9, 21.8}};
  b.gun = -2.2;
  b.eyes = Eyes::closed;
  b.mouth = true;
  return b;
}

// Flat on the back on the floor.
Body lying() {
  Body b;
  b.head = {4.4, 18.4};
  b.neck = {7.6, 19.2};
  b.hip = {12.4, 19.4};
  b.leg_front = {{13, 19.4}, {15.6, 19.4}, {18, 20.4}};
  b.leg_back = {{13, 20.2}, {15.6, 21}, {18.2, 21.8}};
  b.arm_back = {{8.4, 18.4}, {9.6, 16.4}, {11.4, 16.2}};
  b.arm_front = {{8.4, 20.4}, {10.2, 21.6}, {12.2, 21.8}};
  b.gun_shown = false;
  b.eyes = Eyes::cross;
  return b;
}

Body sleep(double breathe) {
  Body b;
  b.hip = {9.4, 19.4};
  // A positive `breathe` lowers head, neck and shoulders. Hip, legs and hands are fixed, so the
  // torso shortens and the elbows give.
  b.neck = {10.4, 14.6 + breathe};
  b.head = {12.0, 11.4 + breathe};
  b.leg_front = {{10, 20}, {13.6, 18.2}, {15.8, 21.6}};
  b.leg_back = {{9.6, 20.4}, {13, 19.6}, {15, 21.8}};
  b.arm_back = arm_to({10, 15.2 + breathe}, {12.4, 18.2}, -0.6, 0.4);
  b.arm_front = arm_to({10.8, 15.2 + breathe}, {13.4, 17.4}, -0.6, 0.4);
  b.gun_shown = false;
  b.eyes = Eyes::closed;
  return b;
}

Body victory(int index) {
  Body b;
  b.leg_back = leg_to(b.leg_back.root, {7.6, 21.8}, -0.6);
  b.leg_front = leg_to(b.leg_front.root, {12.8, 21.8}, 0.6);
  b.arm_front = {b.arm_front.root, {13.4, 9.0}, {15.0, 5.6}};
  b.arm_back = {b.arm_back.root, {6.8, 12.8}, {8.2, 15}};
  b.gun = -pi / 2;
  b.eyes = Eyes::up;
  b.mouth = true;
  // Negative y is up. The hop comes after the limbs are placed, so that the feet leave the floor
  // with the body; applied earlier, the fixed foot positions would undo it. The index must not be
  // negative.
  const double hop[] = {0, -0.6, -1.2, -0.6};
  shift_all(b, 0, hop[index % 4]);
  return b;
}

Body talk(int index) {
  Body b;
  // Odd frames raise the hand by 1.2 and open the mouth together; even frames lower it and close
  // the mouth.
  b.arm_front = arm_to(b.arm_front.root, {14.4, 12.8 - 1.2 * (index % 2)}, 0.6, 1.2);
  b.gun_shown = false;
  b.mouth = index % 2 == 1;
  return b;
}

Body idle(int index) {
  Body b;
  if (index == 1 || index == 2) shift_upper(b, 0, 0.6);  // breathing
  return b;
}

// The gun arm over a pose: straight ahead, up, or down (down and forward on the ground,
// straight down in the air).
void take_aim(Body& b, Aim aim, int recoil) {
  // Aim::none keeps the arm and gun as the pose set them. Any other aim replaces the front arm and
  // shows the gun, even over a pose that hides it, such as cling.
  if (aim == Aim::none) return;
  const P shoulder = b.arm_front.root;
  // Recoil draws the hand back towards the shoulder: aiming ahead, a recoil of 1 leaves it 3.6 in
  // front instead of 4.4.
  const double back = recoil * 0.8;
  b.gun_shown = true;
  if (aim == Aim::ahead) {
    b.arm_front = {shoulder, add(shoulder, 2.2 - back, 0.8), add(shoulder, 4.4 - back, 0.8)};
    b.gun = 0;
  } else if (aim == Aim::up) {
    // Held up before the face, so that the gun stands clear of the head.
    b.arm_front = {shoulder, add(shoulder, 2.4, -1.4 + back), add(shoulder, 4.0, -3.2 + back)};
    b.gun = -pi / 2;
    if (!b.from_behind) b.eyes = Eyes::up;
  } else if (b.airborne) {
    b.arm_front = {shoulder, add(shoulder, 1.8, 2.0 - back), add(shoulder, 3.2, 4.0 - back)};
    b.gun = pi / 2;
  } else {
    b.arm_front = {shoulder, add(shoulder, 2.0, 1.4), add(shoulder, 3.6 - back, 3.4 - back)};
    b.gun = pi / 3;
  }
}

// The figure's skeleton for one frame.
Body body_of(const Frame& f) {
  // Cycles are sampled half a step late, so that no two neighbouring frames mirror each other
  // around a contact and every frame moves the limbs.
  const double turn = 2 * pi * (f.phase + 0.5 / std::max(1, f.count));
  // With four frames and a phase of 0 the half step is an eighth of a turn, so s and c are both
  // about 0.71. A single picture has no cycle and takes s = 0 and c = 1, the passing moment of a
  // stride.
  const double s = f.count > 1 ? std::sin(turn) : 0, c = f.count > 1 ? std::cos(turn) : 1;
  const int i = f.index;
  // A copy, so that the shooting poses can supply an aim when the look names none, while a named
  // aim still wins.
  Aim aim = f.look.aim;
  Body b;
  switch (f.look.pose) {
    case Pose::idle: b = idle(i); break;
    case Pose::walk: b = walk(s, c); break;
    case Pose::run: b = run(s, c); break;
    case Pose::jump: {
      // The jump frames stand in the order rise, fall, apex, land, which is not the order a leap
      // passes through them. Index 4 starts again at rise.
      const Body set[] = {rise(), fall(false), apex(), land()};
      b = set[i % 4];
      break;
    }
    case Pose::apex: b = apex(); break;
    case Pose::fall: b = fall(i % 2 == 1); break;
    case Pose::land: b = land(); break;
    case Pose::dash: b = dash(i); break;
    case Pose::cling: b = cling(s, c); break;
    case Pose::ladder: b = ladder(s, c); break;
    case Pose::swim: b = swim(s, c); break;
    case Pose::aim_up:
      b = idle(0);
      if (aim == Aim::none) aim = Aim::up;
      break;
    case Pose::aim_down:
      b = land();
      // Raising the crouch of land() by 1.2 makes it shallower but lifts the feet too, so both
      // legs are laid again down to 21.8. Starting from land() also leaves `airborne` false, which
      // gives the slanting aim.
      shift_all(b, 0, -1.2);
      b.leg_back = leg_to(b.leg_back.root, {7.6, 21.8}, -1.2);
      b.leg_front = leg_to(b.leg_front.root, {13, 21.8}, 1.2);
      if (aim == Aim::none) aim = Aim::down;
      break;
    case Pose::shoot:
      b = idle(0);
      b.leg_back = leg_to(b.leg_back.root, {7.8, 21.8}, -0.4);
      b.leg_front = leg_to(b.leg_front.root, {12.6, 21.8}, 0.6);
      if (aim == Aim::none) aim = Aim::ahead;
      break;
    case Pose::hurt: b = hurt(); break;
    case Pose::dead: b = lying(); break;
    case Pose::sleep: b = sleep(i % 4 == 1 || i % 4 == 2 ? 0.6 : 0); break;
    case Pose::victory: b = victory(i); break;
    case Pose::talk: b = talk(i); break;
    case Pose::push: b = push(s, c); break;
  }
  // Shots run in groups of three frames, so a count not divisible by three shows none. Within a
  // group, frame 1 gets the flash in paint_figure and frame 2 the recoil here.
  const bool firing = f.count % 3 == 0 && aim != Aim::none;
  take_aim(b, aim, firing && i % 3 == 2 ? 1 : 0);
  // Comes last because the pose and take_aim may both set the eyes, and closed must win. A blink
  // takes the last frame of several; a single picture does not blink.
  if (f.look.eyes == 0 || (f.look.motion == Motion::blink && f.count > 1 && i == f.count - 1)) b.eyes = Eyes::closed;
  return b;
}

P gun_tip(const Body& b) {
  // A positive angle lowers the tip: at 0 it lies 4.2 ahead of the hand, at pi / 2 it lies 4.2
  // below.
  return add(b.arm_front.end, std::cos(b.gun) * gun_len, std::sin(b.gun) * gun_len);
}

// Where the axis of the torso a point lies: 0 at the neck, 1 at the hip.
double along(P p, P a, P b) {
  const double vx = b.x - a.x, vy = b.y - a.y;
  // The result is not clamped, so the torso's round ends give values below 0 and above 1. The
  // lower limit on the divisor avoids dividing by zero if neck and hip coincide.
  return ((p.x - a.x) * vx + (p.y - a.y) * vy) / std::max(1e-6, vx * vx + vy * vy);
}

}  // namespace

// Works out the skeleton once, then paints from back to front: far arm and leg, torso, near leg,
// head, gun, near arm. The outline follows when the shapes are complete, and the face and effects
// come after it so that it does not run round them. Moving a step changes what hides what.
void paint_figure(Canvas& cv, const Frame& f) {
  // Width and height scale separately, so a frame not in the ratio 20 to 24 stretches the figure.
  const double sx = f.w / ref_w, sy = f.h / ref_h;
  const bool right = f.look.facing > 0;
  // Tests are written on the reference grid; each pixel is taken back to it.
  auto ref = [&](P p) { return P{(right ? p.x : f.w - p.x) / sx, p.y / sy}; };
  auto part = [&](auto inside, std::uint32_t color) { cv.fill([&](P p) { return inside(ref(p)); }, color); };
  // The pixels within r of a limb's three points' box, so a limb tests only those.
  auto clip_of = [&](const Limb& l, double r) {
    const double lo_x = std::min({l.root.x, l.joint.x, l.end.x}) - r, hi_x = std::max({l.root.x, l.joint.x, l.end.x}) + r;
    const double lo_y = std::min({l.root.y, l.joint.y, l.end.y}) - r, hi_y = std::max({l.root.y, l.joint.y, l.end.y}) + r;
    // Facing left mirrors the box, so its high edge becomes the low one: in a frame 40 pixels
    // wide, x from 7 to 10 becomes pixels 20 to 26. The extra pixel on each side leaves room for
    // rounding.
    const double a = right ? lo_x * sx : f.w - hi_x * sx, b = right ? hi_x * sx : f.w - lo_x * sx;
    return Clip{static_cast<int>(std::floor(a)) - 1, static_cast<int>(std::floor(lo_y * sy)) - 1,
                        static_cast<int>(std::ceil(b)) + 1, static_cast<int>(std::ceil(hi_y * sy)) + 1};
  };
  auto limb_part = [&](const Limb& l, double r, std::uint32_t color) {
    cv.fill([&](P p) {
      const P q = ref(p);
      return in_capsule(q, l.root, l.joint, r) || in_capsule(q, l.joint, l.end, r);
    }, color, true, clip_of(l, r));
  };
  auto recolour = [&](auto inside, std::uint32_t color) { cv.tint([&](P p) { return inside(ref(p)); }, color); };
  // The inverse of `ref`, from grid to pixels, for marks placed at a point rather than tested
  // pixel by pixel.
  auto px = [&](P r) { return P{right ? r.x * sx : f.w - r.x * sx, r.y * sy}; };

  const Body b = body_of(f);
  const Ramp coat = ramp_of(f.color);
  const std::uint32_t trousers = mix(f.color, 0xff2a2440, 0.5);
  const std::uint32_t boots = 0xff3b2b2a;
  const std::uint32_t skin = f.color2;
  const std::uint32_t wear = f.stripe;  // hat, hair and trim
  const Head head = f.look.head;
  const P h = b.head;

  // A capsule whose ends coincide is a disc. The returned test outlives this call, so it holds
  // copies of centre and radius.
  auto near = [](P c, double r) { return [=](P p) { return in_capsule(p, c, c, r); }; };
  const P tip = gun_tip(b);
  auto gun = [&](P p) { return in_capsule(p, b.arm_front.end, tip, gun_r); };

  // The far limbs are in shade and come before the torso, which covers them. Hand and boot are
  // coloured straight after their limb: the disc test knows nothing of limbs, and run after the
  // torso it could colour the coat.
  limb_part(b.arm_back, arm_r, coat.shade);
  recolour(near(b.arm_back.end, 1.1), ramp_of(skin).shade);
  limb_part(b.leg_back, leg_r, ramp_of(trousers).shade);
  recolour(near(add(b.leg_back.end, 0.4, 0), 1.5), ramp_of(boots).shade);
  if (head == Head::hair) {
    part([&](P p) { return in_capsule(p, add(h, -2.6, 0), add(h, -3.8, 6.4), 1.8); }, wear);
  }
  if (head == Head::hood && !b.from_behind) {
    const std::vector<P> tail = {add(h, -1.6, -3.6), add(h, -6.4, -0.6), add(h, -2.8, 1.6)};
    part([&](P p) { return in_polygon(p, tail); }, wear);
  }
  auto torso = [&](P p) { return in_capsule(p, b.neck, b.hip, torso_r); };
  part(torso, f.color);
  if (f.look.stripes > 0) {
    // Odd bands are darkened. Two stripes give a band of 0.16, so 0.16 to 0.32 and 0.48 to 0.64
    // turn dark. Above the neck the remainder is -1 or 0, so the coat stays plain there.
    const double band = 0.8 / (2 * f.look.stripes + 1);
    recolour([&](P p) { return torso(p) && static_cast<int>(std::floor(along(p, b.neck, b.hip) / band)) % 2 == 1; },
             ramp_of(f.color).shade);
  }
  // The belt comes after the stripes to cover them. In the standing pose it runs from about y 14.6
  // to y 15.6.
  recolour([&](P p) { double t = along(p, b.neck, b.hip); return torso(p) && t > 0.86 && t < 1.08; }, wear);
  limb_part(b.leg_front, leg_r, trousers);
  recolour(near(add(b.leg_front.end, 0.4, 0), 1.5), boots);

  // The head and what it wears.
  auto skull = [&](P p) { return in_ellipse(p, h.x, h.y, head_r, head_r); };
  // Seen from behind, the whole head takes the colour of the hat or hair, since no skin shows.
  part(skull, b.from_behind ? wear : skin);
  // The part in front of the centre and below the brow. On the grid, forward is +x whichever way
  // the figure faces, so this needs no mirrored case.
  auto face = [&](P p) { return p.x > h.x + 0.2 && p.y > h.y - 1.8; };
  switch (head) {
    case Head::bare: recolour([&](P p) { return skull(p) && p.y < h.y - 1.6 && !face(p); }, wear); break;
    case Head::hat:
      part([&](P p) { return in_round_rect(p, h.x - 2.9, h.y - 5.7, h.x + 2.7, h.y - 2.2, 1.0); }, wear);
      // The brim reaches 5.0 behind the head and 5.4 in front, and the band painted after it takes
      // the coat's colour.
      part([&](P p) { return in_capsule(p, add(h, -5.0, -2.5), add(h, 5.4, -2.5), 0.75); }, wear);
      recolour([&](P p) { return in_rect(p, h.x - 2.9, h.y - 3.6, h.x + 2.7, h.y - 2.9); }, f.color);
      break;
    case Head::bobble:
      part([&](P p) { return in_ellipse(p, h.x - 0.2, h.y - 0.8, head_r + 0.5, head_r + 0.3) && p.y < h.y - 0.9; }, wear);
      recolour([&](P p) { return in_rect(p, h.x - 5, h.y - 1.9, h.x + 5, h.y - 0.9); }, lighter(wear, 0.45));
      part(near(add(h, -1.6, -5.0), 1.5), lighter(wear, 0.6));
      break;
    case Head::hood:
      part([&](P p) { return in_ellipse(p, h.x - 0.3, h.y - 0.2, head_r + 0.7, head_r + 0.6) && (b.from_behind || !face(p)); },
           wear);
      break;
    case Head::cap:
      part([&](P p) { return in_ellipse(p, h.x - 0.2, h.y - 0.8, head_r + 0.4, head_r + 0.2) && p.y < h.y - 1.2; }, wear);
      if (!b.from_behind) recolour([&](P p) { return skull(p) && p.y > h.y + 0.9 && p.x > h.x - 0.8; }, lighter(wear, 0.7));
      break;
    case Head::hair:
      part([&](P p) {
        return in_ellipse(p, h.x - 0.5, h.y - 0.5, head_r + 0.5, head_r + 0.4) &&
               (b.from_behind || !face(p) || p.y < h.y - 2.4);
      }, wear);
      break;
  }

  // The gun comes before the arm so that the hand closes over its grip.
  if (b.gun_shown) part(gun, 0xff4a4e5c);
  limb_part(b.arm_front, arm_r, lighter(f.color, 0.08));
  recolour(near(b.arm_front.end, 1.1), skin);
  if (f.look.outlined && f.look.outline) cv.outline(f.line);
  else if (f.look.outlined) cv.outline_by_part();
  if (f.look.outlined) {
    // A hop or a raised arm may reach the frame's edge: the outline closes there too.
    for (int y = 0; y < f.h; ++y) {
      for (int x = 0; x < f.w; ++x) {
        const bool border = x == 0 || y == 0 || x == f.w - 1 || y == f.h - 1;
        const std::uint32_t p = cv.img.at(x, y);
        // With no single line colour, the pixel's own colour is darkened twice: to its shade, then
        // to the dark of that shade. Pixels that are not fully opaque are left alone.
        if (border && alpha_of(p) == 255) cv.dot(x, y, f.look.outline ? f.line : ramp_of(ramp_of(p).shade).dark);
      }
    }
  }

  // Eyes and mouth on the face, in whole pixels.
  if (!b.from_behind && f.look.eyes > 0) {
    const P eye = px(add(h, 1.9, b.eyes == Eyes::up ? -1.2 : -0.4));
    const int ex = static_cast<int>(std::floor(eye.x)), ey = static_cast<int>(std::floor(eye.y));
    const int back = right ? -1 : 1;
    // The size of one face pixel, at least 1 so that small frames keep their eyes; a 40 × 48 frame
    // gives 2.
    const int k = std::max(1, ri(std::min(sx, sy)));
    auto block = [&](int x, int y, int w, int hh) {
      // x and y are in frame pixels, while w and hh count face pixels. Columns run in the facing
      // direction, so the same calls serve both sides.
      for (int j = 0; j < hh * k; ++j) {
        for (int i = 0; i < w * k; ++i) cv.dot(x + (right ? i : -i), y + j, f.accent);
      }
    };
    switch (b.eyes) {
      case Eyes::open:
      case Eyes::up:
        block(ex, ey, 1, 2);
        if (f.look.eyes == 2) block(ex + 3 * back * k, ey, 1, 2);
        break;
      // One row at the lower half of where the open eye would be, starting one face pixel further
      // back.
      case Eyes::closed: block(ex + back * k, ey + k, 2, 1); break;
      case Eyes::cross:
        for (int d = -1; d <= 1; ++d) {
          cv.dot(ex + d * k, ey + d * k, f.accent);
          cv.dot(ex + d * k, ey - d * k, f.accent);
        }
        break;
    }
  }
  if (!b.from_behind && b.mouth) {
    const P m = px(add(h, 2.4, 2.0));
    cv.dot(static_cast<int>(m.x), static_cast<int>(m.y), darker(skin, 0.55));
  }

  // Touches that sit outside the outline: the shot's flash, speed lines, sleep and daze.
  const bool firing = f.count % 3 == 0 && f.look.aim != Aim::none && f.index % 3 == 1;
  // body_of fills in the aim of these three poses in its own copy, so look.aim may still be none
  // here and the poses have to be named again.
  const bool fires_by_pose = f.count % 3 == 0 && (f.look.pose == Pose::shoot || f.look.pose == Pose::aim_up ||
                                                 f.look.pose == Pose::aim_down) && f.index % 3 == 1;
  if (b.gun_shown && (firing || fires_by_pose)) {
    const P flash = px(add(tip, std::cos(b.gun) * 1.2, std::sin(b.gun) * 1.2));
    const int tx = static_cast<int>(flash.x), ty = static_cast<int>(flash.y);
    for (int d = -1; d <= 1; ++d) {
      cv.dot(tx + d, ty, 0xfff4d35e);
      cv.dot(tx, ty + d, 0xfff4d35e);
    }
    // Both arms of the cross pass through the centre, so its paler pixel must come last.
    cv.dot(tx, ty, paper);
  }
  if (f.look.pose == Pose::dash) {
    for (int line = 0; line < 3; ++line) {
      // The starting column cycles through 1, 2 and 3, offset from line to line, so the streaks
      // flicker. Their lengths are 3, 2 and 3 grid units, with a minimum of 2 pixels.
      const P a = px({1.0 + (f.index + line) % 3, 9.0 + line * 3.5});
      const int len = std::max(2, ri(sx * (3 - line % 2)));
      for (int i = 0; i < len; ++i) cv.dot(static_cast<int>(a.x) + (right ? i : -i), static_cast<int>(a.y), with_alpha(paper, 170));
    }
  }
  if (f.look.pose == Pose::sleep) {
    // A small z rising over the head and fading.
    const int rise_by = f.index % 4;
    // Over four frames the letter moves from (14.6, 7.0) to (16.4, 2.5) while its opacity falls
    // from 255 to 135. The position scales with the frame; the letter stays 3 pixels wide.
    const P z = px({14.6 + rise_by * 0.6, 7.0 - rise_by * 1.5});
    const int zx = static_cast<int>(z.x), zy = static_cast<int>(z.y);
    const int zz[3][3] = {{1, 1, 1}, {0, 1, 0}, {1, 1, 1}};
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        const bool diagonal = j == 1 ? i == 1 : zz[j][i] == 1;
        if (diagonal) cv.dot(zx + i, zy + j, with_alpha(paper, 255 - rise_by * 40));
      }
    }
  }
  if (f.look.pose == Pose::dead && f.count > 1) {
    for (int star = 0; star < 2; ++star) {
      // The two stars are half a turn apart on a flat ellipse above the head, and one full phase
      // takes them round once.
      const double a = 2 * pi * (f.phase + star * 0.5);
      const P st = px({h.x + std::cos(a) * 3.4, h.y - 5.0 + std::sin(a) * 1.2});
      cv.dot(static_cast<int>(st.x), static_cast<int>(st.y), 0xfff4d35e);
    }
  }
  if (f.look.pose == Pose::hurt) {
    const P mark = px(add(h, -4.6, -3.0));
    for (int d = 0; d < 2; ++d) {
      cv.dot(static_cast<int>(mark.x) - (right ? d : -d), static_cast<int>(mark.y) - d, 0xfff4d35e);
      cv.dot(static_cast<int>(mark.x) - (right ? d + 2 : -d - 2), static_cast<int>(mark.y) + 2, 0xfff4d35e);
    }
  }
  // A flashing figure shows every other frame washed out, as when hit.
  if (f.look.motion == Motion::flash && f.count > 1 && f.index % 2 == 1) {
    for (std::uint32_t& pixel : cv.img.pixels) {
      if (alpha_of(pixel) > 0) pixel = lighter(pixel, 0.55);
    }
  }
}

}  // namespace rt::paint
