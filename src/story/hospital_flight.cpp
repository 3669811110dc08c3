/*
 * Registers the flier type that the departing friend creates, adding no fields.
 */
#include "story/hospital_flight.hpp"

void register_hospital_flight(Game& game) { game.types.add<o_npc_pobbel_jetpack, rt::Instance>(); }
