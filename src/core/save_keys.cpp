#include "core/save_keys.hpp"

#include <cmath>
#include <cstdio>

#include "runtime/world.hpp"

std::string number_text(double value) {
  constexpr double largest_exact_whole = 9007199254740992.0;  // 2^53
  if (std::floor(value) == value && std::fabs(value) < largest_exact_whole) {
    return std::to_string(static_cast<long long>(value));
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

std::string save_data_get_key(const rt::Instance& self) {
  return self.world().room_name() + self.type_name_of() + number_text(self.x) + number_text(self.y);
}
