#pragma once
#include <string_view>

#include "core/game.hpp"

// A placed body of water that the player, enemies and bullets test by overlap. Its sprite is
// one 16 px tile scaled by the room, its position its top-left corner. Still water keeps a few
// fish and sends up bubbles; the surface strip is drawn where the room opens its top.
class o_water : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_water";
  static constexpr double see_through = 0.5;
  static constexpr int timer_bubbles = 0;
  static constexpr double fish_per_tile = 0.7;  // of the tiles across plus the tiles down
  static constexpr double inset = 8;            // fish and bubbles keep this far from the edges
  static constexpr double bubbles_low = 1 * 60, bubbles_high = 2 * 60;

  bool draw_waves = false;
  double index = 0;  // the strip's frame
  double index_spd = 0.2;

  void on_create() override;
  void on_timer(int n) override;
  void on_draw() override;

 protected:
  // (tiles across + tiles down) / 2 bubbles at random points inside, then the next round.
  void make_bubbles(int timer_n);
  // The body, and the strip along its top when asked.
  void draw_water(bool waves);
};

// Water whose whole block rises to `target_height_innit` and sinks back to where it was
// placed, resting `change_time` at each end. Riders read `moving` and `spd`.
class o_water_moving : public o_water {
 public:
  static constexpr std::string_view type_name = "o_water_moving";
  static constexpr int timer_start = 0;
  static constexpr int timer_rest = 1;
  static constexpr int timer_water_bubbles = 2;
  static constexpr double arrival = 1;  // px: this near its target it has arrived

  double target_height_innit = 128;  // the y its top rises to
  double target_height = 128;        // the y it travels to now
  double spd_innit = 1;              // its sign flips at every departure
  double spd = 0;                    // px a frame, negative rising
  double change_time = 3 * 60;       // the rest at each end
  bool moving = false;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_draw() override;

 private:
  double placed_bottom() const;
};

class o_player;

// A bubble that rises through water and pops at the surface, against a wall, when its life
// runs out or when the player touches it.
class o_bubble_water : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_bubble_water";
  static constexpr int timer_life = 0;
  static constexpr double life_low = 0.8 * 60, life_high = 2 * 60;
  static constexpr double spd_low = 0.2, spd_high = 1;
  static constexpr double scale_low = 0.5, scale_high = 1;
  static constexpr double pop_grow = 0.1, pop_fade = 0.2;
  static constexpr int pop_priority = 1;
  static constexpr double pop_pitch_low = 1, pop_pitch_high = 1.3;

  double spd = 0.5;           // rise a frame
  bool blow_in_water = true;  // rises only inside water
  bool popping = false;       // its life is over

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_player(o_player& player);

 private:
  void end_life();
};

// A small bubble a killed fish leaves: it drifts as its maker threw it, out of water too, and
// fades once its short life is over.
class o_bubble_water_fish : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_bubble_water_fish";
  static constexpr int timer_life = 0;
  static constexpr double life_low = 0.3 * 60, life_high = 0.6 * 60;
  static constexpr double scale_low = 0.5, scale_high = 0.8;
  static constexpr double fade = 0.1;

  bool popping = false;  // its life is over

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
};

void register_water(Game& game);
