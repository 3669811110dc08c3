/*
 * Derives a save key from the room and the instance's current position, so take it before the
 * instance moves.
 */
#include "core/save_keys.hpp"

#include "runtime/world.hpp"

std::string save_data_get_key(const rt::Instance& self) {
  return self.world().room_name() + self.type_name_of() + rt::number_text(self.x) + rt::number_text(self.y);
}
