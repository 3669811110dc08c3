/*
 * Looks up, converts and erases map entries, and turns numbers into text. The typed getters go
 * through find, then leave conversion to the readers of Value.
 */
#include "runtime/value_map.hpp"

#include <cmath>
#include <cstdio>

namespace rt {

const Value* ValueMap::find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

double ValueMap::get_number(std::string_view key, double fallback) const {
  const Value* v = find(key);
  return v ? as_number(*v, fallback) : fallback;
}

bool ValueMap::get_bool(std::string_view key, bool fallback) const {
  const Value* v = find(key);
  return v ? as_bool(*v, fallback) : fallback;
}

std::string ValueMap::get_string(std::string_view key, const std::string& fallback) const {
  const Value* v = find(key);
  return v ? as_string(*v, fallback) : fallback;
}

bool ValueMap::erase(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

std::string number_text(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // The largest double has 309 digits before the point, so "%.0f" fits.
  char buffer[512];
  if (value == std::floor(value)) {
    if (value == 0) return "0";  // -0 too
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
  }
  // std::round takes halves away from zero before printing: 0.125 becomes 13, then "0.13". A value
  // such as -0.004 rounds to -0, caught below before a sign can print.
  double hundredths = std::round(value * 100.0);
  if (hundredths == 0) return "0.00";
  std::snprintf(buffer, sizeof buffer, "%.2f", hundredths / 100.0);
  return buffer;
}

}  // namespace rt
