#include "game/layers.hpp"

#include <utility>

namespace {

// Larger depths are drawn further back. Room maps give their own layers depths 0, 100, 200 …
// from the top layer down, so the play layers sit around 0. Names match exactly: "objects" in
// lower case (the final fights' shots and after-images) is a layer of its own, just behind
// "Objects".
constexpr std::pair<const char*, double> known_layer_depths[] = {
    {"Stars", 1000},    {"bird2", 950},   {"bird1", 900},     {"bird0", 850},    {"Jellyfish", 800},
    {"Dust_far", 600},  {"Decoration", 200}, {"objects", 50}, {"Instances", 0},  {"Objects", 0},
    {"Breakable", 0},   {"Solid", 0},     {"wall", 0},        {"hidden", 0},     {"Enemies", -100},
    {"Surgeon", -100},  {"Bullets", -200}, {"Effects", -300}, {"Sunshine", -400}, {"System", -1000},
};

}  // namespace

void add_known_layers(Game& game) {
  for (const auto& [name, depth] : known_layer_depths) game.known_layers.emplace(name, depth);
}
