/*
 * Moves a room's named background layers every frame so that they trail the view at different
 * rates. A table row gives a layer's offsets as small formulas, and a list of rates drives the
 * counters those formulas may add or subtract. on_create sizes the counters and looks the layers
 * up once, in row order; on_frame then steps the counters and places the layers it can reach. The
 * two object types differ in their tables and their names, and a table's rows must keep their
 * order while an instance lives.
 */
#include "world/scenery_parallax.hpp"

namespace {

using Row = ParallaxController::Row;
using Term = ParallaxController::Term;

// A share f of the view's position: at 0.29 the layer moves 29 px when the view moves 100, so on
// screen it slides back 71. The nearer f is to 1, the farther away the layer looks.
constexpr Term view(double f) { return Term{f, 0, 0, -1, 0}; }
constexpr Term view_less(double f, int counter) { return Term{f, 0, 0, counter, -1}; }
constexpr Term view_plus(double f, int counter) { return Term{f, 0, 0, counter, 1}; }
constexpr Term fixed(double value) { return Term{0, 0, value, -1, 0}; }
constexpr Term none{};

// The cloud layers hang half a view to the left of the view and creep right.
constexpr Term clouds(int counter) { return Term{1, -0.5, 0, counter, -1}; }
// Adds its counter where the clouds subtract theirs: at a rate of -0.2, counter 3 carries
// Desert_fog1 0.2 px to the left every frame.
constexpr Term fog(double f, int counter) { return Term{f, -0.5, 0, counter, 1}; }

// Counter n steps by entry n, so a row's counter index must stay below the length of this list.
// Counters 6 to 8 serve both the stars and the oceans: a new rate there changes both.
constexpr double drift_rates[] = {-0.1, -0.05, -0.03, -0.2, -0.1, -0.56, 0.3,
                                  0.2,  0.1,   4.5,   3.7,  3,    1.8,   1.2};

constexpr Row parallax_rows[] = {
    {"Forest_grass_very_near", view(0.29), true, fixed(20)},
    {"Forest_grass_near", view(0.32), true, view(0.27)},
    {"Forest_trees_near", view(0.36), true, view(0.30)},
    {"Forest_grass_middle", view(0.42), true, view(0.33)},
    {"Forest_trees_middle", view(0.45), true, view(0.36)},
    {"Forest_grass_far", view(0.51), true, view(0.39)},
    {"Forest_trees_far", view(0.55), true, view(0.42)},
    {"Forest_grass_far_back", view(0.60), true, view(0.45)},
    {"Forest_trees_far_back", view(0.63), true, view(0.48)},
    {"Forest_mountains_near", view(0.88), true, view(0.71)},
    {"Forest_mountains", view(0.90), true, view(0.75)},
    {"Forest_moon", Term{1, 0, -10, -1, 0}, true, Term{1, 0, -10, -1, 0}},
    {"City_clouds1", clouds(0), true, view(1)},
    {"City_clouds2", clouds(1), true, view(1)},
    {"City_clouds3", clouds(2), true, view(1)},
    {"Desert_fog1", fog(0.34, 3), false, none},
    {"Desert_fog2", fog(0.42, 4), false, none},
    {"Desert_fog3", Term{0, 0.5, 0, 5, 1}, false, none},
    {"stars_near", view_less(0.29, 6), true, view_plus(0.27, 6)},
    {"stars_middle", view_less(0.29, 7), true, view_plus(0.27, 7)},
    {"stars_far", view_less(0.29, 8), true, view_plus(0.27, 8)},
    {"Ocean1", view_less(0.60, 6), true, view(0.45)},
    {"Ocean2", view_less(0.62, 7), true, view(0.48)},
    {"Ocean3", view_less(0.65, 8), true, view(0.52)},
    {"City0", view(0.73), true, view(0.63)},
    {"City1", view(0.76), true, view(0.66)},
    {"City2", view(0.78), true, view(0.68)},
    {"Train0", view_less(0.60, 9), false, none},
    {"Train1", view_less(0.62, 10), false, none},
    {"Train2", view_less(0.65, 11), false, none},
    {"Train3", view_less(0.65, 12), false, none},
    {"Train4", view_less(0.65, 13), false, none},
};

// Souls0 adds counter 0 to its y, so -0.2 a frame lifts it 12 px in 60 frames.
constexpr double soul_rates[] = {-0.2, -0.1};

constexpr Row soul_rows[] = {
    {"Souls0", view(0.78), true, view_plus(0.27, 0)},
    {"Souls1", view(0.89), true, view_plus(0.30, 1)},
    {"Stones_near", view(0.73), true, view(0.22)},
    {"Stones_mid", view(0.84), true, view(0.35)},
    {"Stones_far", view(0.95), true, view(0.45)},
    {"Statues_near", view(0.78), true, view(0.26)},
    {"Statues_back", view(0.89), true, view(0.38)},
};

}  // namespace

void ParallaxController::on_create() {
  counters.assign(rates().size(), 0);
  layers_.clear();
  for (const Row& row : rows()) layers_.push_back(game().find_layer(row.layer));
}

// Only the drift starts over here; layers_ keeps what on_create found.
void ParallaxController::on_room_start() { counters.assign(rates().size(), 0); }

double ParallaxController::place(const Term& term, double view_edge, double width) const {
  // City_clouds1 after 10 frames, with the view at x 100 and 640 wide: 100 - 320 + 0, then minus a
  // counter of -1, gives -219.
  double v = term.view * view_edge + term.width * width + term.constant;
  if (term.counter >= 0) v += term.sign * counters[static_cast<std::size_t>(term.counter)];
  return v;
}

void ParallaxController::on_frame() {
  const std::span<const double> step = rates();
  for (std::size_t i = 0; i < counters.size(); ++i) counters[i] += step[i];
  const rt::View& v = game().view;
  const std::span<const Row> table = rows();
  for (std::size_t i = 0; i < table.size(); ++i) {
    rt::Layer* layer = game().layer_at(layers_[i]);
    if (!layer) continue;
    layer->x_offset = place(table[i].x, v.x, v.width);
    // No y term in either table has a width share, so v.width adds nothing here. Rows with sets_y
    // false leave the layer's y as it was.
    if (table[i].sets_y) layer->y_offset = place(table[i].y, v.y, v.width);
  }
}

std::span<const Row> o_parallax::rows() const { return parallax_rows; }
std::span<const double> o_parallax::rates() const { return drift_rates; }
std::span<const Row> o_parallax_souls::rows() const { return soul_rows; }
std::span<const double> o_parallax_souls::rates() const { return soul_rates; }

void register_scenery_parallax(Game& game) {
  game.types.add<o_parallax, rt::Instance>();
  game.types.add<o_parallax_souls, rt::Instance>();
}
