#pragma once
#include <utility>

#include "core/game.hpp"

// The one list of the game's subsystems: registers every kind, state script and room, then
// seals the kinds, so that a name that nothing registered stops the start with its name.
void compose_game(Game& game);

// The game with every subsystem in it: what the executable, the tools and the tests run.
class MurvellineGame : public Game {
 public:
  explicit MurvellineGame(Setup setup_in) : Game(std::move(setup_in)) { compose_game(*this); }
};
