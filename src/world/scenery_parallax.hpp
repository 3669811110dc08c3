#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "core/game.hpp"

// What both parallax controllers share: drift counters that step every frame and restart at
// every room start, and a table that places named room layers from the view. A layer the room
// lacks is left alone. Not an object type of its own.
class ParallaxController : public GameObject {
 public:
  // One coordinate of a layer: view × v + width × W + constant + sign × its counter.
  struct Term {
    double view = 0;
    double width = 0;
    double constant = 0;
    int counter = -1;  // none
    double sign = 0;
  };
  struct Row {
    const char* layer;
    Term x;
    bool sets_y;
    Term y;
  };

  std::vector<double> counters;

  void on_create() override;
  void on_room_start() override;
  void on_frame() override;

 protected:
  virtual std::span<const Row> rows() const = 0;
  virtual std::span<const double> rates() const = 0;  // per counter, added every frame

 private:
  double place(const Term& term, double view, double width) const;
  std::vector<rt::LayerId> layers_;  // one per row
};

// The forest, city, desert, star, ocean and train backdrops.
class o_parallax : public ParallaxController {
 public:
  static constexpr std::string_view type_name = "o_parallax";

 protected:
  std::span<const Row> rows() const override;
  std::span<const double> rates() const override;
};

// The souls backdrop: rising souls before stones and statues.
class o_parallax_souls : public ParallaxController {
 public:
  static constexpr std::string_view type_name = "o_parallax_souls";

 protected:
  std::span<const Row> rows() const override;
  std::span<const double> rates() const override;
};

void register_scenery_parallax(Game& game);
