#pragma once
#include <array>
#include <optional>

#include "core/player_stats.hpp"

class o_player;

// Fires the current gun while the action input is held and the reload has run out: its
// bullet on "Bullets" at the player's front edge, the reload on timer 2, a short rumble, and
// the minigun's recoil.
void shoot_bullet(o_player& p);

// The gun the next-weapon and previous-weapon inputs pick from `gun` with these rows owned.
using OwnedGuns = std::array<bool, o_player_stats::gun_count>;
int next_gun(const OwnedGuns& owned, int gun);
int previous_gun(const OwnedGuns& owned, int gun);

// One step of the cycle, to the next gun or the previous one: the new row and its bullet, no
// sound. Nothing happens without the progression record.
std::optional<int> change_gun(o_player& p, bool next);

// The weapon cycle of the player's frame event: next wins over previous; either takes the
// new row's bullet and plays its selection sound, also when the gun stays the same.
void weapon_cycle(o_player& p);
