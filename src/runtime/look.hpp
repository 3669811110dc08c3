#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// A sprite's look: the small recipe in the catalogue's look column that its frames are
// painted from. It is a shape word and then key=value words, for example
//   figure color=blue color2=peach eyes=2 motion=walk
//   block color=stone form=bricks
//   pickup form=coin color=gold motion=spin
// Shapes: figure (head, body, legs, eyes, a facing), creature (body, belly, wings or legs),
// blob, block (tiles with an edge and a texture), platform, pickup (with a glint),
// projectile, spark, light (a soft disc), panel (boxes and buttons, or a frame open in the
// middle whose frame k shows k pips), glyph (a letter on a key, or one per frame).
// Keys: color, color2, accent, stripe (colours: a palette name or #rrggbb), outline (a colour,
// or none), eyes (0-2), stripes (0-8), facing (left, right), motion, form, glyph (one letter,
// digit or arrow name), pose, aim (none, ahead, up, down), head (bare, hat, bobble, hood, cap,
// hair). Poses: idle, walk, run, jump (frame 0 rising, 1 falling, 2 apex, 3 landing), apex,
// fall, land, dash, cling (wall cling and slide), ladder (seen from behind), swim, aim_up,
// aim_down, shoot, hurt, dead, sleep, victory, talk, push. Motions: none, walk, flap, spin, pulse, flash, bob, wobble, blink,
// glint, states (frame 0 normal, 1 lit, 2 pressed), edges (the frames are the edge and corner
// tiles of edge_tiles.hpp, picked from the neighbours where the tiles are laid).
// A figure also takes a pose (its silhouette: limbs, lean, the gun), an aim (the gun arm over
// any pose) and a head (what it wears, so figures tell apart at a glance). Its frames move by
// the pose; of the motions only blink (eyes shut on the last frame) and flash apply to it.
enum class Shape { figure, creature, blob, block, platform, pickup, projectile, spark, light, panel, glyph };
enum class Motion { none, walk, flap, spin, pulse, flash, bob, wobble, blink, glint, states, edges };
enum class Pose {
  idle, walk, run, jump, apex, fall, land, dash, cling, ladder, swim, aim_up, aim_down, shoot, hurt, dead,
  sleep, victory, talk, push
};
enum class Aim { none, ahead, up, down };
enum class Head { bare, hat, bobble, hood, cap, hair };

// Four tones of one hue, dark to light: the outline, the shaded side, the colour itself and
// the lit side. The shade leans cool and the light warm, as painted light does.
struct Ramp {
  std::uint32_t dark, shade, base, light;
};
Ramp ramp_of(std::uint32_t color);

struct Look {
  Shape shape = Shape::block;
  std::optional<std::uint32_t> color, color2, accent, stripe, outline;
  bool outlined = true;
  int eyes = 2;
  int stripes = 0;
  int facing = 1;  // 1 right, -1 left
  Motion motion = Motion::none;
  Pose pose = Pose::idle;
  Aim aim = Aim::none;
  Head head = Head::bare;
  std::string form;   // the shape's variant; empty for its first
  std::string glyph;  // for glyph: "A".."Z", "0".."9", "left", "right", "up", "down", "+", "-", "!", "?"
                      // or several joined by "|", one per frame
};

// The glyph a frame shows: frame k takes the k-th of the glyphs joined by "|", wrapping.
std::string_view glyph_of_frame(const Look& look, int frame);

// The look, or nothing with a message saying what was wrong.
std::optional<Look> parse_look(std::string_view text, std::string& error);

// A palette colour or #rrggbb as opaque 0xAARRGGBB.
std::optional<std::uint32_t> parse_color(std::string_view text);

}  // namespace rt
