/*
 * Draws from one shared engine, swapping reversed bounds first; a real range with equal bounds
 * returns without advancing the engine.
 */
#include "runtime/random.hpp"

#include <utility>

namespace rt {

double Random::range(double low, double high) {
  if (high < low) std::swap(low, high);
  if (low == high) return low;
  return std::uniform_real_distribution<double>(low, high)(engine_);
}

int Random::int_range(int low, int high) {
  if (high < low) std::swap(low, high);
  return std::uniform_int_distribution<int>(low, high)(engine_);
}

}  // namespace rt
