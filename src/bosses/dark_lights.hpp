#pragma once
#include <string_view>
#include <vector>

#include "core/game.hpp"

// One hole of light in a dark room: its centre and radius, in room pixels.
struct LightDisc {
  double x = 0, y = 0;
  double radius = 0;
};

// What sets the two overlays apart: the player's hole and the lights only one of them cuts.
enum class DarkKind { held, cycling };

// The holes every light of the room cuts this frame, in drawing order, each flickering disc with
// its own draw of the flicker. Drawing needs no more than this list.
std::vector<LightDisc> dark_light_discs(Game& game, DarkKind kind);

// The darkness shared by both overlays: a room-sized surface cleared to black at `fog_alpha`,
// with a disc cut out for each light. The surface is made once at creation; once the renderer
// has lost it the darkness is gone for the rest of the room.
class DarkOverlay : public GameObject {
 public:
  static constexpr double front_depth = -999;

  rt::SurfaceId surf = rt::no_surface;
  double fog_alpha = 1;  // may step just past 0 or 1; drawn clamped
  double fog_dec = 0.08;
  double fog_inc = 0.01;
  double time_to_shine = 180;

  void on_room_end() override;

 protected:
  void make_darkness();
  void draw_darkness(DarkKind kind);
};

// The darkness that holds until someone drives it: the bird fight and the jumpscare write
// `fog_alpha`; its timer 0 sets `light_up`, and then it fades to clear.
class o_dark_light : public DarkOverlay {
 public:
  static constexpr std::string_view type_name = "o_dark_light";
  static constexpr int timer_light_up = 0;
  static constexpr double fade_step = 0.05;

  bool light_up = false;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_draw() override;
};

// The darkness that cycles by itself: a long dark spell on its bare timer 0, a short blackout
// as the timer runs out, a fade under the blackout, then the dark creeping back.
class o_dark_light_final : public DarkOverlay {
 public:
  static constexpr std::string_view type_name = "o_dark_light_final";
  static constexpr int timer_spell = 0;
  static constexpr double first_spell = 600;
  static constexpr double blackout_share = 0.02;  // of `time_to_shine`: the blackout's rise

  void on_create() override;
  void on_frame() override;
  void on_draw() override;
};

// The blackout's opacity with `timer_left` frames of the spell to go and a rise of `rise` frames.
double dark_blackout_alpha(double timer_left, double rise);

void register_dark_lights(Game& game);
