#pragma once
#include <cstdint>
#include <initializer_list>
#include <random>

namespace rt {

// The one generator of a game run: a fixed seed gives the same run every time.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
  void seed(std::uint64_t seed) { engine_.seed(seed); }

  // Uniform real in [low, high); the bounds may come in either order.
  double range(double low, double high);
  // Uniform whole number in [low, high], both included.
  int int_range(int low, int high);
  // Uniform real in [0, high).
  double upto(double high) { return range(0.0, high); }

  template <typename T>
  T choose(std::initializer_list<T> options) {
    return *(options.begin() + int_range(0, static_cast<int>(options.size()) - 1));
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace rt
