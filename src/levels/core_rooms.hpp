#pragma once

class Game;

// rm_innit with the persistent controllers, and the rooms that follow it at start.
void add_core_rooms(Game& game);
