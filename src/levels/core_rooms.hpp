#pragma once

class Game;
class o_player;
namespace rt {
class Instance;
}

// A player placed in a room gives way to the one that came with the game, which takes its
// place; the player that stays.
o_player& take_placed_player(rt::Instance& placed);

// rm_innit with the persistent controllers, and the rooms that follow it at start.
void add_core_rooms(Game& game);
